/*
 * Finds the program folder and reads and writes the settings kept there and in each lottery
 * folder. Lottery_Set.ini in the program folder gives the played lottery, with bad names and
 * out-of-range counts replaced by defaults and reported. The lottery folder's Current_Set.ini
 * gives the window's remembered state and the link keys. Both files share the [LotteryParam]
 * section. The drawings file is read line by line into labels for the drawings list, for one
 * chosen line, or for the status-bar text of the current drawing.
 */
#include "app/LotterySettings.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <tuple>

#include "app/DrawingsFile.h"
#include "app/NumberList.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/Ini.h"
#include "platform/Text.h"

namespace fs = std::filesystem;

namespace {

// Appends "/" unless the text already ends in one, so "/opt/ardeval" becomes "/opt/ardeval/" and
// an empty folder becomes "/".
std::string WithSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

// The section that holds both the link keys and most remembered-state keys, in reading and in
// writing alike.
constexpr const char* kLotteryParam = "LotteryParam";

}  // namespace

std::string ResolveProgramFolder(const std::string& executableDir) {
    if (const char* home = std::getenv("ARDEVAL_HOME"); home != nullptr && *home != '\0')
        return WithSlash(home);
    // The executable's folder is taken only when it both has a Data folder and is writable. Errors
    // from is_directory go into `error` and count as "no Data", so the search simply falls
    // through.
    const std::string exeDir = WithSlash(executableDir);
    std::error_code error;
    if (fs::is_directory(exeDir + "Data", error) && ::access(exeDir.c_str(), W_OK) == 0)
        return exeDir;
    // With neither XDG_DATA_HOME nor HOME set, dataHome stays empty and the result is "/Ardeval/".
    // With XDG_DATA_HOME="/home/u/.local/share" the result is "/home/u/.local/share/Ardeval/".
    std::string dataHome;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
        dataHome = xdg;
    else if (const char* user = std::getenv("HOME"); user != nullptr)
        dataHome = std::string(user) + "/.local/share";
    return WithSlash(dataHome) + "Ardeval/";
}

namespace {

// Calls `visit` with the program folder and each of its direct subfolders.
template <typename Visit>
void ForEachProgramSubfolder(const std::string& appDir, Visit visit) {
    // The top folder is visited before its subfolders. An iteration error ends the loop without a
    // report. Symbolic links to folders are skipped, so a visit never passes through a link to a
    // folder elsewhere.
    visit(appDir);
    std::error_code error;
    for (auto it = fs::directory_iterator(appDir, error); !error && it != fs::directory_iterator();
         it.increment(error)) {
        std::error_code typeError;
        if (it->is_directory(typeError) && !it->is_symlink(typeError)) visit(it->path().string());
    }
}

}  // namespace

// The same `keep` list goes to every folder, and the counts are summed over all of them.
int RemoveStaleProgramTempFiles(const std::string& appDir, const std::vector<std::string>& keep) {
    int removed = 0;
    ForEachProgramSubfolder(
        appDir, [&](const std::string& folder) { removed += RemoveStaleTempFiles(folder, keep); });
    return removed;
}

std::vector<std::string> ProgramTempFiles(const std::string& appDir) {
    std::vector<std::string> files;
    ForEachProgramSubfolder(appDir, [&](const std::string& folder) {
        for (std::string& file : ProgramTempFilesIn(folder)) files.push_back(std::move(file));
    });
    return files;
}

// The checks run in a fixed order and the first one met decides the message. Length is counted in
// bytes, not letters. The control-character message leaves the name itself out of the text.
// Example: "a/b" as a lottery name gives "The lottery name \"a/b\" cannot be used: it must not
// contain …".
std::string FolderNameProblem(const std::string& name, const std::string& what) {
    const std::string prefix = "The " + what + " \"" + name + "\" ";
    if (name.empty()) return "The " + what + " is empty.";
    if (name.size() > kMaxNameBytes)
        return "The " + what + " is too long: at most " + std::to_string(kMaxNameBytes) +
               " bytes fit the file names made of it (a letter of another alphabet takes two "
               "or three).";
    if (name == "." || name == "..")
        return prefix + "cannot be used: it would name a folder outside the lottery folders.";
    for (const unsigned char c : name) {
        if (c == '/' || c == '\\')
            return prefix + "cannot be used: it must not contain \"/\" or \"\\\".";
        if (c < 0x20 || c == 0x7f)
            return "The " + what + " cannot be used: it contains a control character.";
    }
    return {};
}

