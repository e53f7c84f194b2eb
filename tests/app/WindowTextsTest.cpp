#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTest>
#include <sstream>

#include "app/DataMod.h"
#include "app/U_main.h"
#include "assistant/U_assistantfilter.h"
#include "filtering/FilterStructure.h"
#include "filtering/FilteringPass.h"
#include "filtering/U_filterrepform.h"
#include "platform/gui/Chart.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/Grid.h"
#include "prediction/U_predictionform.h"
#include "statistics/U_statisticform.h"
#include "support/ChartTexts.h"
#include "support/CutTexts.h"
#include "support/EveryWindow.h"
#include "support/StartedMainWindow.h"
#include "support/TestProgramFolder.h"
#include "support/TextRecorder.h"
#include "support/UserInput.h"
#include "support/WidgetLayout.h"

namespace {

const std::string kDrawings = "Drawings/Delaware_Midday_Pick-4.dat";

// 250 tickets over three pages, sums from 0 to 36.
std::string Tickets() {
    std::string text;
    for (int i = 1; i <= 250; ++i) {
        const int n = i * 37 % 10000;
        for (const int d : {n / 1000, n / 100 % 10, n / 10 % 10, n % 10})
            text += std::to_string(d) + "k";
        text += i % 3 ? "tw" : "yw";
        if (i % 100 == 0 || i == 250) text += 'p';
    }
    return text;
}

// 80 drawings after those of the fixture (which ends in 2020).
std::string History() {
    std::string text;
    for (int day = 1; day <= 80; ++day) {
        const int n = day * 7919 % 10000;
        text += std::to_string((day - 1) / 28 + 1) + "/" + std::to_string((day - 1) % 28 + 1) +
                "/2021 " + std::to_string(n / 1000) + " " + std::to_string(n / 100 % 10) + " " +
                std::to_string(n / 10 % 10) + " " + std::to_string(n % 10) + "\r\n";
    }
    return text;
}

// A pick-4 drawing every ten days from `from` up to `before`.
std::string DrawingsEveryTenDays(QDate from, QDate before) {
    std::string text;
    for (QDate day = from; day < before; day = day.addDays(10)) {
        const int n = static_cast<int>(day.toJulianDay() * 7919 % 10000);
        text += day.toString("M/d/yyyy").toStdString() + " " + std::to_string(n / 1000) + " " +
                std::to_string(n / 100 % 10) + " " + std::to_string(n / 10 % 10) + " " +
                std::to_string(n % 10) + "\r\n";
    }
    return text;
}
// Drawings from 3/11/1972 up to those of the fixture (which starts in 2020), and from 2022 to
// 12/12/2026, whose drawing is 8 9 2 6 with the bonus 9: dates and numbers as wide as they get.
std::string EarlyHistory() { return DrawingsEveryTenDays(QDate(1972, 3, 11), QDate(2020, 1, 1)); }
std::string LateHistory() {
    return DrawingsEveryTenDays(QDate(2022, 1, 1), QDate(2026, 12, 12)) +
           "12/12/2026 8 9 2 6 9\r\n";
}

struct Shown {
    std::string window;
    QSize size;
    std::vector<std::string> cut;
    QSize least;       // the size the user can shrink it to
    bool resizable;    // its size can be changed
    bool maximisable;  // its title bar has a maximise button
};

std::string Describe(const std::vector<Shown>& windows) {
    std::ostringstream out;
    for (const Shown& w : windows) {
        out << w.window << " " << w.size.width() << "x" << w.size.height() << " (least "
            << w.least.width() << "x" << w.least.height() << (w.resizable ? ", resizable" : "")
            << (w.maximisable ? ", maximisable" : "") << "):";
        for (const auto& text : w.cut) out << " [" << text << "]";
        out << "\n";
    }
    return out.str();
}

// The fields and menu buttons that cut their texts, and the controls laid over one another or
// out of their panels, at the least size the window allows without scrolling.
std::vector<std::string> CutAtLeastSize(QWidget* window) {
    const QSize size = window->size();
    window->resize(LeastSizeUnscrolled(window));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    std::vector<std::string> cut;
    for (const std::string& text : FieldTextsCutOff(window)) cut.push_back("least: " + text);
    for (const std::string& text : ControlsOverlapping(window)) cut.push_back("least: " + text);
    for (const std::string& text : TextsCutUnmarked(window)) cut.push_back("least: " + text);
    window->resize(size);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    return cut;
}

Shown Inspect(QWidget* window) {
    // Layouts follow changed texts once the posted layout requests are handled.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    std::vector<std::string> cut = WidgetsCutOff(window);
    for (std::string& text : ControlsOverlapping(window)) cut.push_back(std::move(text));
    for (std::string& text : CutAtLeastSize(window)) cut.push_back(std::move(text));
    for (std::string& hidden : ColumnsBesideFrozenHidden(window)) cut.push_back(std::move(hidden));
    // A chart squeezed flat shows "..." for its labels.
    for (const PointChart* chart : window->findChildren<PointChart*>())
        if (chart->isVisibleTo(window) && chart->height() < 150)
            cut.push_back(chart->objectName().toStdString() + " is " +
                          std::to_string(chart->height()) + " pixels high");
    const QSize least = window->minimumSize().expandedTo(window->minimumSizeHint());
    return {window->objectName().toStdString(),
            window->size(),
            cut,
            least,
            window->maximumSize() != least,
            window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint)};
}

