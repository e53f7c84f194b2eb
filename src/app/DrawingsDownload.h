#pragma once

// The drawings download: which file is asked of which server, and what the user is told
// after a history was replaced.
//
// The server is a deployment setting in the program folder's Lottery_Set.ini:
//   [Update]
//   Server=drawings.example.com   (or http://host:port; empty or missing: no server set)
//   Timeout=30000                 (milliseconds the whole download may take)
// The file of a lottery is fetched from <server>/da/<name with "_" for blanks>.Txt.

#include <string>
#include <vector>

struct DrawingsServerSetting {
    std::string server;  // "" when none is set
    int timeoutMs = 30000;
};
DrawingsServerSetting ReadDrawingsServerSetting(const std::string& appDir);

// The lottery name (its part after the last "\", "/" or ":") with "_" for every blank,
// then ".Txt": Sample Midday Pick-4 gives Sample_Midday_Pick-4.Txt.
std::string RemoteDrawingsFileName(const std::string& lotteryName);

// Why `server` cannot be asked for drawings (a scheme other than http or https), or "".
std::string DrawingsServerProblem(const std::string& server);

// The largest drawings file taken from the server: decades of daily drawings are a few
// megabytes, so anything larger is not a drawings file.
inline constexpr long long kMaxDrawingsDownloadBytes = 16LL * 1024 * 1024;

// Why a downloaded text cannot replace the history of a lottery drawing `match` numbers
// (plus at most `bouns` bonus numbers) from 0 to `highest`: the first line that is not
// such a drawing, with its line number; or a text without drawings unless `allowEmpty`.
// "" when every line is a drawing of the lottery.
std::string DownloadedDrawingsProblem(const std::string& text, bool allowEmpty, int match,
                                      int bouns, int highest);

// "http://" is added when the server names no scheme; the file name is percent-encoded.
std::string DrawingsDownloadUrl(const std::string& server, const std::string& lotteryName);

// What follows a replaced history of `newCount` drawings that held `previousCount` before:
// the message to show ("" for none) and whether the main window's list is filled again.
struct DownloadReport {
    std::string message;
    bool refillList = false;
};
DownloadReport ReportDownload(int previousCount, int newCount);
