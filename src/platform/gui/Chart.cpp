#include "platform/gui/Chart.h"

#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QCategoryAxis>
#include <QGraphicsLayout>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QValueAxis>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>
#include <memory>

#include "platform/ChartLayout.h"
#include "platform/Files.h"
#include "platform/gui/Application.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/LongWork.h"
#include "platform/gui/PrintJob.h"

namespace {

constexpr double kTickSpacing = 24;  // pixels between value ticks at the least
constexpr double kLabelGap = 12;     // pixels beside a label at the least
constexpr double kValuesZ = 100;     // the points' values stand above the line and its points

}  // namespace

PointChart::PointChart(QWidget* parent, Kind kind) : QChartView(parent), kind_(kind) {
    // The view made a chart of its own: that one is dressed, no other put in its place.
    QChart* chart = this->chart();
    chart->legend()->hide();
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundBrush(Qt::white);
    valueAxis_ = new QValueAxis(chart);
    valueAxis_->setTickType(QValueAxis::TicksDynamic);
    valueAxis_->setTickAnchor(0);
    valueAxis_->setMinorTickCount(0);
    chart->addAxis(valueAxis_, Qt::AlignLeft);
    // Bars stand at their index as points stand at their x: one axis labels both.
    pointAxis_ = new QCategoryAxis(chart);
    pointAxis_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    chart->addAxis(pointAxis_, Qt::AlignBottom);
    QAbstractSeries* series = nullptr;
    if (kind_ == Kind::Line) {
        line_ = new QLineSeries(chart);
        line_->setPointsVisible(true);
        series = line_;
    } else {
        bars_ = new QBarSeries(chart);
        barSet_ = new QBarSet(QString(), bars_);
        bars_->append(barSet_);
        series = bars_;
    }
    chart->addSeries(series);
    series->attachAxis(pointAxis_);
    series->attachAxis(valueAxis_);
    setRenderHint(QPainter::Antialiasing);
    // Below this the title, the ticks and the labels leave no room for the points.
    setMinimumSize(240, 180);
    connect(chart, &QChart::plotAreaChanged, this, GuardedSlot(this, &PointChart::layOutLabels));
    setPoints({}, colour_);
}

void PointChart::setPoints(std::vector<ChartPoint> points, const QColor& colour) {
    points_ = std::move(points);
    colour_ = colour;
    labelledFrom_ = std::numeric_limits<double>::quiet_NaN();
    scaleValueAxis();
    if (kind_ == Kind::Line) {
        line_->setColor(colour_);
        for (const PointValue& value : values_) value.text->setBrush(colour_);
        // Whatever the series holds is of the old points.
        seriesFrom_ = seriesTo_ = std::numeric_limits<std::size_t>::max();
    } else {
        QList<qreal> heights;
        for (const auto& point : points_) heights.append(point.y);
        barSet_->remove(0, barSet_->count());
        barSet_->append(heights);
        barSet_->setColor(colour_);
    }
    showFrom(points_.empty() ? 0 : points_.front().x);
}

void PointChart::clearPoints() { setPoints({}, colour_); }

// A screen reader names the chart by its title.
void PointChart::setTitle(const QString& title) {
    chart()->setTitle(title);
    setAccessibleName(title);
}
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

int PointChart::shownPoints() const {
    // Bars fill the plot when fewer than a page of them are left to show.
    if (kind_ == Kind::Line || points_.empty()) return kPagePoints;
    return std::clamp(static_cast<int>(std::llround(lastX() - first_)) + 1, 1, kPagePoints);
}

void PointChart::showFrom(double firstX) {
    const double start = points_.empty() ? 0 : points_.front().x;
    // The last page starts on a page boundary, as the pages before it do, so paging back
    // from it lands on the page before and never between two pages.
    first_ = std::clamp(firstX, start, start + (pageCount() - 1) * kPagePoints);
    if (kind_ == Kind::Line) fillSeriesAroundView();
    pointAxis_->setRange(first_ - 0.5, first_ + shownPoints() - 0.5);
    layOutLabels();
}

void PointChart::layOutLabels() {
    scaleValueAxis();
    labelVisiblePoints();
    if (kind_ == Kind::Line) placePointValues();
}

