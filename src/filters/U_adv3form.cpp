/*
 * The dialog for two filters, the history-delete filter and the hot-cold filter, chosen by
 * IsHotCold. On showing, it reads the drawings file and restores the chosen range and ticked
 * positions from an ini file kept per mode. It then lists the numbers of the drawings from the
 * "from" label to the "to" label. In hot-cold mode, extra controls are shown, and the hot and cold
 * numbers are recomputed from the listed drawings and ticked positions whenever either changes. OK
 * writes a memo into the current filter row and only then stores the range and ticks.
 */
#include "filters/U_adv3form.h"

#include <QEvent>
#include <cerrno>

#include "app/DataMod.h"
#include "app/DrawingsFile.h"
#include "app/Globals.h"
#include "app/U_generalunit.h"
#include "filters/ConditionMemoFormat.h"
#include "filters/FilterTermsFile.h"
#include "filters/FilterTexts.h"
#include "filters/U_filtercontrols.h"
#include "filters/U_filtertextediter.h"
#include "measures/Frequency.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "platform/gui/Application.h"
#include "platform/gui/CaptionFit.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/ShownText.h"

Tadv3Form* adv3Form = nullptr;

namespace {

const char* const kTermsFilter = "Filter file(*.Ffl)|*.Ffl";
constexpr int kDefaultRange = 20;

// A drawings line: its label before the first blank, its numbers after it.
std::string LabelOf(const std::string& line) {
    const auto blank = line.find(' ');
    return blank == std::string::npos ? std::string() : line.substr(0, blank);
}
std::string NumbersOf(const std::string& line) {
    const auto blank = line.find(' ');
    return blank == std::string::npos ? line : line.substr(blank + 1);
}

}  // namespace

Tadv3Form::Tadv3Form(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    // A drawing edited as text may be a line of megabytes.
    ShowItemsWithinView(conListBox);
    // The hot-cold controls stay hidden until ShowHotColdControls shows them.
    for (QWidget* hidden : std::initializer_list<QWidget*>{
             hotLabel, RzEdit1, hotConditionLabel, fconditionEdit, coldLabel, RzEdit2,
             coldConditionLabel, fconditionEdit2, StatisticBitBtn})
        hidden->hide();
    // Each button is paired with its handler, and all of them are connected through GuardedSlot.
    const std::pair<QPushButton*, void (Tadv3Form::*)()> buttons[] = {
        {delBitBtn, &Tadv3Form::delBitBtnClick},
        {delallBitBtn, &Tadv3Form::delallBitBtnClick},
        {editBitBtn, &Tadv3Form::editBitBtnClick},
        {saveBitBtn, &Tadv3Form::saveBitBtnClick},
        {loadBitBtn, &Tadv3Form::loadBitBtnClick},
        {BitBtnOk, &Tadv3Form::BitBtnOkClick},
        {BitBtnCnacel, &Tadv3Form::BitBtnCnacelClick},
        {RzBitBtn2, &Tadv3Form::RzBitBtn2Click},
        {StatisticBitBtn, &Tadv3Form::StatisticBitBtnClick},
    };
    for (const auto& [button, handler] : buttons)
        connect(button, &QPushButton::clicked, this, GuardedSlot(this, handler));
    // Ticking or clearing all positions changes the hot and cold counts, so they are recomputed;
    // outside hot-cold mode the refresh does nothing.
    connect(selallBitBtn, &QPushButton::clicked, this, GuardedSlot(this, [this] {
                TickAllPositions(seposCheckList, true);
                HotColdRefresh();
            }));
    connect(clearBitBtn, &QPushButton::clicked, this, GuardedSlot(this, [this] {
                TickAllPositions(seposCheckList, false);
                HotColdRefresh();
            }));
    connect(RzEdit2, &QLineEdit::textChanged, this, GuardedSlot(this, &Tadv3Form::RzEdit2Change));
    RzEdit1->installEventFilter(this);
}

bool Tadv3Form::eventFilter(QObject* watched, QEvent* event) {
    if (watched == RzEdit1 && event->type() == QEvent::MouseButtonPress)
        Guarded([this] { RzEdit1Click(); });
    return QDialog::eventFilter(watched, event);
}

void Tadv3Form::ShowHotColdControls() {
    for (QWidget* shown : std::initializer_list<QWidget*>{
             hotLabel, RzEdit1, hotConditionLabel, fconditionEdit, coldLabel, RzEdit2,
             coldConditionLabel, fconditionEdit2, StatisticBitBtn})
        shown->show();
    // The delete label belongs only to the history-delete mode.
    deleteLabel->hide();
}

std::string Tadv3Form::IniPath() const {
    // Each mode keeps its own ini file, so their ranges and ticks do not mix.
    return g_sLotteryDir + (IsHotCold() ? "Hot-Cold Filter.ini" : "Delete History Drawings.ini");
}

