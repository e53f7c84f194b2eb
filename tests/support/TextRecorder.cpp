/*
 * Holds a paint device whose engine draws nothing and, for each text item QPainter hands it, keeps
 * the text, its rectangle in device pixels, its font, pen colour and direction in parallel lists.
 * The free functions render a widget or a view's viewport into such a device and read those lists
 * back, joining runs into lines or measuring margins. RecordingPrinter pairs the same recording
 * engine with a print engine that forwards page layout to a high-resolution PDF printer.
 */
#include "support/TextRecorder.h"

#include <QAbstractItemView>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintEngine>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The five lists grow together in drawTextItem, so index i of each describes the same text.
class TextEngine : public QPaintEngine {
public:
    // Claiming every feature keeps QPainter from emulating any of them, so text reaches
    // drawTextItem as text items.
    TextEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override {
        painting = true;
        return true;
    }
    // Each finished painting counts as one job; PageEngine reads this count and the painting flag.
    bool end() override {
        painting = false;
        ++jobs;
        return true;
    }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawTextItem(const QPointF& at, const QTextItem& item) override {
        texts.append(item.text());
        fonts.append(item.font());
        colours.append(painter()->pen().color());
        backwards.append(item.renderFlags().testFlag(QTextItem::RightToLeft));
        // The baseline is at `at`, so the box runs from ascent above it to descent below. For
        // example, at (10, 20) with ascent 12, descent 4 and width 50 it gives (10, 8) sized 50 by
        // 16, then mapped into device pixels, unclipped.
        const QRectF line(at.x(), at.y() - item.ascent(), item.width(),
                          item.ascent() + item.descent());
        rects.append(painter()->combinedTransform().mapRect(line));
    }
    Type type() const override { return QPaintEngine::User; }
    QStringList texts;
    QList<QRectF> rects;
    QList<QFont> fonts;
    QList<QColor> colours;
    QList<bool> backwards;
    bool painting = false;
    int jobs = 0;
};

// Answers for the page layout with a PDF printer's engine.
class PageEngine : public QPrintEngine {
public:
    PageEngine(QPrintEngine* layout, const TextEngine* text) : layout_(layout), text_(text) {}
    void setProperty(PrintEnginePropertyKey key, const QVariant& value) override {
        layout_->setProperty(key, value);
    }
    QVariant property(PrintEnginePropertyKey key) const override {
        // Once refuseJobsAs has named a printer, that name answers instead of the PDF printer's
        // own.
        if (key == PPK_PrinterName && !refusingAs.isEmpty()) return refusingAs;
        return layout_->property(key);
    }
    bool newPage() override { return true; }
    bool abort() override { return false; }
    int metric(QPaintDevice::PaintDeviceMetric metric) const override {
        return layout_->metric(metric);
    }
    QPrinter::PrinterState printerState() const override {
        // Active while a painting is open; once refusing, Error after the first finished job,
        // otherwise Idle.
        if (text_->painting) return QPrinter::Active;
        return !refusingAs.isEmpty() && text_->jobs > 0 ? QPrinter::Error : QPrinter::Idle;
    }
    QString refusingAs;

private:
    QPrintEngine* layout_;
    const TextEngine* text_;
};

}  // namespace

RecordedTexts::RecordedTexts(QSize size) : size_(size), engine_(new TextEngine) {}
RecordedTexts::~RecordedTexts() = default;
QPaintEngine* RecordedTexts::paintEngine() const { return engine_.get(); }
const QStringList& RecordedTexts::texts() const {
    return static_cast<TextEngine*>(engine_.get())->texts;
}

const QList<QRectF>& RecordedTexts::rects() const {
    return static_cast<TextEngine*>(engine_.get())->rects;
}

const QList<QFont>& RecordedTexts::fonts() const {
    return static_cast<TextEngine*>(engine_.get())->fonts;
}

const QList<QColor>& RecordedTexts::colours() const {
    return static_cast<TextEngine*>(engine_.get())->colours;
}

const QList<bool>& RecordedTexts::backwards() const {
    return static_cast<TextEngine*>(engine_.get())->backwards;
}

// A fixed 96 dots per inch and a pixel ratio of 1, so point sizes turn into pixels at one steady
// scale.
int RecordedTexts::metric(PaintDeviceMetric metric) const {
    switch (metric) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return 0x7fffffff;
        default:
            return QPaintDevice::metric(metric);
    }
}

QStringList DrawnTexts(QWidget* widget) {
    RecordedTexts device(widget->size());
    widget->render(&device);
    return device.texts();
}

