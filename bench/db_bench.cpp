// The result-table fill alone over 20,000 rows: a table of 33 texts a row, as the Base
// page writes, and one of 82 columns with most cells NULL, as the distributing tables do.
// The rows are handed over as one block, or as rows of cells.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchProgram.h"
#include "QtBenchmarkMain.h"
#include "app/DataMod.h"
#include "platform/Db.h"

namespace {

constexpr int kRows = 20'000;

BenchProgram& TheProgram() {
    static BenchProgram program(1, 4, "db_bench");
    return program;
}

struct Shape {
    const char* table;
    int columns;
};
// Base page: every cell written. Distributing: a digit in each of 4 blocks of 10.
const Shape kShapes[] = {{"ComprehensiveAnalyze", 33}, {"DrawingsDistributing", 82}};

std::string Label(int row) {
    return std::to_string(row / 28 % 12 + 1) + "/" + std::to_string(row % 28 + 1) + "/" +
           std::to_string(1950 + row / 336);
}

std::vector<std::vector<ResultCell>> CellRows(const Shape& shape) {
    std::vector<std::vector<ResultCell>> rows;
    for (int r = 0; r < kRows; ++r) {
        std::vector<ResultCell> row{Label(r), "1 2 3 4"};
        if (shape.columns == 33) {
            for (int c = 2; c < 33; ++c) row.emplace_back(std::to_string((r + c) % 41));
        } else {
            row.resize(42);
            for (int block = 0; block < 4; ++block) {
                const int digit = (r + block * 3) % 10;
                row[2 + 10 * block + digit] = std::to_string(digit);
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void CheckFilled(benchmark::State& state, DbQuery& query, const Shape& shape) {
    DbQuery count(query.Connection(), std::string("select count(*) from ") + shape.table);
    count.Open();
    if (query.RecordCount() != kRows || count.Fields(0).AsInteger() != kRows ||
        DbValueText(query.ValueAt(kRows - 1, 0)) != Label(kRows - 1))
        state.SkipWithError("the table does not hold every row");
    state.SetLabel(shape.table);
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_FillBlock(benchmark::State& state) {
    TheProgram();
    const Shape& shape = kShapes[state.range(0)];
    const ResultRows rows(CellRows(shape));
    DbQuery query(DataMod->daConnect);
    for (auto _ : state) FillResultRows(query, shape.table, rows);
    CheckFilled(state, query, shape);
}
BENCHMARK(BM_FillBlock)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

void BM_FillCells(benchmark::State& state) {
    TheProgram();
    const Shape& shape = kShapes[state.range(0)];
    const auto rows = CellRows(shape);
    DbQuery query(DataMod->daConnect);
    for (auto _ : state) FillResultTableCells(query, shape.table, rows);
    CheckFilled(state, query, shape);
}
BENCHMARK(BM_FillCells)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