// Every window a player opens from the main window, at its default size and on each tab.
std::vector<Shown> InspectEveryWindow() {
    std::vector<Shown> all;
    ForEveryWindow([&all](QWidget* window, const std::string& name) {
        all.push_back(Inspect(window));
        all.back().window = name;
    });
    return all;
}

TEST(WindowTexts, EveryWindowShowsItsTitlesAndValuesWholeAtItsDefaultAndLeastSize) {
    TestProgramFolder folder;
    folder.write(kDrawings, EarlyHistory() + ReadFixture("statistics/drawings40.dat") + History() +
                                LateHistory());
    folder.write("Data/Tickets.Txt", Tickets());
    std::vector<Shown> all;
    {
        Started window;
        all = InspectEveryWindow();
    }
    std::cout << Describe(all);
    for (const Shown& shown : all) EXPECT_TRUE(shown.cut.empty()) << Describe({shown});
}

constexpr int kRealDrawings = 500;

// A pick-3 history as a player imports it: one drawing a day up to 12/31/2025.
std::string RealHistory() {
    std::string text;
    QDate day = QDate(2025, 12, 31).addDays(1 - kRealDrawings);
    for (int i = 0; i < kRealDrawings; ++i, day = day.addDays(1)) {
        const int n = (i * 7919 + 13) % 1000;
        text += day.toString("M/d/yyyy").toStdString() + " " + std::to_string(n / 100) + " " +
                std::to_string(n / 10 % 10) + " " + std::to_string(n % 10) + "\r\n";
    }
    return text;
}

// 1,000 pick-3 tickets over ten pages.
std::string RealTickets() {
    std::string text;
    for (int i = 1; i <= 1000; ++i) {
        const int n = (i * 37 + 500) % 1000;
        for (const int d : {n / 100, n / 10 % 10, n % 10}) text += std::to_string(d) + "k";
        text += "tw";
        if (i % 100 == 0) text += 'p';
    }
    return text;
}

std::string Describe(const std::vector<std::string>& cut) {
    std::ostringstream out;
    for (const auto& text : cut) out << " [" << text << "]";
    return out.str();
}

// The grid's visible columns that reach past the right edge of its view.
std::vector<std::string> ColumnsOutOfSight(const DbGrid* grid) {
    std::vector<std::string> out;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (!grid->isColumnHidden(c) &&
            grid->columnViewportPosition(c) + grid->columnWidth(c) > grid->viewport()->width())
            out.push_back(grid->gridModel()->column(c).title.toStdString());
    return out;
}

// California Daily 3 Midday with 500 drawings and 1,000 tickets, started.
class RealHistoryWindows : public ::testing::Test {
protected:
    RealHistoryWindows() {
        folder.write("Lottery_Set.ini",
                     "[PlayLottery]\r\nLotteryName=California Daily 3 Midday\r\nFrom=9\r\n"
                     "Match=3\r\nBouns=0\r\nLotteryFile=California Daily 3 Midday39.dat\r\n");
        folder.write("Drawings/California Daily 3 Midday39.dat", RealHistory());
        folder.write("Data/Tickets.Txt", RealTickets());
        window = std::make_unique<Started>();
        frmMaim->RefreshTicketsView();
    }

