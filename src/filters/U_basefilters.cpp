/*
 * Edits a base filter row. On show, the position list is rebuilt from g_iMatch + g_iBouns and
 * ticked from the row's IncludePos. Ok writes the ticked positions and the typed condition
 * straight back through the shared filter query. The condition box takes its right-click menu from
 * the shared filter controls and its Enter key from filterEditKeyDown, and the assistant button
 * can fill it from DefaultConditionText.
 */
#include "filters/U_basefilters.h"

#include "app/DataMod.h"
#include "app/Globals.h"
#include "assistant/U_assistantfilter.h"
#include "filters/U_filtercontrols.h"
#include "measures/TagCatalogue.h"
#include "platform/Text.h"
#include "platform/gui/Application.h"
#include "platform/gui/Dialogs.h"

TbasefiltersForm* basefiltersForm = nullptr;

TbasefiltersForm::TbasefiltersForm(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    connect(RzBitBtn1, &QPushButton::clicked, this,
            GuardedSlot(this, &TbasefiltersForm::RzBitBtn1Click));
    connect(BitBtnOk, &QPushButton::clicked, this,
            GuardedSlot(this, &TbasefiltersForm::BitBtnOkClick));
    connect(BitBtnCnacel, &QPushButton::clicked, this,
            GuardedSlot(this, &TbasefiltersForm::BitBtnCnacelClick));
    connect(RzBitBtn2, &QPushButton::clicked, this,
            GuardedSlot(this, &TbasefiltersForm::RzBitBtn2Click));
    connect(filterEdit, &QLineEdit::customContextMenuRequested, this,
            GuardedSlot(this, &TbasefiltersForm::conditionsPopupMenuPopup));
    OnKeyDown(filterEdit, [this](int key) { return filterEditKeyDown(key); });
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

// Enter does what "Ok(&O)" does.
bool TbasefiltersForm::filterEditKeyDown(int key) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    // click() emits the button's clicked signal, so Enter takes the same path as pressing Ok with
    // the mouse.
    BitBtnOk->click();
    return true;
}

void TbasefiltersForm::conditionsPopupMenuPopup(const QPoint& pos) {
    PopupConditionMenu(filterEdit, pos,
                       [this](const QString& caption) { conditionsTMenuItem(caption); });
}

void TbasefiltersForm::conditionsTMenuItem(const QString& caption) {
    ApplyConditionMenuItem(filterEdit, caption);
}

void TbasefiltersForm::RzBitBtn2Click() { OpenVideoTutorial(this); }

void TbasefiltersForm::RzBitBtn1Click() {
    static const char* const kPlaces[] = {" - Thousand", " - Hundred", " - Ten", " - Units"};
    const int tag = StrToInt(CurrentField("Condition_Tag"));
    const int code = AssistantCodeOfTag(tag);
    // When AssistantCodeOfTag gives a code other than the tag, the code is used as an offset from
    // kThousandPlaceCode into kPlaces, so it must fall within those four places; the caption then
    // names the place and no positions are handed over.
    if (code != tag) {
        // Example: code == kThousandPlaceCode + 2 picks " - Ten".
        ShowAssistant(this, code, kPlaces[code - kThousandPlaceCode], std::nullopt);
    } else {
        ShowAssistant(this, tag, QString::fromStdString(" - " + CurrentField("Condition_Caption")),
                      PositionItems(seposCheckList));
    }
    // Text left in DefaultConditionText after the assistant replaces the box; empty text keeps the
    // typed condition.
    if (!DefaultConditionText.empty())
        filterEdit->setText(QString::fromStdString(DefaultConditionText));
}
