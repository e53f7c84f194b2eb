/*
 * Reads the page list of Qt's print dialog itself: when that list is chosen, Qt is shown "all
 * pages" and the parsed list is set on the printer once Qt accepts. Showing the dialog again
 * writes a list of several ranges back into its field.
 */
#include "platform/gui/PrintDialog.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPageRanges>
#include <QPrinter>
#include <QRadioButton>

PrintDialog::PrintDialog(QPrinter* printer, QWidget* owner) : QPrintDialog(printer, owner) {
    if (auto* browse = findChild<QAbstractButton*>("fileBrowser"))
        browse->setAccessibleName("Choose the file to print to");
}

void PrintDialog::setVisible(bool visible) {
    QPrintDialog::setVisible(visible);
    const QPageRanges pages = printer()->pageRanges();
    auto* listed = findChild<QRadioButton*>("pagesRadioButton");
    auto* list = findChild<QLineEdit*>("pagesLineEdit");
    // A single range already shows right as Qt's span, so only lists of two or more ranges, such
    // as "1,3-5", are written back.
    if (!visible || listed == nullptr || list == nullptr ||
        printer()->printRange() != QPrinter::PageRange || pages.toRangeList().size() < 2)
        return;
    listed->setChecked(true);
    list->setText(pages.toString());
}

void PrintDialog::accept() {
    auto* listed = findChild<QRadioButton*>("pagesRadioButton");
    auto* list = findChild<QLineEdit*>("pagesLineEdit");
    auto* all = findChild<QRadioButton*>("printAll");
    if (listed == nullptr || list == nullptr || all == nullptr || !listed->isChecked())
        return QPrintDialog::accept();
    const QPageRanges pages = QPageRanges::fromString(list->text());
    // A list that is wrongly made is told by Qt, in its own words.
    if (pages.isEmpty()) return QPrintDialog::accept();
    // Qt then checks no list. If it still does not accept, the printer keeps the range it had.
    all->setChecked(true);
    QPrintDialog::accept();
    if (result() != QDialog::Accepted) return;
    printer()->setPrintRange(QPrinter::PageRange);
    printer()->setPageRanges(pages);
}
