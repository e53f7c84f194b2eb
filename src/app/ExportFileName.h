#pragma once

#include <string>

// The file a grid export writes for the name chosen in the save dialog. Kind 1 (text),
// 2 (spreadsheet) or 3 (web page): the chosen name stays when its extension is one of
// ".Txt", ".txt", ".TXT" (".Xls", ".xls", ".XLS"; ".Html", ".html", ".HTML"); any other
// extension or spelling gets ".txt" (".xls", ".html") appended.
std::string ExportTargetName(const std::string& chosen, int kind);
