/*
 * Reads, checks and writes drawings histories: text lines holding a date label, one blank and
 * blank-separated drawn numbers. Parsing runs SplitDrawingLine, then IsRealDate, then
 * ParseDrawnNumbers, and DrawingGameProblem then fits the numbers to a lottery's shape.
 * ParseDrawingsText runs this over a whole text and gathers the bad lines with their line numbers.
 * The range helpers pick lines by index or by label, and ReadDrawingsFileLines streams a file in
 * blocks to tell a damaged file without holding it whole.
 */
#include "app/DrawingsFile.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "app/NumberList.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/Text.h"

std::vector<std::string> SplitTextLines(std::string_view text,
                                        const std::function<void()>& onLine) {
    std::vector<std::string> lines;
    // One line per newline, plus a last one without. Empty lines are dropped, but onLine is still
    // called for every line, empty ones too.
    lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    ForEachLine(text, [&](std::string_view line) {
        if (!line.empty()) lines.emplace_back(line);
        if (onLine) onLine();
    });
    return lines;
}

std::vector<std::string> ReadTextLines(const std::string& path, bool* readable) {
    std::string content;
    const bool ok = ReadWholeFile(path, content);
    if (readable != nullptr) *readable = ok;
    return SplitTextLines(content);
}

bool SplitDrawingLine(const std::string& line, std::string& label, std::string& numbersText) {
    const auto blank = line.find(' ');
    // A blank at the very start means no label: " 1 2 3" is refused.
    if (blank == std::string::npos || blank == 0) return false;
    label = line.substr(0, blank);
    // Only the first blank splits: "1/1/2005 1 0 7" gives "1/1/2005" and "1 0 7".
    numbersText = line.substr(blank + 1);
    return true;
}

