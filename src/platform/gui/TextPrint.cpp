/*
 * Lays out lines of text for a printer in a fixed-pitch font, wrapping each line to the characters
 * a page's width holds and cutting the wrapped pieces into pages of as many lines as fit.
 * LayOutTextLines gives a page count and a callback that paints one page; PrintTextLines hands
 * that to Print, and PreviewTextLines lays the lines out again for each printer the preview passes
 * it.
 */
#include "platform/gui/TextPrint.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <memory>

#include "platform/PrintPages.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/PrintJob.h"

namespace {

QFont FixedPitchFont() {
    QFont font("Courier New", 10);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

}  // namespace

PrintOut LayOutTextLines(const std::vector<std::string>& lines, const QString& name,
                         QPrinter& printer) {
    SetPageMargins(printer, 10);
    const QFont font = FixedPitchFont();
    const QSizeF page = printer.pageRect(QPrinter::DevicePixel).size();
    const QFontMetricsF metrics(font, &printer);
    // At the font's own size: a line longer than the page wraps, by the characters that fit.
    const double lineHeight = std::max(metrics.lineSpacing(), metrics.height());
    const TextPageFit fit =
        FitTextPage(page.width(), page.height(), metrics.horizontalAdvance(QChar('M')), lineHeight);
    // Shared, so the painting callback held by the PrintOut keeps the pieces alive after this
    // function returns.
    auto pieces = std::make_shared<std::vector<QString>>();
    for (const std::string& line : lines)
        for (const std::string& piece : WrapLine(line, fit.characters))
            pieces->push_back(QString::fromStdString(piece));
    // Rounded up, with one page at least: 130 pieces at 60 lines a page make 3 pages, and no lines
    // make 1 blank page.
    const std::size_t pages =
        std::max<std::size_t>(1, (pieces->size() + fit.lines - 1) / fit.lines);
    const double ascent = metrics.ascent();
    return {name, pages, [=](QPainter& painter, std::size_t page) {
                painter.setFont(font);
                const std::size_t first = page * fit.lines;
                const std::size_t end = std::min(pieces->size(), first + fit.lines);
                // A piece is drawn at its baseline, one ascent below its row's top within the
                // page; an empty piece leaves its row blank.
                for (std::size_t i = first; i < end; ++i)
                    if (!(*pieces)[i].isEmpty())
                        painter.drawText(QPointF(0, ascent + (i - first) * lineHeight),
                                         (*pieces)[i]);
            }};
}

std::string PrintTextLines(const std::vector<std::string>& lines, const QString& name,
                           QPrinter& printer, const PrintProgress& progress) {
    return Print(LayOutTextLines(lines, name, printer), printer, progress);
}

void PreviewTextLines(QWidget* owner, const std::vector<std::string>& lines, const QString& name,
                      QPrinter& printer, const PrintProgress& progress) {
    ShowPrintPreview(
        owner, printer, name,
        [&](QPrinter& target) { return LayOutTextLines(lines, name, target); }, progress);
}
