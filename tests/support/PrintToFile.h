#pragma once

#include <string>

class QDialog;

// Answers Qt's print dialog as a user printing to a file: "Print to File (PDF)" chosen among
// the printers, `path` typed as the file name and "Print" clicked. When the dialog asks
// whether to replace a file that is there, the answer is Yes.
void PrintToPdfFile(QDialog* printDialog, const std::string& path);

// Clicks the printer button of a print preview (object name "PrintPreview").
void ClickPreviewPrintButton(QDialog* preview);

// The text of a PDF file as pdftotext (poppler) reads it; "" when it cannot.
std::string PdfText(const std::string& path);