namespace {

bool IsDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

std::vector<int> ReadDrawingNumbers(const std::string& numbersText) {
    // Most texts need no trimming: they are read without a copy.
    const std::string_view trimmed = TrimView(numbersText);
    // When nothing was trimmed, the original string is passed, so no copy is made.
    return ParseNumberList(
        trimmed.size() == numbersText.size() ? numbersText : std::string(trimmed),
        kMaxDrawnNumbers);
}

bool ParseDrawnNumbers(const std::string& text, std::vector<int>& numbers, std::string& reason) {
    numbers.clear();
    if (text.empty()) {
        reason = "no numbers";
        return false;
    }
    std::size_t start = 0;
    // The <= lets a trailing blank yield one last empty item, which IsDigits refuses. So "1 2 "
    // fails, and so does "1  2".
    while (start <= text.size()) {
        std::size_t blank = text.find(' ', start);
        if (blank == std::string::npos) blank = text.size();
        const std::string item = text.substr(start, blank - start);
        int value = 0;
        const bool readable = TryStrToInt(item, value);
        if (!readable || !IsDigits(item)) {
            // A sign or a range reads as numbers elsewhere, but a drawing holds plain ones.
            reason = readable || item.find('-') != std::string::npos
                         ? "'" + VisibleText(item) + "' is not a single drawn number"
                         : std::string(NotAnIntegerError(item).what());
            return false;
        }
        // Checked before the push, so exactly kMaxDrawnNumbers numbers pass and one more fails.
        if (numbers.size() == kMaxDrawnNumbers) {
            reason = "more than " + std::to_string(kMaxDrawnNumbers) + " numbers";
            return false;
        }
        numbers.push_back(value);
        start = blank + 1;
    }
    return true;
}

bool IsRealDate(const std::string& label) {
    // A label with any "-" splits on "-", otherwise on "/". "2005-7-4" reads as month 2005 and is
    // refused.
    const char separator = label.find('-') != std::string::npos ? '-' : '/';
    const auto first = label.find(separator);
    const auto second = first == std::string::npos ? first : label.find(separator, first + 1);
    if (second == std::string::npos) return false;
    const std::string parts[] = {label.substr(0, first),
                                 label.substr(first + 1, second - first - 1),
                                 label.substr(second + 1)};
    for (const auto& part : parts)
        if (!IsDigits(part) || part.size() > 4) return false;
    const int month = std::stoi(parts[0]);
    const int day = std::stoi(parts[1]);
    const int year = std::stoi(parts[2]);
    // Year 0, month 0 and day 0 are refused; the order is always month, day, year.
    if (year < 1 || month < 1 || month > 12 || day < 1) return false;
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // Gregorian leap years: "2/29/2000" passes, "2/29/1900" does not.
    return day <= days[month - 1] + (month == 2 && leap ? 1 : 0);
}

bool ParseDrawingLine(const std::string& line, Drawing& drawing, std::string& reason) {
    // Checks in order (blank split, date, numbers); the first failure's reason is the one
    // returned.
    if (!SplitDrawingLine(line, drawing.label, drawing.numbersText)) {
        reason = "no date and numbers separated by a blank";
        return false;
    }
    if (!IsRealDate(drawing.label)) {
        reason = "'" + VisibleText(drawing.label) + "' is not a date";
        return false;
    }
    return ParseDrawnNumbers(drawing.numbersText, drawing.numbers, reason);
}

std::string DrawingGameProblem(const Drawing& drawing, int match, int bouns, int highest) {
    const auto count = static_cast<int>(drawing.numbers.size());
    // With match 5 and bouns 1, a drawing holds 5 or 6 numbers; a negative bouns counts as 0.
    if (count < match || count > match + std::max(bouns, 0))
        return std::to_string(count) + " numbers where the lottery draws " + std::to_string(match) +
               (bouns > 0 ? " (and up to " + std::to_string(bouns) + " bonus)" : "");
    // Only the top is checked: ParseDrawnNumbers lets no sign through, so no number is negative.
    for (const int n : drawing.numbers)
        if (n > highest)
            return "the number " + std::to_string(n) + " is above the highest number " +
                   std::to_string(highest);
    return {};
}

std::string LotteryDrawingProblem(const std::string& line, int match, int bouns, int highest) {
    Drawing drawing;
    std::string reason;
    if (!ParseDrawingLine(line, drawing, reason)) return reason;
    return DrawingGameProblem(drawing, match, bouns, highest);
}

DrawingRow SplitDrawingRow(const std::string& line) {
    const auto [label, numbersText] = SplitDrawingView(line);
    return {std::string(label), std::string(numbersText)};
}

std::pair<std::string_view, std::string_view> SplitDrawingView(std::string_view line) {
    const auto blank = line.find(' ');
    // Unlike SplitDrawingLine, a line without a blank is all numbers text with an empty label, and
    // a leading blank gives an empty label too.
    if (blank == std::string_view::npos) return {std::string_view(), line};
    return {line.substr(0, blank), line.substr(blank + 1)};
}

std::vector<DrawingRow> LastDrawings(const std::vector<std::string>& lines, std::size_t count) {
    std::vector<DrawingRow> rows;
    // The last `count` lines: count 0 gives none, and a count above the line count gives all.
    const std::size_t first = lines.size() > count ? lines.size() - count : 0;
    rows.reserve(lines.size() - first);
    for (std::size_t i = first; i < lines.size(); ++i) rows.push_back(SplitDrawingRow(lines[i]));
    return rows;
}

std::vector<std::size_t> DrawingsBetweenLines(const std::vector<std::string>& lines,
                                              int fromIndex, int toIndex,
                                              DrawingsRangeOptions options) {
    std::vector<std::size_t> chosen;
    const auto inLines = [&](int index) {
        return index >= 0 && static_cast<std::size_t>(index) < lines.size();
    };
    // An out-of-range fromIndex gives none; an out-of-range toIndex runs to the end.
    if (!inLines(fromIndex)) return chosen;
    // A line's label as SplitDrawingRow reads it: empty for a line without a blank.
    const auto label = [&lines](std::size_t i) {
        const std::string_view line = lines[i];
        const auto blank = line.find(' ');
        return blank == std::string_view::npos ? std::string_view() : line.substr(0, blank);
    };
    // Lines are chosen by label, not by index. The range starts at the first line whose label
    // equals fromIndex's, which can lie before fromIndex when labels repeat.
    const std::string_view from = label(static_cast<std::size_t>(fromIndex));
    const bool hasTo = inLines(toIndex);
    const std::string_view to = hasTo ? label(static_cast<std::size_t>(toIndex)) : std::string_view();
    std::string_view previous;
    bool started = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view current = label(i);
        // previous is updated even for a skipped line, so a run of equal labels keeps only its
        // first line.
        const bool repeated = options.skipRepeatedLabel && i > 0 && current == previous;
        previous = current;
        if (repeated) continue;
        if (current == from) {
            started = true;
            // Every line with the start label is taken, even after the range began.
            chosen.push_back(i);
            // When the end label equals the start label, only the first line of that label is
            // taken.
            if (options.sameLabelIsOneDrawing && hasTo && to == from) break;
        } else if (started) {
            chosen.push_back(i);
            if (hasTo && current == to) break;
        }
    }
    return chosen;
}