// Every key falls back to its default when missing. A rejected value adds one message to
// `problems` and is replaced, so the result is always usable.
PlayLottery ReadPlayLottery(const std::string& appDir, std::vector<std::string>& problems) {
    const IniFile ini(appDir + "Lottery_Set.ini");
    PlayLottery lottery;
    lottery.lotteryName = ini.ReadString("PlayLottery", "LotteryName", kDefaultLotteryName);
    lottery.from = ini.ReadInteger("PlayLottery", "From", 9);
    lottery.match = ini.ReadInteger("PlayLottery", "Match", 4);
    lottery.bouns = ini.ReadInteger("PlayLottery", "Bouns", 1);
    lottery.lotteryFile = ini.ReadString("PlayLottery", "LotteryFile", kDefaultLotteryFile);
    if (auto problem = FolderNameProblem(lottery.lotteryName, "lottery name"); !problem.empty()) {
        problems.push_back(problem + "\nThe lottery \"" + kDefaultLotteryName +
                           "\" is used instead.");
        lottery.lotteryName = kDefaultLotteryName;
    }
    if (auto problem = FolderNameProblem(lottery.lotteryFile, "drawings file name");
        !problem.empty()) {
        problems.push_back(problem + "\nThe file \"" + kDefaultLotteryFile + "\" is used instead.");
        lottery.lotteryFile = kDefaultLotteryFile;
    }
    // Bounds far beyond any daily game, so that a damaged file cannot ask for endless work.
    const PlayLottery defaults;
    // Checks one count against its range and, when outside it, reports it and resets it. Example:
    // From=150 adds "The From 150 in Lottery_Set.ini cannot be used: it must be from 1 to 99.\n9
    // is used instead." and sets from to 9. Fallbacks come from a default-built PlayLottery, so
    // they match the field initializers.
    const auto bound = [&](int& value, int lowest, int highest, int fallback, const char* key) {
        if (value >= lowest && value <= highest) return;
        problems.push_back("The " + std::string(key) + " " + std::to_string(value) +
                           " in Lottery_Set.ini cannot be used: it must be from " +
                           std::to_string(lowest) + " to " + std::to_string(highest) + ".\n" +
                           std::to_string(fallback) + " is used instead.");
        value = fallback;
    };
    bound(lottery.from, 1, 99, defaults.from, "From");
    bound(lottery.match, 1, 10, defaults.match, "Match");
    bound(lottery.bouns, 0, 10, defaults.bouns, "Bouns");
    return lottery;
}

LinkSettings ReadLinkSettings(const IniFile& ini) {
    LinkSettings links;
    const std::pair<const char*, std::string*> keys[] = {
        {"ProgramName", &links.ProgramName},
        {"Websiteurl", &links.Websiteurl},
        {"Websitehelpurl", &links.Websitehelpurl},
        {"WatchVideoTutorialurl", &links.WatchVideoTutorialurl},
        {"Mailtourl", &links.Mailtourl},
        {"Facebook", &links.Facebook},
        {"Twritter", &links.Twritter},
        {"Blog", &links.Blog},
        {"Websiteshare", &links.Websiteshare},
    };
    // Each field gets its key's text, or "" when the key is missing. Keys are spelled as stored in
    // the file.
    for (const auto& [key, value] : keys) *value = ini.ReadString(kLotteryParam, key, "");
    return links;
}

bool IsMailAddress(const std::string& address) {
    const auto at = address.find('@');
    // Exactly one "@" is required, with something on both sides; the second "@" is checked after
    // the byte loop.
    if (at == std::string::npos || at == 0 || at + 1 == address.size()) return false;
    // Letters, digits and the few marks of plain addresses: no query ("?attach=..."), no
    // second address, no blank.
    for (const unsigned char c : address) {
        const bool plain = std::isalnum(c) || c >= 0x80 || std::strchr(".-_+@", c) != nullptr;
        // The explicit NUL test is needed because strchr finds the string's terminator for c == 0
        // and so would accept it. Bytes from 0x80 up pass, which lets non-ASCII letters through.
        // Example: "a@b@c" passes every byte but fails the final search.
        if (!plain || c == 0) return false;
    }
    return address.find('@', at + 1) == std::string::npos;
}

