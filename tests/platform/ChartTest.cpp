#include <gtest/gtest.h>

#include <QCategoryAxis>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTest>
#include <QValueAxis>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "platform/ChartLayout.h"
#include "platform/gui/Chart.h"
#include "support/ChartTexts.h"
#include "support/PdfWords.h"
#include "support/TestProgramFolder.h"

namespace {

std::vector<ChartPoint> Points(int count) {
    std::vector<ChartPoint> points;
    for (int i = 0; i < count; ++i)
        points.push_back({static_cast<double>(i), static_cast<double>(i % 7),
                          "1/" + std::to_string(i + 1) + "/2005"});
    return points;
}

TEST(PointChart, PagesOfFiftyStopAtTheEnds) {
    PointChart chart;
    chart.setPoints(Points(120), Qt::red);
    EXPECT_EQ(chart.pageCount(), 3);
    EXPECT_EQ(chart.page(), 0);
    chart.previousPage();
    EXPECT_EQ(chart.page(), 0);
    // Every page starts on a multiple of fifty, the last one too; "Pre" from the last page
    // goes to the page before it.
    std::vector<double> starts{chart.firstVisibleX()};
    for (int i = 0; i < 3; ++i) {
        chart.nextPage();
        starts.push_back(chart.firstVisibleX());
    }
    chart.previousPage();
    starts.push_back(chart.firstVisibleX());
    EXPECT_EQ(starts, (std::vector<double>{0, 50, 100, 100, 50}));
    EXPECT_EQ(chart.page(), 1);

    // A new fill starts at its first page again.
    chart.setPoints(Points(10), Qt::blue);
    EXPECT_EQ(chart.pageCount(), 1);
    EXPECT_EQ(chart.firstVisibleX(), 0);
    EXPECT_EQ(chart.pointColour(), QColor(Qt::blue));
}

TEST(PointChart, PanningMovesAlongTheHorizontalAxis) {
    PointChart chart;
    chart.resize(600, 300);
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    chart.setPoints(Points(200), Qt::red);
    chart.nextPage();
    const double before = chart.firstVisibleX();
    QTest::mousePress(chart.viewport(), Qt::LeftButton, {}, QPoint(300, 150));
    QTest::mouseMove(chart.viewport(), QPoint(200, 150));
    QTest::mouseRelease(chart.viewport(), Qt::LeftButton, {}, QPoint(200, 150));
    EXPECT_GT(chart.firstVisibleX(), before);  // dragging left shows later drawings
}

// A long history's page looks as the same points do on a short one: the line runs on to
// both edges and the values that show are the same, after paging and after panning.
TEST(PointChart, PagesOfALongHistoryLookAsOnAShortOne) {
    // The same values and labels every fifty points.
    const auto periodic = [](int count) {
        std::vector<ChartPoint> points;
        for (int i = 0; i < count; ++i)
            points.push_back({static_cast<double>(i),
                              static_cast<double>((i % 50 * 7) % 11 + i % 50 / 10),
                              "1/" + std::to_string(i % 50 + 1) + "/2005"});
        return points;
    };
    const auto shown = [](PointChart& chart, std::vector<ChartPoint> points, int page) {
        chart.resize(600, 300);
        chart.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&chart));
        chart.setPoints(std::move(points), Qt::red);
        for (int i = 0; i < page; ++i) chart.nextPage();
        QCoreApplication::processEvents();
    };
    PointChart shortChart, longChart;
    shown(shortChart, periodic(150), 1);
    shown(longChart, periodic(5000), 60);
    EXPECT_EQ(longChart.page(), 60);
    const QImage picture = longChart.picture();
    EXPECT_TRUE(picture == shortChart.picture());
    // The line comes in from the point before the page and goes on to the one after it.
    const QRect plot = longChart.chart()->plotArea().toAlignedRect();
    for (const int x : {plot.left() + 2, plot.right() - 2}) {
        bool line = false;
        for (int y = plot.top(); y <= plot.bottom() && !line; ++y) {
            const QColor colour = picture.pixelColor(x, y);
            line = colour.red() > 150 && colour.green() < 120 && colour.blue() < 120;
        }
        EXPECT_TRUE(line) << "at " << x;
    }

    // Dragged a page and a half to the left and back by as much.
    for (PointChart* chart : {&shortChart, &longChart}) {
        QTest::mousePress(chart->viewport(), Qt::LeftButton, {}, QPoint(500, 150));
        for (int x = 480; x >= 100; x -= 20) QTest::mouseMove(chart->viewport(), QPoint(x, 150));
        for (int x = 120; x <= 500; x += 20) QTest::mouseMove(chart->viewport(), QPoint(x, 150));
        QTest::mouseRelease(chart->viewport(), Qt::LeftButton, {}, QPoint(500, 150));
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(longChart.firstVisibleX() - shortChart.firstVisibleX(), 59 * 50);
    EXPECT_TRUE(longChart.picture() == shortChart.picture());
}