    TstatisticForm* OpenStatistics() {
        user::ClickAction(frmMaim->findChild<QAction*>("ComprehensiveAnalyze1"));
        EXPECT_NE(statisticForm, nullptr);
        return statisticForm;
    }

    TestProgramFolder folder;
    std::unique_ptr<Started> window;
};

// The report of a run of `filters` over the 1,000 tickets, `passed` of them passing all.
void WriteFilterReport(const std::vector<TFilters_Structure>& filters, int passed) {
    DbQuery report(DataMod->daConnect);
    report.SetSQL("delete from FilterReport");
    report.ExecSQL();
    for (const auto& row : FilterReportRows(filters, 1000, 1000 - passed)) {
        report.SetSQL("insert into FilterReport values (?, ?, ?)");
        report.SetParams({row[0], row[1], row[2]});
        report.ExecSQL();
    }
}

// Opens the report as a player does, from the menu of the main window's button.
void OpenFilterReport() {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frmMaim));
    user::ChooseButtonMenuItem(frmMaim->ui->MenuButtonTwo,
                               frmMaim->findChild<QAction*>("ShowLastFilteringReport1"));
    ASSERT_TRUE(filterrepForm->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

TEST_F(RealHistoryWindows, TheFiltersReportShowsEveryNameAndCountOnOpening) {
    // A run of every shipped filter.
    DbQuery captions(DataMod->daConnect);
    captions.SetSQL("select Condition_Caption from Filters");
    captions.Open();
    std::vector<TFilters_Structure> filters;
    for (captions.First(); !captions.Eof(); captions.Next()) {
        filters.emplace_back();
        filters.back().Caption = captions.Fields(0).AsString();
        filters.back().PassCount = 1000 - static_cast<int>(filters.size()) * 37 % 1000;
    }
    WriteFilterReport(filters, 412);
    OpenFilterReport();
    EXPECT_EQ(ColumnsOutOfSight(filterrepForm->DBGridEhFBase), std::vector<std::string>{});
    const auto cut = WidgetsCutOff(filterrepForm);
    EXPECT_TRUE(cut.empty()) << Describe(cut);
    filterrepForm->close();
}

// A name longer than the window's default width has room for: the window widens to show it
// and its count, and the separator row, in sight, draws its rules to its cells' edges.
TEST_F(RealHistoryWindows, TheFiltersReportWidensForALongNameAndDrawsItsRulesWhole) {
    const std::string name = "Sum of the three positions from 10 to 15, hot numbers only";
    std::vector<TFilters_Structure> filters(2);
    filters[0].Caption = name;
    filters[0].PassCount = 640;
    filters[1].Caption = "Odd";
    filters[1].PassCount = 700;
    WriteFilterReport(filters, 412);
    OpenFilterReport();
    EXPECT_GT(filterrepForm->width(), 369);
    EXPECT_EQ(ColumnsOutOfSight(filterrepForm->DBGridEhFBase), std::vector<std::string>{});
    const auto cut = WidgetsCutOff(filterrepForm);
    EXPECT_TRUE(cut.empty()) << Describe(cut);
    const QStringList drawn = DrawnTexts(filterrepForm);
    for (const std::string& text : {name, std::string(42, '='), std::string(18, '='),
                                    std::string("Total Filtered Out"), std::string("588")})
        EXPECT_TRUE(drawn.contains(QString::fromStdString(text))) << text;
    filterrepForm->close();
}

// The check of every window, over the labels and counts of a real history.
TEST_F(RealHistoryWindows, EveryWindowShowsItsTitlesAndValuesWhole) {
    const std::vector<Shown> all = InspectEveryWindow();
    std::cout << Describe(all);
    for (const Shown& shown : all) EXPECT_TRUE(shown.cut.empty()) << Describe({shown});
}

// Columns given no width are as wide as their titles and values need: the tickets' sums
// stand beside their titles, in sight.
TEST_F(RealHistoryWindows, TheTicketsGridShowsItsSumsInSight) {
    frmMaim->resize(1280, 800);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    DbGrid* grid = frmMaim->ui->DBGridEhTickets;
    ASSERT_EQ(grid->model()->rowCount(), 100);
    const int sum = 7;
    ASSERT_EQ(grid->gridModel()->column(sum).title, "Sum");
    EXPECT_LE(grid->columnViewportPosition(sum) + grid->columnWidth(sum),
              grid->viewport()->width());
    QStyleOptionViewItem option;
    option.initFrom(grid);
    for (int c = 3; c < grid->model()->columnCount(); ++c) {
        int needed = grid->horizontalHeader()->sectionSizeHint(c);
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            needed = std::max(
                needed, grid->itemDelegate()->sizeHint(option, grid->model()->index(r, c)).width());
        // A margin for the title's bold and the grid line at the most.
        EXPECT_LE(grid->columnWidth(c), needed + 12)
            << grid->gridModel()->column(c).title.toStdString();
    }
}

TEST_F(RealHistoryWindows, StatisticsGridsAndChartGrowWithTheWindow) {
    TstatisticForm* form = OpenStatistics();
    ASSERT_NE(form, nullptr);
    form->resize(1600, 1000);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const int tools = form->BtnPrint->width();
    EXPECT_LT(tools, 200);
    EXPECT_GE(form->charts[0]->width(), 1600 - tools - 80);
    EXPECT_GE(form->pageGrids[0]->width() + form->detailGrids[0]->width(), 1600 - tools - 100);
    form->close();
}

// The points' values of each statistics page's chart that the line runs over, as
// "<page> <value> over the line" or "... over a point", and how many values the charts show.
std::pair<std::vector<std::string>, std::size_t> StatisticsValuesOverTheLine(TstatisticForm* form) {
    std::vector<std::string> over;
    std::size_t shown = 0;
    for (int page = 0; page < kStatisticsPages; ++page) {
        if (form->charts[page] == nullptr) continue;
        user::ClickTab(form->RzPageControl, page);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        const PointChart& chart = *form->charts[page];
        for (const QString& value : ValuesOverTheLine(chart))
            over.push_back(form->RzPageControl->tabText(page).toStdString() + " " +
                           value.toStdString());
        shown += ValuesInPlot(chart).size();
    }
    return {over, shown};
}

// Over a real history the charts zigzag: V-shaped lows down to the axis, highs just under the
// top of the plot. At the window's default size and on a full screen, over the last 30 and the
// last 100 drawings.
TEST_F(RealHistoryWindows, TheLineRunsOverNoValueOfTheStatisticsCharts) {
    TstatisticForm* form = OpenStatistics();
    ASSERT_NE(form, nullptr);
    const QSize defaultSize = form->size();
    for (const QSize size : {defaultSize, QSize(1920, 1040)}) {
        form->resize(size);
        for (const int previous : {2, 4}) {  // "Previous 30 Drawings", "Previous 100 Drawings"
            SCOPED_TRACE(std::to_string(size.width()) + " wide, " +
                         form->previousComboBox->itemText(previous).toStdString());
            user::ChooseItem(form->previousComboBox, previous);
            const auto [over, shown] = StatisticsValuesOverTheLine(form);
            EXPECT_TRUE(over.empty()) << Describe(over);
            EXPECT_GE(shown, 100u);
        }
    }
    form->close();
}

TEST_F(RealHistoryWindows, ZoomingInAndOutLeavesTheStatisticsColumnsAsTheyWere) {
    TstatisticForm* form = OpenStatistics();
    ASSERT_NE(form, nullptr);
    DbGrid* detail = form->detailGrids[0];
    const auto widths = [](DbGrid* grid) {
        std::vector<int> out;
        for (int c = 0; c < grid->model()->columnCount(); ++c) out.push_back(grid->columnWidth(c));
        return out;
    };
    const std::vector<int> pageBefore = widths(form->pageGrids[0]);
    const std::vector<int> detailBefore = widths(detail);
    ASSERT_EQ(detail->gridModel()->column(2).title, "Percent");
    QTest::mouseClick(form->BtnInsertRecord, Qt::LeftButton);  // 9 points to 10
    QTest::mouseClick(form->BtnDeleteRecord, Qt::LeftButton);  // then 7
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const std::vector<int> pageAfter = widths(form->pageGrids[0]);
    const std::vector<int> detailAfter = widths(detail);
    ASSERT_EQ(pageAfter.size(), pageBefore.size());
    ASSERT_EQ(detailAfter.size(), detailBefore.size());
    for (size_t c = 0; c < pageAfter.size(); ++c) EXPECT_LE(pageAfter[c], pageBefore[c]) << c;
    for (size_t c = 0; c < detailAfter.size(); ++c) EXPECT_LE(detailAfter[c], detailBefore[c]) << c;
    // The percentages and their title stay in sight.
    EXPECT_LE(detail->columnViewportPosition(2) + detail->columnWidth(2),
              detail->viewport()->width());
    const auto cut = WidgetsCutOff(form);
    EXPECT_TRUE(cut.empty()) << Describe(cut);
    form->close();
}

// The print-out of the Base page over the last 100 drawings: every title, date and count
// is printed whole.
TEST_F(RealHistoryWindows, TheStatisticsPrintOutPrintsEveryTextWhole) {
    TstatisticForm* form = OpenStatistics();
    ASSERT_NE(form, nullptr);
    user::ChooseItem(form->previousComboBox, 4);
    DbGrid* grid = form->comDBGridEh;
    ASSERT_EQ(grid->model()->rowCount(), 100);
    // "Print" shows the preview; what it prints goes to a printer that keeps the texts.
    RecordingPrinter printer;
    DialogScript script;
    script.onModal([&](QDialog* dialog) {
        ASSERT_EQ(dialog->objectName(), "PrintPreview");
        emit static_cast<QPrintPreviewDialog*>(dialog)->paintRequested(&printer);
        dialog->close();
    });
    user::Click(form->BtnPrint);
    const QStringList printed = printer.texts();
    ASSERT_FALSE(printed.isEmpty());
    EXPECT_TRUE(printed.contains(form->PrintTexts().title));
    for (const QString& text : printed)
        EXPECT_FALSE(text.contains(QChar(0x2026))) << text.toStdString();
    const ExportTable table = grid->exportTable(true);
    for (const std::string& title : table.titles)
        EXPECT_TRUE(printed.contains(QString::fromStdString(title))) << title;
    for (const auto& row : table.rows) {
        EXPECT_TRUE(printed.contains(QString::fromStdString(row[0].text))) << row[0].text;
        EXPECT_TRUE(printed.contains(QString::fromStdString(row[1].text))) << row[1].text;
    }
    form->close();
}

TEST_F(RealHistoryWindows, ThePredictionWindowShowsItsDatesPositionsAndVerificationWhole) {
    DialogScript script;
    std::vector<std::string> cut, outOfSight;
    script.onModal([&](QDialog* dialog) {
        auto* form = qobject_cast<TPredictionForm*>(dialog);
        ASSERT_NE(form, nullptr);
        user::ClickTab(form->RzPageControl, 2);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        EXPECT_EQ(form->fromComboBox->currentText(), "12/2/2025");
        cut = WidgetsCutOff(form);
        outOfSight = ColumnsOutOfSight(form->validationDBGridEh);
        dialog->close();
    });
    user::ClickAction(frmMaim->findChild<QAction*>("BttPrediction"));
    EXPECT_TRUE(cut.empty()) << Describe(cut);
    EXPECT_EQ(outOfSight, std::vector<std::string>{});
}

TEST_F(RealHistoryWindows, TheAssistantLabelsItsBarsOverFiveHundredDrawingsAndGrowsWithItsWindow) {
    DialogScript script;
    QStringList labels;
    std::vector<std::string> cut;
    int chartWidth = 0, gridsHeight = 0;
    script.onModal([&](QDialog* dialog) {
        auto* form = qobject_cast<TassistantfilterForm*>(dialog);
        ASSERT_NE(form, nullptr);
        user::ChooseItem(form->fromComboBox, 0);
        ASSERT_EQ(form->Label->text(), "Total: 500 Drawings");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        labels = ShownChartTexts(*form->Chart, Qt::BottomEdge);
        cut = WidgetsCutOff(form);
        form->resize(1600, 1000);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        chartWidth = form->Chart->width();
        gridsHeight = form->DBGridEhdrawings->height() + form->DBGridEhFBase->height();
        dialog->close();
    });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frmMaim));
    user::ClickTab(frmMaim->ui->GenRzPageControl, 2);
    user::Click(frmMaim->ui->assistantRzBitBtn2);
    EXPECT_GE(labels.size(), 4) << labels.join(" | ").toStdString();
    // The axis cuts a label too wide for its place to "...".
    for (const QString& label : labels)
        EXPECT_FALSE(label.contains(QChar(0x2026)) || label.endsWith("...")) << label.toStdString();
    EXPECT_TRUE(cut.empty()) << Describe(cut);
    EXPECT_GE(chartWidth, 800);
    EXPECT_GE(gridsHeight, 750);
}

