#include "filters/U_basefilters.h"

#include "app/DataMod.h"
#include "app/Globals.h"
#include "filters/U_filtercontrols.h"
#include "platform/gui/Dialogs.h"

TbasefiltersForm* basefiltersForm = nullptr;

TbasefiltersForm::TbasefiltersForm(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    // The filter assistant comes with its own window.
    RzBitBtn1->setEnabled(false);
    connect(BitBtnOk, &QPushButton::clicked, this, &TbasefiltersForm::BitBtnOkClick);
    connect(BitBtnCnacel, &QPushButton::clicked, this, &TbasefiltersForm::BitBtnCnacelClick);
    connect(RzBitBtn2, &QPushButton::clicked, this, &TbasefiltersForm::RzBitBtn2Click);
    connect(filterEdit, &QLineEdit::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupConditionMenu(filterEdit, pos); });
    ClickOnEnter(filterEdit, BitBtnOk);
}

void TbasefiltersForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TbasefiltersForm::FormShow() {
    FillPositionList(seposCheckList, g_iMatch + g_iBouns);
    ShowIncludePos(seposCheckList, CurrentField("IncludePos"));
}

void TbasefiltersForm::BitBtnOkClick() {
    DbQuery& filters = CurrentFilters();
    filters.Edit();
    filters.FieldByName("IncludePos").SetAsString(IncludePosText(seposCheckList));
    filters.FieldByName("Condition").SetAsString(filterEdit->text().toStdString());
    filters.Post();
    accept();
}

void TbasefiltersForm::BitBtnCnacelClick() { reject(); }

void TbasefiltersForm::RzBitBtn2Click() { OpenVideoTutorial(this); }