std::vector<DrawingRow> DrawingsBetween(const std::vector<std::string>& lines, int fromIndex,
                                        int toIndex, DrawingsRangeOptions options) {
    const std::vector<std::size_t> chosen =
        DrawingsBetweenLines(lines, fromIndex, toIndex, options);
    std::vector<DrawingRow> rows;
    rows.reserve(chosen.size());
    for (const std::size_t i : chosen) rows.push_back(SplitDrawingRow(lines[i]));
    return rows;
}

LineWindow LinesFromTo(std::size_t lineCount, int fromIndex, int toIndex) {
    const auto inLines = [lineCount](int index) {
        return index >= 0 && static_cast<std::size_t>(index) < lineCount;
    };
    if (!inLines(fromIndex)) return {};
    // A missing end means the last line, and the two ends may come in either order. With 10 lines,
    // from 7 and to 2 give the window {2, 8}; from 7 and to -1 give {7, 10}.
    if (!inLines(toIndex)) toIndex = static_cast<int>(lineCount) - 1;
    return {static_cast<std::size_t>(std::min(fromIndex, toIndex)),
            static_cast<std::size_t>(std::max(fromIndex, toIndex)) + 1};
}

std::vector<DrawingRow> DrawingsFromTo(const std::vector<std::string>& lines, int fromIndex,
                                       int toIndex) {
    const LineWindow chosen = LinesFromTo(lines.size(), fromIndex, toIndex);
    std::vector<DrawingRow> rows;
    rows.reserve(chosen.last - chosen.first);
    for (std::size_t i = chosen.first; i < chosen.last; ++i)
        rows.push_back(SplitDrawingRow(lines[i]));
    return rows;
}

DrawingsHistory ParseDrawingsText(const std::string& text) {
    DrawingsHistory history;
    // Line numbers count every line of the file, empty ones included.
    int lineNumber = 0;
    ForEachLine(text, [&](std::string_view view) {
        ++lineNumber;
        if (view.empty()) return;
        std::string line(view);
        Drawing drawing;
        std::string reason;
        if (ParseDrawingLine(line, drawing, reason))
            history.drawings.push_back(std::move(drawing));
        else
            history.problems.push_back({lineNumber, std::move(line), std::move(reason)});
    });
    return history;
}

namespace {
enum class ByteKind : unsigned char { Text, LineEnd, NoDrawingHoldsIt };

// Looked up a byte at a time: a history's millions of bytes are read in a few milliseconds.
constexpr std::array<ByteKind, 256> kByteKinds = [] {
    std::array<ByteKind, 256> kinds{};
    // Control bytes and DEL can hold no drawing. Bytes from 0x80 up stay Text, so UTF-8 passes.
    for (int byte = 0; byte < 0x20; ++byte) kinds[byte] = ByteKind::NoDrawingHoldsIt;
    kinds[0x7F] = ByteKind::NoDrawingHoldsIt;
    // Tab is the one control byte let through as text.
    kinds['\t'] = ByteKind::Text;
    kinds['\r'] = kinds['\n'] = ByteKind::LineEnd;
    return kinds;
}();
}  // namespace

