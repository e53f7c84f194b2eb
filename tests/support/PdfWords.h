#pragma once

// The words of a PDF file as poppler's pdftotext reads them (-bbox), an independent reader
// of what a print-out put on paper: each word with its box in points, and each page's size.
// A file that it cannot read fails the running test.

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

struct PdfWord {
    int page = 0;  // 0-based
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    double height() const { return yMax - yMin; }
};

struct PdfPageSize {
    double width = 0, height = 0;
};

struct PdfLine {
    int page = 0;
    double top = 0;
    std::vector<PdfWord> words;  // left to right
    QStringList texts() const;
};

struct PdfWords {
    std::vector<PdfPageSize> pages;
    std::vector<PdfWord> words;  // page by page, in reading order
    QStringList texts() const;
    // The words side by side (their tops within a point), page by page, top to bottom.
    std::vector<PdfLine> lines() const;
    // The same lines, one list for each page.
    std::vector<std::vector<PdfLine>> linesByPage() const;
    // Words whose box leaves its page.
    std::vector<PdfWord> outsidePages() const;
};

PdfWords ReadPdfWords(const std::string& file);

class QDialog;
// What a print preview ("PrintPreview") shows, printed to a PDF file as its print button
// prints to a PDF printer.
void PrintPreviewToPdf(QDialog* preview, const std::string& file);
