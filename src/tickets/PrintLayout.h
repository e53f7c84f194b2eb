#pragma once

#include <string>
#include <string_view>
#include <vector>

class IniFile;

// How "Print to Paper" lays the tickets out.
struct PrintLayout {
    int columns = 3;         // tickets side by side on a line
    bool blankLines = true;  // an empty line after every `linesPerBlock` printed lines
    int linesPerBlock = 5;
    bool printTitle = true;
    std::string title;
    bool printDateTime = true;
    std::string dateTime;         // the local short date and time, as the window formats it
    std::string separator = " ";  // between the numbers of a ticket
    bool addIndex = true;         // the ticket's place in the file before its numbers
};

// The separator of the "Between Digit:" entry: "Space", ",", "-", "Null".
std::string PrintSeparator(int entry);

// The print-out of every ticket of the bytes, kept or filtered out, in file order: the
// title and date lines when chosen, an empty line, then the tickets `columns` to a line.
// A ticket's numbers print as far as ShownText keeps them: a page shows no more.
std::vector<std::string> PrintLines(std::string_view ticketsBytes, const PrintLayout& layout);

// The most tickets a print-out takes: its lines are held for the preview and the printer
// (thousands of pages already), so a larger file is refused before any is laid out.
inline constexpr int kMaxPrintTickets = 1'000'000;
inline constexpr const char* kTooManyToPrint =
    "The tickets file holds more than 1,000,000 tickets, too many to print.";

// Lays out the tickets file and writes the lines to `printFile`, each followed by CR LF,
// and returns them. A missing, empty or unreadable tickets file raises "Read File Error!"
// and writes nothing; a file of more than kMaxPrintTickets raises kTooManyToPrint and
// writes nothing; a print file that cannot be written raises "Write File Error!".
std::vector<std::string> WritePrintFile(const std::string& ticketsFile,
                                        const std::string& printFile, const PrintLayout& layout);

// The remembered choices of the print window (Print_Set.ini, [Print_Set]). The members'
// defaults are the window as designed, for a missing file.
struct PrintSettings {
    static constexpr int kColumnChoices = 16;  // "1" to "16"
    static constexpr int kLineChoices = 20;    // "1" to "20"

    int columnsIndex = 2;
    int linesIndex = 4;
    std::string title;
    bool lines = true;
    bool printTitle = true;
    bool printDateTime = true;
};

// Reads the settings when the file exists; a missing key reads as 2, 4, "" and unchecked,
// and an index outside its list as that key's default, so every list keeps a choice.
PrintSettings ReadPrintSettings(const IniFile& ini);
// Writes the six keys in their fixed order; false when a write failed.
bool WritePrintSettings(IniFile& ini, const PrintSettings& settings);
