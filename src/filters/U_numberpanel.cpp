/*
 * Shows a dialog of 80 number buttons, labelled 0 to 79, that the user toggles to build a
 * space-separated list in RzEditSel. Ok copies that text into RzEdit1 of the adv1 or adv2 editor
 * chosen by TargetEditor. On show, buttons above g_iFrom are hidden and the numbers parsed from
 * InitialNumbers are pressed. Two buttons open the random-form dialog: one presses typed numbers,
 * the other presses that many random free buttons. A third button clears them all. Each button's
 * checked flag is its pressed state, with red text as the visible sign.
 */
#include "filters/U_numberpanel.h"

#include <algorithm>
#include <memory>

#include "app/Globals.h"
#include "app/NumberList.h"
#include "app/U_random.h"
#include "filters/FilterTexts.h"
#include "filters/U_adv1filtersform.h"
#include "filters/U_adv2form.h"
#include "platform/Ini.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "platform/gui/Application.h"
#include "platform/gui/Dialogs.h"

TnumPanelForm* numPanelForm = nullptr;

namespace {

// These are RzButton1 to RzButton80.
constexpr int kNumberButtons = 80;
const QColor kPressed(255, 0, 0);

// Checked as well as red, so that a screen reader says the number is picked.
void SetPressed(QPushButton* button, bool pressed) {
    button->setChecked(pressed);
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, pressed ? kPressed : QColor(Qt::black));
    button->setPalette(palette);
}

}  // namespace

TnumPanelForm::TnumPanelForm(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    for (int tag = 1; tag <= kNumberButtons; ++tag) {
        auto* button = findChild<QPushButton*>(QString("RzButton%1").arg(tag));
        button->setProperty("Tag", tag);
        // Tag 1 shows 0, so the index in buttons_ equals the number shown, which ButtonOf relies
        // on.
        button->setText(QString::number(tag - 1));
        button->setCheckable(true);
        SetPressed(button, false);
        connect(button, &QPushButton::clicked, this,
                GuardedSlot(this, &TnumPanelForm::RzButton1Click));
        buttons_.push_back(button);
    }
    connect(RzButton81, &QPushButton::clicked, this,
            GuardedSlot(this, &TnumPanelForm::RzButton81Click));
    connect(RzButton82, &QPushButton::clicked, this,
            GuardedSlot(this, &TnumPanelForm::RzButton82Click));
    connect(RzButton83, &QPushButton::clicked, this,
            GuardedSlot(this, &TnumPanelForm::RzButton83Click));
    connect(BitBtnOk, &QPushButton::clicked, this,
            GuardedSlot(this, &TnumPanelForm::BitBtnOkClick));
    connect(BitBtnCnacel, &QPushButton::clicked, this,
            GuardedSlot(this, &TnumPanelForm::BitBtnCnacelClick));
    RzEditSel->setFocus();
}

QPushButton* TnumPanelForm::ButtonOf(int number) const {
    // An out-of-range number gives null, which IsFree treats as not free.
    return number >= 0 && number < kNumberButtons ? buttons_[number] : nullptr;
}

bool TnumPanelForm::IsPressed(const QPushButton* button) { return button->isChecked(); }

bool TnumPanelForm::IsFree(const QPushButton* button) const {
    // A free button exists, is shown (its number is at most g_iFrom) and is enabled.
    return button != nullptr && !button->isHidden() && button->isEnabled();
}

void TnumPanelForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TnumPanelForm::FormShow() {
    // With g_iFrom 35, buttons 0 to 35 show and 36 to 79 hide.
    for (int number = 0; number < kNumberButtons; ++number)
        buttons_[number]->setVisible(number <= g_iFrom);
    std::vector<int> numbers;
    try {
        // On a ConversionError, numbers stays empty.
        numbers = ParseNumberList(Trim(InitialNumbers));
    } catch (const ConversionError&) {
        // A number box the user typed into freely: nothing to press.
    }
    for (int number : numbers)
        if (IsFree(ButtonOf(number))) Toggle(ButtonOf(number));
    adjustSize();  // to the rows of buttons shown
}

void TnumPanelForm::Toggle(QPushButton* button) {
    SetPressed(button, !IsPressed(button));
    ShowPressed();
}

