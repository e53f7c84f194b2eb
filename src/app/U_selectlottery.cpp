/*
 * Drives the lottery-selection dialog over the catalogue query QueLottery. The group combo fills
 * the state combo, the state narrows the listed lotteries, and the grid's current row is the
 * candidate. On show it restores the last group, state and row from Lottery_Set.ini. OK writes the
 * chosen lottery's settings and that position back, then calls the supplied reload callback.
 * Adding and deleting relist around the row, and every way of closing shuts both catalogue
 * queries.
 */
#include "app/U_selectlottery.h"

#include "app/DataMod.h"
#include "app/Globals.h"
#include "app/LotteryCatalogue.h"
#include "app/U_newlottery.h"
#include "platform/gui/Application.h"
#include "platform/gui/Dialogs.h"

namespace {
// The grid is bound to this same query, so every listing, row selection and field read here acts
// on the rows the player sees.
DbQuery& Lotteries() { return DataMod->QueLottery; }
}  // namespace

TLotteryForm::TLotteryForm(QWidget* owner, std::function<void()> loadLotterySettings)
    : QDialog(owner), loadLotterySettings_(std::move(loadLotterySettings)) {
    setupUi(this);
    DBGridEhFBase->setQuery(&Lotteries());
    DBGridEhFBase->setColumns({{"Lottery_Name", "Lottery_Name"}, {"Match", "Pick"}});
    DBGridEhFBase->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridEhFBase->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Only the focused cell gets a colour, a dark green background; every other cell gets a
    // GridCellColors left as constructed.
    DBGridEhFBase->setCellColorHook([](const GridCellInfo& cell) {
        GridCellColors colors;
        if (cell.focused) colors.background = QColor(0, 128, 0);
        return colors;
    });
    connect(ComboGroups, &QComboBox::activated, this,
            GuardedSlot(this, &TLotteryForm::ComboGroupsChange));
    connect(ComboBoxState, &QComboBox::activated, this,
            GuardedSlot(this, &TLotteryForm::ComboBoxStateChange));
    connect(RzBitBtn1, &QPushButton::clicked, this,
            GuardedSlot(this, &TLotteryForm::RzBitBtn1Click));
    connect(RzBitBtn4, &QPushButton::clicked, this,
            GuardedSlot(this, &TLotteryForm::RzBitBtn4Click));
    connect(RzBitBtn2, &QPushButton::clicked, this,
            GuardedSlot(this, &TLotteryForm::RzBitBtn2Click));
    connect(RzBitBtn3, &QPushButton::clicked, this,
            GuardedSlot(this, &TLotteryForm::RzBitBtn3Click));
}

void TLotteryForm::showEvent(QShowEvent* event) {
    // Runs on every show, not only the first, so the lists are rebuilt each time the dialog
    // appears.
    FormShow();
    QDialog::showEvent(event);
}

void TLotteryForm::FillStates() {
    ComboBoxState->clear();
    for (const auto& state :
         ListStates(DataMod->QueLotteryEdit, ComboGroups->currentText().toStdString()))
        ComboBoxState->addItem(QString::fromStdString(state));
}

void TLotteryForm::ListLotteries() {
    OpenLotteries(Lotteries(), ComboGroups->currentText().toStdString(),
                  ComboBoxState->currentText().toStdString());
}

void TLotteryForm::SelectRow(int recNo) {
    // Record numbers outside 1 to RecordCount leave the row where the listing put it. This covers
    // the default 0 read when no RecNo is stored, and a stored row past a now shorter list.
    if (recNo >= 1 && recNo <= Lotteries().RecordCount()) Lotteries().SetRecNo(recNo);
}

void TLotteryForm::FormShow() {
    FillStates();
    // Lists the first state of the current group before any saved choice is read, so the dialog
    // shows lotteries even when no ini file exists.
    ComboBoxState->setCurrentIndex(0);
    ListLotteries();
    RzRegIniFile.SetPath(g_sAppDir + "Lottery_Set.ini");
    // Without the ini file the listing above stands and nothing is restored.
    if (!RzRegIniFile.FileExists()) return;
    const int group = RzRegIniFile.ReadInteger("SelectForm", "Group", 0);
    // A stored index outside the combo's range is ignored, but the group refill below still runs
    // so that the states match the group shown.
    if (group >= 0 && group < ComboGroups->count()) ComboGroups->setCurrentIndex(group);
    // setCurrentIndex does not emit activated, which fires only on the player's choice, so the
    // dependent refill is called by hand; the same holds for the state below.
    ComboGroupsChange();
    const int state = RzRegIniFile.ReadInteger("SelectForm", "State", 0);
    if (state >= 0 && state < ComboBoxState->count()) ComboBoxState->setCurrentIndex(state);
    ComboBoxStateChange();
    SelectRow(RzRegIniFile.ReadInteger("SelectForm", "RecNo", 0));
}