TEST(PointChart, CountsAreTickedOnWholeNumbers) {
    for (const double top : {1.0, 3.0, 7.0, 9.0, 23.0, 140.0, 2500.0}) {
        PointChart chart;
        std::vector<ChartPoint> points = Points(20);
        points[5].y = top;
        chart.setPoints(points, Qt::red);
        const auto* axis = qobject_cast<QValueAxis*>(chart.chart()->axes(Qt::Vertical).first());
        ASSERT_NE(axis, nullptr);
        EXPECT_EQ(axis->tickType(), QValueAxis::TicksDynamic);
        EXPECT_EQ(axis->tickAnchor(), 0);
        const double step = axis->tickInterval();
        EXPECT_GE(step, 1) << top;
        EXPECT_EQ(step, std::round(step)) << top;
        EXPECT_EQ(std::fmod(axis->max(), step), 0) << top;
        EXPECT_GE(axis->max(), top) << top;
        EXPECT_LE(axis->max() / step, 10) << top;
    }
}

TEST(PointChart, DrawingLabelsAreThinnedToWhatFits) {
    PointChart chart;
    chart.resize(500, 300);
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    chart.setPoints(Points(60), Qt::red);
    auto* axis = qobject_cast<QCategoryAxis*>(chart.chart()->axes(Qt::Horizontal).first());
    ASSERT_NE(axis, nullptr);
    const QStringList labels = axis->categoriesLabels();
    ASSERT_GE(labels.size(), 2);
    EXPECT_LT(labels.size(), 50);
    const double apart = (axis->endValue(labels[1]) - axis->endValue(labels[0])) *
                         chart.chart()->plotArea().width() / PointChart::kPagePoints;
    EXPECT_GE(apart, QFontMetrics(axis->labelsFont()).horizontalAdvance(labels[0]))
        << "labels overlap";
    for (const QString& label : labels) EXPECT_TRUE(label.startsWith("1/")) << label.toStdString();

    // A wide chart has room for more of them.
    chart.resize(3000, 300);
    QCoreApplication::sendPostedEvents();
    EXPECT_GT(axis->categoriesLabels().size(), labels.size());
}

TEST(PointChart, IsNeverSqueezedBelowAReadableHeight) {
    PointChart chart;
    EXPECT_GE(chart.minimumSizeHint().expandedTo(chart.minimumSize()).height(), 150);
}

TEST(PointChart, PictureIsDrawnOnWhiteWithTheTitle) {
    PointChart chart(nullptr, PointChart::Kind::Bar);
    chart.setTitle("Odd (Position: 1,2,3)");
    chart.setPoints({{0, 3, "3"}, {1, 2, "5"}, {2, 1, "7"}}, Qt::red);
    EXPECT_EQ(chart.title(), "Odd (Position: 1,2,3)");
    const QImage image = chart.picture({400, 300});
    ASSERT_EQ(image.size(), QSize(400, 300));
    EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::white));
    bool red = false;
    for (int y = 0; y < image.height() && !red; ++y)
        for (int x = 0; x < image.width() && !red; ++x) red = image.pixelColor(x, y) == Qt::red;
    EXPECT_TRUE(red);

    TempDir dir;
    const QString path = QString::fromStdString(dir.file("chart.Bmp"));
    ASSERT_TRUE(chart.savePicture(path));
    EXPECT_EQ(QImage(path).size(), QSize(720, 400));
}