std::string DamagedDrawingsFileProblem(const std::string& path) {
    // With no onLine, the lines are only checked, never kept.
    return ReadDrawingsFileLines(path, {});
}

std::string ReadDrawingsFileLines(const std::string& path,
                                  const std::function<void(std::string_view)>& onLine,
                                  bool* readable) {
    // Preset to true, so every path but the two failures below leaves it readable.
    if (readable != nullptr) *readable = true;
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (in == nullptr) {
        std::error_code error;
        // A file that cannot be opened is unreadable only if it exists; a missing file counts as
        // readable and as no problem.
        if (readable != nullptr) *readable = !std::filesystem::exists(path, error);
        return {};
    }
    // No drawing line is longer: a longer one is only told as no drawing, and is not kept
    // unless its lines are asked for.
    constexpr std::size_t kLongestLine = 4096;
    // 64 KiB blocks; a line may run from one block into the next through `line`.
    std::vector<char> block(1 << 16);
    std::string line;      // the line begun in an earlier block
    bool lineCut = false;  // not kept whole
    bool empty = true;
    bool foundDrawing = false;
    bool foreignBytes = false;
    const auto endLine = [&](std::string_view whole) {
        // Empty lines, such as the one between "\r" and "\n", are passed over.
        if (whole.empty()) return;
        // A dated line is a drawing here, whatever its numbers: the readers tell a line they
        // cannot read, and a history of odd numbers is not a damaged file.
        if (!foundDrawing && !lineCut && whole.size() <= kLongestLine) {
            Drawing drawing;
            foundDrawing =
                SplitDrawingLine(std::string(whole), drawing.label, drawing.numbersText) &&
                IsRealDate(drawing.label);
        }
        if (onLine) onLine(whole);
    };
    std::size_t got = 0;
    // A foreign byte ends the read; nothing after it is read.
    while (!foreignBytes && (got = std::fread(block.data(), 1, block.size(), in)) > 0) {
        empty = false;
        std::size_t start = 0;
        while (start < got) {
            std::size_t end = start;
            // Runs to the next line end or foreign byte, or to the end of the block.
            while (end < got &&
                   kByteKinds[static_cast<unsigned char>(block[end])] == ByteKind::Text)
                ++end;
            const bool ends = end < got;
            if (ends &&
                kByteKinds[static_cast<unsigned char>(block[end])] == ByteKind::NoDrawingHoldsIt) {
                foreignBytes = true;
                break;
            }
            const std::string_view piece(block.data() + start, end - start);
            // Taken only when no earlier block began this line.
            if (ends && line.empty() && !lineCut) {
                // A line read whole within this block is handed over without a copy.
                endLine(piece);
            } else {
                // With onLine, every line is kept whole whatever its length, so lineCut is never
                // set. Without it, text is kept only while no drawing has been found and the line
                // still fits in 4096 bytes.
                if (onLine || (!foundDrawing && line.size() + piece.size() <= kLongestLine))
                    line += piece;
                else
                    lineCut = true;
                if (ends) {
                    endLine(line);
                    line.clear();
                    lineCut = false;
                }
            }
            // Skips the line-end byte. When a block ends mid-line, end equals got, and the loop
            // leaves with the line still open.
            start = end + 1;
        }
    }
    // A read error is told before any damage: a file that could not be read is never called
    // damaged.
    const bool readFailed = std::ferror(in) != 0;
    std::fclose(in);
    if (readFailed) {
        if (readable != nullptr) *readable = false;
        return {};  // its readers tell that it cannot be read
    }
    // The last line may have no line end; after a foreign byte, the open line is dropped.
    if (!foreignBytes) endLine(line);
    std::string backup = path + ".bak";
    std::error_code error;
    // file_size with an error code returns uintmax_t(-1) on failure, so !error is needed for a
    // missing backup to count as none.
    const bool backupThere = std::filesystem::file_size(backup, error) > 0 && !error;
    // An empty file is a problem only when a backup could replace it.
    if (empty && !backupThere) return {};
    // The first reason that holds wins: empty, then foreign bytes, then no drawing found.
    const std::string why = empty           ? "it is empty"
                            : foreignBytes  ? "it holds bytes that no drawing holds"
                            : !foundDrawing ? "it holds no drawing"
                                            : "";
    if (why.empty()) return {};
    std::string message = "The drawings file " + path + " is damaged: " + why + ".";
    if (backupThere)
        message += "\nThe earlier drawings are kept in " + backup +
                   "; Import in Edit Drawings reads them back.";
    return message;
}

