#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The drawings history: one drawing per line, oldest first, "label numbers", e.g.
// "7/4/2005 1 0 7". Written with CR LF after every line.

struct Drawing {
    std::string label;         // month/day/year, the text before the first blank
    std::string numbersText;   // everything after the first blank
    std::vector<int> numbers;  // numbersText read as a number list
};

struct DrawingsLineProblem {
    int lineNumber = 0;  // 1-based line of the file
    std::string line;
    std::string reason;
};

struct DrawingsHistory {
    std::vector<Drawing> drawings;              // the lines that read as drawings, in order
    std::vector<DrawingsLineProblem> problems;  // the lines that did not; nothing else is lost
};

// The lines of a text, split on CR, LF or CR LF; a last line without an end counts,
// empty lines (a trailing blank line an editor leaves) do not. `onLine` is called after each
// line, so that a window stays painted over a long history.
std::vector<std::string> SplitTextLines(std::string_view text,
                                        const std::function<void()>& onLine = {});

// Lines of a file; a missing file is no lines. Sets `readable` false when the file
// exists but cannot be read.
std::vector<std::string> ReadTextLines(const std::string& path, bool* readable = nullptr);

// Splits one line at its first blank. False for a line without a blank or label.
bool SplitDrawingLine(const std::string& line, std::string& label, std::string& numbersText);

// The window of `count` drawings ending at the selected line (0-based, -1 for none), or
// the first `count` lines when fewer lead up to it; [first, last) within `lineCount` lines.
struct LineWindow {
    std::size_t first = 0;
    std::size_t last = 0;
};
LineWindow DrawingsWindow(std::size_t lineCount, int selectedIndex, int count);

// The label of the row after the last drawing in the tables that look one drawing ahead.
inline constexpr const char* kNextDrawingLabel = "Next Drawing";

// A drawing holds at most this many numbers: a line whose numbers run past it is no drawing,
// whichever reader takes it (a range such as "0-999999" would read as a million numbers).
inline constexpr std::size_t kMaxDrawnNumbers = 64;

// A drawing's numbers text as every reader of the history reads it: trimmed, then read with
// ParseNumberList, at most kMaxDrawnNumbers numbers. Throws ConversionError, as for a text
// that does not read, when it is longer; nothing longer is built.
std::vector<int> ReadDrawingNumbers(const std::string& numbersText);

// Reads one line as a drawing: a real date, then single whole numbers from 0 up (at most
// kMaxDrawnNumbers of them), each after one blank. On failure sets `reason`, naming the
// whole item it could not read, and returns false.
bool ParseDrawingLine(const std::string& line, Drawing& drawing, std::string& reason);

// The numbers text of a drawing: single whole numbers from 0 up, separated by single
// blanks, at most kMaxDrawnNumbers. On failure sets `reason` and returns false.
bool ParseDrawnNumbers(const std::string& text, std::vector<int>& numbers, std::string& reason);

// True for month/day/year (or with "-") naming a day of the calendar, years 1 to 9999.
bool IsRealDate(const std::string& label);

// Why a drawing is not one of a lottery drawing `match` numbers (plus at most `bouns`
// bonus numbers) from 0 to `highest`, or "" when it is.
std::string DrawingGameProblem(const Drawing& drawing, int match, int bouns, int highest);

// Why the drawings file at `path` is damaged, naming it (and the earlier history beside it
// in `path` + ".bak" when there is one), or "" when it is not: a file that holds bytes no
// drawing line holds (a zero byte, other control bytes) or no line that starts with a date.
// An empty file is damaged only when such an earlier history lies beside it: a new lottery
// has no drawings yet. Reads the file once a block at a time, keeping no more than a line,
// and reads lines as drawings only until the first one that is.
std::string DamagedDrawingsFileProblem(const std::string& path);
// The same from one reading of the file that also hands `onLine` each of its lines as
// ReadTextLines gives them, in order, as they are read: the lines of a damaged file handed
// before its damage showed are no drawings, for the caller to drop. Sets `readable` false
// when the file exists but cannot be read.
std::string ReadDrawingsFileLines(const std::string& path,
                                  const std::function<void(std::string_view)>& onLine,
                                  bool* readable = nullptr);

// Why `line` is not a drawing of that lottery (ParseDrawingLine, then DrawingGameProblem),
// or "" when it is one.
std::string LotteryDrawingProblem(const std::string& line, int match, int bouns, int highest);

// Reads a whole drawings file. A missing file is an empty history.
DrawingsHistory ReadDrawingsFile(const std::string& path);
DrawingsHistory ParseDrawingsText(const std::string& text);

// A line as a row of a drawings range: the label before the first blank and the numbers text
// after it; a line without a blank is all numbers text under an empty label.
struct DrawingRow {
    std::string label;
    std::string numbersText;
    bool operator==(const DrawingRow&) const = default;
};
DrawingRow SplitDrawingRow(const std::string& line);
// The same without copies: the label and the numbers text within `line`.
std::pair<std::string_view, std::string_view> SplitDrawingView(std::string_view line);

// The last `count` lines, oldest first; the whole history when it is shorter.
std::vector<DrawingRow> LastDrawings(const std::vector<std::string>& lines, std::size_t count);

struct DrawingsRangeOptions {
    // A line whose label repeats the label of the line just before it is left out.
    bool skipRepeatedLabel = true;
    // From and To on the same label select that one drawing (else: from it to the last).
    bool sameLabelIsOneDrawing = false;
};

// The drawings from the first line labelled as line `fromIndex` up to and including the
// next line labelled as line `toIndex`, oldest first; to the last line when no such line
// follows (To before From, or the same label). An index outside the lines: no From gives
// no drawing, no To runs to the last line.
std::vector<DrawingRow> DrawingsBetween(const std::vector<std::string>& lines, int fromIndex,
                                        int toIndex, DrawingsRangeOptions options = {});
// The indices in `lines` of the drawings DrawingsBetween gives, in its order: for a window
// that reads a long range line by line without a copy of it.
std::vector<std::size_t> DrawingsBetweenLines(const std::vector<std::string>& lines,
                                              int fromIndex, int toIndex,
                                              DrawingsRangeOptions options = {});

// The lines from line `fromIndex` to line `toIndex`, both included, oldest first, chosen by
// their place in the file whatever their labels; To before From gives the lines between the
// two. No From: no drawing; no To: up to the last line.
std::vector<DrawingRow> DrawingsFromTo(const std::vector<std::string>& lines, int fromIndex,
                                       int toIndex);
// The lines DrawingsFromTo chooses among `lineCount` lines.
LineWindow LinesFromTo(std::size_t lineCount, int fromIndex, int toIndex);

// A short text listing the problem lines, for a message box ("Line 3: ...").
std::string DescribeDrawingsProblems(const std::vector<DrawingsLineProblem>& problems,
                                     std::size_t maxLines = 10);

// Writes the lines, each followed by CR LF, through a temporary file renamed over `path`.
// False (the old file kept) when anything failed.
bool WriteTextLines(const std::string& path, const std::vector<std::string>& lines);
bool WriteDrawingsFile(const std::string& path, const std::vector<std::string>& lines);

// The English weekday of a date label (month/day/year, or with "-"), or "" for years
// below 1. Throws ConversionError when a part is not a whole number.
std::string DayOfWeekName(const std::string& label);
