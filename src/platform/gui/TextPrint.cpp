#include "platform/gui/TextPrint.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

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

void PrintTextLines(const std::vector<std::string>& lines, QPrinter& printer) {
    printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    PrintJob job(printer);
    QPainter& painter = job.painter();
    const QFont font = FixedPitchFont();
    painter.setFont(font);
    const QSizeF page = printer.pageRect(QPrinter::DevicePixel).size();
    const QFontMetricsF metrics(font, &printer);
    // At the font's own size: a line longer than the page wraps, by the characters that fit.
    const double lineHeight = std::max(metrics.lineSpacing(), metrics.height());
    const TextPageFit fit =
        FitTextPage(page.width(), page.height(), metrics.horizontalAdvance(QChar('M')), lineHeight);
    std::size_t onPage = 0;
    for (const std::string& line : lines) {
        for (const std::string& piece : WrapLine(line, fit.characters)) {
            if (onPage == fit.lines) {
                printer.newPage();
                onPage = 0;
            }
            if (!piece.empty())
                painter.drawText(QPointF(0, metrics.ascent() + onPage * lineHeight),
                                 QString::fromStdString(piece));
            ++onPage;
        }
    }
    job.finish();
}

void PreviewTextLines(QWidget* owner, const std::vector<std::string>& lines, QPrinter& printer) {
    ShowPrintPreview(owner, printer, [&](QPrinter* target) { PrintTextLines(lines, *target); });
}
