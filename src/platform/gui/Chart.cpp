#include "platform/gui/Chart.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QCategoryAxis>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/gui/Dialogs.h"

namespace {

// The least height at which the axes, their labels and the points can all be read.
constexpr int kLeastReadableHeight = 180;

// Counts step by whole numbers: 1, 2, 5, 10, 20, 50, ... with at most ten steps to `top`.
int WholeTickStep(double top) {
    for (int scale = 1;; scale *= 10)
        for (const int step : {1, 2, 5})
            if (top / (step * scale) <= 10 || scale > 100000000) return step * scale;
}

}  // namespace

PointChart::PointChart(QWidget* parent, Kind kind) : QChartView(parent), kind_(kind) {
    setMinimumHeight(kLeastReadableHeight);
    auto* chart = new QChart();
    chart->legend()->hide();
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundBrush(Qt::white);
    valueAxis_ = new QValueAxis(chart);
    valueAxis_->setLabelFormat("%d");
    valueAxis_->setTickType(QValueAxis::TicksDynamic);
    valueAxis_->setTickAnchor(0);
    chart->addAxis(valueAxis_, Qt::AlignLeft);
    if (kind_ == Kind::Line) {
        line_ = new QLineSeries(chart);
        line_->setPointsVisible(true);
        line_->setPointLabelsVisible(true);
        line_->setPointLabelsFormat("@yPoint");
        line_->setPointLabelsClipping(true);
        chart->addSeries(line_);
        lineAxis_ = new QCategoryAxis(chart);
        lineAxis_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        lineAxis_->setLabelsAngle(-90);
        chart->addAxis(lineAxis_, Qt::AlignBottom);
        line_->attachAxis(lineAxis_);
        line_->attachAxis(valueAxis_);
    } else {
        bars_ = new QBarSeries(chart);
        barSet_ = new QBarSet(QString(), bars_);
        bars_->append(barSet_);
        chart->addSeries(bars_);
        barAxis_ = new QBarCategoryAxis(chart);
        chart->addAxis(barAxis_, Qt::AlignBottom);
        bars_->attachAxis(barAxis_);
        bars_->attachAxis(valueAxis_);
    }
    setChart(chart);
    setRenderHint(QPainter::Antialiasing);
    setPoints({}, colour_);
}

void PointChart::setPoints(std::vector<ChartPoint> points, const QColor& colour) {
    points_ = std::move(points);
    colour_ = colour;
    double top = 1;
    for (const auto& point : points_) top = std::max(top, point.y);
    // Ticks on whole numbers only, so that every label names the height it stands at.
    const int step = WholeTickStep(top * 1.1);
    valueAxis_->setTickInterval(step);
    valueAxis_->setRange(0, std::ceil(top * 1.1 / step) * step);
    if (kind_ == Kind::Line) {
        QList<QPointF> xy;
        xy.reserve(static_cast<qsizetype>(points_.size()));
        for (const auto& point : points_) xy.append({point.x, point.y});
        line_->replace(xy);
        line_->setColor(colour_);
        line_->setPointLabelsColor(colour_);
    } else {
        QList<qreal> heights;
        QStringList labels;
        for (const auto& point : points_) {
            heights.append(point.y);
            labels.append(QString::fromStdString(point.label));
        }
        barSet_->remove(0, barSet_->count());
        barSet_->append(heights);
        barSet_->setColor(colour_);
        barAxis_->clear();
        barAxis_->append(labels);
    }
    showFrom(points_.empty() ? 0 : points_.front().x);
}

void PointChart::clearPoints() { setPoints({}, colour_); }

void PointChart::setTitle(const QString& title) { chart()->setTitle(title); }
QString PointChart::title() const { return chart()->title(); }

double PointChart::lastX() const { return points_.empty() ? 0 : points_.back().x; }

int PointChart::page() const {
    const double start = points_.empty() ? 0 : points_.front().x;
    return static_cast<int>(std::floor((first_ - start) / kPagePoints + 1e-9));
}

int PointChart::pageCount() const {
    if (points_.empty()) return 1;
    return static_cast<int>((lastX() - points_.front().x) / kPagePoints) + 1;
}

void PointChart::previousPage() {
    if (page() > 0) showFrom(points_.front().x + (page() - 1) * kPagePoints);
}

void PointChart::nextPage() {
    if (page() + 1 < pageCount()) showFrom(points_.front().x + (page() + 1) * kPagePoints);
}

double PointChart::firstVisibleX() const { return first_; }

