#pragma once

#include <functional>

#include <climits>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/MappedFile.h"

// The tickets working file: every number's digits followed by "k", then the tag ("t" kept,
// "y" filtered out) and "w"; a "p" after every 100th ticket and after a last partial page.
// Readers also accept a blank or CR in place of "k" and pass over LF and NUL bytes.

// Reads one number from its own characters: an optional sign, then the digits up to the
// first character that is not a digit; 0 without a digit. Fed one character at a time.
class TicketNumberReader {
public:
    void Put(char c) {
        const bool digit = c >= '0' && c <= '9';
        if (!started_) {
            started_ = true;
            if (c == '-' || c == '+') {
                negative_ = c == '-';
                return;
            }
        }
        if (!digit) {
            done_ = true;
            return;
        }
        if (done_) return;
        value_ = value_ * 10 + (c - '0');
        if (value_ > INT_MAX) value_ = INT_MAX;  // saturates rather than wraps
    }
    // True when any character was given since the last Reset.
    bool Started() const { return started_; }
    int Value() const { return static_cast<int>(negative_ ? -value_ : value_); }
    void Reset() { *this = TicketNumberReader(); }

private:
    long long value_ = 0;
    bool negative_ = false;
    bool started_ = false;
    bool done_ = false;
};

int ReadTicketNumber(std::string_view chars);

// One ticket as the scan hands it over; `numbers` is valid only during the call.
struct ScannedTicket {
    std::span<const int> numbers;
    bool kept = false;
    int page = 1;         // 1 + the page marks before the ticket's "w"
    std::size_t end = 0;  // where its "w" stands in the bytes scanned
};

// Where a scan begins: the tag state and the page counter in force there.
struct TicketScanStart {
    bool kept = false;
    int page = 1;
};

// Walks the bytes once and hands every completed ticket to `onTicket`. A callback that
// returns bool stops the scan by returning false. The tag is not reset at "w": a ticket
// without a tag byte carries the one before it. Characters of a number that nothing
// ended before "w" are dropped. Only the first `keepNumbers` numbers of a ticket are kept
// (the others are passed over), so that a caller that reads no further holds no more.
template <class OnTicket>
void ScanTickets(std::string_view bytes, OnTicket&& onTicket, TicketScanStart start = {},
                 std::size_t keepNumbers = SIZE_MAX) {
    std::vector<int> numbers;
    numbers.reserve(16);
    TicketNumberReader number;
    bool kept = start.kept;
    int page = start.page;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        const char c = bytes[at];
        switch (c) {
            case 'k':
            case ' ':
            case '\r':
                if (number.Started() && numbers.size() < keepNumbers)
                    numbers.push_back(number.Value());
                number.Reset();
                break;
            case 't':
                kept = true;
                break;
            case 'y':
                kept = false;
                break;
            case 'w': {
                number.Reset();
                const ScannedTicket ticket{numbers, kept, page, at};
                if constexpr (std::is_same_v<std::invoke_result_t<OnTicket&, const ScannedTicket&>,
                                             bool>) {
                    if (!onTicket(ticket)) return;
                } else {
                    onTicket(ticket);
                }
                numbers.clear();
                break;
            }
            case 'p':
                ++page;
                break;
            case '\n':
            case '\0':
                break;
            default:
                number.Put(c);
        }
    }
}

// The bytes from just after the last "w" before the first ticket of `page`, with the state
// a scan from the file's start would have there, so the page is read without walking the
// pages before it. Empty when the file has fewer pages.
std::string_view SeekTicketPage(std::string_view bytes, int page, TicketScanStart& start);

// How often `wanted` stands in the bytes.
std::size_t CountByte(std::string_view bytes, char wanted);

// Maps the tickets file read-only. A missing or empty file is an empty view; a file that
// exists but cannot be mapped raises ProgramError(failureMessage).
MappedFile MapTicketsFile(const std::string& path, const char* failureMessage);

// The number of page marks ("p") and of tickets ("w"); 0 for a missing or empty file.
int CountTicketPages(const std::string& ticketsFile);
int CountTickets(const std::string& ticketsFile);

// One row of the page view: ID (page - 1) * 100 + k, the numbers joined by one blank,
// and the tag column (" " kept, "x" filtered out).
struct TicketRow {
    int id = 0;
    std::vector<int> numbers;
    std::string numbersText;
    std::string tag;
};

// The tickets of one page (from 1), in file order; none for a missing or empty file.
// Raises "File error!" when the file cannot be mapped.
std::vector<TicketRow> ReadTicketPage(const std::string& ticketsFile, int page);

// The numbers joined by one blank ("1 2 3 4"); the second form appends them to `text`.
std::string JoinTicketNumbers(std::span<const int> numbers);
void AppendJoinedNumbers(std::string& text, std::span<const int> numbers);

// One line of tickets text, already trimmed. With no blank in it every character is one
// number ("1234"); otherwise it is read as blank-separated numbers ("12 3 4").
void ParseTicketLine(std::string_view line, std::vector<int>& numbers);

// The text without any blank (0x20); every other character stays, in order.
std::string StripBlanks(std::string_view text);

// The message for a text file that cannot be read.
std::string CannotOpenFileMessage(const std::string& path);

// Replaces the tickets file by one kept ticket per line of the text file: blank-separated
// numbers, or one number per character when the line has no blank; an empty line is a
// ticket without numbers, and a line may hold more numbers than the game. A missing or
// unreadable text file, or a line that is not numbers from 0 to `highest` (ProgramError
// naming the line and its number), raises before the tickets file is touched. Returns the
// largest (trimmed length + 1) / 2 over the lines. `onLine` is called after each line.
int ImportTicketsText(const std::string& textFile, const std::string& ticketsFile, int highest,
                      const std::function<void()>& onLine = {});

// Writes every ticket as its numbers, each followed by one blank, and CR LF. A missing,
// empty or unmappable tickets file raises "Read File Error!" and leaves the text file as
// it was; a text file that cannot be written raises CannotCreateFileMessage, the old one
// whole. `onTicket` is called after each ticket.
void ExportTicketsText(const std::string& ticketsFile, const std::string& textFile,
                       const std::function<void()>& onTicket = {});

// Raised, with the system's reason after it (WithSystemReason), when a new copy of a file could
// not be written; the old file is then whole.
inline constexpr const char* kWriteFileError = "Write File Error!";
