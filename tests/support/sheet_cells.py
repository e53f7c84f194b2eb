# Prints the cells of the first sheet of the .xls file named in argv[1] as JSON, read by xlrd:
# a list of [row, column, "text" or "number", value]; empty cells are left out.
import json
import sys

import xlrd

sheet = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)
kinds = {xlrd.XL_CELL_TEXT: "text", xlrd.XL_CELL_NUMBER: "number"}
cells = []
for r in range(sheet.nrows):
    for c in range(sheet.ncols):
        cell = sheet.cell(r, c)
        if cell.ctype in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
            continue
        if cell.ctype not in kinds:
            sys.exit("cell (%d, %d) of type %d" % (r, c, cell.ctype))
        cells.append([r, c, kinds[cell.ctype], cell.value])
json.dump(cells, sys.stdout)