void PointChart::showFrom(double firstX) {
    const double start = points_.empty() ? 0 : points_.front().x;
    // The last page starts on a page boundary, as the pages before it do, so paging back
    // from it lands on the page before and never between two pages.
    first_ = std::clamp(firstX, start, start + (pageCount() - 1) * kPagePoints);
    if (kind_ == Kind::Line) {
        lineAxis_->setRange(first_ - 0.5, first_ + kPagePoints - 0.5);
        labelVisiblePoints();
    } else if (!points_.empty()) {
        const auto at = [&](double x) {
            const auto i =
                std::clamp<std::size_t>(static_cast<std::size_t>(x - start), 0, points_.size() - 1);
            return QString::fromStdString(points_[i].label);
        };
        barAxis_->setRange(at(first_), at(first_ + kPagePoints - 1));
    }
}

// A category axis with every label of a long history would be slow to build and unreadable:
// only the points in view carry their labels.
void PointChart::labelVisiblePoints() {
    for (const QString& label : lineAxis_->categoriesLabels()) lineAxis_->remove(label);
    const auto from =
        std::lower_bound(points_.begin(), points_.end(), first_ - 0.5,
                         [](const ChartPoint& point, double x) { return point.x < x; });
    // Turned labels stand a line apart: where the points are closer, only every n-th
    // point is labelled, and the values above the points show only where they fit.
    const double plotWidth =
        chart()->plotArea().width() > 0 ? chart()->plotArea().width() : std::max(1, width() - 80);
    const double perPoint = plotWidth / kPagePoints;
    const QFontMetrics labels(lineAxis_->labelsFont());
    const int every = std::max(1, static_cast<int>(std::ceil((labels.height() + 2) / perPoint)));
    const QFontMetrics values(line_->pointLabelsFont());
    line_->setPointLabelsVisible(perPoint >= values.horizontalAdvance("8888") + 2);
    for (auto it = from; it != points_.end() && it->x <= first_ + kPagePoints - 0.5; ++it) {
        if (static_cast<long long>(std::llround(it->x)) % every != 0) continue;
        // Labels must be unique on the axis; a zero-width space keeps repeats apart.
        QString label = QString::fromStdString(it->label);
        while (lineAxis_->categoriesLabels().contains(label)) label += QChar(0x200B);
        lineAxis_->append(label, it->x);
    }
    lineAxis_->setStartValue(first_ - 0.5);
}

void PointChart::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
    if (kind_ == Kind::Line) labelVisiblePoints();
}

QImage PointChart::picture(QSize size) const {
    if (width() > 0 && height() > 0 && isVisible()) size = this->size();
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    auto* self = const_cast<PointChart*>(this);
    const QRectF oldGeometry = chart()->geometry();
    if (!isVisible()) chart()->resize(size);
    self->scene()->render(&painter, QRectF(QPointF(0, 0), size), chart()->geometry());
    if (!isVisible()) chart()->setGeometry(oldGeometry);
    return image;
}

bool PointChart::savePicture(const QString& path, const char* format) const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture().save(&buffer, format)) return false;
    return WriteFileAtomically(path.toStdString(),
                               std::string_view(bytes.constData(), bytes.size()));
}

void PointChart::renderInto(QPainter& painter, const QRectF& target) {
    scene()->render(&painter, target, chart()->geometry());
}

void PointChart::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        panning_ = true;
        panFromX_ = static_cast<int>(event->position().x());
    }
    QChartView::mousePressEvent(event);
}

void PointChart::mouseMoveEvent(QMouseEvent* event) {
    if (panning_) {
        const int x = static_cast<int>(event->position().x());
        const double plotWidth = std::max(1.0, chart()->plotArea().width());
        showFrom(first_ - (x - panFromX_) * kPagePoints / plotWidth);
        panFromX_ = x;
    }
    QChartView::mouseMoveEvent(event);
}

void PointChart::mouseReleaseEvent(QMouseEvent* event) {
    panning_ = false;
    QChartView::mouseReleaseEvent(event);
}

void PrintChart(PointChart& chart, QPrinter& printer) {
    QPainter painter;
    if (!painter.begin(&printer)) throw ProgramError("Printer error!");
    painter.setFont(QFont("Arial", 10));
    const QRect page = printer.pageRect(QPrinter::DevicePixel).toRect();
    const int w = page.width();
    const int h = page.height();
    chart.renderInto(painter, QRectF(QPointF(w / 5, h / 3), QPointF(w - w / 5, h - h / 5)));
    painter.end();
}

void PreviewChart(PointChart& chart, QWidget* owner) {
    QPrinter printer(QPrinter::HighResolution);
    ShowPrintPreview(owner, printer, [&](QPrinter* target) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        struct RestoreCursor {
            ~RestoreCursor() { QApplication::restoreOverrideCursor(); }
        } restore;
        PrintChart(chart, *target);
    });
}