bool IsOpenableLink(const std::string& link) {
    const auto colon = link.find(':');
    if (colon == std::string::npos) return false;
    // The scheme is lowered, so "HTTPS:" counts as https. The control-character test covers the
    // whole link, scheme included.
    const std::string scheme = AsciiLower(link.substr(0, colon));
    const std::string rest = link.substr(colon + 1);
    for (const unsigned char c : link)
        if (c < 0x20 || c == 0x7f) return false;
    if (scheme == "mailto") return IsMailAddress(rest);
    return (scheme == "http" || scheme == "https") && rest.size() > 2 && rest.starts_with("//");
}

RememberedState ReadRememberedState(const IniFile& ini) {
    RememberedState state;
    // Keys SelectedNumbers_1..4 fill slots 0..3. drawingsIndex, width and height are not read and
    // keep their defaults.
    for (int i = 0; i < 4; ++i)
        state.selectedNumbers[i] =
            ini.ReadString(kLotteryParam, "SelectedNumbers_" + std::to_string(i + 1), "");
    state.rightCountValue = ini.ReadString(kLotteryParam, "RightCountValue", "AND");
    state.totalPage = ini.ReadInteger(kLotteryParam, "i_TotalPage", 0);
    state.currentPage = ini.ReadInteger(kLotteryParam, "g_iCurrentPage", 0);
    state.count = ini.ReadInteger(kLotteryParam, "iz_Count", 0);
    state.pageIndex = ini.ReadInteger("GenActivePageIndex", "PageIndex", 0);
    state.ranComboBox = ini.ReadInteger("randomComboBox", "ranComboBox", 0);
    return state;
}

void WriteRememberedState(const std::string& lotteryDir, const RememberedState& state) {
    std::error_code error;
    // The second is_directory test lets a folder made meanwhile by another process still count.
    // The thrown reason is the create_directory error held in `why`.
    if (!fs::is_directory(lotteryDir, error)) {
        std::error_code why;
        fs::create_directory(lotteryDir, why);
        if (!fs::is_directory(lotteryDir, error))
            throw ProgramError(WithSystemReason("Cannot create " + lotteryDir, why.value()));
    }
    IniFile ini(lotteryDir + "Current_Set.ini");
    const std::string param = kLotteryParam;
    // Same keys and sections as ReadRememberedState, plus DraingsIndex, Width and Height. Names
    // are spelled as stored.
    const std::tuple<std::string, std::string, std::string> writes[] = {
        {param, "SelectedNumbers_1", state.selectedNumbers[0]},
        {param, "SelectedNumbers_2", state.selectedNumbers[1]},
        {param, "SelectedNumbers_3", state.selectedNumbers[2]},
        {param, "SelectedNumbers_4", state.selectedNumbers[3]},
        {param, "DraingsIndex", std::to_string(state.drawingsIndex)},
        {param, "RightCountValue", state.rightCountValue},
        {param, "i_TotalPage", std::to_string(state.totalPage)},
        {param, "g_iCurrentPage", std::to_string(state.currentPage)},
        {param, "iz_Count", std::to_string(state.count)},
        {param, "Width", std::to_string(state.width)},
        {param, "Height", std::to_string(state.height)},
        {"GenActivePageIndex", "PageIndex", std::to_string(state.pageIndex)},
        {"randomComboBox", "ranComboBox", std::to_string(state.ranComboBox)},
    };
    // After a failed write, the later keys keep whatever the file held before.
    for (const auto& [section, key, value] : writes)
        if (!ini.WriteString(section, key, value)) return;
}

std::string JoinPicks(const std::vector<std::string>& numbers) {
    std::string text;
    // The last number gets a blank too: {"1","2"} gives "1 2 ", and an empty list gives "".
    for (const auto& number : numbers) text += number + " ";
    return text;
}

bool CreateLotteryFolder(const std::string& lotteryDir) {
    std::error_code error;
    // A creation failure is ignored, so true only means the folder was not there a moment ago.
    if (fs::is_directory(lotteryDir, error)) return false;
    fs::create_directory(lotteryDir, error);
    return true;
}