TEST(PointChart, PrintsIntoTheLowerMiddleOfOnePage) {
    PointChart chart;
    chart.setPoints(Points(30), Qt::red);
    TempDir dir;
    const QString path = QString::fromStdString(dir.file("chart.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    Print(LayOutChart(chart, "Chart", printer), printer);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("%PDF"));
}

// The printed chart's texts stand at a size to be read whatever the window's size: as the
// window shows them, at their own size in points.
TEST(PointChart, PrintsItsTextsAtTheirOwnSizeWhateverTheWindowsSize) {
    for (const QSize size : {QSize(420, 300), QSize(1800, 1000)}) {
        SCOPED_TRACE(size.width());
        PointChart chart;
        chart.resize(size);
        chart.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
        chart.setTitle("Sum (Position: 1,2,3)");
        chart.setPoints(Points(30), Qt::red);
        QCoreApplication::processEvents();
        TempDir dir;
        const std::string path = dir.file("chart.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(path));
        Print(LayOutChart(chart, "Chart", printer), printer);
        const PdfWords read = ReadPdfWords(path);
        ASSERT_GE(read.words.size(), 10u);
        for (const PdfWord& word : read.words)
            EXPECT_GE(word.height(), 7.5) << word.text.toStdString();
        EXPECT_EQ(chart.size(), size);
    }
}

// A chart of 60 drawings at the size the statistics window gives it.
struct ShownChart {
    explicit ShownChart(PointChart::Kind kind = PointChart::Kind::Line, QSize size = {512, 184})
        : chart(nullptr, kind) {
        chart.resize(size);
        chart.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&chart));
    }
    void show(std::vector<ChartPoint> points) {
        chart.setPoints(std::move(points), Qt::red);
        QCoreApplication::processEvents();  // the chart lays itself out
        QCoreApplication::processEvents();
    }
    QValueAxis* values() const {
        return qobject_cast<QValueAxis*>(chart.chart()->axes(Qt::Vertical).value(0));
    }
    QCategoryAxis* drawings() const {
        return qobject_cast<QCategoryAxis*>(chart.chart()->axes(Qt::Horizontal).value(0));
    }
    PointChart chart;
};

std::vector<ChartPoint> Counts(int count, int largest) {
    std::vector<ChartPoint> points;
    for (int i = 0; i < count; ++i)
        points.push_back({static_cast<double>(i), static_cast<double>((i * 7) % (largest + 1)),
                          "12/" + std::to_string(i % 28 + 1) + "/2026"});
    return points;
}

TEST(PointChart, CountsAreTickedOnWholeNumbersAboveTheLargest) {
    for (const auto kind : {PointChart::Kind::Line, PointChart::Kind::Bar}) {
        for (const int largest : {1, 3, 4, 7, 10, 23, 180}) {
            SCOPED_TRACE(largest);
            ShownChart shown(kind);
            shown.show(Counts(60, largest));
            QValueAxis* axis = shown.values();
            ASSERT_NE(axis, nullptr);
            ASSERT_EQ(axis->tickType(), QValueAxis::TicksDynamic);
            EXPECT_EQ(axis->tickAnchor(), 0);
            const double step = axis->tickInterval();
            EXPECT_GE(step, 1);
            EXPECT_EQ(step, std::floor(step));
            EXPECT_EQ(axis->min(), 0);
            EXPECT_EQ(std::fmod(axis->max(), step), 0);
            EXPECT_GT(axis->max(), largest);
            EXPECT_GE(axis->max() / step, 2);  // more than the bottom tick
            // Each tick is labelled with its own value.
            for (double tick = 0; tick <= axis->max(); tick += step)
                EXPECT_EQ(QString::asprintf(axis->labelFormat().toLatin1(), tick),
                          QString::number(tick));
        }
    }
}

TEST(PointChart, DrawingLabelsShowWhole) {
    for (const QSize size : {QSize(512, 184), QSize(900, 300)}) {
        SCOPED_TRACE(size.width());
        ShownChart shown(PointChart::Kind::Line, size);
        const auto points = Counts(60, 9);
        shown.show(points);
        std::set<QString> drawings;
        for (const auto& point : points) drawings.insert(QString::fromStdString(point.label));
        const QStringList labels = ShownChartTexts(shown.chart, Qt::BottomEdge);
        EXPECT_GE(labels.size(), 2) << labels.join(",").toStdString();
        for (QString label : labels) {
            label.remove(QChar(0x200B));
            EXPECT_TRUE(drawings.count(label)) << label.toStdString();
        }
        EXPECT_EQ(shown.drawings()->labelsAngle(), 0);
        // The value axis reads 0, a step, two steps, ...
        const QStringList values = ShownChartTexts(shown.chart, Qt::LeftEdge);
        ASSERT_GE(values.size(), 2);
        const double step = shown.values()->tickInterval();
        for (int i = 0; i < values.size(); ++i)
            EXPECT_EQ(values[i], QString::number(i * step)) << values.join(",").toStdString();
    }
}

TEST(PointChart, ShownValuesDoNotOverlap) {
    ShownChart shown;
    // Neighbours' values at nearly the same height.
    std::vector<ChartPoint> points;
    for (int i = 0; i < 60; ++i)
        points.push_back({static_cast<double>(i), 10.0 + i % 2, std::to_string(i)});
    shown.show(points);
    const std::vector<DrawnChartText> values = ValuesInPlot(shown.chart);
    ASSERT_GE(values.size(), 10u);
    for (std::size_t a = 0; a < values.size(); ++a)
        for (std::size_t b = a + 1; b < values.size(); ++b)
            EXPECT_FALSE(values[a].rect.intersects(values[b].rect)) << a << " and " << b;
}

// The values of the first and last points in view and of a point just under the top of the
// plot are moved inside it, never cut by its edges: at the least size, at the statistics
// window's, on a wider chart, and panned to part of a point's width.
TEST(PointChart, ValuesStandWholeInsideThePlot) {
    // 1010 first and 1111 last on a full page.
    std::vector<ChartPoint> points;
    for (int i = 0; i < 60; ++i)
        points.push_back({static_cast<double>(i), 9.0 * i, std::to_string(i)});
    points[0].y = 1010;
    points[49].y = 1111;
    // A 9 first, under an axis topped at 10: no room above it for its value.
    std::vector<ChartPoint> nearTop = Counts(30, 9);
    nearTop.front().y = 9;
    struct Case {
        const char* name;
        std::vector<ChartPoint> points;
        QSize size;
        int panBy;  // pixels dragged to the left
    };
    for (const Case& c : std::vector<Case>{{"wide values", points, {240, 180}, 0},
                                           {"wide values", points, {512, 184}, 0},
                                           {"wide values", points, {900, 300}, 0},
                                           {"wide values panned", points, {512, 184}, 3},
                                           {"near the top", nearTop, {512, 184}, 0}}) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.size.width()));
        ShownChart shown(PointChart::Kind::Line, c.size);
        shown.show(c.points);
        if (c.panBy > 0) {
            QTest::mousePress(shown.chart.viewport(), Qt::LeftButton, {}, QPoint(300, 100));
            QTest::mouseMove(shown.chart.viewport(), QPoint(300 - c.panBy, 100));
            QTest::mouseRelease(shown.chart.viewport(), Qt::LeftButton, {},
                                QPoint(300 - c.panBy, 100));
            QCoreApplication::processEvents();
            ASSERT_GT(shown.chart.firstVisibleX(), 0);
            ASSERT_LT(shown.chart.firstVisibleX(), 0.5);
        }
        EXPECT_EQ(TextsAcrossPlotEdge(shown.chart).join(" ").toStdString(), "");
        // The first point's value is moved inside rather than left out.
        const std::vector<DrawnChartText> values = ValuesInPlot(shown.chart);
        ASSERT_FALSE(values.empty());
        EXPECT_EQ(values.front().text.toStdString(), std::to_string(int(c.points.front().y)));
    }
}

