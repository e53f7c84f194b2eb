/*
 * Turns an ExportTable into file bytes in one of three layouts. Text and HTML are built in one
 * pass over titles and rows, and both read short rows through CellAt. The Excel path runs
 * WorkbookStream, which builds the sheet substream first so that the SharedStrings table it fills
 * is complete. It then writes the workbook globals ahead of the sheet, with the sheet's offset
 * patched in, and CompoundFile wraps the result as the single stream of a compound file.
 * SheetNumber decides which texts become number cells and which number format each one gets.
 */
#include "platform/TableExport.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "platform/Error.h"

namespace {

// Returned for columns past the end of a short row: its empty text makes the sheet skip the cell,
// and text and HTML write an empty field.
const TableCell kEmptyCell;

const TableCell& CellAt(const std::vector<TableCell>& row, size_t column) {
    return column < row.size() ? row[column] : kEmptyCell;
}

// ---- text ----

std::string OneLine(const std::string& text) {
    // Each tab, CR or LF becomes one space, so the length stays the same: "a\r\nb" becomes "a  b".
    std::string line = text;
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
    return line;
}

// ---- HTML ----

std::string EscapeHtml(const std::string& text) {
    // Replaces the five characters that have a special meaning in HTML text and attribute values;
    // '&' is among them, so entities already in the text are shown literally. Bytes of multi-byte
    // UTF-8 never match a case and pass through unchanged.
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// ---- little-endian bytes ----

void Put8(std::string& out, unsigned value) { out += static_cast<char>(value & 0xFF); }
// Low byte first: 0x0600 is written as 06 00.
void Put16(std::string& out, unsigned value) {
    Put8(out, value);
    Put8(out, value >> 8);
}
void Put32(std::string& out, uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}
void Put64(std::string& out, uint64_t value) {
    Put32(out, static_cast<uint32_t>(value));
    Put32(out, static_cast<uint32_t>(value >> 32));
}
// Writes the double's object bits as a 64-bit integer, low byte first; memcpy reads the bits
// without aliasing the types.
void PutDouble(std::string& out, double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    Put64(out, bits);
}
// Overwrites four bytes that were already written, low byte first; at + 3 must lie within out.
void Patch32(std::string& out, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// ---- BIFF8 strings: 8-bit when every character fits, UTF-16LE otherwise ----

std::u16string Utf16(std::string_view utf8) {
    // Decodes UTF-8 into UTF-16 units, giving U+FFFD for each byte that does not start a complete
    // sequence.
    std::u16string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // Number of continuation bytes, read from the lead byte: 0xxxxxxx 0, 110xxxxx 1, 1110xxxx
        // 2, 11110xxx 3; a stray continuation byte, or 0xF8 and above, gives -1.
        const int extra = lead < 0x80         ? 0
                          : (lead >> 5) == 6  ? 1
                          : (lead >> 4) == 14 ? 2
                          : (lead >> 3) == 30 ? 3
                                              : -1;
        char32_t code = extra == 0   ? lead
                        : extra == 1 ? lead & 0x1F
                        : extra == 2 ? lead & 0x0F
                                     : lead & 0x07;
        // i + extra < size means the last continuation byte lies inside the text.
        bool valid = extra >= 0 && i + extra < utf8.size();
        for (int k = 1; valid && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        // A bad sequence yields U+FFFD for its lead byte only, and decoding resumes at the next
        // byte.
        if (!valid || code > 0x10FFFF) {
            out += u'\uFFFD';
            ++i;
            continue;
        }
        i += extra + 1;
        // Code points above U+FFFF become a surrogate pair: for U+1F600, 0x1F600 - 0x10000 is
        // 0xF600, giving 0xD83D and 0xDE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (code >> 10));
            out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else {
            out += static_cast<char16_t>(code);
        }
    }
    return out;
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit < 0xDC00; }

// One string ready for the shared string table: its length in UTF-16 units, its character bytes
// (one byte per unit, or two little-endian bytes when wide) and whether it was shortened.
struct XlString {
    size_t length = 0;  // characters (UTF-16 units)
    bool wide = false;
    bool cut = false;  // longer than a cell holds
    std::string bytes;
};

XlString ToXlString(std::string_view utf8) {
    std::u16string units = Utf16(utf8);
    XlString s;
    // Over the limit, the text keeps kMaxSheetTextLength - 1 units plus the ellipsis, exactly the
    // limit. If the last unit kept is a high surrogate, it is dropped too, so no half pair remains
    // and the text ends one unit shorter.
    if (units.size() > kMaxSheetTextLength) {
        size_t kept = kMaxSheetTextLength - 1;
        if (IsHighSurrogate(units[kept - 1])) --kept;  // whole pairs only
        units.resize(kept);
        units += u'\u2026';
        s.cut = true;
    }
    s.length = units.size();
    // The text is 8-bit only when every unit is at most 0xFF, where the unit's low byte is the
    // character. Because the ellipsis is U+2026, every cut string is written wide.
    s.wide = std::any_of(units.begin(), units.end(), [](char16_t u) { return u > 0xFF; });
    for (char16_t u : units) {
        if (s.wide)
            Put16(s.bytes, u);
        else
            Put8(s.bytes, u);
    }
    return s;
}

// ---- BIFF8 workbook stream ----

constexpr size_t kMaxRecordData = 8224;
// Row and column limits of one BIFF8 sheet; WorkbookStream counts the title row against
// kMaxSheetRows.
constexpr size_t kMaxSheetRows = 65536;
constexpr size_t kMaxSheetColumns = 256;
// Cell format indexes count from 0 in the order WorkbookStream writes the XF records: 15 style
// formats, then this General cell format, then one per own format.
constexpr unsigned kCellXf = 15;  // the first cell format after the 15 style formats
// Cells of a number shown with 1 to kMaxSheetDecimals decimals ("0.0", "0.00"...), and of a
// percent shown with 0 to kMaxSheetDecimals decimals ("0%", "0.0%"...), have a number format
// of their own, numbered from the first format a workbook may define, each with its cell
// format after kCellXf, in the same order.
constexpr size_t kMaxSheetDecimals = 9;
// Nine formats with 1 to 9 decimals plus ten percent formats with 0 to 9 decimals: 19 in all.
constexpr size_t kOwnFormats = 2 * kMaxSheetDecimals + 1;
// Own format i is numbered 164 + i, above the built-in number formats.
constexpr unsigned kFirstOwnFormat = 164;

// Index 0 to 8 is a plain number with 1 to 9 decimals, and 9 to 18 is a percent with 0 to 9
// decimals; index 10, for example, is a percent with 1 decimal.
SheetValue OwnFormatShape(size_t index) {
    return index < kMaxSheetDecimals ? SheetValue{0, index + 1, false}
                                     : SheetValue{0, index - kMaxSheetDecimals, true};
}

// Index 2 gives "0.000" and index 11 gives "0.00%".
std::string OwnFormatPattern(size_t index) {
    const SheetValue shape = OwnFormatShape(index);
    std::string pattern = shape.decimals == 0 ? "0" : "0." + std::string(shape.decimals, '0');
    return shape.percent ? pattern + "%" : pattern;
}

// General for a number without decimals, else the cell format of its own number format.
unsigned CellXfFor(const SheetValue& number) {
    // Inverse of OwnFormatShape: 2 decimals give index 1 and XF 17, and a percent with 2 decimals
    // gives index 11 and XF 27. Decimals must not exceed kMaxSheetDecimals; the 11-character cap
    // in SheetNumber keeps any decimals it reads within that.
    if (!number.percent && number.decimals == 0) return kCellXf;
    const size_t index = number.percent ? kMaxSheetDecimals + number.decimals : number.decimals - 1;
    return kCellXf + 1 + static_cast<unsigned>(index);
}

// Every BIFF record is a 16-bit type, a 16-bit data length and then the data.
void Record(std::string& out, unsigned type, const std::string& data) {
    Put16(out, type);
    Put16(out, static_cast<unsigned>(data.size()));
    out += data;
}

// Starts a substream; the callers pass 0x0005 for the workbook globals and 0x0010 for the
// worksheet.
std::string Bof(unsigned substream) {
    std::string d;
    Put16(d, 0x0600);  // BIFF8
    Put16(d, substream);
    Put16(d, 0x0DBB);  // build
    Put16(d, 0x07CC);  // year
    Put32(d, 0);
    Put32(d, 0x00000006);  // lowest version that can read it
    return d;
}

std::string Font() {
    std::string d;
    Put16(d, 200);  // 10 pt in twips
    Put16(d, 0);
    Put16(d, 0x7FFF);  // window text colour
    Put16(d, 400);     // normal weight
    Put16(d, 0);
    Put8(d, 0);
    Put8(d, 0);
    Put8(d, 0);
    Put8(d, 0);
    const std::string name = "Arial";
    // An 8-bit string: a length byte, a zero option byte, then one byte per character.
    Put8(d, static_cast<unsigned>(name.size()));
    Put8(d, 0);
    d += name;
    return d;
}

// Builds one cell-format record. Style records and cell records differ in the locked/parent word
// and in which attribute-used flags are set; format is the number format index, 0 for General.
std::string Xf(bool style, bool firstStyle, unsigned format = 0) {
    std::string d;
    Put16(d, 0);                        // font
    Put16(d, format);                   // 0: General
    Put16(d, style ? 0xFFF5 : 0x0001);  // locked; a style has no parent
    Put8(d, 0x20);                      // bottom aligned
    Put8(d, 0);
    Put8(d, 0);
    // A cell's own number format is used over its style's only when flagged.
    Put8(d, style && !firstStyle ? 0xF4 : format ? 0x04 : 0x00);
    Put32(d, 0);
    Put32(d, 0);
    Put16(d, 0x20C0);  // pattern colours: automatic
    return d;
}

// A FORMAT record: its index, then the pattern as an 8-bit string, which is enough because
// patterns hold only ASCII.
std::string OwnFormat(size_t index) {
    const std::string pattern = OwnFormatPattern(index);
    std::string d;
    Put16(d, kFirstOwnFormat + static_cast<unsigned>(index));
    Put16(d, static_cast<unsigned>(pattern.size()));
    Put8(d, 0);
    d += pattern;
    return d;
}

std::string Window1() {
    std::string d;
    for (unsigned v : {0u, 0u, 0x25BCu, 0x1572u, 0x0038u, 0u, 0u, 1u, 0x0258u}) Put16(d, v);
    return d;
}

std::string Window2() {
    std::string d;
    Put16(d, 0x06B6);  // grid lines, headers, zeros, outline, selected, active
    Put16(d, 0);
    Put16(d, 0);
    Put16(d, 64);
    Put16(d, 0);
    Put16(d, 0);
    Put16(d, 0);
    Put32(d, 0);
    return d;
}

// The shared string table, split into CONTINUE records where it outgrows one record,
// followed by its index (EXTSST).
void AppendSharedStrings(std::string& out, const std::vector<XlString>& strings,
                         uint32_t references) {
    // recordStart is the offset of the record being filled. begin writes its header with a zero
    // length, and end patches in the real length once the data is written.
    size_t recordStart = 0;
    auto begin = [&](unsigned type) {
        recordStart = out.size();
        Put16(out, type);
        Put16(out, 0);
    };
    auto end = [&] {
        const size_t length = out.size() - recordStart - 4;
        out[recordStart + 2] = static_cast<char>(length & 0xFF);
        out[recordStart + 3] = static_cast<char>(length >> 8);
    };
    // Bytes still free in the current record's data; meaningful only between begin and end.
    auto room = [&] { return kMaxRecordData - (out.size() - recordStart - 4); };

    // Strings per EXTSST bucket: at least 8, and more once there are over 1024 strings, so that
    // there are at most 128 buckets. For example, 2000 strings give (2000 + 127) / 128 = 16 per
    // bucket.
    const size_t perBucket = std::max<size_t>(8, (strings.size() + 127) / 128);
    std::string index;
    Put16(index, static_cast<unsigned>(perBucket));

    // The SST header holds the number of label cells (references), then the number of distinct
    // strings.
    begin(0x00FC);
    Put32(out, references);
    Put32(out, static_cast<uint32_t>(strings.size()));
    for (size_t i = 0; i < strings.size(); ++i) {
        const XlString& s = strings[i];
        const size_t charSize = s.wide ? 2 : 1;
        // A string's 3-byte header and at least one character must start in the same record, so a
        // record with less room than that is closed first. A string that starts a CONTINUE record
        // this way gets no extra width byte.
        if (room() < 3 + charSize) {
            end();
            begin(0x003C);
        }
        // The first string of each bucket gets an index entry: its offset in out, its offset
        // within the current record counting the 4-byte header, and a reserved zero. Since out
        // begins with the workbook stream, the first offset is also the offset in that stream.
        if (i % perBucket == 0) {
            Put32(index, static_cast<uint32_t>(out.size()));
            Put16(index, static_cast<unsigned>(out.size() - recordStart));
            Put16(index, 0);
        }
        Put16(out, static_cast<unsigned>(s.length));
        Put8(out, s.wide ? 1 : 0);
        for (size_t done = 0; done < s.bytes.size();) {
            // As many whole characters as fit in this record, capped at what is left of the
            // string.
            size_t n = std::min(room() / charSize * charSize, s.bytes.size() - done);
            // A pair of UTF-16 units stays in one record: readers decode each record alone.
            if (s.wide && n > 0 && done + n < s.bytes.size() &&
                IsHighSurrogate(static_cast<char16_t>(
                    static_cast<unsigned char>(s.bytes[done + n - 2]) |
                    static_cast<unsigned char>(s.bytes[done + n - 1]) << 8)))
                n -= 2;
            if (n == 0) {
                // The characters go on in a CONTINUE record, which repeats the width flag.
                end();
                begin(0x003C);
                Put8(out, s.wide ? 1 : 0);
                continue;
            }
            out.append(s.bytes, done, n);
            done += n;
        }
    }
    // Closes the last SST or CONTINUE record before the EXTSST index follows it.
    end();
    Record(out, 0x00FF, index);
}

// Deduplicates label texts. add returns the text's index in the table, assigning the next index
// the first time a text is seen, and counts every call as one reference. cut_ counts calls, not
// distinct texts, so a cut text that appears in three cells counts three.
class SharedStrings {
public:
    uint32_t add(const std::string& text) {
        ++references_;
        // try_emplace leaves an existing entry alone, so a repeated text keeps its first index and
        // is converted only once.
        const auto [it, added] = ids_.try_emplace(text, static_cast<uint32_t>(strings_.size()));
        if (added) strings_.push_back(ToXlString(text));
        if (strings_[it->second].cut) ++cut_;
        return it->second;
    }
    const std::vector<XlString>& strings() const { return strings_; }
    uint32_t references() const { return references_; }
    size_t cut() const { return cut_; }

private:
    std::unordered_map<std::string, uint32_t> ids_;
    std::vector<XlString> strings_;
    uint32_t references_ = 0;
    size_t cut_ = 0;
};

// The common start of a cell record: row, column and cell format index, 16 bits each;
// WorkbookStream has already checked the sheet limits, so row and column fit.
void CellHeader(std::string& d, size_t row, size_t column, unsigned xf = kCellXf) {
    Put16(d, static_cast<unsigned>(row));
    Put16(d, static_cast<unsigned>(column));
    Put16(d, xf);
}

// A cell the grid holds as a number keeps the decimals its text shows.
std::optional<SheetValue> SheetValueOf(const TableCell& cell) {
    // When the cell has no number, or its text is a percent, the result is whatever the text reads
    // as, so a text-only "5" also becomes a number. Otherwise it is the cell's number with the
    // text's decimals, or 0 (General) when the text does not read. Example: the number 3.14159
    // shown as "3.14" gives 3.14159 with 2 decimals.
    std::optional<SheetValue> read = SheetNumber(cell.text);
    // A percent's value is the text's: the screen shows it a hundred times over.
    if (!cell.number || (read && read->percent)) return read;
    return SheetValue{*cell.number, read ? read->decimals : 0};
}

std::string SheetStream(const ExportTable& table, size_t columns, SharedStrings& strings) {
    std::string sheet;
    Record(sheet, 0x0809, Bof(0x0010));
    std::string dimensions;
    Put32(dimensions, 0);
    // The bounds are exclusive: rows.size() + 1 counts the title row, and a table with no columns
    // is marked as having no rows.
    Put32(dimensions, columns == 0 ? 0 : static_cast<uint32_t>(table.rows.size() + 1));
    Put16(dimensions, 0);
    Put16(dimensions, static_cast<unsigned>(columns));
    Put16(dimensions, 0);
    Record(sheet, 0x0200, dimensions);

    // An empty text writes no cell at all, so it adds neither a shared string nor a reference.
    auto label = [&](size_t row, size_t column, const std::string& text) {
        if (text.empty()) return;
        std::string d;
        CellHeader(d, row, column);
        Put32(d, strings.add(text));
        Record(sheet, 0x00FD, d);
    };
    for (size_t c = 0; c < columns; ++c) label(0, c, table.titles[c]);
    for (size_t r = 0; r < table.rows.size(); ++r) {
        for (size_t c = 0; c < columns; ++c) {
            const TableCell& cell = CellAt(table.rows[r], c);
            const std::optional<SheetValue> number = SheetValueOf(cell);
            // Infinity and NaN get no number cell and fall back to their text.
            if (number && std::isfinite(number->value)) {
                std::string d;
                CellHeader(d, r + 1, c, CellXfFor(*number));
                PutDouble(d, number->value);
                Record(sheet, 0x0203, d);
            } else {
                label(r + 1, c, cell.text);
            }
        }
    }
    Record(sheet, 0x023E, Window2());
    // EOF ends the worksheet substream.
    Record(sheet, 0x000A, {});
    return sheet;
}

std::string WorkbookStream(const ExportTable& table, size_t* textsCut) {
    const size_t columns = table.titles.size();
    // With 65536 rows, a sheet holds the title row plus 65535 data rows.
    if (table.rows.size() + 1 > kMaxSheetRows || columns > kMaxSheetColumns)
        throw ProgramError("Too many rows or columns for an Excel sheet.");
    SharedStrings strings;
    // The sheet is built first because the SST written into the globals needs every label that the
    // sheet adds.
    const std::string sheet = SheetStream(table, columns, strings);
    if (textsCut) *textsCut = strings.cut();

    std::string book;
    Record(book, 0x0809, Bof(0x0005));
    std::string codePage;
    Put16(codePage, 1200);  // UTF-16
    Record(book, 0x0042, codePage);
    Record(book, 0x003D, Window1());
    for (int i = 0; i < 4; ++i) Record(book, 0x0031, Font());
    // FORMAT records come before the XF records that point to them; the 19 own formats get XFs 16
    // to 34, in the order CellXfFor expects.
    for (size_t index = 0; index < kOwnFormats; ++index) Record(book, 0x041E, OwnFormat(index));
    // Fifteen style XFs, of which only the first is flagged as the first style.
    for (unsigned i = 0; i < 15; ++i) Record(book, 0x00E0, Xf(true, i == 0));
    Record(book, 0x00E0, Xf(false, false));
    for (size_t index = 0; index < kOwnFormats; ++index)
        Record(book, 0x00E0, Xf(false, false, kFirstOwnFormat + static_cast<unsigned>(index)));
    Record(book, 0x0293, std::string("\x00\x80\x00\xFF", 4));  // built-in style Normal
    // The offset of BOUNDSHEET's first data field: past the 4-byte header of the record written
    // next.
    const size_t sheetOffsetAt = book.size() + 4;
    std::string boundSheet;
    Put32(boundSheet, 0);  // patched below
    Put8(boundSheet, 0);   // visible
    Put8(boundSheet, 0);   // worksheet
    const std::string sheetName = "Sheet1";
    Put8(boundSheet, static_cast<unsigned>(sheetName.size()));
    Put8(boundSheet, 0);
    boundSheet += sheetName;
    Record(book, 0x0085, boundSheet);
    AppendSharedStrings(book, strings.strings(), strings.references());
    Record(book, 0x000A, {});
    // The sheet follows right after the globals' EOF, so the globals' final size is the sheet's
    // offset in the stream.
    Patch32(book, sheetOffsetAt, static_cast<uint32_t>(book.size()));
    return book + sheet;
}

// ---- compound file (version 3, 512-byte sectors) holding one stream "Workbook" ----

constexpr size_t kSector = 512;
constexpr uint32_t kFreeSector = 0xFFFFFFFF;
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kFatSector = 0xFFFFFFFD;
constexpr uint32_t kDifatSector = 0xFFFFFFFC;
constexpr uint32_t kNoStream = 0xFFFFFFFF;
// The header lists the first 109 FAT sectors; any more are chained through DIFAT sectors, each
// holding 127 entries plus a link to the next.
constexpr size_t kHeaderDifat = 109;
constexpr size_t kMiniStreamCutoff = 4096;

// Rounds up: 4097 bytes take 9 sectors.
size_t SectorsFor(size_t bytes) { return (bytes + kSector - 1) / kSector; }

std::string DirectoryEntry(const std::u16string& name, unsigned type, uint32_t child,
                           uint32_t start, uint64_t size) {
    std::string e;
    for (size_t i = 0; i < 32; ++i) Put16(e, i < name.size() ? name[i] : 0);
    Put16(e, name.empty() ? 0 : static_cast<unsigned>((name.size() + 1) * 2));
    Put8(e, type);
    Put8(e, type == 0 ? 0 : 1);  // black
    Put32(e, kNoStream);         // left sibling
    Put32(e, kNoStream);         // right sibling
    Put32(e, child);
    e.append(16 + 4 + 8 + 8, '\0');  // class id, state bits, times
    Put32(e, start);
    Put64(e, size);
    return e;
}

std::string CompoundFile(std::string stream) {
    // Streams below the cutoff would live in the mini stream; padding keeps it in sectors.
    if (stream.size() < kMiniStreamCutoff) stream.resize(kMiniStreamCutoff, '\0');
    const size_t streamSize = stream.size();
    // Pads to whole sectors; streamSize keeps the size as it stands after the 4096-byte padding,
    // and that size goes into the directory.
    stream.resize(SectorsFor(streamSize) * kSector, '\0');
    const size_t streamSectors = stream.size() / kSector;

    size_t fatSectors = 0, difatSectors = 0;
    // FAT and DIFAT sectors must map themselves, so their counts are grown until they stop
    // changing. The total is the stream sectors, one directory sector, the FAT sectors and the
    // DIFAT sectors; each FAT sector maps 128. Example: 100 stream sectors give a total of 101, so
    // 1 FAT sector, then 102, still 1 FAT sector, and the loop stops.
    for (;;) {
        const size_t total = streamSectors + 1 + fatSectors + difatSectors;
        const size_t fat = (total + 127) / 128;
        const size_t difat = fat > kHeaderDifat ? (fat - kHeaderDifat + 126) / 127 : 0;
        if (fat == fatSectors && difat == difatSectors) break;
        fatSectors = fat;
        difatSectors = difat;
    }
    // After the header come the stream sectors from sector 0, then the directory sector, then the
    // FAT sectors, then the DIFAT sectors.
    const auto directorySector = static_cast<uint32_t>(streamSectors);
    const uint32_t firstFat = directorySector + 1;
    const auto firstDifat = static_cast<uint32_t>(firstFat + fatSectors);

    // Each stream sector points to the next and the last one ends the chain; the entries past all
    // used sectors stay free.
    std::vector<uint32_t> fat(fatSectors * 128, kFreeSector);
    for (size_t i = 0; i < streamSectors; ++i)
        fat[i] = i + 1 < streamSectors ? static_cast<uint32_t>(i + 1) : kEndOfChain;
    fat[directorySector] = kEndOfChain;
    for (size_t i = 0; i < fatSectors; ++i) fat[firstFat + i] = kFatSector;
    for (size_t i = 0; i < difatSectors; ++i) fat[firstDifat + i] = kDifatSector;

    std::string out;
    // The compound file signature, followed by a zero class id.
    out += std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    out.append(16, '\0');
    // Minor version, major version 3, then the byte-order mark.
    Put16(out, 0x003E);
    Put16(out, 0x0003);
    Put16(out, 0xFFFE);
    Put16(out, 9);  // 512-byte sectors
    Put16(out, 6);  // 64-byte mini sectors
    out.append(6, '\0');
    // The directory sector count stays 0, as version 3 requires.
    Put32(out, 0);
    Put32(out, static_cast<uint32_t>(fatSectors));
    Put32(out, directorySector);
    Put32(out, 0);
    Put32(out, kMiniStreamCutoff);
    Put32(out, kEndOfChain);  // no mini FAT
    Put32(out, 0);
    Put32(out, difatSectors ? firstDifat : kEndOfChain);
    Put32(out, static_cast<uint32_t>(difatSectors));
    // The header's 109 DIFAT slots list the first FAT sectors; the slots left over are marked
    // free.
    for (size_t i = 0; i < kHeaderDifat; ++i)
        Put32(out, i < fatSectors ? static_cast<uint32_t>(firstFat + i) : kFreeSector);

    out += stream;
    // One directory sector holds four 128-byte entries: the root, whose child is entry 1, the
    // Workbook stream starting at sector 0, and two unused entries that fill the sector.
    std::string directory = DirectoryEntry(u"Root Entry", 5, 1, kEndOfChain, 0);
    directory += DirectoryEntry(u"Workbook", 2, kNoStream, 0, streamSize);
    directory += DirectoryEntry(u"", 0, kNoStream, 0, 0);
    directory += DirectoryEntry(u"", 0, kNoStream, 0, 0);
    out += directory;
    // The FAT fills whole sectors because fat has fatSectors * 128 entries.
    for (uint32_t entry : fat) Put32(out, entry);
    // Each DIFAT sector lists the next 127 FAT sector numbers and ends with the number of the next
    // DIFAT sector, or end of chain.
    for (size_t d = 0; d < difatSectors; ++d) {
        for (size_t k = 0; k < 127; ++k) {
            const size_t fatIndex = kHeaderDifat + d * 127 + k;
            Put32(out,
                  fatIndex < fatSectors ? static_cast<uint32_t>(firstFat + fatIndex) : kFreeSector);
        }
        Put32(out, d + 1 < difatSectors ? static_cast<uint32_t>(firstDifat + d + 1) : kEndOfChain);
    }
    return out;
}

}  // namespace

std::optional<SheetValue> SheetNumber(std::string_view text) {
    // A trailing '%' reads the rest as a plain number and divides it by 100, so "20.00%" gives 0.2
    // as a percent with 2 decimals; "%" alone and "5%%" give nothing.
    if (text.ends_with('%')) {
        std::optional<SheetValue> percent = SheetNumber(text.substr(0, text.size() - 1));
        if (!percent || percent->percent) return std::nullopt;
        return SheetValue{percent->value / 100, percent->decimals, true};
    }
    // This cap also keeps the decimals at 9 at most, since "0." plus 10 digits is 12 characters.
    constexpr size_t kShownWhole = 11;
    if (text.size() > kShownWhole) return std::nullopt;
    const bool negative = !text.empty() && text.front() == '-';
    const std::string_view unsignedText = text.substr(negative ? 1 : 0);
    const size_t point = unsignedText.find('.');
    const std::string_view whole = unsignedText.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : unsignedText.substr(point + 1);
    const auto digits = [](std::string_view part) {
        return !part.empty() &&
               std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // Rejects an empty whole part (".5", "-") and leading zeros ("007"), but keeps a lone "0".
    if (!digits(whole) || (whole.size() > 1 && whole.front() == '0')) return std::nullopt;
    // A point needs digits after it, so "5." stays text.
    if (point != std::string_view::npos && !digits(fraction)) return std::nullopt;
    double value = 0;
    // With the form already checked, from_chars reads the whole text, sign included.
    std::from_chars(text.data(), text.data() + text.size(), value);
    // A sheet shows a negative zero without its sign.
    if (negative && value == 0) return std::nullopt;
    return SheetValue{value, fraction.size()};
}

std::string TableToText(const ExportTable& table) {
    // count and textAt let one loop write both the title line and each row; a short row's missing
    // columns write empty fields.
    auto line = [](auto count, auto textAt) {
        std::string out;
        for (size_t c = 0; c < count; ++c) {
            if (c) out += '\t';
            out += OneLine(textAt(c));
        }
        // Every line ends with CR LF, including the last.
        return out + "\r\n";
    };
    const size_t columns = table.titles.size();
    std::string out = line(columns, [&](size_t c) { return table.titles[c]; });
    for (const auto& row : table.rows)
        out += line(columns, [&](size_t c) { return CellAt(row, c).text; });
    return out;
}

std::string TableToHtml(const ExportTable& table) {
    std::string out =
        "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n</head>\n<body>\n"
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\n<tr>";
    for (const auto& title : table.titles) out += "<th>" + EscapeHtml(title) + "</th>";
    out += "</tr>\n";
    for (const auto& row : table.rows) {
        out += "<tr>";
        for (size_t c = 0; c < table.titles.size(); ++c) {
            const TableCell& cell = CellAt(row, c);
            // Number cells are right-aligned, but what is written is still their text, not the
            // number.
            out += cell.number ? "<td align=\"right\">" : "<td>";
            out += EscapeHtml(cell.text) + "</td>";
        }
        out += "</tr>\n";
    }
    return out + "</table>\n</body>\n</html>\n";
}

std::string TableToXls(const ExportTable& table, size_t* textsCut) {
    return CompoundFile(WorkbookStream(table, textsCut));
}

std::string TableToBytes(const ExportTable& table, TableFormat format, size_t* textsCut) {
    // Zeroed first so that text, HTML and a failed Excel export report no cuts; WorkbookStream
    // sets it otherwise.
    if (textsCut) *textsCut = 0;
    switch (format) {
        case TableFormat::Text:
            return TableToText(table);
        case TableFormat::Excel:
            return TableToXls(table, textsCut);
        case TableFormat::Html:
            return TableToHtml(table);
    }
    // Reached only for a value outside the three enumerators, and gives an empty result.
    return {};
}
