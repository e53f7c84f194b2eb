#include "filters/FilterTermsFile.h"

#include <filesystem>

#include "app/NumberList.h"
#include "filters/ConditionMemoFormat.h"
#include "filters/FilterTexts.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace {

// A terms file is a few lines typed or saved by hand; anything bigger is not one.
constexpr std::uintmax_t kMaxTermsFileBytes = 16u << 20;

[[noreturn]] void ThrowBadLine(const std::string& path, int line, const std::string& why) {
    throw ProgramError("Read File Error! " + path + "\nLine " + std::to_string(line) + ": " + why);
}

std::vector<std::string> FileLines(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    std::string content;
    // A size error, a file over 16 MiB (16 << 20 bytes) or a failed read all give the same
    // message, with no line number.
    if (ec || size > kMaxTermsFileBytes || !ReadWholeFile(path, content))
        throw ProgramError("Read File Error! " + path);
    std::vector<std::string> lines;
    ForEachLine(content, [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

std::vector<int> PositionsOfLine(const std::vector<std::string>& lines, const std::string& path,
                                 int positionCount) {
    if (lines.empty()) ThrowBadLine(path, 1, "the file is empty.");
    std::vector<int> positions;
    try {
        // Blanks around the list are trimmed before parsing, and a ConversionError becomes a
        // line-1 error carrying its text.
        positions = ParseNumberList(Trim(lines[0]));
    } catch (const ConversionError& e) {
        ThrowBadLine(path, 1, e.what());
    }
    // With positionCount 4, the line "1 5" refuses with "no position 5."; position 0 refuses
    // likewise.
    for (int p : positions) {
        if (p < 1 || p > positionCount)
            ThrowBadLine(path, 1, "no position " + std::to_string(p) + ".");
    }
    return positions;
}

// The lines from `first` on that are not blank; each must stay whole in a memo.
std::vector<std::string> NonBlankFrom(const std::vector<std::string>& lines, std::size_t first,
                                      const std::string& path) {
    std::vector<std::string> kept;
    for (std::size_t i = first; i < lines.size(); ++i) {
        // Blank lines are skipped but still counted, so the reported numbers match the lines in
        // the file.
        if (TrimView(lines[i]).empty()) continue;
        if (const std::string problem = MemoPieceProblem(lines[i]); !problem.empty())
            ThrowBadLine(path, static_cast<int>(i + 1), problem);
        kept.push_back(lines[i]);
    }
    return kept;
}

bool WriteLines(const std::string& path, const std::vector<std::string>& lines) {
    std::string content;
    // The last line gets CR LF as well.
    for (const std::string& line : lines) content += line + "\r\n";
    return WriteFileAtomically(path, content);
}

}  // namespace

std::string FilterTermsFileName(const std::string& chosen) { return WithExtension(chosen, ".Ffl"); }

bool WriteFilterTermsFile(const std::string& path, const FilterTerms& terms) {
    std::vector<std::string> lines{JoinNumbers(terms.positions),
                                   (terms.logicTicked ? "1" : "0") + terms.logic};
    lines.insert(lines.end(), terms.terms.begin(), terms.terms.end());
    return WriteLines(path, lines);
}

bool WriteHistoryTermsFile(const std::string& path, const HistoryTerms& terms) {
    std::vector<std::string> lines{JoinNumbers(terms.positions)};
    lines.insert(lines.end(), terms.drawings.begin(), terms.drawings.end());
    return WriteLines(path, lines);
}

FilterTerms ReadFilterTermsFile(const std::string& path, int positionCount) {
    const std::vector<std::string> lines = FileLines(path);
    FilterTerms terms;
    terms.positions = PositionsOfLine(lines, path, positionCount);
    if (lines.size() < 2) ThrowBadLine(path, 2, "the logic line is missing.");
    const std::string& logic = lines[1];
    // Only the first character has to be a digit; any digit other than 0 reads back as ticked.
    if (logic.empty() || logic[0] < '0' || logic[0] > '9')
        ThrowBadLine(path, 2, "the logic line does not begin with a digit.");
    // The memo check covers the whole line, flag digit included.
    if (const std::string problem = MemoPieceProblem(logic); !problem.empty())
        ThrowBadLine(path, 2, problem);
    terms.logicTicked = logic[0] != '0';
    terms.logic = logic.substr(1);
    // Terms begin at index 2, which is the file's third line.
    terms.terms = NonBlankFrom(lines, 2, path);
    return terms;
}

HistoryTerms ReadHistoryTermsFile(const std::string& path, int positionCount) {
    const std::vector<std::string> lines = FileLines(path);
    HistoryTerms terms;
    terms.positions = PositionsOfLine(lines, path, positionCount);
    // History files have no logic line, so drawings begin at the file's second line.
    terms.drawings = NonBlankFrom(lines, 1, path);
    return terms;
}