// Zigzags with V-shaped lows down to the axis, highs just under the top of the plot, flat runs
// and steep neighbours: the line runs over no value, at the least size, at the statistics
// window's, on wider charts, and panned.
TEST(PointChart, ValuesStandClearOfTheLine) {
    const int pattern[] = {5, 9, 1, 9, 4, 4, 4, 8, 0, 8, 3, 6, 2, 7, 9, 9, 1, 5, 0, 9};
    std::vector<ChartPoint> points;
    for (int i = 0; i < 60; ++i)
        points.push_back(
            {static_cast<double>(i), pattern[i % 20] + (i >= 30 ? 10.0 : 0.0), std::to_string(i)});
    for (const QSize size : {QSize(240, 180), QSize(512, 184), QSize(900, 300), QSize(1600, 400)}) {
        for (const int panBy : {0, 7}) {
            SCOPED_TRACE(std::to_string(size.width()) + " panned by " + std::to_string(panBy));
            ShownChart shown(PointChart::Kind::Line, size);
            shown.show(points);
            if (panBy > 0) {
                QTest::mousePress(shown.chart.viewport(), Qt::LeftButton, {}, QPoint(200, 100));
                QTest::mouseMove(shown.chart.viewport(), QPoint(200 - panBy, 100));
                QTest::mouseRelease(shown.chart.viewport(), Qt::LeftButton, {},
                                    QPoint(200 - panBy, 100));
                QCoreApplication::processEvents();
                ASSERT_GT(shown.chart.firstVisibleX(), 0);
            }
            EXPECT_EQ(ValuesOverTheLine(shown.chart).join(", ").toStdString(), "");
            // A value stands by at least one point in five.
            EXPECT_GE(ValuesInPlot(shown.chart).size(), size.width() < 500 ? 5u : 10u);
        }
    }
}

