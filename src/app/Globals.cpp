#include "app/Globals.h"

void SetLotteryPaths(const std::string& appDir, const std::string& lotteryName,
                     const std::string& lotteryFile) {
    g_sAppDir = appDir;
    g_sLotteryName = lotteryName;
    g_sLotteryDir = appDir + lotteryName + "/";
    g_sDrawingsFile = appDir + "Drawings/" + lotteryFile;
    g_sTicketsFile = appDir + "Data/Tickets.Txt";
}
