#pragma once

// A scratch program folder for the window benchmarks: the build's database, the data
// module connected, and a history of random drawings of a 0-9 game, oldest first.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "ScratchFolder.h"
#include "app/DataMod.h"
#include "app/Globals.h"

class BenchProgram {
public:
    BenchProgram(int drawings, int positions, const char* name) : folder_(name) {
        namespace fs = std::filesystem;
        folder_.CopyTemplateDatabase("Data/Morvethian_data.mdb");
        fs::create_directories(folder_.root() / "Drawings");
        g_sAppDir = folder_.root().string() + "/";
        SetLotteryPaths(g_sAppDir, "Bench", "Bench.dat");
        fs::create_directories(g_sLotteryDir);
        std::ofstream out(g_sDrawingsFile, std::ios::binary);
        std::mt19937 random(20240601);
        for (int i = 0; i < drawings; ++i) {
            out << DrawingLabel(i);
            for (int k = 0; k < positions; ++k) out << ' ' << random() % 10;
            out << "\r\n";
        }
        out.close();
        RequireFixture(static_cast<bool>(out), "drawings file");
        data_.DataModuleCreate();
        DataMod = &data_;
    }
    ~BenchProgram() { DataMod = nullptr; }

    // The date the history gives its drawing at `line`, oldest first.
    static std::string DrawingLabel(int line) {
        return std::to_string(line / 28 % 12 + 1) + '/' + std::to_string(line % 28 + 1) + '/' +
               std::to_string(1950 + line / 336);
    }
    BenchProgram(const BenchProgram&) = delete;
    BenchProgram& operator=(const BenchProgram&) = delete;

private:
    ScratchFolder folder_;
    TDataMod data_;
};
