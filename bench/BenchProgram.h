#pragma once

// A scratch program folder for the window benchmarks: the build's database, the data
// module connected, and a history of random drawings of a 0-9 game, oldest first.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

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
        drawingsFile_ = g_sDrawingsFile;
        drawn_.resize(static_cast<std::size_t>(drawings));
        for (auto& numbers : drawn_) numbers.resize(static_cast<std::size_t>(positions));
        Redraw(20240601);
        data_.DataModuleCreate();
        DataMod = &data_;
    }
    ~BenchProgram() { DataMod = nullptr; }

    // Writes the history again: the same dates, the numbers drawn from `seed`. Between two
    // iterations, so that nothing kept from the history before can pass for this one.
    void Redraw(unsigned seed) {
        std::mt19937 random(seed);
        std::ofstream out(drawingsFile_, std::ios::binary | std::ios::trunc);
        for (std::size_t i = 0; i < drawn_.size(); ++i) {
            out << DrawingLabel(static_cast<int>(i));
            for (int& n : drawn_[i]) out << ' ' << (n = static_cast<int>(random() % 10));
            out << "\r\n";
        }
        out.close();
        RequireFixture(static_cast<bool>(out), "drawings file");
    }

    // Plays a game of `positions` numbers a drawing: the history is drawn again from `seed`
    // with that many.
    void Play(int positions, unsigned seed) {
        for (auto& numbers : drawn_) numbers.resize(static_cast<std::size_t>(positions));
        g_iMatch = positions;
        Redraw(seed);
    }

    // The numbers the history holds now, oldest first.
    const std::vector<std::vector<int>>& Drawn() const { return drawn_; }
    // Those of the drawing at `line` as the file writes them: "3 0 7 1".
    std::string DrawnText(int line) const {
        std::string text;
        for (const int n : drawn_.at(static_cast<std::size_t>(line)))
            text += (text.empty() ? "" : " ") + std::to_string(n);
        return text;
    }

    // What is wrong with the `rows` of `table` (rows read back from its file) for the
    // drawings from line `first` on, or "": each begins with its drawing's label and numbers.
    std::string DrawingRowsProblem(const std::string& table,
                                   const std::vector<std::vector<std::string>>& rows,
                                   int first) const {
        for (std::size_t row = 0; row < rows.size(); ++row) {
            const int line = first + static_cast<int>(row);
            const std::vector<std::string> expected{DrawingLabel(line), DrawnText(line)};
            if (rows[row].size() < 2 ||
                std::vector(rows[row].begin(), rows[row].begin() + 2) != expected)
                return table + " row " + std::to_string(row + 1) + " is not the drawing " +
                       expected[0] + " " + expected[1];
        }
        return "";
    }

    // The date the history gives its drawing at `line`, oldest first.
    static std::string DrawingLabel(int line) {
        return std::to_string(line / 28 % 12 + 1) + '/' + std::to_string(line % 28 + 1) + '/' +
               std::to_string(1950 + line / 336);
    }
    BenchProgram(const BenchProgram&) = delete;
    BenchProgram& operator=(const BenchProgram&) = delete;

private:
    ScratchFolder folder_;
    std::string drawingsFile_;
    std::vector<std::vector<int>> drawn_;
    TDataMod data_;
};
