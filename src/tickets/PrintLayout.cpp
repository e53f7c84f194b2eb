/*
 * Turns the tickets file into plain print lines and keeps the print window's choices in an INI
 * section. PrintLines lays out a header, then the tickets in cells, `columns` to a line, with an
 * optional index, a separator between numbers and blank lines between blocks. WritePrintFile maps
 * the file, refuses an empty or oversized one, and writes those lines with CR LF through an atomic
 * writer. ReadPrintSettings and WritePrintSettings use the same six keys of kSection.
 */
#include "tickets/PrintLayout.h"

#include <algorithm>
#include <charconv>

#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/Ini.h"
#include "platform/Text.h"
#include "tickets/TicketsFile.h"

namespace {
constexpr const char* kSection = "Print_Set";
}  // namespace

// Entry 1 gives ", ", 2 gives "-", 3 gives no separator, and 0 or any other entry a single blank.
std::string PrintSeparator(int entry) {
    switch (entry) {
        case 1:
            return ", ";
        case 2:
            return "-";
        case 3:
            return "";
        default:
            return " ";
    }
}

std::vector<std::string> PrintLines(std::string_view ticketsBytes, const PrintLayout& layout) {
    std::vector<std::string> out;
    if (layout.printTitle) {
        out.emplace_back();
        out.push_back(std::string(11, ' ') + layout.title);
        out.emplace_back();
    }
    if (layout.printDateTime)
        out.push_back(std::string(24, ' ') + "Print datetime" + "：" + layout.dateTime);
    // The empty line follows the header even when neither title nor date is printed.
    out.emplace_back();

    // Zero or negative counts are raised to 1, so `cells == columns` is always reached and the
    // block counter cannot run past linesPerBlock.
    const int columns = std::max(layout.columns, 1);
    const int linesPerBlock = std::max(layout.linesPerBlock, 1);
    std::string line;
    int cells = 0;
    int linesSinceBlank = 0;
    const auto endLine = [&] {
        out.push_back(line);
        line.clear();
        cells = 0;
        if (layout.blankLines && ++linesSinceBlank == linesPerBlock) {
            out.emplace_back();
            linesSinceBlank = 0;
        }
    };
    int index = 0;
    // Shared by the index and every number; each conversion is appended before the next one
    // overwrites it.
    char digits[16];
    ScanTickets(ticketsBytes, [&](const ScannedTicket& ticket) {
        ++index;
        if (layout.addIndex) {
            // The place right-aligned in five characters, or wider when it needs more.
            const char* end = std::to_chars(digits, digits + sizeof digits, index).ptr;
            const std::size_t width = static_cast<std::size_t>(end - digits);
            if (width < 5) line.append(5 - width, ' ');
            line.append(digits, width).append(". ");
        }
        const std::size_t numbersStart = line.size();
        for (std::size_t i = 0; i < ticket.numbers.size(); ++i) {
            if (i > 0) line += layout.separator;
            line.append(digits,
                        std::to_chars(digits, digits + sizeof digits, ticket.numbers[i]).ptr);
        }
        // Only the numbers part, not the index, is shortened, by replacing it with ShownText's
        // form when it is longer than kShownChars.
        if (line.size() - numbersStart > kShownChars)
            line.replace(numbersStart, std::string::npos,
                         ShownText(std::string_view(line).substr(numbersStart)));
        // Each cell ends in three blanks, the last cell of a line too, which keep the cells apart.
        line += "   ";
        if (++cells == columns) endLine();
    });
    // Flushes a last line holding fewer than `columns` cells; a full one was already closed by
    // endLine.
    if (cells > 0) endLine();
    return out;
}

std::vector<std::string> WritePrintFile(const std::string& ticketsFile,
                                        const std::string& printFile, const PrintLayout& layout) {
    const MappedFile file = MapTicketsFile(ticketsFile, "Read File Error!");
    // A missing file maps as an empty view, so it raises here too.
    if (file.size() == 0) throw ProgramError("Read File Error!");
    // Counting the "w" bytes over the map gives the ticket count before any line is built.
    if (CountByte(file.view(), 'w') > static_cast<std::size_t>(kMaxPrintTickets))
        throw ProgramError(kTooManyToPrint);
    std::vector<std::string> lines = PrintLines(file.view(), layout);
    AtomicFileWriter out(printFile);
    for (const std::string& line : lines) {
        out.write(line);
        out.write("\r\n");
    }
    // Without a successful commit the print file is left as it was, and the error carries the
    // writer's reason.
    if (!out.commit()) throw ProgramError(WithSystemReason(kWriteFileError, out.error()));
    return lines;
}

PrintSettings ReadPrintSettings(const IniFile& ini) {
    PrintSettings settings;
    // Without the file the member defaults apply, all three boxes checked; with the file, a
    // missing box key reads as 0, unchecked.
    if (!ini.FileExists()) return settings;
    // Supplies the designed index each list falls back to.
    const PrintSettings designed;
    settings.columnsIndex = ReadItemIndex(ini, kSection, "ComboBox1", PrintSettings::kColumnChoices,
                                          designed.columnsIndex);
    settings.linesIndex =
        ReadItemIndex(ini, kSection, "ComboBox2", PrintSettings::kLineChoices, designed.linesIndex);
    settings.title = ini.ReadString(kSection, "RzEdit1", "");
    settings.lines = ini.ReadInteger(kSection, "CheckBox1", 0) != 0;
    settings.printTitle = ini.ReadInteger(kSection, "CheckBox4", 0) != 0;
    settings.printDateTime = ini.ReadInteger(kSection, "CheckBox3", 0) != 0;
    return settings;
}

bool WritePrintSettings(IniFile& ini, const PrintSettings& settings) {
    // The && chain stops at the first failed write, so the later keys keep their old values.
    return ini.WriteInteger(kSection, "ComboBox1", settings.columnsIndex) &&
           ini.WriteInteger(kSection, "ComboBox2", settings.linesIndex) &&
           ini.WriteString(kSection, "RzEdit1", settings.title) &&
           ini.WriteInteger(kSection, "CheckBox1", settings.lines ? 1 : 0) &&
           ini.WriteInteger(kSection, "CheckBox4", settings.printTitle ? 1 : 0) &&
           ini.WriteInteger(kSection, "CheckBox3", settings.printDateTime ? 1 : 0);
}
