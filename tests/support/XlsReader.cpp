/*
 * Checks the .xls bytes of a grid export in two independent ways. ReadSheet walks the compound
 * file by hand: WorkbookStream gathers the Workbook stream's sectors through the FAT, Records cuts
 * that stream into type/length records, SharedStrings and CellFormats read the workbook-wide
 * records, and ReadSheet then reads the cells from the sheet's own records. ReadSheetWithXlrd and
 * ShownSheetWithXlrd instead run a Python script and parse its JSON. Bad structure is reported
 * through gtest expectations, while reads past the data throw std::out_of_range from at() or
 * substr.
 */
#include "support/XlsReader.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "paths/BuildPaths.h"
#include "platform/Files.h"

// Compound file, then BIFF8 records, read with nothing of the writer.

namespace {

// Little-endian 16-bit value at byte `at`, so bytes 0x34 0x12 give 0x1234; at() throws if the
// string is too short.
unsigned U16(const std::string& b, size_t at) {
    return static_cast<unsigned char>(b.at(at)) | static_cast<unsigned char>(b.at(at + 1)) << 8;
}
uint32_t U32(const std::string& b, size_t at) { return U16(b, at) | U16(b, at + 2) << 16; }

std::string WorkbookStream(const std::string& file) {
    EXPECT_EQ(file.substr(0, 8), std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
    // Sectors are 512 bytes and sector 0 follows the 512-byte header, so sector 3 covers bytes
    // 2048 to 2559.
    auto sector = [&](uint32_t id) { return file.substr(512 + size_t{id} * 512, 512); };
    std::vector<uint32_t> fat;
    // The count at 0x2C says how many FAT sectors are listed from 0x4C on. Each holds 128
    // four-byte ids, appended in order so that fat[id] is the sector after id.
    for (uint32_t i = 0; i < U32(file, 0x2C); ++i) {
        const std::string s = sector(U32(file, 0x4C + 4 * i));
        for (size_t k = 0; k < 128; ++k) fat.push_back(U32(s, 4 * k));
    }
    const std::string directory = sector(U32(file, 0x30));
    // Directory entries are 128 bytes each and this reads the second one, whose UTF-16 name runs
    // up to a zero character.
    const std::string entry = directory.substr(128, 128);
    std::u16string name;
    for (size_t i = 0; U16(entry, 2 * i) != 0; ++i)
        name += static_cast<char16_t>(U16(entry, 2 * i));
    EXPECT_TRUE(name == u"Workbook");
    std::string stream;
    // Follows the chain from the entry's start sector until the value that ends it, then trims the
    // whole sectors to the stream size stored in the entry.
    for (uint32_t id = U32(entry, 116); id != 0xFFFFFFFE; id = fat.at(id)) stream += sector(id);
    stream.resize(U32(entry, 120));
    return stream;
}

struct Record {
    unsigned type;
    std::string data;
};

// Each record is a 2-byte type, a 2-byte length and that many bytes. Reading stops after EOF or
// when fewer than four bytes remain, so a sheet read from `from` ends at its own EOF.
std::vector<Record> Records(const std::string& stream, size_t from) {
    std::vector<Record> records;
    for (size_t at = from; at + 4 <= stream.size();) {
        const unsigned type = U16(stream, at), length = U16(stream, at + 2);
        records.push_back({type, stream.substr(at + 4, length)});
        at += 4 + length;
        if (type == 0x000A) break;  // EOF
    }
    return records;
}

// Shared strings as UTF-8 (tests use characters below U+0800 and CJK only).
std::vector<std::string> SharedStrings(const std::vector<Record>& globals) {
    // Joins the 0x00FC record's data with the 0x003C records that directly follow it, and
    // remembers the offset in `data` where each joined record starts.
    std::string data;
    std::vector<size_t> continues;  // where a CONTINUE record's data begins
    for (size_t i = 0; i < globals.size(); ++i) {
        if (globals[i].type != 0x00FC) continue;
        data = globals[i].data;
        for (size_t k = i + 1; k < globals.size() && globals[k].type == 0x003C; ++k) {
            continues.push_back(data.size());
            data += globals[k].data;
        }
    }
    std::vector<std::string> strings;
    // The string count sits at bytes 4 to 7 and the strings start at byte 8. Each string has a
    // 16-bit character count and a flag byte whose bit 0 marks two-byte characters.
    size_t at = 8;
    for (uint32_t n = 0; n < U32(data, 4); ++n) {
        const unsigned length = U16(data, at);
        bool wide = data[at + 2] & 1;
        at += 3;
        std::string utf8;
        for (unsigned c = 0; c < length; ++c) {
            // Characters that go on in a CONTINUE record come after a repeated width flag.
            if (std::find(continues.begin(), continues.end(), at) != continues.end())
                wide = data[at++] & 1;
            const unsigned u = wide ? U16(data, at) : static_cast<unsigned char>(data[at]);
            at += wide ? 2 : 1;
            // One, two or three UTF-8 bytes per code unit: U+00E9 gives C3 A9, and U+4E2D gives E4
            // B8 AD.
            if (u < 0x80) {
                utf8 += static_cast<char>(u);
            } else if (u < 0x800) {
                utf8 += static_cast<char>(0xC0 | u >> 6);
                utf8 += static_cast<char>(0x80 | (u & 0x3F));
            } else {
                utf8 += static_cast<char>(0xE0 | u >> 12);
                utf8 += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
                utf8 += static_cast<char>(0x80 | (u & 0x3F));
            }
        }
        strings.push_back(utf8);
    }
    return strings;
}

}  // namespace

namespace {

// The cell formats (XF) of the workbook, each with its number format: one the workbook defines
// (FORMAT) or one of the built-in ones a reader knows without it.
std::vector<unsigned> CellFormats(const std::vector<Record>& globals) {
    // Formats below 164 need no FORMAT record. A defined format must come before the XF that uses
    // it, because `defined` holds only the FORMAT records met so far.
    constexpr unsigned kFirstDefinedFormat = 164;
    std::vector<unsigned> defined;
    std::vector<unsigned> xfs;
    for (const auto& r : globals) {
        if (r.type == 0x041E) defined.push_back(U16(r.data, 0));
        if (r.type != 0x00E0) continue;
        const unsigned format = U16(r.data, 2);
        EXPECT_TRUE(format < kFirstDefinedFormat ||
                    std::find(defined.begin(), defined.end(), format) != defined.end())
            << "cell format " << xfs.size() << " refers to the undefined number format " << format;
        xfs.push_back(format);
    }
    return xfs;
}

}  // namespace

SheetCells ReadSheet(const std::string& file) {
    const std::string stream = WorkbookStream(file);
    const std::vector<Record> globals = Records(stream, 0);
    const std::vector<unsigned> cellFormats = CellFormats(globals);
    EXPECT_EQ(globals.front().type, 0x0809u);
    EXPECT_EQ(U16(globals.front().data, 0), 0x0600u);  // BIFF8
    EXPECT_EQ(U16(globals.front().data, 2), 0x0005u);  // workbook globals
    EXPECT_EQ(globals.back().type, 0x000Au);
    const std::vector<std::string> strings = SharedStrings(globals);
    size_t sheetAt = 0;
    // Each 0x0085 record overwrites sheetAt with its first four bytes, so the last such record
    // decides where the sheet's records are read from.
    for (const auto& r : globals)
        if (r.type == 0x0085) sheetAt = U32(r.data, 0);
    const std::vector<Record> sheet = Records(stream, sheetAt);
    EXPECT_EQ(sheet.front().type, 0x0809u);
    EXPECT_EQ(U16(sheet.front().data, 2), 0x0010u);  // worksheet
    EXPECT_EQ(sheet.back().type, 0x000Au);
    SheetCells cells;
    for (const auto& r : sheet) {
        if (r.type != 0x00FD && r.type != 0x0203) continue;
        // Row is at byte 0, column at byte 2 and XF index at byte 4; the map orders cells by row,
        // then by column.
        const std::pair key{U16(r.data, 0), U16(r.data, 2)};
        EXPECT_LT(U16(r.data, 4), cellFormats.size())
            << "the cell " << key.first << ", " << key.second << " has no cell format";
        // A 0x00FD cell holds a 32-bit shared-string index at byte 6, and a 0x0203 cell holds an
        // eight-byte double copied from byte 6. A later record for the same cell replaces an
        // earlier one.
        if (r.type == 0x00FD) cells[key] = strings.at(U32(r.data, 6));
        if (r.type == 0x0203) {
            double value;
            std::memcpy(&value, r.data.data() + 6, 8);
            cells[key] = value;
        }
    }
    return cells;
}

namespace {

// xlrd's cells: [row, column, "text" or "number", value, shown].
QJsonArray XlrdCells(const std::string& file) {
    // The file is written into a temporary folder that goes away with `dir`. The script gets up to
    // 60 s, and its standard error is shown if it exits non-zero.
    QTemporaryDir dir;
    const std::string path = dir.filePath("sheet.xls").toStdString();
    EXPECT_TRUE(WriteFileAtomically(path, file));
    QProcess python;
    python.start("/usr/bin/python3",
                 {QString::fromStdString((TestSupportFolder() / "sheet_cells.py").string()),
                  QString::fromStdString(path)});
    EXPECT_TRUE(python.waitForFinished(60'000));
    const QByteArray errors = python.readAllStandardError();
    EXPECT_EQ(python.exitCode(), 0) << errors.toStdString();
    // Output that is not a JSON array gives an empty array, and so no cells.
    return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

std::pair<unsigned, unsigned> Place(const QJsonArray& cell) {
    return {static_cast<unsigned>(cell[0].toInt()), static_cast<unsigned>(cell[1].toInt())};
}

}  // namespace

SheetCells ReadSheetWithXlrd(const std::string& file) {
    SheetCells cells;
    for (const auto& item : XlrdCells(file)) {
        const QJsonArray cell = item.toArray();
        if (cell[2].toString() == "number")
            cells[Place(cell)] = cell[3].toDouble();
        else
            cells[Place(cell)] = cell[3].toString().toStdString();
    }
    return cells;
}

ShownCells ShownSheetWithXlrd(const std::string& file) {
    ShownCells cells;
    for (const auto& item : XlrdCells(file)) {
        const QJsonArray cell = item.toArray();
        // Element 4 is the text as shown, and element 2 tells whether the cell is a number.
        cells[Place(cell)] = {cell[2].toString() == "number", cell[4].toString().toStdString()};
    }
    return cells;
}