void TLotteryForm::ComboGroupsChange() {
    const QString group = ComboGroups->currentText();
    // Only these two group names are labelled "State:"; every other group is labelled "Country:".
    Label2->setText(group == "United States" || group == "Canada" ? "State:" : "Country:");
    FillStates();
    if (ComboBoxState->count() == 0) {
        // No state: no lottery either, so that Ok cannot take one of another group.
        Lotteries().Close();
        return;
    }
    ComboBoxState->setCurrentIndex(0);
    ListLotteries();
}

void TLotteryForm::ComboBoxStateChange() { ListLotteries(); }

void TLotteryForm::RzBitBtn1Click() {
    TNewLotteryForm form(this);
    for (int i = 0; i < ComboGroups->count(); ++i)
        form.ComboGroups->addItem(ComboGroups->itemText(i));
    for (int i = 0; i < ComboBoxState->count(); ++i)
        form.ComboBoxState->addItem(ComboBoxState->itemText(i));
    form.ComboGroups->setCurrentIndex(ComboGroups->currentIndex());
    form.ComboBoxState->setCurrentIndex(ComboBoxState->currentIndex());
    form.Label2->setText(Label2->text());
    ShowModal(&form);
    // The row number is kept, not the lottery: after relisting, the same position is selected,
    // whatever lottery now sits there.
    const int recNo = Lotteries().RecNo();
    ListLotteries();
    SelectRow(recNo);
}

void TLotteryForm::RzBitBtn4Click() {
    // A closed query (a group with no states) or an empty list leaves nothing to delete.
    if (!Lotteries().Active() || Lotteries().RecordCount() == 0) return;
    const std::string name = Lotteries().FieldByName("Lottery_Name").AsString();
    // The lottery in play is matched by name against g_sLotteryName.
    if (name == g_sLotteryName) {
        MessageBox(this, "The current lottery is in use and cannot be deleted!", "Tip",
                   MsgButtons::Ok, MsgIcon::Information);
        return;
    }
    if (MessageBox(this,
                   "Delete the selected lottery?\n You will not be able to recover after deletion!",
                   "Warning!", MsgButtons::YesNo, MsgIcon::Warning) != MsgResult::Yes)
        return;
    // FillStates clears the combo, so the index is taken first. If the refilled list is shorter,
    // -1 selects no state and the listing runs with empty state text; for example, index 2 with
    // only 2 states left gives -1.
    const int stateIndex = ComboBoxState->currentIndex();
    DeleteLottery(DataMod->QueLotteryEdit, ComboBoxState->currentText().toStdString(), name);
    FillStates();
    ComboBoxState->setCurrentIndex(stateIndex < ComboBoxState->count() ? stateIndex : -1);
    ListLotteries();
}

void TLotteryForm::RzBitBtn2Click() {
    DbQuery& row = Lotteries();
    // With no lottery listed, OK just closes without writing anything or calling the reload.
    if (row.Active() && row.RecordCount() > 0) {
        RzRegIniFile.SetPath(g_sAppDir + "Lottery_Set.ini");
        // The && chain stops at the first write that fails, so later keys are left unwritten and
        // the message below is shown.
        const bool saved =
            RzRegIniFile.WriteString("PlayLottery", "LotteryName",
                                     row.FieldByName("Lottery_Name").AsString()) &&
            RzRegIniFile.WriteInteger("PlayLottery", "From", row.FieldByName("From").AsInteger()) &&
            RzRegIniFile.WriteInteger("PlayLottery", "Match",
                                      row.FieldByName("Match").AsInteger()) &&
            RzRegIniFile.WriteInteger("PlayLottery", "Bouns",
                                      row.FieldByName("Bouns").AsInteger()) &&
            RzRegIniFile.WriteString("PlayLottery", "LotteryFile",
                                     row.FieldByName("Lottery_File").AsString());
        // Reloading after a failed write would quietly keep playing the old lottery.
        if (!saved) {
            MessageBox(this,
                       QString::fromStdString("Cannot save the chosen lottery in \"" +
                                              RzRegIniFile.Path() + "\"."),
                       "Error", MsgButtons::Ok, MsgIcon::Error);
            return;
        }
        // These writes are not checked: they only restore the dialog's group, state and row on the
        // next show.
        RzRegIniFile.WriteInteger("SelectForm", "Group", ComboGroups->currentIndex());
        RzRegIniFile.WriteInteger("SelectForm", "State", ComboBoxState->currentIndex());
        RzRegIniFile.WriteInteger("SelectForm", "RecNo", row.RecNo());
        // The callback may be empty, in which case the settings are saved but nothing is reloaded.
        if (loadLotterySettings_) loadLotterySettings_();
    }
    close();
}

void TLotteryForm::RzBitBtn3Click() { close(); }

// close() from the buttons reaches this through QDialog's reject, as accept and reject do, so
// every way out closes both catalogue queries.
void TLotteryForm::done(int result) {
    Lotteries().Close();
    DataMod->QueLotteryEdit.Close();
    QDialog::done(result);
}
