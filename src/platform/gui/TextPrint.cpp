#include "platform/gui/TextPrint.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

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
    double widest = 0;
    for (const std::string& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(line)));
    const double scale = widest > page.width() ? page.width() / widest : 1.0;
    painter.scale(scale, scale);
    const double lineHeight = metrics.lineSpacing();
    const int perPage = std::max(1, static_cast<int>(page.height() / scale / lineHeight));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int onPage = static_cast<int>(i % perPage);
        if (i > 0 && onPage == 0) printer.newPage();
        painter.drawText(QPointF(0, metrics.ascent() + onPage * lineHeight),
                         QString::fromStdString(lines[i]));
    }
    job.finish();
}

void PreviewTextLines(QWidget* owner, const std::vector<std::string>& lines, QPrinter& printer) {
    ShowPrintPreview(owner, printer, [&](QPrinter* target) { PrintTextLines(lines, *target); });
}
