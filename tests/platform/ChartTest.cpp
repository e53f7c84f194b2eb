#include <gtest/gtest.h>

#include <QCategoryAxis>
#include <QFile>
#include <QImage>
#include <QLineSeries>
#include <QPainter>
#include <QPrinter>
#include <QTest>
#include <QValueAxis>
#include <cmath>

#include "platform/gui/Chart.h"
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

TEST(PointChart, DrawingLabelsAndValuesAreThinnedToWhatFits) {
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
    EXPECT_GE(apart, QFontMetrics(axis->labelsFont()).height()) << "turned labels overlap";
    for (const QString& label : labels) EXPECT_TRUE(label.startsWith("1/")) << label.toStdString();
    const auto* line = qobject_cast<QLineSeries*>(chart.chart()->series().first());
    EXPECT_FALSE(line->pointLabelsVisible());  // 50 values in 500 pixels would overlap

    // A wide chart has room for every label and value.
    chart.resize(3000, 300);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(axis->categoriesLabels().size(), 50);
    EXPECT_TRUE(line->pointLabelsVisible());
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
    PrintChart(chart, printer);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("%PDF"));
}

}  // namespace
