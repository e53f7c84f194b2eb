// The result-table fill alone over 20,000 rows: a table of 33 texts a row, as the Base
// page writes, and one of 82 columns with most cells NULL, as the distributing tables do.
// The rows are handed over as one block, or as rows of cells.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchProgram.h"
#include "CheckedLoop.h"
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

std::vector<std::vector<ResultCell>> CellRows(const Shape& shape) {
    std::vector<std::vector<ResultCell>> rows;
    for (int r = 0; r < kRows; ++r) {
        std::vector<ResultCell> row{BenchProgram::DrawingLabel(r), "1 2 3 4"};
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

// What is wrong with the table after a fill, or "": every row, as the query and the
// table hold them, with the sample cells of the first, middle and last rows. The query may
// keep the rows it was handed, so the table is read on its own too.
std::string FillProblem(DbQuery& query, const Shape& shape,
                        const std::vector<std::vector<ResultCell>>& rows) {
    DbQuery stored(query.Connection(), std::string("select * from ") + shape.table);
    stored.Open();
    if (std::string wrong = Mismatch("rows in the table", stored.RecordCount(), kRows);
        !wrong.empty())
        return wrong;
    if (std::string wrong = Mismatch("rows in the query", query.RecordCount(), kRows);
        !wrong.empty())
        return wrong;
    // Distributing: the first block's digit and a NULL beside it, and the last block's digit.
    for (const int row : {0, kRows / 2, kRows - 1})
        for (const int column :
             shape.columns == 33
                 ? std::vector<int>{0, 2, 32}
                 : std::vector<int>{0, 2 + row % 10, 2 + (row + 1) % 10, 32 + (row + 9) % 10}) {
            const ResultCell& cell = rows[row][column];
            const std::string expected = cell ? *cell : "";
            const std::string where =
                " row " + std::to_string(row) + " column " + std::to_string(column);
            for (const auto& [holder, source] : {std::pair{"query", &query}, {"table", &stored}})
                if (std::string wrong = Mismatch(
                        holder + where, DbValueText(source->ValueAt(row, column)), expected);
                    !wrong.empty())
                    return wrong;
        }
    return "";
}

template <class Fill>
void RunFills(benchmark::State& state, const Shape& shape,
              const std::vector<std::vector<ResultCell>>& rows, Fill&& fill) {
    DbQuery query(DataMod->daConnect);
    RunCheckedLoop(
        state,
        [&] {
            query.Close();
            DataMod->daConnect.Execute(std::string("delete from ") + shape.table);
        },
        [&] { fill(query); }, [&] { return FillProblem(query, shape, rows); });
    state.SetLabel(shape.table);
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_FillBlock(benchmark::State& state) {
    TheProgram();
    const Shape& shape = kShapes[state.range(0)];
    const auto rows = CellRows(shape);
    const ResultRows block(rows);
    RunFills(state, shape, rows,
             [&](DbQuery& query) { FillResultRows(query, shape.table, block); });
}
BENCHMARK(BM_FillBlock)->ArgName("shape")->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

void BM_FillCells(benchmark::State& state) {
    TheProgram();
    const Shape& shape = kShapes[state.range(0)];
    const auto rows = CellRows(shape);
    RunFills(state, shape, rows,
             [&](DbQuery& query) { FillResultTableCells(query, shape.table, rows); });
}
BENCHMARK(BM_FillCells)->ArgName("shape")->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
