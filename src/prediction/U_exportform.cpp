/*
 * Exports the prediction form's distribution grid in the file kind chosen by radio button, then
 * closes the dialog.
 */
#include "prediction/U_exportform.h"

#include "app/U_generalunit.h"
#include "platform/gui/Application.h"
#include "prediction/U_predictionform.h"

TexportForm* exportForm = nullptr;

TexportForm::TexportForm(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    setFixedSize(size());
    connect(RzBitBtn2, &QPushButton::clicked, this,
            GuardedSlot(this, &TexportForm::RzBitBtn2Click));
    connect(RzBitBtn3, &QPushButton::clicked, this,
            GuardedSlot(this, &TexportForm::RzBitBtn3Click));
}

void TexportForm::RzBitBtn2Click() {
    // Text is kind 1 and Excel kind 2; anything else is kind 3.
    const int kind = txtRadioButton->isChecked() ? 1 : excelRadioButton->isChecked() ? 2 : 3;
    if (PredictionForm != nullptr)
        ExportGridToFile(PredictionForm->distributingDBGridEh, true, kind);
    // The dialog is accepted even when there is no prediction form to export from.
    accept();
}

void TexportForm::RzBitBtn3Click() { reject(); }
