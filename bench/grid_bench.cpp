// The tickets grid over a page that holds, after three ordinary tickets, one of a million
// numbers (the range 0-999999 added by hand): painting that ticket's row, and showing the
// page again as an edit does (table filled, columns fitted, the row painted). And a grid
// over table Filters whose drawings filter holds a memo of 10 MB, shown again as after a
// filter set is loaded.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <fstream>
#include <string>
#include <string_view>

#include "BenchProgram.h"
#include "CheckedLoop.h"
#include "QtBenchmarkMain.h"
#include "app/DataMod.h"
#include "app/Globals.h"
#include "platform/gui/Grid.h"
#include "tickets/TicketPage.h"

namespace {

constexpr int kNumbers = 1'000'000;
constexpr int kLongRow = 3;
constexpr int kTicketsColumn = 1;
const QRgb kUnpainted = qRgb(255, 0, 255);

// What is wrong with a paint into `image`, or "": every pixel laid, and text drawn in the
// `what`'s cell at `cell`.
std::string PaintedProblem(const QImage& image, const QRect& cell, const std::string& what) {
    int unpainted = 0;
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            unpainted += pixel == kUnpainted;
            dark += cell.contains(x, y) && qGray(pixel) < 100;
        }
    if (unpainted > 0) return std::to_string(unpainted) + " pixels left unpainted";
    if (dark == 0) return "no text drawn in the " + what + "'s cell";
    return "";
}

// The long ticket's text as the table holds it, written here apart from the program's own
// writers: "0 1 2 ... 999999".
const std::string& LongTicketText() {
    static const std::string text = [] {
        std::string joined;
        for (int n = 0; n < kNumbers; ++n) joined += (n > 0 ? " " : "") + std::to_string(n);
        return joined;
    }();
    return text;
}

// The program's folder with that tickets file, and the grid as the main window sets it up
// for the tickets: whole rows selected, the first three columns frozen.
class LongTicketGrid {
public:
    LongTicketGrid() {
        g_iMatch = 4;
        std::ofstream out(g_sTicketsFile, std::ios::binary);
        out << "0k0k0k1ktw0k0k0k2ktw0k0k0k3ktw";
        for (int n = 0; n < kNumbers; ++n) out << n << 'k';
        out << "twp";
        out.close();
        RequireFixture(static_cast<bool>(out), "tickets file");
        LoadPage();
        grid.setQuery(&DataMod->QueTickets);
        grid.setFrozenColumns(3);
        grid.setSelectionBehavior(QAbstractItemView::SelectRows);
        grid.resize(1000, 300);
        grid.show();
        QApplication::processEvents();
    }

    static void LoadPage() { LoadTicketPage(1, DataMod->QueTickets, g_sTicketsFile, "Tickets"); }
    static void EmptyPage() {
        DataMod->QueTickets.Close();
        DataMod->QueTickets.Connection().Execute("delete from Tickets");
    }

    // The long ticket's row, the frozen columns over it included, in the grid's coordinates.
    QRect LongRow() const {
        const QRect cell = grid.visualRect(grid.gridModel()->index(kLongRow, 0));
        return QRect(0, grid.viewport()->y() + cell.top(), grid.width(), cell.height());
    }
    void PaintLongRow(QImage& image) {
        const QRect row = LongRow();
        grid.render(&image, QPoint(), QRegion(row));
    }

    // What is wrong with a paint of the row into `image`, or "" when the row was painted
    // from the long ticket: every pixel laid, text drawn in the ticket's cell, and the
    // table and the cell holding that ticket.
    std::string PaintProblem(const QImage& image) const {
        if (grid.gridModel()->rowCount() != kLongRow + 1)
            return Mismatch("rows shown", grid.gridModel()->rowCount(), kLongRow + 1);
        const DbValue& stored = DataMod->QueTickets.ValueAt(kLongRow, kTicketsColumn);
        const auto* text = std::get_if<std::string>(&stored);
        const std::string_view last = " 999998 999999";
        if (text == nullptr || text->size() != LongTicketText().size() ||
            !std::string_view(*text).ends_with(last))
            return "table Tickets does not hold the long ticket whole";
        const QString shown = grid.gridModel()->index(kLongRow, kTicketsColumn).data().toString();
        if (!shown.startsWith(QString::fromStdString(LongTicketText().substr(0, 100))))
            return "the ticket's cell does not show its numbers";
        const QRect row = LongRow();
        const int left = grid.columnViewportPosition(kTicketsColumn) + grid.frameWidth();
        const int right = std::min(row.width(), left + grid.columnWidth(kTicketsColumn));
        return PaintedProblem(image, QRect(left, 0, right - left, row.height()), "ticket");
    }

private:
    BenchProgram program_{10, 4, "grid_bench"};  // before the grid, which reads its table

public:
    DbGrid grid;
};

