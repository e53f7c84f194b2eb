/*
 * A dialog that adds a lottery to the catalogue held by DataMod's lottery query. Choosing a group
 * refills the state list from that query. The OK button checks the typed name. If every check
 * passes, it appends a row of group, state, name and the ComboFrom and ComboPick texts, then
 * closes the dialog as accepted.
 */
#include "app/U_newlottery.h"

#include "app/DataMod.h"
#include "app/LotteryCatalogue.h"
#include "app/LotterySettings.h"
#include "platform/Text.h"
#include "platform/gui/Application.h"
#include "platform/gui/Dialogs.h"

TNewLotteryForm::TNewLotteryForm(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    // QComboBox::activated fires only on the user's choice, so filling the combo from code does
    // not refill the states.
    connect(ComboGroups, &QComboBox::activated, this,
            GuardedSlot(this, &TNewLotteryForm::ComboGroupsChange));
    connect(RzBitBtn2, &QPushButton::clicked, this,
            GuardedSlot(this, &TNewLotteryForm::RzBitBtn2Click));
    connect(RzBitBtn3, &QPushButton::clicked, this,
            GuardedSlot(this, &TNewLotteryForm::RzBitBtn3Click));
}

void TNewLotteryForm::ComboGroupsChange() {
    // The label caption switches to "Satete:" only for the "United States" group.
    Label2->setText(ComboGroups->currentText() == "United States" ? "Satete:" : "Country:");
    ComboBoxState->clear();
    for (const auto& state :
         ListStates(DataMod->QueLotteryEdit, ComboGroups->currentText().toStdString()))
        ComboBoxState->addItem(QString::fromStdString(state));
    ComboBoxState->setCurrentIndex(0);
}

// The checks run in order and the first failure is shown. They are a name blank after trimming, a
// folder-name problem in the name as typed, a problem in the drawings file name built from name,
// pick and range, and then a trimmed name already in the catalogue.
void TNewLotteryForm::RzBitBtn2Click() {
    const std::string name = EditName->text().toStdString();
    const std::string trimmed = Trim(name);
    QString refusal;
    if (trimmed.empty())
        refusal = "Lottery Name is empty!";
    else if (const std::string problem = FolderNameProblem(name, "Lottery Name"); !problem.empty())
        refusal = QString::fromStdString(problem);
    else if (const std::string fileProblem =
                 FolderNameProblem(NewLotteryFileName(name, ComboPick->currentText().toStdString(),
                                                      ComboFrom->currentText().toStdString()),
                                   "drawings file name");
             !fileProblem.empty())
        refusal = QString::fromStdString(fileProblem);
    else if (LotteryNameExists(DataMod->QueLotteryEdit, trimmed))
        refusal = "Lottery Name already exist!";
    // A refusal keeps the dialog open with focus back on the name.
    if (!refusal.isEmpty()) {
        ShowMessage(refusal);
        EditName->setFocus();
        return;
    }
    AppendLottery(
        DataMod->QueLotteryEdit,
        {ComboGroups->currentText().toStdString(), ComboBoxState->currentText().toStdString(), name,
         ComboFrom->currentText().toStdString(), ComboPick->currentText().toStdString()});
    accept();
}

// Cancel closes the dialog without touching the catalogue.
void TNewLotteryForm::RzBitBtn3Click() { reject(); }
