#pragma once

#include <string>

#include "app/DataMod.h"
#include "app/Globals.h"
#include "support/TestProgramFolder.h"

// A program folder with its data module connected and a played lottery set.
struct ProgramFixture {
    TestProgramFolder folder;
    TDataMod data;

    explicit ProgramFixture(const std::string& lotteryName = "Sample Midday",
                            const std::string& lotteryFile = "Sample Midday39.dat") {
        SetLotteryPaths(folder.appDir(), lotteryName, lotteryFile);
        data.DataModuleCreate();
        DataMod = &data;
    }
    ~ProgramFixture() { DataMod = nullptr; }

    std::string drawings() const { return ReadBytes(g_sDrawingsFile); }
    void setDrawings(const std::string& content) const { WriteBytes(g_sDrawingsFile, content); }
};
