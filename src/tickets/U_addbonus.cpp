/*
 * Dialog for adding bonus numbers to every ticket. The combo box offers counts from 1 to
 * kCountChoices, the edit box holds the bonus-number list, and the check box chooses random picks
 * or every combination. OK checks the input and sets Accepted. Every way out goes through done(),
 * which saves the three settings to Current_Set.ini. After accepting, the opener calls
 * AppendBonusNumbers, which rewrites g_sTicketsFile through the shared g_vBonusCombinations.
 */
#include "tickets/U_addbonus.h"

#include "app/Globals.h"
#include "app/NumberList.h"
#include "platform/Random.h"
#include "platform/gui/Application.h"
#include "platform/gui/Dialogs.h"
#include "tickets/BonusNumbers.h"

TbounsForm* bounsForm = nullptr;

TbounsForm::TbounsForm(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // Items are "1" to kCountChoices in order, so the saved index i stands for the count i + 1,
    // and Count() reads that number back from the text.
    for (int n = 1; n <= BonusSettings::kCountChoices; ++n)
        RzComboBox1->addItem(QString::number(n));
    RzComboBox1->setFocus();
    connect(RzBitBtn1, &QPushButton::clicked, this, GuardedSlot(this, &TbounsForm::RzBitBtn1Click));
    connect(RzBitBtn3, &QPushButton::clicked, this, GuardedSlot(this, &TbounsForm::RzBitBtn3Click));
}

std::vector<int> TbounsForm::BonusList() const {
    // The text is trimmed before parsing, so spaces around the list do not matter.
    return ParseNumberList(RzEdit1->text().trimmed().toStdString());
}

int TbounsForm::Count() const { return StrToInt(RzComboBox1->currentText().toStdString()); }

void TbounsForm::RzBitBtn1Click() {
    Guarded([this] {
        const std::vector<int> list = BonusList();
        const int count = Count();
        // Too few numbers for the count: OK does nothing and the dialog stays open.
        if (count > static_cast<int>(list.size())) return;
        // Random picks need Count different values, or they would never end.
        if (RzCheckBox1->isChecked() && CountDifferentValues(list) < count) {
            MessageBox(this,
                       QString("Random picks of %1 numbers need %1 different bonus numbers. "
                               "Please enter more numbers or a smaller count.")
                           .arg(count),
                       "Tip", MsgButtons::Ok, MsgIcon::Information);
            return;
        }
        Accepted = true;
        accept();
    });
}

void TbounsForm::RzBitBtn3Click() { close(); }

// Both accept() from OK and close() from Cancel reach done() through QDialog, so the settings are
// saved whether or not the dialog was accepted.
void TbounsForm::done(int result) {
    FormClose();
    QDialog::done(result);
}

void TbounsForm::FormClose() {
    RzRegIniFile.SetPath(g_sLotteryDir + "Current_Set.ini");
    WriteBonusSettings(RzRegIniFile, {RzComboBox1->currentIndex(), RzEdit1->text().toStdString(),
                                      RzCheckBox1->isChecked()});
}

void TbounsForm::EnumerateBonusCombinations() {
    // This replaces the global list as a whole, so any combinations left from an earlier run are
    // dropped.
    g_vBonusCombinations = ::EnumerateBonusCombinations(BonusList(), Count());
}

void TbounsForm::AppendBonusNumbers() {
    const bool random = RzCheckBox1->isChecked();
    // Random picks do not use the combinations, so they are built only for the every-combination
    // mode, before the tickets file is rewritten.
    if (!random) EnumerateBonusCombinations();
    ::AppendBonusNumbers(g_sTicketsFile, BonusList(), Count(), random, g_vBonusCombinations,
                         ProgramRandom());
}
