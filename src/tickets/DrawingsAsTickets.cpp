/*
 * Replaces the tickets file with tickets read from the last lines of the drawings file. Each
 * line's numbers, taken after its label, go through a TicketsWriter, which replaces the file only
 * on Commit.
 */
#include "tickets/DrawingsAsTickets.h"

#include <filesystem>
#include <vector>

#include "app/DrawingsFile.h"
#include "platform/Error.h"
#include "tickets/TicketsFile.h"
#include "platform/Text.h"
#include "tickets/TicketsWriter.h"

bool LoadDrawingsAsTickets(const std::string& drawingsFile, const std::string& ticketsFile,
                           int count) {
    std::error_code ec;
    if (!std::filesystem::exists(drawingsFile, ec)) return false;
    bool readable = true;
    const std::vector<std::string> lines = ReadTextLines(drawingsFile, &readable);
    if (!readable) throw ProgramError(CannotOpenFileMessage(drawingsFile));
    const std::size_t total = lines.size();
    const std::size_t first =
        count != kAllDrawings && count >= 0 && static_cast<std::size_t>(count) < total
            ? total - static_cast<std::size_t>(count)
            : 0;
    TicketsWriter writer(ticketsFile);
    std::vector<int> numbers;
    for (std::size_t i = first; i < total; ++i) {
        // Everything before the first blank is the label and is dropped.
        std::string_view line = TrimView(lines[i]);
        const auto blank = line.find(' ');
        if (blank != std::string_view::npos) line = TrimView(line.substr(blank + 1));
        ParseTicketLine(line, numbers);
        writer.Add(numbers);
    }
    if (!writer.Commit()) throw ProgramError(WithSystemReason(kWriteFileError, writer.Error()));
    return true;
}
