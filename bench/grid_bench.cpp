// The tickets grid over a page that holds, after three ordinary tickets, one of a million
// numbers (the range 0-999999 added by hand): painting that ticket's row, and showing the
// page again as an edit does (table filled, columns fitted, the row painted).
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
        int unpainted = 0;
        int dark = 0;
        for (int y = 0; y < row.height(); ++y)
            for (int x = 0; x < row.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                unpainted += pixel == kUnpainted;
                dark += x >= left && x < right && qGray(pixel) < 100;
            }
        if (unpainted > 0) return std::to_string(unpainted) + " pixels of the row left unpainted";
        if (dark == 0) return "no text drawn in the ticket's cell";
        return "";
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

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
