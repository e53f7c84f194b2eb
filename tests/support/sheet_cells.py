# Prints the cells of the first sheet of the .xls file named in argv[1] as JSON, read by xlrd:
# a list of [row, column, "text" or "number", value, shown]; empty cells are left out. `shown`
# is the text a spreadsheet shows: a number through its cell's format ("General", "0.00"-like
# or "0.00%"-like).
import json
import re
import sys

import xlrd

book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
sheet = book.sheet_by_index(0)
kinds = {xlrd.XL_CELL_TEXT: "text", xlrd.XL_CELL_NUMBER: "number"}


def shown(cell):
    if cell.ctype == xlrd.XL_CELL_TEXT:
        return cell.value
    pattern = book.format_map[book.xf_list[cell.xf_index].format_key].format_str
    if pattern == "General":
        return "%d" % cell.value if cell.value == int(cell.value) else repr(cell.value)
    shape = re.fullmatch(r"0(?:\.(0+))?(%?)", pattern)
    if not shape:
        sys.exit("number format %r" % pattern)
    decimals = len(shape.group(1) or "")
    if shape.group(2):
        return "%.*f%%" % (decimals, cell.value * 100)
    return "%.*f" % (decimals, cell.value)


cells = []
for r in range(sheet.nrows):
    for c in range(sheet.ncols):
        cell = sheet.cell(r, c)
        if cell.ctype in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
            continue
        if cell.ctype not in kinds:
            sys.exit("cell (%d, %d) of type %d" % (r, c, cell.ctype))
        cells.append([r, c, kinds[cell.ctype], cell.value, shown(cell)])
json.dump(cells, sys.stdout)
