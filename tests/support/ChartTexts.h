#pragma once

// The texts a chart shows beside its plot, as drawn (labels the axis had to cut end in "…"),
// every text it draws with where it stands, and the values its line runs over.

#include <QAbstractGraphicsShapeItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QStringList>
#include <QXYSeries>
#include <algorithm>
#include <vector>

#include "platform/gui/Chart.h"
#include "support/TextRecorder.h"

// Below the plot (the points' labels) or left of it (the values), left to right and bottom up.
inline QStringList ShownChartTexts(const PointChart& chart, Qt::Edge edge) {
    const QRectF plot = chart.chart()->plotArea();
    QStringList texts;
    for (QGraphicsItem* item : chart.scene()->items(Qt::AscendingOrder)) {
        auto* text = dynamic_cast<QGraphicsTextItem*>(item);
        if (text == nullptr || !text->isVisible() || text->toPlainText().isEmpty()) continue;
        const QRectF at = text->sceneBoundingRect();
        if (edge == Qt::BottomEdge ? at.top() >= plot.bottom() : at.right() <= plot.left())
            texts.append(text->toPlainText());
    }
    return texts;
}

// A text the chart draws and where it stands whole, in the chart's pixels.
struct DrawnChartText {
    QString text;
    QRectF rect;
};

// Every text the chart draws at its present size: its title, axis labels and points' values.
inline std::vector<DrawnChartText> DrawnChartTexts(const PointChart& chart) {
    const QRectF area = chart.chart()->geometry();
    RecordedTexts device(area.size().toSize());
    {
        QPainter painter(&device);
        chart.scene()->render(&painter, QRectF(QPointF(0, 0), area.size()), area);
    }
    std::vector<DrawnChartText> texts;
    for (qsizetype i = 0; i < device.texts().size(); ++i)
        texts.push_back({device.texts()[i], device.rects()[i].translated(area.topLeft())});
    return texts;
}

// The texts drawn partly inside the plot: the plot's edge cuts them.
inline QStringList TextsAcrossPlotEdge(const PointChart& chart) {
    const QRectF plot = chart.chart()->plotArea();
    QStringList cut;
    for (const DrawnChartText& text : DrawnChartTexts(chart))
        if (text.rect.intersects(plot) && !plot.contains(text.rect)) cut.append(text.text);
    return cut;
}

// The texts drawn wholly inside the plot (the points' values), left to right.
inline std::vector<DrawnChartText> ValuesInPlot(const PointChart& chart) {
    const QRectF plot = chart.chart()->plotArea();
    std::vector<DrawnChartText> values;
    for (const DrawnChartText& text : DrawnChartTexts(chart))
        if (plot.contains(text.rect)) values.push_back(text);
    std::sort(values.begin(), values.end(), [](const DrawnChartText& a, const DrawnChartText& b) {
        return a.rect.left() < b.rect.left();
    });
    return values;
}

// Whether the value drawn at `rect` stands on an opaque shape that hides what the chart draws
// under it: the first item under the value that is not a text.
inline bool DrawnOnItsOwnBackground(const PointChart& chart, const QRectF& rect) {
    for (QGraphicsItem* item :
         chart.scene()->items(rect, Qt::IntersectsItemBoundingRect, Qt::DescendingOrder)) {
        if (!item->isVisible() || dynamic_cast<QGraphicsSimpleTextItem*>(item) != nullptr ||
            dynamic_cast<QGraphicsTextItem*>(item) != nullptr)
            continue;
        const auto* shape = dynamic_cast<QAbstractGraphicsShapeItem*>(item);
        // A fraction of a pixel for the text's measure rounded.
        return shape != nullptr && shape->brush().isOpaque() &&
               shape->sceneBoundingRect().contains(rect.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    return false;
}

// The points' values of a line chart that cover a point's mark or that its line, as wide as
// it is drawn, runs through (unless the value stands on its own background), as
// "<value> over a point" and "<value> over the line".
inline QStringList ValuesOverTheLine(const PointChart& chart) {
    const auto series = chart.chart()->series();
    const auto* line = series.isEmpty() ? nullptr : qobject_cast<const QXYSeries*>(series.first());
    if (line == nullptr) return {};
    QPainterPath course, marks;
    marks.setFillRule(Qt::WindingFill);  // marks that overlap cover each other's part
    for (const ChartPoint& point : chart.points()) {
        const QPointF at = chart.chart()->mapToPosition({point.x, point.y}, series.first());
        if (course.elementCount() == 0)
            course.moveTo(at);
        else
            course.lineTo(at);
        marks.addEllipse(at, line->markerSize(), line->markerSize());
    }
    QPainterPathStroker stroker;
    stroker.setWidth(line->pen().widthF());
    const QPainterPath drawn = stroker.createStroke(course);
    QStringList over;
    for (const DrawnChartText& value : ValuesInPlot(chart)) {
        if (marks.intersects(value.rect))
            over.append(value.text + " over a point");
        else if (drawn.intersects(value.rect) && !DrawnOnItsOwnBackground(chart, value.rect))
            over.append(value.text + " over the line");
    }
    return over;
}
