#pragma once

// A scratch program folder for the window benchmarks: the build's database, the data
// module connected, and a history of random drawings of a 0-9 game, oldest first. The
// numbers are kept a byte each, so that a history of a million drawings adds little to
// the memory a benchmark measures.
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
        drawings_ = drawings;
        g_iMatch = positions_ = positions;
        Redraw(20240601);
        data_.DataModuleCreate();
        DataMod = &data_;
    }
    ~BenchProgram() { DataMod = nullptr; }

    // Writes the history again: the same dates, the numbers drawn from `seed`. Between two
    // iterations, so that nothing kept from the history before can pass for this one.
    void Redraw(unsigned seed) {
        std::mt19937 random(seed);
        drawn_.resize(static_cast<std::size_t>(drawings_) * static_cast<std::size_t>(positions_));
        std::ofstream out(drawingsFile_, std::ios::binary | std::ios::trunc);
        for (int line = 0; line < drawings_; ++line) {
            out << DrawingLabel(line);
            for (int position = 0; position < positions_; ++position) {
                const auto n = static_cast<unsigned char>(random() % 10);
                drawn_[Index(line, position)] = n;
                out << ' ' << static_cast<int>(n);
            }
            out << "\r\n";
        }
        out.close();
        RequireFixture(static_cast<bool>(out), "drawings file");
    }

    // Plays a game of `positions` numbers a drawing: the history is drawn again from `seed`
    // with that many.
    void Play(int positions, unsigned seed) {
        g_iMatch = positions_ = positions;
        Redraw(seed);
    }

    int Drawings() const { return drawings_; }
    int Positions() const { return positions_; }
    // The number the drawing at `line` (oldest first) drew at `position` (from 0).
    int Drawn(int line, int position) const { return drawn_.at(Index(line, position)); }
    // The numbers of the drawing at `line` as the file writes them: "3 0 7 1".
    std::string DrawnText(int line) const {
        std::string text;
        for (int position = 0; position < positions_; ++position)
            text += (text.empty() ? "" : " ") + std::to_string(Drawn(line, position));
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
    std::size_t Index(int line, int position) const {
        return static_cast<std::size_t>(line) * static_cast<std::size_t>(positions_) +
               static_cast<std::size_t>(position);
    }

    ScratchFolder folder_;
    std::string drawingsFile_;
    int drawings_ = 0;
    int positions_ = 0;
    std::vector<unsigned char> drawn_;  // drawings_ rows of positions_ numbers
    TDataMod data_;
};
