/*
 * Dialog that exports the tickets file as text in a layout chosen from a list. It selects the
 * first layout when it is shown. Save asks for a target file, then passes the tickets file, that
 * target and the selected row to WriteFormateExport, with any error reported by Guarded.
 */
#include "tickets/U_formateexp.h"

#include "app/Globals.h"
#include "app/U_generalunit.h"
#include "platform/gui/Application.h"
#include "platform/gui/Dialogs.h"
#include "tickets/FormateExport.h"

TforexpForm* forexpForm = nullptr;

TforexpForm::TforexpForm(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    connect(RzBitBtn2, &QPushButton::clicked, this,
            GuardedSlot(this, &TforexpForm::RzBitBtn2Click));
    connect(RzBitBtn3, &QPushButton::clicked, this,
            GuardedSlot(this, &TforexpForm::RzBitBtn3Click));
}

void TforexpForm::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void TforexpForm::FormShow() {
    RzListBox->setFocus();
    // Row 0 is preselected on every show, so Save always passes a valid layout index unless the
    // list is empty.
    RzListBox->setCurrentRow(0);
}

void TforexpForm::RzBitBtn2Click() {
    const std::string target = ChooseSaveTarget(this, "Save As", "Txt File(*.txt)|*.txt", ".txt");
    // An empty target means the user cancelled the save dialog, and nothing is written.
    if (target.empty()) return;
    Guarded([&] { WriteFormateExport(g_sTicketsFile, target, RzListBox->currentRow()); });
}

void TforexpForm::RzBitBtn3Click() { close(); }