std::vector<std::string> Tadv3Form::Items() const {
    std::vector<std::string> items;
    for (int i = 0; i < conListBox->count(); ++i)
        items.push_back(conListBox->item(i)->text().toStdString());
    return items;
}

void Tadv3Form::SetItems(const std::vector<std::string>& items) {
    conListBox->clear();
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(items.size()));
    for (const std::string& item : items) texts << QString::fromStdString(item);
    conListBox->addItems(texts);
    UpdateTotal();
}

void Tadv3Form::UpdateTotal() {
    totalLabel->setText(QString("Total: %1").arg(conListBox->count()));
}

void Tadv3Form::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Guarded([this] { FormShow(); });
}

void Tadv3Form::FormShow() {
    // There is one position for each main number and each bonus number.
    const int count = g_iMatch + g_iBouns;
    FillPositionList(seposCheckList, count);
    lines_ = ReadTextLines(g_sDrawingsFile);
    {
        // Signals are blocked so that filling the lists triggers no listing.
        QSignalBlocker blockFrom(fromComboBox), blockTo(toComboBox);
        ListDrawingLabels(lines_, {fromComboBox, toComboBox});
    }
    // The lists hold this history's dates now.
    FitCaptions(this);
    RzRegIniFile.SetPath(IniPath());
    const int lines = static_cast<int>(lines_.size());
    {
        QSignalBlocker blockFrom(fromComboBox), blockTo(toComboBox);
        // The default is the last 20 lines: with 100 lines, from 80 to 99. A stored index outside
        // the current file, or a negative default for a file of under 20 lines, selects nothing.
        const int from = RzRegIniFile.ReadInteger(Section(), "fromdate", lines - kDefaultRange);
        const int to = RzRegIniFile.ReadInteger(Section(), "todate", lines - 1);
        fromComboBox->setCurrentIndex(from >= 0 && from < lines ? from : -1);
        toComboBox->setCurrentIndex(to >= 0 && to < lines ? to : -1);
    }
    for (int k = 0; k < count; ++k) {
        const bool ticked =
            RzRegIniFile.ReadBool(Section(), "pos" + std::to_string(k), k < g_iMatch);
        seposCheckList->item(k)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    }
    // Connected at the first showing, once the lists hold the history: the showings that
    // fill them are no change of the player's.
    const bool firstShowing = !listsConnected_;
    // Connecting only once keeps later showings from adding duplicate connections.
    if (firstShowing) {
        listsConnected_ = true;
        for (QComboBox* box : {fromComboBox, toComboBox})
            connect(box, &QComboBox::currentIndexChanged, this,
                    GuardedSlot(this, &Tadv3Form::fromComboBoxChange));
    }
    if (IsHotCold()) {
        // The hot and cold boxes keep what the stored filter holds until something changes.
        const QString hot = RzEdit1->text(), cold = RzEdit2->text();
        // The listing ends in HotColdRefresh, which would overwrite the stored hot and cold texts
        // restored just after.
        fromComboBoxChange();
        RzEdit1->setText(hot);
        RzEdit2->setText(cold);
        if (firstShowing)
            connect(seposCheckList, &QListWidget::itemChanged, this,
                    GuardedSlot(this, &Tadv3Form::seposCheckListChange));
    } else {
        fromComboBoxChange();
    }
    UpdateTotal();
}

void Tadv3Form::fromComboBoxChange() {
    const std::string from = fromComboBox->currentText().toStdString();
    const std::string to = toComboBox->currentText().toStdString();
    std::vector<std::string> items;
    bool started = false;
    // With no "from" selection, the list comes out empty.
    if (fromComboBox->currentIndex() >= 0) {
        for (const std::string& line : lines_) {
            const std::string label = LabelOf(line);
            if (!started && label != from) continue;
            const bool first = !started;
            started = true;
            items.push_back(NumbersOf(line));
            // The range includes both ends. If `to` does not follow `from`, the listing runs to
            // the end of the file; with from equal to to, only that line is listed.
            if (label == to && (!first || from == to)) break;
        }
    }
    SetItems(items);
    HotColdRefresh();
}

void Tadv3Form::HotColdRefresh() {
    // Only hot-cold mode shows RzEdit1, so the other mode skips the count.
    if (!RzEdit1->isHidden()) RefreshHotCold();
}

void Tadv3Form::RefreshHotCold() {
    std::vector<std::vector<int>> drawings;
    for (const std::string& item : Items()) {
        try {
            drawings.push_back(ReadDrawingNumbers(item));
        } catch (const ConversionError&) {
            // An item edited into something that is no drawing counts nothing.
        }
    }
    const HotColdNumbers texts =
        HotColdTexts(FrequencyOrder(drawings, TickedPositions(seposCheckList)), g_iFrom);
    RzEdit1->setText(QString::fromStdString(texts.hot));
    RzEdit2->setText(QString::fromStdString(texts.cold));
}