TEST(ChartLayout, ValueAxisSteps) {
    struct Case {
        double largest;
        bool whole;
        int maxSteps;
        ValueAxisScale scale;
    };
    for (const Case& c : std::vector<Case>{{0, true, 5, {1, 1}},
                                           {4, true, 5, {5, 1}},
                                           {4, true, 3, {6, 2}},
                                           {10, true, 5, {15, 5}},
                                           {180, true, 5, {200, 50}},
                                           {0.3, false, 4, {0.4, 0.1}},
                                           {-2, true, 5, {1, 1}},
                                           {std::nan(""), true, 5, {1, 1}},
                                           {7, true, 0, {10, 10}}}) {
        const ValueAxisScale scale = ScaleValueAxis(c.largest, c.whole, c.maxSteps);
        EXPECT_DOUBLE_EQ(scale.top, c.scale.top) << c.largest << " " << c.maxSteps;
        EXPECT_DOUBLE_EQ(scale.step, c.scale.step) << c.largest << " " << c.maxSteps;
    }
    EXPECT_EQ(StepDecimals(1), 0);
    EXPECT_EQ(StepDecimals(0.5), 1);
    EXPECT_EQ(StepDecimals(0.1), 1);
    EXPECT_EQ(StepDecimals(0.05), 2);
}

// Marks in full digits: a remainder pattern of ten digits reads as written, not in exponent
// form; a fraction keeps the digits it has.
TEST(ChartLayout, ValueMarksShowEveryDigit) {
    const std::pair<double, std::string> cases[] = {{0, "0"},
                                                    {7, "7"},
                                                    {-3, "-3"},
                                                    {2.5, "2.5"},
                                                    {0.1, "0.1"},
                                                    {10010000, "10010000"},
                                                    {1100110000, "1100110000"},
                                                    {4000000000, "4000000000"},
                                                    {1e15, "1000000000000000"},
                                                    {123456789.25, "123456789.25"}};
    for (const auto& [value, mark] : cases) EXPECT_EQ(ValueMark(value), mark) << mark;
}

TEST(ChartLayout, LabelsStandApartAsTheirWidthNeeds) {
    EXPECT_EQ(LabelEvery(1020, 50, 10, 6), 1);  // 51 shares of 20
    EXPECT_EQ(LabelEvery(500, 50, 70, 6), 10);  // 11 shares of 45 are too narrow, 6 of 83 fit
    EXPECT_EQ(LabelEvery(500, 50, 35, 6), 5);
    EXPECT_EQ(LabelEvery(1020, 50, 30, 6), 2);  // 26 shares of 39
    EXPECT_EQ(LabelEvery(50, 50, 300, 6), 50);  // one label at the least
    EXPECT_EQ(LabelEvery(0, 50, 35, 6), 1);
    // The second meets the first; the third meets only the hidden second.
    EXPECT_EQ(LabelsApart({{0, 0, 10, 5}, {8, 0, 18, 5}, {12, 0, 22, 5}, {0, 6, 10, 11}}),
              (std::vector<bool>{true, false, true, true}));
}

