/*
 * Drives the optimization options dialog: two radio groups give the search method and the reserved
 * choice, two combo boxes bound the same-number count, and two check lists hold odd-even and
 * low-high patterns. Each showing rebuilds the controls from g_iMatch, applies the lottery's
 * Current_Set.ini if it exists, then checks the patterns of recent drawings. The pop-up menus
 * recheck one list from the last 5 to 50 drawings. When the dialog ends, done() writes the choices
 * back, and the two buttons set OptimizeConfirmed for the opener.
 */
#include "tickets/U_op.h"

#include <QButtonGroup>
#include <QMenu>
#include <QPixmap>
#include <algorithm>

#include "app/Globals.h"
#include "platform/Ini.h"
#include "platform/Text.h"
#include "platform/gui/Application.h"
#include "platform/gui/CaptionFit.h"
#include "platform/gui/ScreenReaderName.h"
#include "tickets/Optimization.h"

TTopForm* TopForm = nullptr;

namespace {

// An id with no button, such as a saved -1, leaves the group unchanged; checking a search button
// emits idToggled, so the layout follows.
void Select(QButtonGroup* group, int index) {
    if (QAbstractButton* button = group->button(index)) button->setChecked(true);
}

// The number a bound box shows; -1 when it shows none.
int NumberIn(const QComboBox* box) {
    // An empty box has no text to parse, so it gives -1, which lies below every bound.
    int value = -1;
    return TryStrToInt(box->currentText().toStdString(), value) ? value : -1;
}

// One checkable item per pattern, all checked; CheckPatternsFromDrawings narrows the checks
// afterwards.
void FillPatterns(QListWidget* list, const std::vector<std::string>& patterns) {
    SayCheckChanges(list);
    list->clear();
    for (const std::string& pattern : patterns) {
        auto* item = new QListWidgetItem(QString::fromStdString(pattern), list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
}

// Items flow left to right and wrap at the list's width in 64 by 20 cells, so the column count
// follows the width.
void ShowInThreeColumns(QListWidget* list) {
    list->setFlow(QListView::LeftToRight);
    list->setWrapping(true);
    list->setResizeMode(QListView::Adjust);
    list->setGridSize(QSize(64, 20));
}

}  // namespace

TTopForm::TTopForm(QWidget* owner)
    : QDialog(owner),
      PopupMenu1(new QMenu(this)),
      PopupMenu2(new QMenu(this)),
      searchTypes_(new QButtonGroup(this)),
      reservedChoices_(new QButtonGroup(this)) {
    setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    Image1->setPixmap(QPixmap(":/pictures/optimization.jpg", "JPG"));
    // Ids 0 to 2 are what SearchIndex and ReservedIndex return and the settings store; id 2 of the
    // search group selects the pattern layout.
    searchTypes_->addButton(searchType0, 0);
    searchTypes_->addButton(searchType1, 1);
    searchTypes_->addButton(searchType2, 2);
    reservedChoices_->addButton(reserved0, 0);
    reservedChoices_->addButton(reserved1, 1);
    reservedChoices_->addButton(reserved2, 2);
    ShowInThreeColumns(oeRzCheckList);
    ShowInThreeColumns(lhRzCheckList);

    PopupMenu1->setObjectName("PopupMenu1");
    PopupMenu2->setObjectName("PopupMenu2");
    SetButtonMenu(RzMenuButton1, PopupMenu1);
    SetButtonMenu(RzMenuButton2, PopupMenu2);
    // Each row gives a menu, an action's object name, its caption and the slot that rechecks list
    // 1 or 2.
    const struct {
        QMenu* menu;
        const char* name;
        const char* text;
        void (TTopForm::*handler)();
    } defaults[] = {{PopupMenu1, "Previous10Drawings1", "Previous 5 Drawings",
                     &TTopForm::Previous10Drawings1Click},
                    {PopupMenu1, "MenuItem8", "Previous 10 Drawings", &TTopForm::MenuItem8Click},
                    {PopupMenu1, "MenuItem9", "Previous 20 Drawings", &TTopForm::MenuItem9Click},
                    {PopupMenu1, "MenuItem10", "Previous 30 Drawings", &TTopForm::MenuItem10Click},
                    {PopupMenu1, "MenuItem11", "Previous 50 Drawings", &TTopForm::MenuItem11Click},
                    {PopupMenu2, "Previous10Drawings2", "Previous 5 Drawings",
                     &TTopForm::Previous10Drawings2Click},
                    {PopupMenu2, "MenuItem1", "Previous 10 Drawings", &TTopForm::MenuItem1Click},
                    {PopupMenu2, "MenuItem2", "Previous 20 Drawings", &TTopForm::MenuItem2Click},
                    {PopupMenu2, "MenuItem3", "Previous 30 Drawings", &TTopForm::MenuItem3Click},
                    {PopupMenu2, "MenuItem4", "Previous 50 Drawings", &TTopForm::MenuItem4Click}};
    for (const auto& item : defaults) {
        QAction* action = item.menu->addAction(item.text);
        action->setObjectName(item.name);
        connect(action, &QAction::triggered, this, GuardedSlot(this, item.handler));
    }

    // Switching buttons emits idToggled twice, for the unchecked and the checked one; only the
    // checked one changes the layout.
    connect(searchTypes_, &QButtonGroup::idToggled, this,
            GuardedSlot(this, [this](int id, bool checked) {
                if (checked) searchTRzCheckGroupChanging(id);
            }));
    // Only a user's choice keeps the bounds apart; FormShow sets them without this.
    connect(fromRzComboBox, &QComboBox::activated, this,
            GuardedSlot(this, &TTopForm::fromRzComboBoxChange));
    connect(toRzComboBox, &QComboBox::activated, this,
            GuardedSlot(this, &TTopForm::toRzComboBoxChange));
    connect(RzBitBtn1, &QPushButton::clicked, this, GuardedSlot(this, &TTopForm::RzBitBtn1Click));
    connect(opRzBitBtn, &QPushButton::clicked, this, GuardedSlot(this, &TTopForm::opRzBitBtnClick));
}

int TTopForm::SearchIndex() const { return searchTypes_->checkedId(); }

int TTopForm::ReservedIndex() const { return reservedChoices_->checkedId(); }

std::vector<std::string> TTopForm::CheckedPatterns(const QListWidget* list) {
    std::vector<std::string> checked;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            checked.push_back(list->item(i)->text().toStdString());
    return checked;
}

// In the current lottery's folder, so each lottery keeps its own choices.
std::string TTopForm::SettingsPath() const { return g_sLotteryDir + "Current_Set.ini"; }

void TTopForm::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void TTopForm::FormShow() {
    // With g_iMatch 4 the lower box ends up offering 1 to 3 and starting at 3, the upper offering
    // 1 to 4 and starting at 4.
    fromRzComboBox->clear();
    toRzComboBox->clear();
    for (int n = 1; n <= g_iMatch; ++n) {
        fromRzComboBox->addItem(QString::number(n));
        toRzComboBox->addItem(QString::number(n));
    }
    fromRzComboBox->removeItem(fromRzComboBox->count() - 1);
    fromRzComboBox->setCurrentIndex(fromRzComboBox->count() - 1);
    toRzComboBox->setCurrentIndex(toRzComboBox->count() - 1);
    // Lays out for method 0 in case no file follows; a saved method selected below lays out again
    // through idToggled.
    searchTRzCheckGroupChanging(0);

    const IniFile ini(SettingsPath());
    if (ini.FileExists()) {
        const OptimizationSettings settings = ReadOptimizationSettings(ini, g_iMatch);
        Select(searchTypes_, settings.type);
        Select(reservedChoices_, settings.reserved);
        fromRzComboBox->setCurrentIndex(settings.from);
        toRzComboBox->setCurrentIndex(settings.to);
        eachRzComboBox->setCurrentIndex(settings.each);
    }

    // The lists get every pattern for g_iMatch, then keep checked only those of the last 10
    // drawings when g_iMatch is 3, else the last 20.
    FillPatterns(oeRzCheckList, AllPatterns(g_iMatch, PatternKind::OddEven));
    FillPatterns(lhRzCheckList, AllPatterns(g_iMatch, PatternKind::LowHigh));
    const int recent = g_iMatch == 3 ? 10 : 20;
    CheckPatternsFromDrawings(recent, 1);
    CheckPatternsFromDrawings(recent, 2);
    OptimizeConfirmed = false;
}

void TTopForm::searchTRzCheckGroupChanging(int newIndex) {
    if (newIndex == 2) {
        // The patterns cover the middle area; what lies underneath keeps its state.
        MiddleArea->hide();
        oelhRzPanel->show();
        oelhTipLabel->show();
        return;
    }
    // Methods 0 and 1 share the middle area: 0 shows the same-number panel with the reserved group
    // enabled, 1 the per-ten panel with it greyed.
    MiddleArea->show();
    oelhRzPanel->hide();
    oelhTipLabel->hide();
    samePanel->setVisible(newIndex == 0);
    eachPanel->setVisible(newIndex == 1);
    ReservedRzRadioGroup->setEnabled(newIndex == 0);
}

void TTopForm::fromRzComboBoxChange() {
    // Lower 3 against upper 2 moves the upper to 4. The lower box lacks the top value, so its
    // index plus one always exists in the upper box; an empty lower box (-1) returns here.
    if (NumberIn(fromRzComboBox) < NumberIn(toRzComboBox)) return;
    toRzComboBox->setCurrentIndex(fromRzComboBox->currentIndex() + 1);
}

void TTopForm::toRzComboBoxChange() {
    // Upper 2 against lower 3 moves the lower to 1, the value just below the upper.
    if (NumberIn(fromRzComboBox) < NumberIn(toRzComboBox)) return;
    // Highest 1 leaves the lowest box without a choice.
    fromRzComboBox->setCurrentIndex(toRzComboBox->currentIndex() - 1);
}

// The "Default" menus: odd-even patterns (list 1), then low-high patterns (list 2).
void TTopForm::Previous10Drawings1Click() { CheckPatternsFromDrawings(5, 1); }
void TTopForm::MenuItem8Click() { CheckPatternsFromDrawings(10, 1); }
void TTopForm::MenuItem9Click() { CheckPatternsFromDrawings(20, 1); }
void TTopForm::MenuItem10Click() { CheckPatternsFromDrawings(30, 1); }
void TTopForm::MenuItem11Click() { CheckPatternsFromDrawings(50, 1); }
void TTopForm::Previous10Drawings2Click() { CheckPatternsFromDrawings(5, 2); }
void TTopForm::MenuItem1Click() { CheckPatternsFromDrawings(10, 2); }
void TTopForm::MenuItem2Click() { CheckPatternsFromDrawings(20, 2); }
void TTopForm::MenuItem3Click() { CheckPatternsFromDrawings(30, 2); }
void TTopForm::MenuItem4Click() { CheckPatternsFromDrawings(50, 2); }

void TTopForm::CheckPatternsFromDrawings(int count, int list) {
    // Any list number but 1 means low-high. A result with no value leaves every check as it was;
    // an empty one unchecks all.
    const PatternKind kind = list == 1 ? PatternKind::OddEven : PatternKind::LowHigh;
    const auto patterns = PatternsOfLastDrawings(g_sDrawingsFile, count, g_iMatch, kind);
    if (!patterns) return;
    QListWidget* checks = list == 1 ? oeRzCheckList : lhRzCheckList;
    for (int i = 0; i < checks->count(); ++i) {
        QListWidgetItem* item = checks->item(i);
        const bool seen = std::find(patterns->begin(), patterns->end(),
                                    item->text().toStdString()) != patterns->end();
        item->setCheckState(seen ? Qt::Checked : Qt::Unchecked);
    }
}

void TTopForm::RzBitBtn1Click() {
    // close() on a shown dialog ends in reject() and so in done(), which still saves the choices.
    OptimizeConfirmed = false;
    close();
}

void TTopForm::opRzBitBtnClick() {
    OptimizeConfirmed = true;
    accept();
}

void TTopForm::done(int result) {
    FormClose();
    QDialog::done(result);
}

void TTopForm::FormClose() {
    // Writes only into a file that already exists. Group or box indices are -1 when nothing is
    // selected.
    IniFile ini(SettingsPath());
    if (!ini.FileExists()) return;
    WriteOptimizationSettings(ini, {SearchIndex(), ReservedIndex(), fromRzComboBox->currentIndex(),
                                    toRzComboBox->currentIndex(), eachRzComboBox->currentIndex()});
}