// One paint of the row, as every click on it or scroll over it costs.
void BM_PaintLongTicketRow(benchmark::State& state) {
    LongTicketGrid fixture;
    QImage image(fixture.LongRow().size(), QImage::Format_RGB32);
    RunCheckedLoop(
        state, [&] { image.fill(kUnpainted); }, [&] { fixture.PaintLongRow(image); },
        [&] { return fixture.PaintProblem(image); });
}
BENCHMARK(BM_PaintLongTicketRow)->Unit(benchmark::kMillisecond);

// The page shown again, as after an add or a delete: table filled, grid refreshed, row painted.
void BM_ShowLongTicketPage(benchmark::State& state) {
    LongTicketGrid fixture;
    QImage image(fixture.LongRow().size(), QImage::Format_RGB32);
    RunCheckedLoop(
        state,
        [&] {
            LongTicketGrid::EmptyPage();
            image.fill(kUnpainted);
        },
        [&] {
            LongTicketGrid::LoadPage();
            fixture.PaintLongRow(image);
        },
        [&] { return fixture.PaintProblem(image); });
}
BENCHMARK(BM_ShowLongTicketPage)->Unit(benchmark::kMillisecond);

// Table Filters with the drawings filter's memo at 10 MB and a base filter's condition as
// long as its editor takes, in a grid that shows every column (Setup 2 hides the memo; here
// it is shown, the worst case) and stands on the memo's cell.
class LongFilterTextsGrid {
public:
    static constexpr int kMemoRow = 37;  // the drawings filter, tag 38
    static constexpr int kMemoColumn = 7;

    LongFilterTextsGrid() {
        DataMod->daConnect.Execute(
            "update Filters set Condition_Memo = ?1 where Condition_Tag = 38", {Memo()});
        DataMod->daConnect.Execute("update Filters set Condition = ?1 where Condition_Tag = 6",
                                   {std::string(kMaxConditionBytes, '7')});
        grid.setQuery(&DataMod->QueFilters);
        grid.resize(1000, 600);
        grid.show();
        QApplication::processEvents();
    }

    // "0 1 2 3|1 2 3 4|..." to 10 MB, as a long history's memo reads.
    static const std::string& Memo() {
        static const std::string memo = [] {
            std::string text;
            for (int i = 0; text.size() < 10 * 1024 * 1024; ++i)
                for (int p = 0; p < 4; ++p)
                    text += std::to_string((i + p) % 10) + (p < 3 ? " " : "|");
            return text;
        }();
        return memo;
    }

    // The rows read again, the columns fitted, the memo's cell brought into sight, the grid
    // painted.
    void Show(QImage& image) {
        DataMod->QueFilters.Close();
        DataMod->QueFilters.SetSQL("select * from Filters");
        DataMod->QueFilters.Open();
        grid.setCurrentIndex(grid.gridModel()->index(kMemoRow, kMemoColumn));
        grid.render(&image);
    }

    // What is wrong with a showing painted into `image`, or "": the table holds the memo
    // whole, its cell shows its start, and every pixel was painted with text in that cell.
    std::string Problem(const QImage& image) const {
        if (std::string wrong = Mismatch("rows shown", grid.gridModel()->rowCount(), 55);
            !wrong.empty())
            return wrong;
        const auto* stored =
            std::get_if<std::string>(&DataMod->QueFilters.ValueAt(kMemoRow, kMemoColumn));
        if (stored == nullptr || *stored != Memo())
            return "table Filters does not hold the memo whole";
        const QString shown = grid.gridModel()->index(kMemoRow, kMemoColumn).data().toString();
        if (!shown.startsWith(QString::fromStdString(Memo().substr(0, 100))))
            return "the memo's cell does not show its start";
        const QRect cell = grid.visualRect(grid.gridModel()->index(kMemoRow, kMemoColumn))
                               .translated(grid.viewport()->pos()) &
                           image.rect();
        if (cell.isEmpty()) return "the memo's cell is out of sight";
        return PaintedProblem(image, cell, "memo");
    }

private:
    BenchProgram program_{10, 4, "grid_bench_filters"};  // before the grid, which reads its table

public:
    DbGrid grid;
};

// The filter grid shown again after a load, with the 10 MB memo in sight.
void BM_ShowFiltersWithLongMemo(benchmark::State& state) {
    LongFilterTextsGrid fixture;
    QImage image(fixture.grid.size(), QImage::Format_RGB32);
    RunCheckedLoop(
        state,
        [&] {
            DataMod->QueFilters.Close();
            image.fill(kUnpainted);
        },
        [&] { fixture.Show(image); }, [&] { return fixture.Problem(image); });
}
BENCHMARK(BM_ShowFiltersWithLongMemo)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
