#pragma once

#include <string>
#include <string_view>

// The text without leading and trailing blanks and control characters (every character
// up to and including ' '), as the class library's Trim does.
std::string Trim(std::string_view text);
// The same without a copy: a view into `text`.
std::string_view TrimView(std::string_view text);

// True when `text` ends with `suffix`, compared with letter case.
bool EndsWith(std::string_view text, std::string_view suffix);
