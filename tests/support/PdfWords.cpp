/*
 * Prints a print preview to PDF and reads its words back with their positions. ReadPdfWords runs
 * pdftotext -bbox and parses its page and word elements into PdfWords. lines() groups the words
 * into text lines by page and top edge, linesByPage splits those lines by page, and outsidePages
 * picks out the words whose boxes reach past their page.
 */
#include "support/PdfWords.h"

#include <gtest/gtest.h>

#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>

namespace {

QString Unescaped(QString text) {
    text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&apos;", "'");
    // &amp; is replaced last, so &amp;lt; becomes the text &lt; and not <.
    return text.replace("&amp;", "&");
}

}  // namespace

QStringList PdfWords::texts() const {
    QStringList all;
    for (const PdfWord& word : words) all.append(word.text);
    return all;
}

QStringList PdfLine::texts() const {
    QStringList all;
    for (const PdfWord& word : words) all.append(word.text);
    return all;
}

std::vector<PdfLine> PdfWords::lines() const {
    std::vector<PdfWord> sorted = words;
    std::stable_sort(sorted.begin(), sorted.end(), [](const PdfWord& a, const PdfWord& b) {
        // Stable, so words with equal tops keep the order pdftotext gave them.
        return a.page != b.page ? a.page < b.page : a.yMin < b.yMin;
    });
    std::vector<PdfLine> lines;
    for (const PdfWord& word : sorted) {
        // A word opens a new line when its top lies more than 1.0 below the top of the line's
        // first word. Tops 100.0, 100.6 and 101.0 form one line, and 101.2 starts the next one.
        if (lines.empty() || lines.back().page != word.page || word.yMin - lines.back().top > 1.0)
            lines.push_back({word.page, word.yMin, {}});
        lines.back().words.push_back(word);
    }
    for (PdfLine& line : lines)
        std::sort(line.words.begin(), line.words.end(),
                  [](const PdfWord& a, const PdfWord& b) { return a.xMin < b.xMin; });
    return lines;
}

std::vector<std::vector<PdfLine>> PdfWords::linesByPage() const {
    std::vector<std::vector<PdfLine>> byPage(pages.size());
    for (PdfLine& line : lines()) byPage.at(line.page).push_back(std::move(line));
    return byPage;
}

std::vector<PdfWord> PdfWords::outsidePages() const {
    std::vector<PdfWord> outside;
    for (const PdfWord& word : words) {
        const PdfPageSize& page = pages.at(word.page);
        // Any edge outside 0..width or 0..height counts, even by a fraction.
        if (word.xMin < 0 || word.yMin < 0 || word.xMax > page.width || word.yMax > page.height)
            outside.push_back(word);
    }
    return outside;
}

PdfWords ReadPdfWords(const std::string& file) {
    PdfWords read;
    QProcess reader;
    // "-" sends the bounding-box HTML to standard output.
    reader.start("pdftotext", {"-bbox", QString::fromStdString(file), "-"});
    // Waits up to a minute; a failure, a crash or a nonzero exit records a failure and returns
    // empty pages and words.
    if (!reader.waitForFinished(60000) || reader.exitStatus() != QProcess::NormalExit ||
        reader.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext cannot read " << file << ": "
                      << reader.readAllStandardError().toStdString();
        return read;
    }
    const QString html = QString::fromUtf8(reader.readAllStandardOutput());
    // One pattern matches either a page element (groups 1 and 2) or a word element (groups 3 to
    // 7), so a global match meets them in document order; being static, it is compiled only once.
    static const QRegularExpression item(
        R"re(<page width="([\d.]+)" height="([\d.]+)">|)re"
        R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">)re"
        R"re(([^<]*)</word>)re");
    for (auto it = item.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (!match.captured(1).isEmpty()) {
            read.pages.push_back({match.captured(1).toDouble(), match.captured(2).toDouble()});
        } else if (!read.pages.empty()) {
            read.words.push_back({static_cast<int>(read.pages.size()) - 1,
                                  Unescaped(match.captured(7)), match.captured(3).toDouble(),
                                  match.captured(4).toDouble(), match.captured(5).toDouble(),
                                  match.captured(6).toDouble()});
        }
    }
    if (read.pages.empty()) ADD_FAILURE() << "no page in " << file;
    return read;
}

void PrintPreviewToPdf(QDialog* preview, const std::string& file) {
    // Fatal checks: the rest applies only to the program's QPrintPreviewDialog.
    ASSERT_EQ(preview->objectName(), "PrintPreview");
    auto* dialog = qobject_cast<QPrintPreviewDialog*>(preview);
    ASSERT_NE(dialog, nullptr);
    dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
    // The output format and the file are set before printing, so the preview widget prints to the
    // PDF through the dialog's printer.
    dialog->printer()->setOutputFileName(QString::fromStdString(file));
    auto* widget = dialog->findChild<QPrintPreviewWidget*>();
    ASSERT_NE(widget, nullptr);
    widget->print();
}