DrawingsHistory ReadDrawingsFile(const std::string& path) {
    std::string content;
    ReadWholeFile(path, content);
    return ParseDrawingsText(content);
}

std::string DescribeDrawingsProblems(const std::vector<DrawingsLineProblem>& problems,
                                     std::size_t maxLines) {
    std::string text;
    // At most maxLines are listed: 25 problems with maxLines 20 give 20 lines and "... and 5
    // more."
    for (std::size_t i = 0; i < problems.size() && i < maxLines; ++i) {
        text += "Line " + std::to_string(problems[i].lineNumber) + ": \"" +
                VisibleText(problems[i].line) + "\" (" + problems[i].reason + ")\n";
    }
    if (problems.size() > maxLines)
        text += "... and " + std::to_string(problems.size() - maxLines) + " more.\n";
    return text;
}

bool WriteTextLines(const std::string& path, const std::vector<std::string>& lines) {
    std::string content;
    // Every line, the last included, ends in CRLF.
    for (const auto& line : lines) content += line + "\r\n";
    return WriteFileAtomically(path, content);
}

bool WriteDrawingsFile(const std::string& path, const std::vector<std::string>& lines) {
    return WriteTextLines(path, lines);
}

std::string DayOfWeekName(const std::string& label) {
    const char separator = label.find('-') != std::string::npos ? '-' : '/';
    std::string rest = label;
    auto takePart = [&rest, separator]() {
        const auto at = rest.find(separator);
        const std::string part = rest.substr(0, at);
        rest = at == std::string::npos ? std::string() : rest.substr(at + 1);
        return StrToInt(part);
    };
    // Wide enough that any three ints a label holds cannot overflow the formula.
    long long month = takePart();
    const long long day = takePart();
    long long year = StrToInt(rest);
    // January and February count as months 13 and 14 of the year before, as the formula needs.
    if (month == 1 || month == 2) {
        month += 12;
        year -= 1;
    }
    // For "1/1/2005": month 13 and year 2004, so 1 + 26 + 8 + 2004 + 501 - 20 + 5 = 2525, and 2525
    // % 7 = 5, which is Saturday.
    const long long w =
        (day + 2 * month + (3 * month + 3) / 5 + year + year / 4 - year / 100 + year / 400) % 7;
    static const char* const names[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                        "Friday", "Saturday", "Sunday"};
    // A negative year can make % 7 negative; that case gives "" instead of an index outside the
    // table.
    return w >= 0 && w < 7 ? names[w] : "";
}

LineWindow DrawingsWindow(std::size_t lineCount, int selectedIndex, int count) {
    // A negative count asks for no line.
    const long long wanted = std::max(count, 0);
    // The `count` lines ending at selectedIndex, clipped to the lines there are. Selected 9 with
    // count 5 gives {5, 10}, or {5, 8} with 8 lines; selected 2 gives {0, 5}.
    const long long first = wanted < selectedIndex + 1LL ? selectedIndex + 1LL - wanted : 0;
    const auto clip = [lineCount](long long at) {
        return static_cast<std::size_t>(std::min<long long>(at, static_cast<long long>(lineCount)));
    };
    return {clip(first), clip(first + wanted)};
}