void PointChart::scaleValueAxis() {
    double largest = 0;
    bool whole = true;
    for (const auto& point : points_) {
        largest = std::max(largest, point.y);
        whole = whole && std::floor(point.y) == point.y;
    }
    // Before the first layout the plot has no height: five steps; never more than ten.
    const double height = chart()->plotArea().height();
    const int steps = height > 0 ? std::min(10, static_cast<int>(height / kTickSpacing)) : 5;
    const ValueAxisScale scale = ScaleValueAxis(largest, whole, steps);
    valueAxis_->setLabelFormat(QString("%.%1f").arg(StepDecimals(scale.step)));
    valueAxis_->setTickInterval(scale.step);
    valueAxis_->setRange(0, scale.top);
}

// Qt Charts strokes the whole line again on every change of the series or its axes, so a
// long history held whole would make every layout and every step of panning slow. The
// series holds the points in view and one point beyond them on either side, so that the line
// runs on to the plot's edges as it would.
void PointChart::fillSeriesAroundView() {
    const auto [from, to] = pointsOfLine();
    const auto seriesFrom = static_cast<std::size_t>(from - points_.cbegin());
    const auto seriesTo = static_cast<std::size_t>(to - points_.cbegin());
    if (seriesFrom == seriesFrom_ && seriesTo == seriesTo_) return;
    seriesFrom_ = seriesFrom;
    seriesTo_ = seriesTo;
    QList<QPointF> xy;
    xy.reserve(static_cast<qsizetype>(seriesTo - seriesFrom));
    for (auto it = from; it != to; ++it) xy.append({it->x, it->y});
    line_->replace(xy);
}

std::pair<std::vector<ChartPoint>::const_iterator, std::vector<ChartPoint>::const_iterator>
PointChart::pointsInView() const {
    const auto from =
        std::lower_bound(points_.begin(), points_.end(), first_ - 0.5,
                         [](const ChartPoint& point, double x) { return point.x < x; });
    const auto to = std::upper_bound(from, points_.end(), first_ + shownPoints() - 0.5,
                                     [](double x, const ChartPoint& point) { return x < point.x; });
    return {from, to};
}

std::pair<std::vector<ChartPoint>::const_iterator, std::vector<ChartPoint>::const_iterator>
PointChart::pointsOfLine() const {
    auto [from, to] = pointsInView();
    if (from != points_.cbegin()) --from;
    if (to != points_.cend()) ++to;
    return {from, to};
}

// A category axis with every label of a long history would be slow to build, and side by
// side the labels would not fit: only points in view carry labels, every so many points
// as the labels' width needs.
void PointChart::labelVisiblePoints() {
    const auto [from, to] = pointsInView();
    const QFontMetricsF metrics(pointAxis_->labelsFont());
    double widest = 0;
    for (auto it = from; it != to; ++it)
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(it->label)));
    const int every = LabelEvery(chart()->plotArea().width(), shownPoints(), widest, kLabelGap);
    if (every == labelEvery_ && first_ == labelledFrom_) return;
    labelEvery_ = every;
    labelledFrom_ = first_;
    for (const QString& label : pointAxis_->categoriesLabels()) pointAxis_->remove(label);
    const double start = points_.empty() ? 0 : points_.front().x;
    for (auto it = from; it != to; ++it) {
        // Counted from the first point, so that panning keeps the same points labelled, and
        // half a step in, so that the first label does not stick out of the axis.
        if (std::llround(it->x - start) % every != every / 2) continue;
        // Labels must be unique on the axis; a zero-width space keeps repeats apart.
        QString label = QString::fromStdString(it->label);
        while (pointAxis_->categoriesLabels().contains(label)) label += QChar(0x200B);
        pointAxis_->append(label, it->x);
    }
    pointAxis_->setStartValue(first_ - 0.5);
}

