#pragma once

#include <string>
#include <vector>

class QDialog;

// What a user sets among the print dialog's options; as the dialog has them at first when
// left as they are here.
struct PrintChoices {
    int from = 0, to = 0;  // "Pages from … to …", when not 0
    bool currentPage = false;
    int copies = 1;
    bool collate = true;
};

// Answers Qt's print dialog as a user printing to a file: "Print to File (PDF)" chosen among
// the printers, `path` typed as the file name, the options set to `choices` and the dialog's
// confirm button clicked. When the dialog asks whether to replace a file that is there, the
// answer is Yes.
void PrintToPdfFile(QDialog* printDialog, const std::string& path,
                    const PrintChoices& choices = {});

// Clicks the tool bar button of a print preview (object name "PrintPreview") whose action
// reads `text` ("Print", "Next page", ...).
void ClickPreviewButton(QDialog* preview, const char* text);
// Its printer button.
void ClickPreviewPrintButton(QDialog* preview);

// The text of a PDF file as pdftotext (poppler) reads it; "" when it cannot.
std::string PdfText(const std::string& path);
// The same text page by page.
std::vector<std::string> PdfPages(const std::string& path);
// The title a PDF file carries, as pdfinfo (poppler) reads it: the name of its print job.
std::string PdfTitle(const std::string& path);
