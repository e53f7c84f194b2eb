#pragma once

// The chart of the statistics, assistant and prediction windows: one series of labelled
// points, a line with its values shown or bars, 50 points in view with previous and next
// page and panning along the horizontal axis, a one-line title. Saved as a picture on
// white and printed into a rectangle of a page.

#include <QChartView>
#include <QColor>
#include <QImage>
#include <utility>
#include <vector>

#include "platform/ChartPoint.h"
#include "platform/gui/PrintJob.h"

class QPrinter;
class QBarSeries;
class QBarSet;
class QCategoryAxis;
class QGraphicsRectItem;
class QGraphicsSimpleTextItem;
class QLineSeries;
class QValueAxis;

class PointChart : public QChartView {
    Q_OBJECT
public:
    enum class Kind { Line, Bar };
    static constexpr int kPagePoints = 50;

    explicit PointChart(QWidget* parent = nullptr, Kind kind = Kind::Line);

    Kind kind() const { return kind_; }
    // Replaces the series in one call and shows its first page.
    void setPoints(std::vector<ChartPoint> points, const QColor& colour);
    void clearPoints();
    const std::vector<ChartPoint>& points() const { return points_; }
    QColor pointColour() const { return colour_; }

    void setTitle(const QString& title);
    QString title() const;

    // Pages of 50 points, from 0. Previous and next stop at the ends.
    int page() const;
    int pageCount() const;
    void previousPage();
    void nextPage();
    // The first point in view (fractional while panned).
    double firstVisibleX() const;

    // The chart as drawn, on white; the view's size, or `size` when it has none yet.
    QImage picture(QSize size = {720, 400}) const;
    // Written through a temporary file renamed over `path`: false, and the old file kept,
    // when anything failed.
    bool savePicture(const QString& path, const char* format = "BMP") const;
    // Draws the chart scaled into `target` of whatever the painter paints on, its texts at
    // their own size there whatever the window's size.
    void renderInto(QPainter& painter, const QRectF& target);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void showFrom(double firstX);
    // How many points the axis spans: a page, or the bars left from the first in view.
    int shownPoints() const;
    // Ticks, axis labels and point labels placed to be read at the chart's present size.
    void layOutLabels();
    void scaleValueAxis();
    void fillSeriesAroundView();
    void labelVisiblePoints();
    void placePointValues();
    double lastX() const;
    // The points from the first in view to the last, as iterators into points_.
    std::pair<std::vector<ChartPoint>::const_iterator, std::vector<ChartPoint>::const_iterator>
    pointsInView() const;
    // Those and one point beyond them on either side, through which the line runs on to the
    // plot's edges.
    std::pair<std::vector<ChartPoint>::const_iterator, std::vector<ChartPoint>::const_iterator>
    pointsOfLine() const;

    Kind kind_;
    std::vector<ChartPoint> points_;
    QColor colour_ = Qt::red;
    QLineSeries* line_ = nullptr;
    QBarSeries* bars_ = nullptr;
    QBarSet* barSet_ = nullptr;
    QCategoryAxis* pointAxis_ = nullptr;
    QValueAxis* valueAxis_ = nullptr;
    // A point's value: its text on a box that holds the chart's background where the line
    // runs through the value's place, and nothing elsewhere.
    struct PointValue {
        QGraphicsRectItem* box = nullptr;
        QGraphicsSimpleTextItem* text = nullptr;
    };
    // The values of the points in view, in order; those past the points in view are hidden.
    std::vector<PointValue> values_;
    // The line series holds points_ from seriesFrom_ to seriesTo_ only.
    std::size_t seriesFrom_ = 0;
    std::size_t seriesTo_ = 0;
    double first_ = 0;
    int labelEvery_ = 1;
    double labelledFrom_ = 0;  // the first point in view when the axis was labelled
    bool panning_ = false;
    int panFromX_ = 0;
};

// The chart on one page, named `name`, in the rectangle from a fifth of the width to a fifth
// before the right edge, from a third of the height to a fifth above the bottom.
PrintOut LayOutChart(PointChart& chart, const QString& name, QPrinter& printer);
// The print preview of the chart on the program's printer (object name "PrintPreview"), named
// by `owner`'s caption and the chart's title, from which the user prints; the busy cursor
// shows while it is painted.
void PreviewChart(PointChart& chart, QWidget* owner);