void CopyCurrentSetTemplate(const std::string& appDir, const std::string& lotteryDir) {
    std::error_code error;
    const std::string target = lotteryDir + "Current_Set.ini";
    // Any existing entry of that name stops the copy. When existence cannot be checked, exists
    // returns false and the copy is tried.
    if (fs::exists(target, error)) return;
    CopyFileAtomically(appDir + "Current_Set.ini", target);
}

TextBlock DrawingLabels(const std::vector<std::string>& lines) {
    TextBlock labels;
    for (const std::string_view line : lines) labels.Append(SplitDrawingView(line).first);
    // Drops the room left spare by growth.
    labels.ShrinkToFit();
    return labels;
}

DrawingsList ReadDrawingsList(const std::string& path) {
    DrawingsList list;
    bool readable = true;
    // The labels' room is reserved from the file's first lines: grown by doubling, a long
    // history's labels took memory several times their size, each part of it new to the
    // process, which costs more than the reading itself.
    constexpr std::size_t kSampledLines = 1000;
    std::error_code error;
    const std::uintmax_t fileBytes = std::filesystem::file_size(path, error);
    std::size_t sampledBytes = 0;
    std::size_t sampledLabelBytes = 0;
    // Every line adds its label and becomes lastLine. Only the first 1000 lines are measured, and
    // none when file_size failed.
    list.damaged = ReadDrawingsFileLines(
        path,
        [&](std::string_view line) {
            const std::string_view label = SplitDrawingView(line).first;
            list.labels.Append(label);
            list.lastLine = line;
            if (list.labels.size() > kSampledLines || error) return;
            // Each line counts at least 2 bytes, so sampledBytes is never zero at the division.
            sampledBytes += line.size() + 2;  // with its CR LF
            sampledLabelBytes += label.size();
            // The room is reserved once, at the 1000th line; shorter files grow as they go.
            // Example: a 1,000,000-byte file whose first 1000 lines take 20,000 bytes and 10,000
            // label bytes gives a scale of 50 × 17/16 = 53.125, reserving 53,125 labels and
            // 531,250 label bytes.
            if (list.labels.size() == kSampledLines) {
                // A sixteenth more, for lines shorter than those sampled or ended by LF alone.
                const double scale =
                    static_cast<double>(fileBytes) / static_cast<double>(sampledBytes) * 17 / 16;
                list.labels.Reserve(
                    static_cast<std::size_t>(scale * kSampledLines),
                    static_cast<std::size_t>(scale * static_cast<double>(sampledLabelBytes)));
            }
        },
        &readable);
    // A damaged or unreadable file lists nothing, even when part of it was already read.
    if (!list.damaged.empty() || !readable) {
        list.labels = {};
        list.lastLine.clear();
    }
    // Returns the room reserved beyond the real number of labels.
    list.labels.ShrinkToFit();
    return list;
}

std::optional<std::string> ReadDrawingsLine(const std::string& path, std::size_t index) {
    std::optional<std::string> found;
    std::size_t next = 0;
    ReadDrawingsFileLines(path, [&](std::string_view line) {
        // Lines count from 0. When the file has no line at `index`, `found` stays empty.
        if (next++ == index) found = line;
    });
    return found;
}

CurrentDrawing DescribeCurrentDrawing(const std::string& label, const std::string& line) {
    const auto blank = line.find(' ');
    // With no blank the whole line is the numbers text. Example: "10/3/2012 1 2 3" gives "1 2 3"
    // and pane text "10/3/2012 - 1 2 3".
    const std::string numbersText = blank == std::string::npos ? line : line.substr(blank + 1);
    CurrentDrawing drawing;
    drawing.paneText = label + " - " + numbersText;
    std::string reason;
    // When the numbers do not parse, the plain pane text is returned with numbersRead false, and
    // no weekday is sought.
    if (!ParseDrawnNumbers(numbersText, drawing.numbers, reason)) return drawing;
    drawing.numbersRead = true;
    try {
        const std::string weekday = DayOfWeekName(label);
        // An empty weekday, like a thrown ConversionError, keeps the text without a weekday.
        if (!weekday.empty()) drawing.paneText = weekday + " " + label + " - " + numbersText;
    } catch (const ConversionError&) {
        // A label that is no date has no weekday and keeps the plain text; unreadable numbers
        // keep the old drawing.
    }
    return drawing;
}
