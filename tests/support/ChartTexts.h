#pragma once

// The texts a chart shows beside its plot, as drawn (labels the axis had to cut end in "…"),
// and every text it draws with where it stands.

#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QPainter>
#include <QStringList>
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
