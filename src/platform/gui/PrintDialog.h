#pragma once

#include <QPrintDialog>

// The program's print dialog: Qt's own, whose list of pages ("Pages:", such as "1,3-5") is
// read here, since this Qt refuses every list typed there as wrongly made. The pages listed
// are printed by the program, as a range from one page to another is, and are shown again as
// that list when the dialog opens once more (Qt would show the span from the first to the
// last). Its button that picks the file to print to says so to a screen reader, where Qt's
// says "...".
class PrintDialog : public QPrintDialog {
public:
    PrintDialog(QPrinter* printer, QWidget* owner);
    void setVisible(bool visible) override;
    void accept() override;
};
