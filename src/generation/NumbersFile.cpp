/*
 * Writes and reads the selected-numbers file. Formatting makes one NumbersLine per position,
 * writing hands the whole text to an atomic replace, and reading splits the file back into four
 * raw line texts without parsing them.
 */
#include "generation/NumbersFile.h"

#include "platform/Files.h"
#include "platform/Text.h"

std::string FormatNumbersFile(const PositionLists& lists) {
    std::string content;
    // The array always has four lists and each adds a line even when empty, so the file always has
    // four CR LF lines.
    for (const auto& list : lists) content += NumbersLine(list) + "\r\n";
    return content;
}

std::string NumbersFileName(const std::string& chosen) { return WithExtension(chosen, ".Num"); }

bool WriteNumbersFile(const std::string& path, const PositionLists& lists) {
    return WriteFileAtomically(path, FormatNumbersFile(lists));
}

std::array<std::string, 4> ReadNumbersFile(const std::string& path) {
    const std::string content = ReadExistingFile(path);
    std::array<std::string, 4> texts;
    std::size_t line = 0;
    // Empty lines count here: an empty line is a position without picks.
    ForEachLine(content, [&](std::string_view text) {
        // The bound check skips lines after the fourth; when the file has fewer lines, the
        // remaining texts stay empty.
        if (line < texts.size()) texts[line++] = text;
    });
    return texts;
}