QStringList TextsAsRead(QWidget* widget) {
    RecordedTexts device(widget->size());
    {
        // Painted on the screen, a widget lays its texts out in its own direction; rendered on
        // a device of its own, in the direction of each text's first letter.
        QPainter painter(&device);
        painter.setLayoutDirection(widget->layoutDirection());
        widget->render(&painter);
    }
    // A line is drawn run by run from left to right, each run where the one before it ends.
    QStringList lines;
    // The rectangle of the run drawn just before, whichever line it joined.
    QRectF lineEnd;
    for (qsizetype i = 0; i < device.texts().size(); ++i) {
        QString run;
        // Format characters, the invisible direction marks among them, are dropped before the run
        // is read.
        for (const QChar c : device.texts().at(i))
            if (c.category() != QChar::Other_Format) run += c;
        // A run drawn right to left stands reversed, and its brackets and arrows turned ("<"
        // shows as ">").
        if (device.backwards().at(i)) {
            std::reverse(run.begin(), run.end());
            // mirroredChar turns each bracket or arrow into its pair and leaves other letters as
            // they are.
            for (QChar& c : run) c = c.mirroredChar();
        }
        const QRectF at = device.rects().at(i);
        // A run joins the last line when it starts within half a pixel of where the previous run
        // ended, on the same top. A run ending at x 40 followed by one at 40.2 joins; one at 45
        // starts a line.
        if (!lines.isEmpty() && std::abs(at.left() - lineEnd.right()) < 0.5 &&
            std::abs(at.top() - lineEnd.top()) < 0.5)
            lines.back() += run;
        else
            lines.append(run);
        lineEnd = at;
    }
    // Spaces at a line's ends are not seen.
    for (QString& line : lines) line = line.trimmed();
    return lines;
}

std::optional<int> GapFromStart(QWidget* widget) {
    RecordedTexts device(widget->size());
    {
        QPainter painter(&device);
        painter.setLayoutDirection(widget->layoutDirection());
        widget->render(&painter);
    }
    // The invisible marks of direction are drawn as texts of no width.
    double left = std::numeric_limits<double>::max(), right = std::numeric_limits<double>::lowest();
    for (const QRectF& text : device.rects())
        if (text.width() > 0) {
            left = std::min(left, text.left());
            right = std::max(right, text.right());
        }
    // No text of any width leaves left above right, which means nothing drawn.
    if (left > right) return std::nullopt;
    // Measured from the right edge when laid out right to left: a widget 200 wide whose texts end
    // at 190 gives 10.
    return qRound(widget->isRightToLeft() ? widget->width() - right : left);
}

QList<std::pair<QString, QRectF>> RowTextsBefore(QAbstractItemView* view, const QModelIndex& cell,
                                                 int before) {
    RecordedTexts device(view->viewport()->size());
    view->viewport()->render(&device);
    // visualRect is in viewport coordinates, the same ones the viewport renders its texts in.
    const QRect row = view->visualRect(cell);
    QList<std::pair<QString, QRectF>> texts;
    for (qsizetype i = 0; i < device.texts().size(); ++i) {
        const QPointF middle = device.rects().at(i).center();
        // A text counts by the middle of its box: inside the row's height and left of `before`.
        if (middle.y() >= row.top() && middle.y() <= row.bottom() && middle.x() < before)
            texts.append({device.texts().at(i), device.rects().at(i)});
    }
    return texts;
}

QString ElidedStart(QString drawn) {
    // Only one trailing ellipsis is taken off: "ab…" gives "ab", and a text without one comes back
    // unchanged.
    if (drawn.endsWith(QChar(0x2026))) drawn.chop(1);
    return drawn;
}

RecordingEngines::RecordingEngines()
    : layout(std::make_unique<QPrinter>(QPrinter::HighResolution)),
      paint(std::make_unique<TextEngine>()) {
    // The output format is set before printEngine() is read, since the format decides which engine
    // the printer holds.
    layout->setOutputFormat(QPrinter::PdfFormat);
    print = std::make_unique<PageEngine>(layout->printEngine(),
                                         static_cast<const TextEngine*>(paint.get()));
}
RecordingEngines::~RecordingEngines() = default;

// RecordingEngines is a base listed before QPrinter, so its engines are built before setEngines
// and destroyed only after the printer.
RecordingPrinter::RecordingPrinter() : QPrinter(QPrinter::HighResolution) {
    setEngines(print.get(), paint.get());
}

void RecordingPrinter::refuseJobsAs(const QString& printerName) {
    static_cast<PageEngine*>(print.get())->refusingAs = printerName;
}

const QStringList& RecordingPrinter::texts() const {
    return static_cast<TextEngine*>(paint.get())->texts;
}