// The values are the chart's own items rather than the series' point labels, which the plot
// cuts at its edges and the line runs over: a value stands beside its point where neither the
// line nor a point's mark meets it, inside the plot (PlaceValue), and not shown where the plot is
// too small for it. Values drawn over one another read as neither: a value shows only where it
// meets no value shown to its left.
void PointChart::placePointValues() {
    const QFont font = line_->pointLabelsFont();
    const QFontMetricsF metrics(font);
    // Qt draws a point as a disc as wide as twice the marker size; a pixel is left beside it.
    const LineLook look{line_->markerSize() + 1, line_->pen().widthF() / 2};
    const QRectF plot = chart()->plotArea();
    const LabelBox area{plot.left(), plot.top(), plot.right(), plot.bottom()};
    const auto [lineFrom, lineTo] = pointsOfLine();
    std::vector<LinePoint> line;
    for (auto it = lineFrom; it != lineTo; ++it) {
        const QPointF at = chart()->mapToPosition({it->x, it->y}, line_);
        line.push_back({at.x(), at.y()});
    }
    const auto [from, to] = pointsInView();
    std::vector<QString> texts;
    std::vector<std::optional<ValuePlace>> places;
    std::vector<LabelBox> spaced;  // each placed value with room beside it
    for (auto it = from; it != to; ++it) {
        const QString text = QString::fromStdString(ValueMark(it->y));
        const auto point = static_cast<std::size_t>(it - lineFrom);
        const std::optional<ValuePlace> place =
            PlaceValue(line, point, metrics.horizontalAdvance(text), metrics.height(), look, area);
        texts.push_back(text);
        places.push_back(place);
        if (place)
            spaced.push_back({place->box.left - kLabelGap / 2, place->box.top,
                              place->box.right + kLabelGap / 2, place->box.bottom});
    }
    const std::vector<bool> apartFromOthers = LabelsApart(spaced);
    while (values_.size() < texts.size()) {
        auto* box = new QGraphicsRectItem(chart());
        box->setPen(Qt::NoPen);
        box->setZValue(kValuesZ);
        auto* text = new QGraphicsSimpleTextItem(box);
        text->setFont(font);
        text->setBrush(colour_);
        text->setPen(Qt::NoPen);
        values_.push_back({box, text});
    }
    std::size_t placed = 0;  // apartFromOthers holds the values that have a place only
    for (std::size_t i = 0; i < values_.size(); ++i) {
        const PointValue& value = values_[i];
        bool shown = false;
        if (i < texts.size() && places[i]) {
            const LabelBox& at = places[i]->box;
            value.text->setText(texts[i]);
            value.box->setRect(0, 0, at.right - at.left, at.bottom - at.top);
            value.box->setPos(at.left, at.top);
            value.box->setBrush(places[i]->backed ? chart()->backgroundBrush() : Qt::NoBrush);
            shown = apartFromOthers[placed++];
        }
        value.box->setVisible(shown);
    }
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
    if (!picture().save(&buffer, format)) {
        errno = 0;  // no system reason
        return false;
    }
    return WriteFileAtomically(path.toStdString(),
                               std::string_view(bytes.constData(), bytes.size()));
}

void PointChart::renderInto(QPainter& painter, const QRectF& target) {
    // Laid out anew at the size that, scaled into the target, keeps every text at its own
    // size on the painter's device; then back to the window's size.
    const double scale = painter.device()->logicalDpiX() / static_cast<double>(logicalDpiX());
    QChart* shown = chart();
    const QRectF oldGeometry = shown->geometry();
    const auto layOut = [shown](const QRectF& geometry) {
        shown->setGeometry(geometry);
        if (QGraphicsLayout* layout = shown->layout()) {
            layout->invalidate();
            layout->activate();
        }
    };
    layOut(QRectF(oldGeometry.topLeft(), target.size() / scale));
    scene()->render(&painter, target, shown->geometry());
    layOut(oldGeometry);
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
        showFrom(first_ - (x - panFromX_) * shownPoints() / plotWidth);
        panFromX_ = x;
    }
    QChartView::mouseMoveEvent(event);
}

void PointChart::mouseReleaseEvent(QMouseEvent* event) {
    panning_ = false;
    QChartView::mouseReleaseEvent(event);
}

PrintOut LayOutChart(PointChart& chart, const QString& name, QPrinter& printer) {
    SetPageMargins(printer, 10);
    const QRect page = printer.pageRect(QPrinter::DevicePixel).toRect();
    const int w = page.width();
    const int h = page.height();
    const QRectF target(QPointF(w / 5, h / 3), QPointF(w - w / 5, h - h / 5));
    return {name, 1, [&chart, target](QPainter& painter, std::size_t) {
                painter.setFont(QFont("Arial", 10));
                chart.renderInto(painter, target);
            }};
}

void PreviewChart(PointChart& chart, QWidget* owner) {
    QString name = owner->windowTitle();
    if (!chart.title().isEmpty()) name += (name.isEmpty() ? "" : ": ") + chart.title();
    // One page: the busy cursor while it is painted.
    const PrintProgress busy = [](std::size_t) {
        return [cursor = std::make_shared<BusyCursor>()] {};
    };
    ShowPrintPreview(
        owner, ProgramPrinter(), name,
        [&](QPrinter& target) { return LayOutChart(chart, name, target); }, busy);
}
