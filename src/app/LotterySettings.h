#pragma once

// The played lottery (Lottery_Set.ini in the program folder) and the main window's
// remembered state (Current_Set.ini in the lottery folder), as plain data.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/TextBlock.h"

class IniFile;

// The program folder: ARDEVAL_HOME when set; else the executable's folder when it holds
// Data/ and can be written; else ~/.local/share/Ardeval. Ends with "/". The start-up lays
// it (SettleProgramFolder).
std::string ResolveProgramFolder(const std::string& executableDir);

// Removes the temporary files a killed run left in the program folder and in its direct
// subfolders (Data, Drawings, the lottery folders), the only folders the program writes,
// except those named in `keep` (the files of an unfinished switch). Returns how many were
// removed.
int RemoveStaleProgramTempFiles(const std::string& appDir,
                                const std::vector<std::string>& keep = {});

// The temporary files of the program in the same folders, which that clean would remove.
std::vector<std::string> ProgramTempFiles(const std::string& appDir);

inline constexpr const char* kDefaultLotteryName = "Delaware Midday Pick-4";
inline constexpr const char* kDefaultLotteryFile = "Delaware_Midday_Pick-4.dat";

// [PlayLottery] of Lottery_Set.ini.
struct PlayLottery {
    std::string lotteryName = kDefaultLotteryName;
    int from = 9;
    int match = 4;
    int bouns = 1;
    std::string lotteryFile = kDefaultLotteryFile;
};

// Reads [PlayLottery] with the defaults for missing keys. A lottery name or drawings file
// name that cannot serve as a name inside the program folder is replaced by the default
// and its problem added to `problems`.
PlayLottery ReadPlayLottery(const std::string& appDir, std::vector<std::string>& problems);

// Why `name` cannot be used as one folder or file name inside the program folder
// (empty, ".", "..", a slash or backslash, a control character, longer than
// kMaxNameBytes), or "" when it can.
// A file name and what is made of it (".bak", a temporary "." + name + ".XXXXXX") must fit
// the 255 bytes of a file name.
inline constexpr std::size_t kMaxNameBytes = 240;
std::string FolderNameProblem(const std::string& name, const std::string& what);

// The link keys of [LotteryParam] (template values in Current_Set.ini).
struct LinkSettings {
    std::string ProgramName;
    std::string Websiteurl;
    std::string Websitehelpurl;
    std::string WatchVideoTutorialurl;
    std::string Mailtourl;
    std::string Facebook;
    std::string Twritter;
    std::string Blog;
    std::string Websiteshare;
};
LinkSettings ReadLinkSettings(const IniFile& ini);

// True for an http, https or mailto address: the only links taken from settings files
// that the program hands to the desktop. A mailto link is one plain mail address.
bool IsOpenableLink(const std::string& link);

// True for one plain mail address, "name@host": letters, digits and ".-_+" around one "@",
// no query, no blank.
bool IsMailAddress(const std::string& address);

// The main window's state kept in the lottery's Current_Set.ini.
struct RememberedState {
    std::array<std::string, 4> selectedNumbers;  // each number followed by one blank
    int drawingsIndex = -1;                      // written only
    std::string rightCountValue = "AND";
    int totalPage = 0;
    int currentPage = 0;
    int count = 0;
    int width = 0;  // written only
    int height = 0;
    int pageIndex = 0;
    int ranComboBox = 0;
};

// The keys LoadCurrentSet reads, with their defaults.
RememberedState ReadRememberedState(const IniFile& ini);

// Writes the state to lotteryDir + "Current_Set.ini" in the fixed key order, stopping
// quietly at the first write that fails. Throws ProgramError("Cannot create " + lotteryDir,
// then the system's reason) when the folder is missing and cannot be made; nothing is
// written then.
void WriteRememberedState(const std::string& lotteryDir, const RememberedState& state);

// A position's picks as kept in the settings: every number followed by one blank.
std::string JoinPicks(const std::vector<std::string>& numbers);

// Creates the lottery folder when it is missing. True when it was missing (created or
// not): the caller then derives default filter conditions.
bool CreateLotteryFolder(const std::string& lotteryDir);

// Copies the template Current_Set.ini of the program folder into the lottery folder when
// the folder has none, through a synced temporary file; a failed copy is ignored.
void CopyCurrentSetTemplate(const std::string& appDir, const std::string& lotteryDir);

// The drawings list: the label (text before the first blank, none for a line without one)
// of every line, in order.
TextBlock DrawingLabels(const std::vector<std::string>& lines);

// The drawings file at `path` read once for the drawings list: why it is damaged
// (DamagedDrawingsFileProblem), else the labels of its lines (DrawingLabels) and its last
// line. A damaged file or one that cannot be read lists nothing.
struct DrawingsList {
    std::string damaged;
    TextBlock labels;
    std::string lastLine;
};
DrawingsList ReadDrawingsList(const std::string& path);

// The line at `index` (from 0, as ReadTextLines counts them) of the drawings file at
// `path`, read without keeping the lines before it; none when the file has fewer lines.
// The lines after bytes that no drawing holds are not read.
std::optional<std::string> ReadDrawingsLine(const std::string& path, std::size_t index);

// The current drawing of a drawings line as the status bar shows it: "Wednesday
// 10/3/2012 - 1 2 3", or "label - numbers" when the label is no date. `numbers` is set
// only when the numbers text reads as a number list (then `numbersRead`).
struct CurrentDrawing {
    std::string paneText;
    bool numbersRead = false;
    std::vector<int> numbers;
};
CurrentDrawing DescribeCurrentDrawing(const std::string& label, const std::string& line);