TEST(ChartLayout, LabelsAreMovedTheLeastIntoTheirArea) {
    const LabelBox area{0, 0, 100, 50};
    struct Case {
        LabelBox box;
        std::optional<LabelBox> moved;
    };
    for (const Case& c :
         std::vector<Case>{{{10, 10, 30, 20}, LabelBox{10, 10, 30, 20}},    // inside: stays
                           {{-6, 10, 14, 20}, LabelBox{0, 10, 20, 20}},     // past the left edge
                           {{90, 10, 110, 20}, LabelBox{80, 10, 100, 20}},  // past the right edge
                           {{10, -4, 30, 6}, LabelBox{10, 0, 30, 10}},      // past the top
                           {{-6, 45, 14, 55}, LabelBox{0, 40, 20, 50}},     // past a corner
                           {{-5, 0, 95, 10}, LabelBox{0, 0, 100, 10}},      // as wide as the area
                           {{-5, 0, 96, 10}, std::nullopt},                 // wider
                           {{0, 0, 10, 51}, std::nullopt}}) {               // taller
        const std::optional<LabelBox> moved = MovedInside(c.box, area);
        ASSERT_EQ(moved.has_value(), c.moved.has_value()) << c.box.left << " " << c.box.top;
        if (!moved) continue;
        EXPECT_DOUBLE_EQ(moved->left, c.moved->left) << c.box.left;
        EXPECT_DOUBLE_EQ(moved->top, c.moved->top) << c.box.top;
        EXPECT_DOUBLE_EQ(moved->right, c.moved->right) << c.box.left;
        EXPECT_DOUBLE_EQ(moved->bottom, c.moved->bottom) << c.box.top;
    }
}

// Values 10 by 10 beside marks reaching 4 from their points, of a line 2 wide.
TEST(ChartLayout, ValuesStandWhereTheLineDoesNotRunOverThem) {
    const LabelBox area{0, 0, 200, 100};
    const LineLook look{4, 1};
    struct Case {
        const char* name;
        std::vector<LinePoint> line;
        std::size_t point;
        LabelBox area;
        std::optional<ValuePlace> place;
    };
    const Case cases[] = {
        {"flat line: above", {{0, 50}, {10, 50}, {20, 50}}, 1, area, {{{5, 36, 15, 46}}}},
        {"high point: above", {{0, 60}, {10, 30}, {20, 60}}, 1, area, {{{5, 16, 15, 26}}}},
        {"V-shaped low: below", {{0, 20}, {10, 60}, {20, 20}}, 1, area, {{{5, 64, 15, 74}}}},
        {"first point at the left edge: moved in",
         {{0, 50}, {10, 80}},
         0,
         area,
         {{{0, 36, 10, 46}}}},
        {"steep neighbours: upper left",
         {{20, 90}, {30, 50}, {40, 10}},
         1,
         area,
         {{{16, 36, 26, 46}}}},
        {"a farther segment crosses above: upper left",
         {{90, 60}, {100, 50}, {103, 60}, {106, 30}},
         1,
         area,
         {{{86, 36, 96, 46}}}},
        // Moved inside, above would cover the point; below, the line crosses it.
        {"no room above and not below: upper right",
         {{90, 60}, {100, 6}, {110, 60}},
         1,
         area,
         {{{104, 0, 114, 10}}}},
        {"at the top right corner: upper left",
         {{190, 50}, {200, 4}},
         1,
         area,
         {{{186, 0, 196, 10}}}},
        // The line crosses every place; least the one left of the point.
        {"V-shaped low on the bottom: backed",
         {{70, 10}, {100, 100}, {140, 20}},
         1,
         area,
         {{{86, 90, 96, 100}, true}}},
        {"no place clear of the mark: none",
         {{90, 6}, {100, 6}, {110, 6}},
         1,
         {90, 0, 110, 12},
         std::nullopt},
        {"wider than the plot: none", {{100, 50}}, 0, {96, 0, 104, 100}, std::nullopt},
        {"a lone point: above", {{100, 50}}, 0, area, {{{95, 36, 105, 46}}}},
    };
    for (const Case& c : cases) {
        const std::optional<ValuePlace> place = PlaceValue(c.line, c.point, 10, 10, look, c.area);
        ASSERT_EQ(place.has_value(), c.place.has_value()) << c.name;
        if (!place) continue;
        EXPECT_EQ(place->backed, c.place->backed) << c.name;
        EXPECT_EQ(std::vector<double>(
                      {place->box.left, place->box.top, place->box.right, place->box.bottom}),
                  std::vector<double>({c.place->box.left, c.place->box.top, c.place->box.right,
                                       c.place->box.bottom}))
            << c.name;
    }
}

}  // namespace
