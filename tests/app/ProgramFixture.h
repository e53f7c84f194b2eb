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

// The game shape of one test; the previous one is put back when the test ends.
struct GameShapeScope {
    GameShapeScope(int match, int from, int bouns)
        : match_(g_iMatch), from_(g_iFrom), bouns_(g_iBouns) {
        g_iMatch = match;
        g_iFrom = from;
        g_iBouns = bouns;
    }
    ~GameShapeScope() {
        g_iMatch = match_;
        g_iFrom = from_;
        g_iBouns = bouns_;
    }
    GameShapeScope(const GameShapeScope&) = delete;
    GameShapeScope& operator=(const GameShapeScope&) = delete;

private:
    int match_, from_, bouns_;
};
