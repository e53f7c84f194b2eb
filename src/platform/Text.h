#pragma once

#include <string>
#include <string_view>

#include "platform/Error.h"

// The text without leading and trailing blanks and control characters (every character
// up to and including ' '), as the class library's Trim does.
std::string Trim(std::string_view text);
// The same without a copy: a view into `text`.
std::string_view TrimView(std::string_view text);

// Reads a whole number the way the rest of the program does: an optional sign and
// decimal digits, nothing else; full-width digits ("１２", which Chinese input methods give)
// are the digits they are. Throws ConversionError with the conversion message.
int StrToInt(const std::string& text);
// The same test without throwing.
bool TryStrToInt(const std::string& text, int& value);
// The same for numbers beyond an int, such as a ten-digit pattern.
bool TryStrToInt64(const std::string& text, long long& value);
// The text with every full-width digit ("０" to "９") written as its ASCII digit.
std::string HalfWidthDigits(std::string_view text);
// "'text' is not a valid integer value".
ConversionError NotAnIntegerError(const std::string& text);

// The text as a message shows it: every control byte written as \xHH, so that it stays on
// one line (a NUL would end it), and no more of it than ShownText keeps.
std::string VisibleText(std::string_view text);

// As much of a text as a screen can show: its first `chars` characters, then "…" when
// there are more (a UTF-8 character is never split). What lays out or measures a value for
// the eye takes this first, so a value of megabytes costs what a line does.
inline constexpr std::size_t kShownChars = 400;
std::string ShownText(std::string_view text, std::size_t chars = kShownChars);

// A caption as a label draws it: the "&" that marks a mnemonic left out, "&&" drawn as "&".
std::string WithoutMnemonics(std::string_view caption);

// True when `text` ends with `suffix`, compared with letter case.
bool EndsWith(std::string_view text, std::string_view suffix);

// Letter case of names that are ASCII by definition (link schemes, SQL words and names, INI
// sections and keys), folded the same in every locale: the C library's tolower follows the
// locale, and in Turkish "I" is not the capital of "i". Other bytes stay as they are.
char AsciiLower(char c);
std::string AsciiLower(std::string_view text);
bool SameIgnoringAsciiCase(std::string_view a, std::string_view b);

// Calls onLine(std::string_view) for every line of the text, empty lines included; a line
// ends at CR, LF or CR LF, and a line end at the very end does not start another line.
template <class OnLine>
void ForEachLine(std::string_view text, OnLine&& onLine) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        onLine(text.substr(start, end - start));
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++end;
        start = end + 1;
    }
}
