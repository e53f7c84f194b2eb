#pragma once

// The texts a painting draws, as drawn: a text the painter had to elide holds "…". A
// widget renders into a RecordedTexts device; a print-out goes to a RecordingPrinter,
// which lays out pages as a high-resolution PDF printer does but keeps only the texts.

#include <QColor>
#include <QFont>
#include <QPaintDevice>
#include <QPrinter>
#include <QRectF>
#include <QStringList>
#include <memory>
#include <optional>
#include <utility>

class QAbstractItemView;
class QModelIndex;
class QPaintEngine;
class QPrintEngine;
class QWidget;

class RecordedTexts : public QPaintDevice {
public:
    explicit RecordedTexts(QSize size);
    ~RecordedTexts() override;
    QPaintEngine* paintEngine() const override;
    const QStringList& texts() const;
    // Where each of texts() stands whole, in the device's pixels, whatever clip cuts it.
    const QList<QRectF>& rects() const;
    // The font each of texts() is drawn in.
    const QList<QFont>& fonts() const;
    // The colour each of texts() is drawn in.
    const QList<QColor>& colours() const;
    // Whether each of texts() runs right to left: its letters stand in the reverse order.
    const QList<bool>& backwards() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize size_;
    std::unique_ptr<QPaintEngine> engine_;
};

// Every text the widget and its children draw when painted at their present size.
QStringList DrawnTexts(QWidget* widget);

// The same, each line of a text as a reader takes it in, from left to right: the runs the
// painter drew of it one beside the other, each read in the order its letters stand, without
// the invisible marks of direction; a run drawn right to left shows its brackets and arrows
// turned.
QStringList TextsAsRead(QWidget* widget);

// How far the texts the widget draws stand from the side its layout starts from: from its
// left laid out left to right, from its right laid out right to left; nothing where it draws
// none.
std::optional<int> GapFromStart(QWidget* widget);

// The texts a view's viewport draws in the row of `cell`, each standing mostly left of x =
// `before`, with where it stands whole in the viewport.
QList<std::pair<QString, QRectF>> RowTextsBefore(QAbstractItemView* view, const QModelIndex& cell,
                                                 int before);
// A drawn text without the "…" that elides it: the start of the value it shows.
QString ElidedStart(QString drawn);

// Holds the engines, so that they outlive the printer that uses them.
struct RecordingEngines {
    RecordingEngines();
    ~RecordingEngines();
    std::unique_ptr<QPrinter> layout;  // a PDF printer that answers for the page layout
    std::unique_ptr<QPrintEngine> print;
    std::unique_ptr<QPaintEngine> paint;
};

class RecordingPrinter : private RecordingEngines, public QPrinter {
public:
    RecordingPrinter();
    // From now on the printer is named `printerName` and reports an error once a job has
    // ended, as a print system that did not take the job.
    void refuseJobsAs(const QString& printerName);
    // The texts drawn, pages one after another.
    const QStringList& texts() const;
};