// Each visible tab of the window's tab widgets clicked in turn at the window's `size`, as a
// player does (scrolling the tab bar by its arrows to a tab out of sight): the tab captions,
// labels and list items that read neither whole nor marked where they are cut.
std::vector<std::string> CutGoingThroughTabs(QWidget* window, QSize size) {
    window->resize(size);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    std::vector<std::string> cut;
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        if (!tabs->isVisibleTo(window)) continue;
        for (int tab = 0; tab < tabs->count(); ++tab) {
            if (!tabs->isTabVisible(tab)) continue;
            user::ClickTab(tabs, tab);
            for (const std::string& text : TextsCutUnmarked(window))
                cut.push_back(tabs->tabText(tab).toStdString() + " clicked: " + text);
        }
    }
    return cut;
}

TEST_F(RealHistoryWindows, TabCaptionsReadWholeOrEndInTheMarkWhereTheirTabBarCutsThem) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frmMaim));
    auto cut = CutGoingThroughTabs(frmMaim, LeastSizeUnscrolled(frmMaim));
    EXPECT_TRUE(cut.empty()) << "main window at its least size:" << Describe(cut);
    TstatisticForm* form = OpenStatistics();
    ASSERT_NE(form, nullptr);
    QTabWidget* pages = form->RzPageControl;
    const QSize defaultSize = form->size();
    // Wide enough for every tab, besides the tools.
    const QSize roomy(defaultSize.width() + pages->tabBar()->sizeHint().width(),
                      defaultSize.height());
    for (const QSize size :
         {LeastSizeUnscrolled(form), defaultSize, QSize(890, defaultSize.height()), roomy}) {
        cut = CutGoingThroughTabs(form, size);
        EXPECT_TRUE(cut.empty()) << "statistics " << size.width() << " wide:" << Describe(cut);
    }
    const QStringList drawn = DrawnTexts(pages->tabBar());
    for (int page = 0; page < pages->count(); ++page) {
        if (pages->isTabVisible(page)) {
            EXPECT_TRUE(drawn.contains(pages->tabText(page).replace("&&", "&")))
                << pages->tabText(page).toStdString();
        }
    }
    form->close();
}

// The total over every drawing, chosen once the window was shrunk to its least size for a
// shorter range: the window grows to show it whole.
TEST_F(RealHistoryWindows, TheAssistantShowsItsTotalWholeWhenItGrowsAtTheLeastSize) {
    DialogScript script;
    std::vector<std::string> cut;
    script.onModal([&](QDialog* dialog) {
        auto* form = qobject_cast<TassistantfilterForm*>(dialog);
        ASSERT_NE(form, nullptr);
        form->resize(form->minimumSize().expandedTo(form->minimumSizeHint()));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        user::ChooseItem(form->fromComboBox, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        ASSERT_EQ(form->Label->text(), "Total: 500 Drawings");
        cut = TextsCutUnmarked(form);
        dialog->close();
    });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frmMaim));
    user::ClickTab(frmMaim->ui->GenRzPageControl, 2);
    user::Click(frmMaim->ui->assistantRzBitBtn2);
    EXPECT_TRUE(cut.empty()) << Describe(cut);
}

}  // namespace
