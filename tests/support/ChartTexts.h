#pragma once

// The texts a chart shows beside its plot, as drawn (labels the axis had to cut end in "…").

#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QStringList>

#include "platform/gui/Chart.h"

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
