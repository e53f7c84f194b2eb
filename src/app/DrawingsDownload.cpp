#include "app/DrawingsDownload.h"

#include <algorithm>
#include <cctype>

#include "platform/Ini.h"

DrawingsServerSetting ReadDrawingsServerSetting(const std::string& appDir) {
    const IniFile ini(appDir + "Lottery_Set.ini");
    DrawingsServerSetting setting;
    setting.server = ini.ReadString("Update", "Server", "");
    setting.timeoutMs = ini.ReadInteger("Update", "Timeout", setting.timeoutMs);
    return setting;
}

std::string RemoteDrawingsFileName(const std::string& lotteryName) {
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
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 15];
        }
    }
    return encoded;
}
}  // namespace

std::string DrawingsDownloadUrl(const std::string& server, const std::string& lotteryName) {
    std::string base = server;
    while (!base.empty() && base.back() == '/') base.pop_back();
    if (base.find("://") == std::string::npos) base = "http://" + base;
    return base + "/da/" + PercentEncoded(RemoteDrawingsFileName(lotteryName));
}

DownloadReport ReportDownload(int previousCount, int newCount) {
    if (newCount > previousCount)
        return {"Total added: " + std::to_string(newCount - previousCount) + " drawings.", true};
    if (newCount == previousCount)
        return {
            "You will need either enter past drawings manually or import \npast drawings to "
            "bring the lottery database up-to-date.",
            false};
    // A shorter history: the list is filled again so that it never shows more drawings
    // than the file holds.
    return {"", true};
}
