/*
 * Turns the deployment setting and a lottery's name into the address its drawings file is fetched
 * from. It also checks the server's scheme and the fetched text, and words the outcome of a
 * replaced history. DrawingsDownloadUrl builds on RemoteDrawingsFileName and percent-encodes its
 * result. DownloadedDrawingsProblem checks each line with LotteryDrawingProblem.
 */
#include "app/DrawingsDownload.h"

#include <algorithm>
#include <cctype>

#include "app/DrawingsFile.h"
#include "platform/Ini.h"
#include "platform/Text.h"

DrawingsServerSetting ReadDrawingsServerSetting(const std::string& appDir) {
    const IniFile ini(appDir + "Lottery_Set.ini");
    DrawingsServerSetting setting;
    setting.server = ini.ReadString("Update", "Server", "");
    // A timeout of nothing would end every download at once; one of hours would hang it.
    constexpr int kLongestTimeoutMs = 600000;
    const int timeout = ini.ReadInteger("Update", "Timeout", setting.timeoutMs);
    // Only 1 to 600000 ms is taken; Timeout=0 or Timeout=900000 leaves the default of 30000.
    if (timeout > 0 && timeout <= kLongestTimeoutMs) setting.timeoutMs = timeout;
    return setting;
}

std::string RemoteDrawingsFileName(const std::string& lotteryName) {
    // A name holding a path keeps only its last part: "C:\Games\Pick 4" gives "Pick_4.Txt".
    const auto cut = lotteryName.find_last_of("\\/:");
    std::string name = cut == std::string::npos ? lotteryName : lotteryName.substr(cut + 1);
    std::replace(name.begin(), name.end(), ' ', '_');
    return name + ".Txt";
}

namespace {
// Every byte but letters, digits and "-._~" as %XX, so that a "#", "?" or "%" of a
// lottery name stays part of the file asked for.
std::string PercentEncoded(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    // As unsigned char, bytes above 127 stay out of the negative values that std::isalnum may not
    // take.
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            // High half, then low half of the byte: "#" (0x23) becomes "%23".
            encoded += kHex[c >> 4];
            encoded += kHex[c & 15];
        }
    }
    return encoded;
}
}  // namespace

std::string DrawingsServerProblem(const std::string& server) {
    const auto scheme = server.find("://");
    if (scheme == std::string::npos) return {};
    const std::string name = AsciiLower(server.substr(0, scheme));
    if (name == "http" || name == "https") return {};
    return "The drawings server \"" + VisibleText(server) +
           "\" is not an http or https address: the drawings are asked of web servers only.";
}

std::string DownloadedDrawingsProblem(const std::string& text, bool allowEmpty, int match,
                                      int bouns, int highest) {
    int lineNumber = 0;
    bool anyDrawing = false;
    std::string problem;
    ForEachLine(text, [&](std::string_view view) {
        ++lineNumber;
        // Empty lines are counted but not checked; after the first bad line, the rest are only
        // counted.
        if (!problem.empty() || view.empty()) return;
        const std::string line(view);
        const std::string reason = LotteryDrawingProblem(line, match, bouns, highest);
        if (reason.empty()) {
            anyDrawing = true;
            return;
        }
        problem = "Line " + std::to_string(lineNumber) + " is not a drawing of this lottery: \"" +
                  VisibleText(line) + "\" (" + reason + ").";
    });
    // No problem and no drawing seen means the text held only empty lines, or none.
    if (problem.empty() && !anyDrawing && !allowEmpty) return "The file holds no drawings.";
    return problem;
}

std::string DrawingsDownloadUrl(const std::string& server, const std::string& lotteryName) {
    std::string base = server;
    while (!base.empty() && base.back() == '/') base.pop_back();
    if (base.find("://") == std::string::npos) base = "http://" + base;
    return base + "/da/" + PercentEncoded(RemoteDrawingsFileName(lotteryName));
}

DownloadReport ReportDownload(int previousCount, int newCount) {
    // From 100 drawings to 105, the message is "Total added: 5 drawings." and the list is filled
    // again.
    if (newCount > previousCount)
        return {"Total added: " + std::to_string(newCount - previousCount) + " drawings.", true};
    // Same count: the user is told to bring the history up to date by hand, and the list stays as
    // it is.
    if (newCount == previousCount)
        return {
            "You will need either enter past drawings manually or import \npast drawings to "
            "bring the lottery database up-to-date.",
            false};
    // A shorter history: the list is filled again so that it never shows more drawings
    // than the file holds.
    return {"", true};
}
