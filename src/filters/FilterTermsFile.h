#pragma once

// Terms files ("*.Ffl") of the advanced editors: lines ended by CR LF; line 1 the ticked
// positions joined by single blanks, line 2 the logic flag digit followed by the logic
// text, then one term per line. The drawings filter editor writes the same without line 2:
// its positions, then one drawing per line.

#include <string>
#include <vector>

struct FilterTerms {
    std::vector<int> positions;
    bool logicTicked = false;
    std::string logic;
    std::vector<std::string> terms;
};

struct HistoryTerms {
    std::vector<int> positions;
    std::vector<std::string> drawings;
};

// The chosen name, with ".Ffl" appended unless it ends so (WithExtension).
std::string FilterTermsFileName(const std::string& chosen);

// Write through a temporary file; false (the old file kept) when it cannot be written.
bool WriteFilterTermsFile(const std::string& path, const FilterTerms& terms);
bool WriteHistoryTermsFile(const std::string& path, const HistoryTerms& terms);

// Read a whole file before anything is used, so a bad file changes nothing. Throws
// ProgramError naming the file and the bad line ("Line 2: ..."): an unreadable file, too
// few lines, positions that are no number list or lie outside 1 to `positionCount`, a
// second line that does not begin with a digit. Blank term lines are dropped.
FilterTerms ReadFilterTermsFile(const std::string& path, int positionCount);
HistoryTerms ReadHistoryTermsFile(const std::string& path, int positionCount);