// Rebuilds the text from scratch in number order, each number followed by a space; pressing 12
// then 3 gives "3 12 ".
void TnumPanelForm::ShowPressed() {
    QString text;
    for (QPushButton* button : buttons_)
        if (IsFree(button) && IsPressed(button)) text += button->text() + ' ';
    RzEditSel->setText(text);
}

void TnumPanelForm::RzButton1Click() {
    // The click, by the mouse or by Space, has checked or unchecked the button already.
    if (auto* button = qobject_cast<QPushButton*>(sender())) {
        SetPressed(button, button->isChecked());
        ShowPressed();
    }
}

void TnumPanelForm::RzButton83Click() {
    // Clears every button, hidden ones included.
    for (QPushButton* button : buttons_) SetPressed(button, false);
    RzEditSel->clear();
}

// input chooses the "Input Numbers" captions and the saved SelectNumbers, or else the saved
// RamdomNumbers. readText goes to the dialog. text receives the trimmed box contents whether or
// not the dialog was accepted.
bool TnumPanelForm::Ask(bool input, std::string& text,
                        std::function<void(const std::string&)> readText) {
    IniFile ini(g_sLotteryDir + "Current_Set.ini");
    auto form = std::make_unique<TrandomForm>(this);
    randomForm = form.get();
    form->ReadText = std::move(readText);
    if (input) {
        form->setWindowTitle("Input Numbers");
        form->Label1->setText("Please inpute your numbers:");
        form->Label2->setText("Formate: 4 7 13 16 20-26 36 52");
        form->Edit1->setText(QString::fromStdString(ini.ReadString("Select", "SelectNumbers", "")));
    } else {
        form->Edit1->setText(QString::fromStdString(ini.ReadString("Ramdom", "RamdomNumbers", "")));
    }
    ShowModal(form.get());
    const bool accepted = form->Accepted;
    text = Trim(form->Edit1->text().toStdString());
    randomForm = nullptr;
    return accepted;
}

// numbers is filled by readText while the dialog runs. After clearing, each free listed number is
// toggled. RzEditSel lists every number from 0 to g_iFrom, including ones not free.
void TnumPanelForm::RzButton82Click() {
    std::string text;
    std::vector<int> numbers;
    if (!Ask(true, text,
             [&numbers](const std::string& typed) { numbers = ParseNumberList(typed); }))
        return;
    RzButton83Click();
    std::vector<int> shown;
    for (int number : numbers) {
        if (IsFree(ButtonOf(number))) SetPressed(ButtonOf(number), !IsPressed(ButtonOf(number)));
        if (number >= 0 && number <= g_iFrom) shown.push_back(number);
    }
    RzEditSel->setText(QString::fromStdString(JoinNumbers(shown, true)));
}

// Picks without repetition by removing each chosen button from free; a count of 6 with 36 free
// buttons presses 6 distinct buttons.
void TnumPanelForm::RzButton81Click() {
    std::string text;
    if (!Ask(false, text)) return;
    const int count = StrToInt(text);  // the dialog accepted only a whole number
    RzButton83Click();
    std::vector<QPushButton*> free;
    for (QPushButton* button : buttons_)
        if (IsFree(button)) free.push_back(button);
    // More than there are free buttons presses every one of them.
    for (int i = 0; i < count && !free.empty(); ++i) {
        const int at = ProgramRandom().UniformInt(0, static_cast<int>(free.size()) - 1);
        SetPressed(free[at], true);
        free.erase(free.begin() + at);
    }
    ShowPressed();
}

void TnumPanelForm::BitBtnOkClick() {
    // TargetEditor 1 means adv1Form and 2 means adv2Form, used only while that editor exists.
    // Otherwise the text goes nowhere and the dialog still closes.
    QLineEdit* target = TargetEditor == 1 && adv1Form != nullptr   ? adv1Form->RzEdit1
                        : TargetEditor == 2 && adv2Form != nullptr ? adv2Form->RzEdit1
                                                                   : nullptr;
    if (target != nullptr) target->setText(RzEditSel->text());
    accept();
}

void TnumPanelForm::BitBtnCnacelClick() { reject(); }
