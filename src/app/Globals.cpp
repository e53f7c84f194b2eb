/*
 * Points the lottery paths at the chosen lottery and brings every program-wide variable back to
 * its start value, including those declared with the filtering worker and statistics pages.
 */
#include "app/Globals.h"

#include "filtering/FilteringWorker.h"
#include "statistics/StatisticsPages.h"

void SetLotteryPaths(const std::string& appDir, const std::string& lotteryName,
                     const std::string& lotteryFile) {
    g_sAppDir = appDir;
    g_sLotteryName = lotteryName;
    // appDir ends with "/", so "/opt/app/" and "Pick 3" give "/opt/app/Pick 3/"; the tickets file
    // below is the same for every lottery.
    g_sLotteryDir = appDir + lotteryName + "/";
    g_sDrawingsFile = appDir + "Drawings/" + lotteryFile;
    g_sTicketsFile = appDir + "Data/Tickets.Txt";
}

void ResetProgramState() {
    // These values must equal the initializers in Globals.h, or a reset game shape differs from a
    // fresh start.
    g_iMatch = 4;
    g_iFrom = 9;
    g_iBouns = 1;
    g_sAppDir.clear();
    g_sLotteryName.clear();
    g_sLotteryDir.clear();
    g_sDrawingsFile.clear();
    g_sTicketsFile.clear();
    g_vSelectedNumbers = {};
    g_vOneLineNumbers.clear();
    g_vBonusCombinations = {};
    g_vCurrentDrawing.clear();
    g_iCurrentPage = 1;
    i_TotalPage = 0;
    iz_Count = 0;
    g_bStatisticsOpen = false;
    DefaultConditionText.clear();
    SelectedPositions.clear();
    g_bAbortFiltering = false;
    TBeginFiltering::Finished = false;
    ContainPositions.clear();
    StatTableName.clear();
}
