/*
 * Reads and writes the tickets working file. ScanTickets does the byte scan, and the page reader,
 * the edits and text export build on it. The page reader uses SeekTicketPage to start at a page's
 * first ticket with the tag and page counter a full scan would have there. CountByte counts
 * tickets and page marks eight bytes at a time. Text import checks every line before the
 * TicketsWriter commits, so a bad line leaves the tickets file unchanged.
 */
#include "tickets/TicketsFile.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "tickets/TicketsWriter.h"

// A reader that was given no character returns 0, so an empty view reads as 0.
int ReadTicketNumber(std::string_view chars) {
    TicketNumberReader reader;
    for (const char c : chars) reader.Put(c);
    return reader.Value();
}

MappedFile MapTicketsFile(const std::string& path, const char* failureMessage) {
    MappedFile file;
    std::error_code ec;
    // With the error_code form, a path whose state cannot be queried counts as missing and gives
    // an empty file instead of an exception.
    if (!std::filesystem::exists(path, ec)) return file;
    if (!file.open(path)) throw ProgramError(failureMessage);
    return file;
}

std::size_t CountByte(std::string_view bytes, char wanted) {
    // Eight bytes at a time: a byte equal to `wanted` becomes 0, and each 0 byte puts a 1
    // into its lane; lanes are summed every 255 words, before any can overflow.
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
    constexpr std::uint64_t kEvenLanes = 0x00FF00FF00FF00FFull;
    const std::uint64_t pattern = 0x0101010101010101ull * static_cast<unsigned char>(wanted);
    std::size_t count = 0;
    std::size_t i = 0;
    // Whole words are counted here, and the remaining 0 to 7 bytes one at a time below.
    while (i + 8 <= bytes.size()) {
        std::uint64_t lanes = 0;
        for (int word = 0; word < 255 && i + 8 <= bytes.size(); ++word, i += 8) {
            std::uint64_t x;
            std::memcpy(&x, bytes.data() + i, 8);
            x ^= pattern;
            // Each lane that is now 0 gets its top bit set by the complement, and the shift moves
            // that bit down to 1. A lane adds at most 1 per word, so 255 words keep every lane at
            // 255 or below.
            lanes += (~(((x & kLow7) + kLow7) | x | kLow7)) >> 7;
        }
        // Adds neighbouring lanes into four 16-bit lanes of at most 510 each; the multiply then
        // sums those four into the top 16 bits, at most 2040, which the shift by 48 extracts.
        const std::uint64_t pairs = (lanes & kEvenLanes) + ((lanes >> 8) & kEvenLanes);
        count += (pairs * 0x0001000100010001ull) >> 48;
    }
    for (; i < bytes.size(); ++i) count += bytes[i] == wanted;
    return count;
}

std::string_view SeekTicketPage(std::string_view bytes, int page, TicketScanStart& start) {
    start = {};
    // Page 1, and 0 or a negative page, start at the file's first byte with the default state.
    if (page <= 1) return bytes;
    // The page mark that closes the page before.
    std::size_t mark = std::string_view::npos;
    // Finds mark number page - 1; e.g. page 3 stops at the second "p".
    for (int seen = 0; seen < page - 1; ++seen) {
        mark = bytes.find('p', mark == std::string_view::npos ? 0 : mark + 1);
        if (mark == std::string_view::npos) return {};
    }
    // A ticket's numbers may stand before that mark; its page is counted at its "w".
    const std::size_t lastEnd = bytes.rfind('w', mark);
    // When no ticket stands before the mark, the scan starts at byte 0.
    const std::size_t from = lastEnd == std::string_view::npos ? 0 : lastEnd + 1;
    const std::string_view before = bytes.substr(0, from);
    // The tag in force is the last "t" or "y" before the start, matching the scan, which carries a
    // tag across tickets; with neither, the tag is filtered out.
    const std::size_t tag = before.find_last_of("ty");
    start.kept = tag != std::string_view::npos && before[tag] == 't';
    // The scan will count again every mark between the start and the one found, so those are taken
    // off. E.g. for page 3 with the second mark right after ticket 200's "w", one mark is in
    // range, the start page is 2, and the scan reaches 3 at that mark.
    start.page = page - static_cast<int>(CountByte(bytes.substr(from, mark + 1 - from), 'p'));
    return bytes.substr(from);
}

namespace {

int CountBytes(const std::string& path, char wanted, const char* failureMessage) {
    const MappedFile file = MapTicketsFile(path, failureMessage);
    return static_cast<int>(CountByte(file.view(), wanted));
}

void AppendNumber(std::string& text, int n) {
    char digits[16];
    // Sixteen characters hold any int, its sign included.
    text.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
}

}  // namespace

int CountTicketPages(const std::string& ticketsFile) {
    return CountBytes(ticketsFile, 'p', "Failed to create a mapping file!");
}

int CountTickets(const std::string& ticketsFile) {
    return CountBytes(ticketsFile, 'w', "File read error!");
}

void AppendJoinedNumbers(std::string& text, std::span<const int> numbers) {
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) text += ' ';
        AppendNumber(text, numbers[i]);
    }
}

std::string JoinTicketNumbers(std::span<const int> numbers) {
    std::string text;
    AppendJoinedNumbers(text, numbers);
    return text;
}