void Tadv3Form::delBitBtnClick() {
    const int row = conListBox->currentRow();
    // Only a selected current item is removed. The same row, now the next item, becomes current,
    // or none when the last row went.
    if (row >= 0 && conListBox->currentItem()->isSelected()) {
        delete conListBox->takeItem(row);
        conListBox->setCurrentRow(row < conListBox->count() ? row : -1);
    }
    UpdateTotal();
    HotColdRefresh();
}

void Tadv3Form::delallBitBtnClick() {
    conListBox->clear();
    UpdateTotal();
    HotColdRefresh();
}

void Tadv3Form::editBitBtnClick() {
    std::vector<std::string> items = Items();
    // The list is replaced only when the text edit is accepted.
    if (EditLinesAsText(this, items)) SetItems(items);
    HotColdRefresh();
}

void Tadv3Form::seposCheckListChange() { HotColdRefresh(); }

void Tadv3Form::saveBitBtnClick() {
    const std::string path = ChooseSaveTarget(this, "Save", kTermsFilter, FilterTermsFileName);
    if (path.empty()) return;
    if (!WriteHistoryTermsFile(path, {TickedPositions(seposCheckList), Items()}))
        MessageBox(this, QString::fromStdString(WithSystemReason("File error! " + path, errno)),
                   "Error", MsgButtons::Ok, MsgIcon::Error);
}

void Tadv3Form::loadBitBtnClick() {
    const QString chosen = GetOpenFileName(this, "Load", kTermsFilter);
    if (chosen.isEmpty()) return;
    HistoryTerms terms;
    try {
        terms = ReadHistoryTermsFile(chosen.toStdString(), seposCheckList->count());
    } catch (const ProgramError& e) {
        MessageBox(this, e.what(), "Error", MsgButtons::Ok, MsgIcon::Error);
        return;
    }
    {
        QSignalBlocker block(seposCheckList);  // "Load" does not recompute hot and cold
        // Positions outside the file's list were already refused by ReadHistoryTermsFile.
        TickPositions(seposCheckList, terms.positions);
    }
    SetItems(terms.drawings);
}

void Tadv3Form::BitBtnOkClick() {
    const std::vector<int> positions = TickedPositions(seposCheckList);
    std::string memo;
    if (IsHotCold()) {
        if (fconditionEdit->text().isEmpty() || fconditionEdit2->text().isEmpty()) {
            // Both conditions are required, and focus goes to the first empty one.
            QLineEdit* empty = fconditionEdit->text().isEmpty() ? fconditionEdit : fconditionEdit2;
            ShowMessage("[Condition] can't empty!");
            empty->setFocus();
            return;
        }
        memo =
            WriteHotColdMemo({RzEdit1->text().toStdString(), fconditionEdit->text().toStdString(),
                              RzEdit2->text().toStdString(), fconditionEdit2->text().toStdString()},
                             positions);
    } else {
        // The positions are joined by single blanks into the history memo.
        memo = WriteHistoryMemo(Items(), JoinNumbers(positions));
    }
    // The range and ticks are stored only on OK, so Cancel keeps the previous ones.
    RzRegIniFile.SetPath(IniPath());
    RzRegIniFile.WriteInteger(Section(), "fromdate", fromComboBox->currentIndex());
    RzRegIniFile.WriteInteger(Section(), "todate", toComboBox->currentIndex());
    for (int k = 0; k < seposCheckList->count(); ++k)
        RzRegIniFile.WriteBool(Section(), "pos" + std::to_string(k),
                               seposCheckList->item(k)->checkState() == Qt::Checked);
    DbQuery& filters = CurrentFilters();
    filters.Edit();
    filters.FieldByName("Condition_Memo").SetAsString(memo);
    // Nothing listed and no position: no condition, which the filtering run reports.
    filters.FieldByName("Condition").SetAsString(memo.empty() ? "" : "......");
    filters.Post();
    accept();
}

void Tadv3Form::BitBtnCnacelClick() { reject(); }
void Tadv3Form::RzEdit1Click() { RzEdit1->setToolTip(RzEdit1->text()); }
void Tadv3Form::RzEdit2Change() { RzEdit2->setToolTip(RzEdit2->text()); }
void Tadv3Form::RzBitBtn2Click() { OpenVideoTutorial(this); }
// In this dialog, the statistics button recomputes hot and cold from the current list.
void Tadv3Form::StatisticBitBtnClick() { RefreshHotCold(); }
