/*
 * Turns a history's lines into the editor's list items, edits single lines by index, and checks
 * and installs drawings text. DescribeDrawingLine feeds both ListDrawingLines and KeepWeekday, and
 * both depend on DayOfWeekName reading the label as a date. The problem checks put the reasons of
 * LotteryDrawingProblem and ParseDrawingsText into words for the user.
 */
#include "app/DrawingsEdits.h"

#include <cstdio>
#include <filesystem>

#include "app/DrawingsFile.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/Text.h"

DrawingListItem DescribeDrawingLine(const std::string& line) {
    // Split at the first blank only; a line without one is all label, with an empty numbers text.
    const auto blank = line.find(' ');
    const std::string label = line.substr(0, blank);
    const std::string numbers = blank == std::string::npos ? std::string() : line.substr(blank + 1);
    DrawingListItem item;
    item.weekday = DayOfWeekName(label);
    item.text = item.weekday + " " + label + " - " + numbers;
    return item;
}

DrawingsListing ListDrawingLines(const std::vector<std::string>& lines,
                                 const std::function<void()>& onRow) {
    DrawingsListing listing;
    for (const auto& line : lines) {
        try {
            // A failing line calls no onRow and adds nothing to items or weekdayNames.
            DrawingListItem item = DescribeDrawingLine(line);
            listing.items.Append(item.text);
            // A set, so each weekday is kept once, however many drawings fall on it.
            listing.weekdayNames.insert(std::move(item.weekday));
            if (onRow) onRow();
        } catch (const ConversionError& error) {
            listing.error = error.what();
            break;
        }
    }
    listing.items.ShrinkToFit();
    return listing;
}

std::string MakeDrawingLabel(int year, int month, int day) {
    // No padding: (2005, 7, 4) gives "7/4/2005", the order IsRealDate reads as month, day, year.
    return std::to_string(month) + "/" + std::to_string(day) + "/" + std::to_string(year);
}

std::string MakeDrawingLine(const std::string& label, const std::string& numbersText) {
    return label + " " + Trim(numbersText);
}

namespace {
bool Names(const std::vector<std::string>& lines, int index) {
    // Checked before the cast, so a negative index is refused instead of wrapping around.
    return index >= 0 && static_cast<std::size_t>(index) < lines.size();
}
}  // namespace

bool ReplaceLineAt(std::vector<std::string>& lines, int index, const std::string& line) {
    if (!Names(lines, index)) return false;
    lines[index] = line;
    return true;
}

bool RemoveLineAt(std::vector<std::string>& lines, int index) {
    if (!Names(lines, index)) return false;
    lines.erase(lines.begin() + index);
    return true;
}

bool InsertLineAt(std::vector<std::string>& lines, int index, const std::string& line) {
    // The index must name an existing line, and the new line goes before it. Appending past the
    // last line, or inserting into an empty list, is refused.
    if (!Names(lines, index)) return false;
    lines.insert(lines.begin() + index, line);
    return true;
}

std::vector<std::string> KeepWeekday(const std::vector<std::string>& lines,
                                     const std::string& weekday) {
    std::vector<std::string> kept;
    for (const auto& line : lines)
        if (DescribeDrawingLine(line).weekday == weekday) kept.push_back(line);
    return kept;
}

std::string EditedDrawingProblem(const std::string& line, int match, int bouns, int highest) {
    const std::string reason = LotteryDrawingProblem(line, match, bouns, highest);
    if (reason.empty()) return {};
    return "The drawings were not changed: \"" + VisibleText(line) +
           "\" is not a drawing of this lottery (" + reason + ").";
}

std::string DrawingsExportName(const std::string& chosen) { return WithExtension(chosen, ".Txt"); }

std::string DrawingsTextProblem(const std::string& text, bool allowEmpty) {
    const DrawingsHistory history = ParseDrawingsText(text);
    // Unreadable lines are reported before emptiness, so a text of only bad lines gets the list of
    // those lines.
    if (!history.problems.empty())
        return "These lines are not drawings:\n" + DescribeDrawingsProblems(history.problems);
    if (history.drawings.empty() && !allowEmpty) return "The file holds no drawings.";
    return {};
}

std::string InstallDrawingsFile(const std::string& newPath, const std::string& drawingsPath) {
    std::error_code ec;
    // An error while looking counts as no file, and the install goes on without a backup.
    if (std::filesystem::exists(drawingsPath, ec)) {
        std::string previous;
        // The backup is written in full before the history is touched; if it fails, nothing is
        // replaced.
        if (!ReadWholeFile(drawingsPath, previous) ||
            !WriteFileAtomically(drawingsPath + ".bak", previous))
            return "The previous drawings could not be kept as " + drawingsPath + ".bak.";
    }
    if (!CopyFileAtomically(newPath, drawingsPath))
        return "The drawings file " + drawingsPath + " could not be replaced.";
    // Runs only after the copy succeeded; whether the removal works is not checked.
    std::remove(newPath.c_str());
    return {};
}