std::vector<TicketRow> ReadTicketPage(const std::string& ticketsFile, int page) {
    std::vector<TicketRow> rows;
    const MappedFile file = MapTicketsFile(ticketsFile, "File error!");
    // IDs continue across pages: with rows numbered from firstId + 1, page 2 starts at
    // kTicketsPerPage + 1.
    const int firstId = (page - 1) * TicketsWriter::kTicketsPerPage;
    TicketScanStart start;
    const std::string_view bytes = SeekTicketPage(file.view(), page, start);
    ScanTickets(
        bytes,
        [&](const ScannedTicket& ticket) {
            if (ticket.page > page) return false;  // later bytes add no row
            // Tickets of an earlier page are passed over; for page 0 or less the first ticket
            // already belongs to a later page, so no row is made.
            if (ticket.page == page) {
                rows.push_back({firstId + static_cast<int>(rows.size()) + 1,
                                {ticket.numbers.begin(), ticket.numbers.end()},
                                JoinTicketNumbers(ticket.numbers),
                                ticket.kept ? " " : "x"});
            }
            return true;
        },
        start);
    return rows;
}

namespace {

// Calls onItem for every run of characters between blanks.
template <class OnItem>
void ForEachItem(std::string_view line, OnItem&& onItem) {
    std::size_t start = 0;
    // Runs of blanks give empty spans, which are skipped, and a trailing blank ends the loop.
    while (start < line.size()) {
        std::size_t end = line.find(' ', start);
        if (end == std::string_view::npos) end = line.size();
        if (end > start) onItem(line.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace

void ParseTicketLine(std::string_view line, std::vector<int>& numbers) {
    numbers.clear();
    if (line.find(' ') == std::string_view::npos) {
        // Each character alone is read as one number, so a digit gives its value and any other
        // character gives 0; "12a" gives 1, 2, 0.
        for (const char c : line) numbers.push_back(ReadTicketNumber({&c, 1}));
        return;
    }
    ForEachItem(line, [&](std::string_view item) { numbers.push_back(ReadTicketNumber(item)); });
}

std::string StripBlanks(std::string_view text) {
    std::string stripped;
    stripped.reserve(text.size());
    for (const char c : text)
        if (c != ' ') stripped += c;
    return stripped;
}

std::string CannotOpenFileMessage(const std::string& path) {
    return "Cannot open file \"" + path + "\".";
}

namespace {

// Why a trimmed line of tickets text is not a ticket of numbers 0 to `highest`, or "" with
// `numbers` set. A ticket may hold any count of numbers, the game's or not.
std::string ImportLineProblem(std::string_view line, int highest, std::vector<int>& numbers) {
    const auto isDigits = [](std::string_view item) {
        return !item.empty() && item.find_first_not_of("0123456789") == std::string_view::npos;
    };
    // A line without blanks, or of single characters between blanks, is one number per
    // character; blanks keep numbers above 9 whole ("12 3").
    bool singles = true;
    // A line with no blank keeps singles true and is read as packed characters.
    if (line.find(' ') != std::string_view::npos)
        ForEachItem(line, [&](std::string_view item) { singles = singles && item.size() == 1; });
    const std::string packed = singles ? StripBlanks(line) : std::string();
    std::string problem;
    numbers.clear();
    const auto take = [&](std::string_view item) {
        // Only the first problem is kept; once one is found, later items are ignored.
        if (!problem.empty()) return;
        // Nine digits at most keeps every accepted value within int before it is compared with
        // highest.
        if (!isDigits(item) || item.size() > 9 || ReadTicketNumber(item) > highest)
            problem =
                "'" + VisibleText(item) + "' is not a number from 0 to " + std::to_string(highest);
        else
            numbers.push_back(ReadTicketNumber(item));
    };
    if (singles)
        for (std::size_t i = 0; i < packed.size(); ++i) take(std::string_view(packed).substr(i, 1));
    else
        ForEachItem(line, take);
    return problem;
}

}  // namespace

int ImportTicketsText(const std::string& textFile, const std::string& ticketsFile, int highest,
                      const std::function<void()>& onLine) {
    std::string text;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(textFile, ec) || !ReadWholeFile(textFile, text))
        throw ProgramError(CannotOpenFileMessage(textFile));
    TicketsWriter writer(ticketsFile);
    std::vector<int> numbers;
    int widest = 0;
    int lineNumber = 0;
    ForEachLine(text, [&](std::string_view line) {
        ++lineNumber;
        line = TrimView(line);
        // The width in numbers of single characters between blanks: "1 2 3" (5 characters) gives
        // 3, and "1234" gives 2.
        widest = std::max(widest, static_cast<int>(line.size() + 1) / 2);
        const std::string problem = ImportLineProblem(line, highest, numbers);
        // Nothing is committed: the tickets stay as they were.
        if (!problem.empty())
            throw ProgramError("Line " + std::to_string(lineNumber) + " of \"" + textFile +
                               "\" is not a ticket (" + problem + "):\n" + VisibleText(line) +
                               "\nNo ticket was loaded.");
        // An empty line reaches here with no numbers and is written as a ticket without any.
        writer.Add(numbers);
        if (onLine) onLine();
    });
    if (!writer.Commit()) throw ProgramError(WithSystemReason(kWriteFileError, writer.Error()));
    return widest;
}

void ExportTicketsText(const std::string& ticketsFile, const std::string& textFile,
                       const std::function<void()>& onTicket) {
    const MappedFile file = MapTicketsFile(ticketsFile, "Read File Error!");
    // A missing file maps as empty, so it raises here as well.
    if (file.size() == 0) throw ProgramError("Read File Error!");
    AtomicFileWriter out(textFile);
    std::string line;
    ScanTickets(file.view(), [&](const ScannedTicket& ticket) {
        line.clear();
        // Every number is followed by a blank, the last one too: "1 2 3 \r\n".
        for (const int n : ticket.numbers) {
            AppendNumber(line, n);
            line += ' ';
        }
        line += "\r\n";
        out.write(line);
        if (onTicket) onTicket();
    });
    // When the commit fails, the old text file stays whole.
    if (!out.commit()) ThrowCannotCreateFile(textFile, out.error());
}
