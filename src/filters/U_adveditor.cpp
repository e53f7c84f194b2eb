/*
 * Implements the base of advanced editors 1 and 2. The derived dialog calls WireSharedControls
 * after setupUi to find the shared widgets by object name and connect their signals. The pure
 * virtual BuildTerm, ShowTerm and PanelTarget supply what depends on the kind of term. The term
 * list is the working state: Add, Delete, Delete all, the text editor, LoadMemo and terms files
 * change it, and each of these that can alter the count ends in UpdateTotal. On show the positions
 * are rebuilt and ticked from the current row. Ok writes the memo, a Condition and the ticked
 * positions back to that row.
 */
#include "filters/U_adveditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <cerrno>
#include <memory>

#include "app/Globals.h"
#include "app/NumberList.h"
#include "app/U_generalunit.h"
#include "assistant/U_assistantfilter.h"
#include "filters/FilterTermsFile.h"
#include "filters/U_filtercontrols.h"
#include "filters/U_filtertextediter.h"
#include "filters/U_numberpanel.h"
#include "platform/Db.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "platform/gui/Application.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/ScreenReaderName.h"
#include "platform/gui/ShownText.h"

namespace {

// File dialog filter in the "Name(pattern)|pattern" form, used by both Save and Load, so both work
// on *.Ffl files.
const char* const kTermsFilter = "Filter file(*.Ffl)|*.Ffl";

template <typename T>
T* Named(QObject* parent, const char* name) {
    // Yields null when no child has that object name; the wiring below relies on every listed name
    // existing in the derived editor's form.
    return parent->findChild<T*>(name);
}

}  // namespace

TadvEditor::TadvEditor(QWidget* owner) : QDialog(owner) {}

void TadvEditor::WireSharedControls() {
    positions_ = Named<QListWidget>(this, "seposCheckList");
    terms_ = Named<QListWidget>(this, "conListBox");
    ShowItemsWithinView(terms_);  // a stored term may be megabytes
    total_ = Named<QLabel>(this, "totalLabel");
    numbers_ = Named<QLineEdit>(this, "RzEdit1");
    condition_ = Named<QLineEdit>(this, "fconditionEdit");
    logicTicked_ = Named<QCheckBox>(this, "CheckRight");
    logic_ = Named<QComboBox>(this, "ComboRight");
    // The combo is filled here, so it holds "AND" and "OR" only once WireSharedControls has run;
    // the memo and file loaders pick between them by text.
    logic_->addItems({"AND", "OR"});
    logic_->setCurrentText("AND");
    // The combo is given the check box caption as its screen-reader name.
    SetScreenReaderName(logic_, logicTicked_->text());

    // Each pair maps a button object name to its slot, so the loop can wire them all alike; the
    // connections after it use other signals or a lambda.
    const std::pair<const char*, void (TadvEditor::*)()> buttons[] = {
        {"addBitBtn", &TadvEditor::addBitBtnClick},
        {"repBitBtn", &TadvEditor::repBitBtnClick},
        {"delBitBtn", &TadvEditor::delBitBtnClick},
        {"delallBitBtn", &TadvEditor::delallBitBtnClick},
        {"editBitBtn", &TadvEditor::editBitBtnClick},
        {"selallBitBtn", &TadvEditor::selallBitBtnClick},
        {"clearBitBtn", &TadvEditor::clearBitBtnClick},
        {"saveBitBtn", &TadvEditor::saveBitBtnClick},
        {"loadBitBtn", &TadvEditor::loadBitBtnClick},
        {"senumberRzBitBtn", &TadvEditor::senumberRzBitBtnClick},
        {"RzBitBtn2", &TadvEditor::RzBitBtn2Click},
        {"BitBtnOk", &TadvEditor::BitBtnOkClick},
        {"BitBtnCnacel", &TadvEditor::BitBtnCnacelClick},
    };
    for (const auto& [name, handler] : buttons)
        connect(Named<QPushButton>(this, name), &QPushButton::clicked, this,
                GuardedSlot(this, handler));
    connect(Named<QPushButton>(this, "assitBtn"), &QPushButton::clicked, this,
            GuardedSlot(this, &TadvEditor::assitBtnClick));
    connect(terms_, &QListWidget::itemDoubleClicked, this,
            GuardedSlot(this, &TadvEditor::conListBoxDblClick));
    connect(logicTicked_, &QCheckBox::clicked, this,
            GuardedSlot(this, &TadvEditor::CheckRightClick));
    // Right-clicking the condition box opens the shared conditions menu, and the chosen caption is
    // applied back to that same box.
    connect(condition_, &QLineEdit::customContextMenuRequested, this,
            GuardedSlot(this, [this](const QPoint& pos) {
                PopupConditionMenu(condition_, pos, [this](const QString& caption) {
                    ApplyConditionMenuItem(condition_, caption);
                });
            }));
}

void TadvEditor::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// Runs on every show. The list is refilled, so earlier ticks are lost, then ticked again from the
// current row's IncludePos before the derived editor's ShowKindControls runs.
void TadvEditor::FormShow() {
    FillPositionList(positions_, g_iMatch + g_iBouns);
    ShowIncludePos(positions_, CurrentField("IncludePos"));
    UpdateTotal();
    if (logic_->currentText() == "&&") logic_->setCurrentText("AND");
    if (logic_->currentText() == "##") logic_->setCurrentText("OR");
    // The logic combo is usable only while its check box is ticked; CheckRightClick, LoadMemo and
    // loadBitBtnClick keep the same rule.
    logic_->setEnabled(logicTicked_->isChecked());
    ShowKindControls();
}

// The split result is applied even when formatError is set, so the terms still show; only the
// return value reports the problem.
bool TadvEditor::LoadMemo(const std::string& memo) {
    const ConditionMemo split = SplitConditionMemo(memo);
    SetTerms(split.terms);
    logicTicked_->setChecked(split.logicTicked);
    logic_->setCurrentText(QString::fromStdString(split.logic));
    logic_->setEnabled(split.logicTicked);
    return !split.formatError;
}

std::vector<std::string> TadvEditor::Terms() const {
    std::vector<std::string> terms;
    for (int i = 0; i < terms_->count(); ++i)
        terms.push_back(terms_->item(i)->text().toStdString());
    return terms;
}

// An empty list gives an empty memo rather than one carrying only the logic state, and
// BitBtnOkClick then stores an empty Condition.
std::string TadvEditor::Memo() const {
    const std::vector<std::string> terms = Terms();
    if (terms.empty()) return {};
    return WriteConditionMemo(terms, logicTicked_->isChecked(),
                              logic_->currentText().toStdString());
}

void TadvEditor::SetTerms(const std::vector<std::string>& terms) {
    terms_->clear();
    for (const std::string& term : terms) terms_->addItem(QString::fromStdString(term));
    UpdateTotal();
}

void TadvEditor::UpdateTotal() { total_->setText(QString("Total: %1").arg(terms_->count())); }

// Any non-empty text passes, blanks included; on empty text it shows the message and puts focus in
// the box.
bool TadvEditor::RequireText(QLineEdit* edit, const char* message) {
    if (!edit->text().isEmpty()) return true;
    ShowMessage(message);
    edit->setFocus();
    return false;
}

// MemoPieceProblem returns empty text for a term it accepts. Any other text is shown as is and the
// term dropped, so neither Add nor Replace puts in a term the memo could not store whole.
std::optional<std::string> TadvEditor::KeptTerm(bool adding) {
    std::optional<std::string> term = BuildTerm(adding);
    if (!term) return term;
    if (const std::string problem = MemoPieceProblem(*term); !problem.empty()) {
        ShowMessage(QString::fromStdString(problem));
        return std::nullopt;
    }
    return term;
}

void TadvEditor::addBitBtnClick() {
    if (const auto term = KeptTerm(true)) {
        terms_->addItem(QString::fromStdString(*term));
        UpdateTotal();
    }
}

void TadvEditor::repBitBtnClick() {
    QListWidgetItem* selected = terms_->currentItem();
    // Replace needs a current item that is also selected; a row that is current but deselected is
    // left alone.
    if (selected == nullptr || !selected->isSelected()) return;
    if (const auto term = KeptTerm(false)) selected->setText(QString::fromStdString(*term));
}

void TadvEditor::delBitBtnClick() {
    const int row = terms_->currentRow();
    if (row < 0 || !terms_->currentItem()->isSelected()) return;
    // takeItem hands the item back to the caller, hence the delete.
    delete terms_->takeItem(row);
    // The current index stays put, which lands on the next term, or clears when the last row went.
    // Example: deleting row 1 of rows 0 to 2 leaves row 1 current (the former third term);
    // deleting row 1 of two leaves none current.
    if (row < terms_->count()) {
        terms_->setCurrentRow(row);
    } else {
        terms_->setCurrentRow(-1);
    }
    UpdateTotal();
}

void TadvEditor::delallBitBtnClick() {
    terms_->clear();
    UpdateTotal();
}

void TadvEditor::editBitBtnClick() {
    std::vector<std::string> lines = Terms();
    // The list changes only when EditLinesAsText returns true, so cancelling the text editor keeps
    // the terms as they were.
    if (EditLinesAsText(this, lines)) SetTerms(lines);
}

void TadvEditor::conListBoxDblClick() {
    QListWidgetItem* selected = terms_->currentItem();
    if (selected == nullptr) return;
    ConditionTerm term;
    try {
        term = ReadConditionTerm(selected->text().toStdString(), Shape());
    } catch (const ConversionError&) {
        return;  // a term typed freely in the text editor: nothing to put back
    }
    // Three-group terms keep their positions in the second group, all other shapes in the first.
    // Example: Shape().groups == 3 reads groups[1].
    const std::size_t positionsGroup = Shape().groups == 3 ? 1 : 0;
    try {
        // Unreadable positions untick the whole list, yet ShowTerm below still puts the rest of
        // the term back.
        TickPositions(positions_, ParseNumberList(Trim(term.groups[positionsGroup])));
    } catch (const ConversionError&) {
        TickAllPositions(positions_, false);
    }
    ShowTerm(term);
}

void TadvEditor::selallBitBtnClick() { TickAllPositions(positions_, true); }
void TadvEditor::clearBitBtnClick() { TickAllPositions(positions_, false); }

void TadvEditor::CheckRightClick() { logic_->setEnabled(logicTicked_->isChecked()); }

void TadvEditor::saveBitBtnClick() {
    const std::string path = ChooseSaveTarget(this, "Save", kTermsFilter, FilterTermsFileName);
    if (path.empty()) return;
    const FilterTerms terms{TickedPositions(positions_), logicTicked_->isChecked(),
                            logic_->currentText().toStdString(), Terms()};
    // errno is read straight after the failed write so the message carries the system's reason.
    if (!WriteFilterTermsFile(path, terms))
        MessageBox(this, QString::fromStdString(WithSystemReason("File error! " + path, errno)),
                   "Error", MsgButtons::Ok, MsgIcon::Error);
}

void TadvEditor::loadBitBtnClick() {
    const QString chosen = GetOpenFileName(this, "Load", kTermsFilter);
    if (chosen.isEmpty()) return;
    FilterTerms terms;
    try {
        // A ProgramError from the read is shown and returns before anything is applied, so
        // positions, logic and terms stay as they were.
        terms = ReadFilterTermsFile(chosen.toStdString(), positions_->count());
    } catch (const ProgramError& e) {
        MessageBox(this, e.what(), "Error", MsgButtons::Ok, MsgIcon::Error);
        return;
    }
    TickPositions(positions_, terms.positions);
    logicTicked_->setChecked(terms.logicTicked);
    logic_->setCurrentText(QString::fromStdString(terms.logic));
    logic_->setEnabled(terms.logicTicked);
    SetTerms(terms.terms);
}

void TadvEditor::senumberRzBitBtnClick() {
    // numPanelForm points at the panel only while it is shown modally and is reset before the
    // unique_ptr destroys the panel at the end of the function.
    auto panel = std::make_unique<TnumPanelForm>(this);
    numPanelForm = panel.get();
    // The derived editor picks the panel's target and may adjust the panel in PreparePanel before
    // it opens; the panel starts from the numbers box text.
    panel->TargetEditor = PanelTarget();
    panel->InitialNumbers = numbers_->text().toStdString();
    PreparePanel(panel.get());
    ShowModal(panel.get());
    numPanelForm = nullptr;
}

void TadvEditor::assitBtnClick() {
    ShowAssistant(this, StrToInt(CurrentField("Condition_Tag")),
                  QString::fromStdString(" - " + CurrentField("Condition_Caption")),
                  PositionItems(positions_));
    // Text left in DefaultConditionText after the assistant returns replaces the condition box;
    // empty text keeps what was typed.
    if (!DefaultConditionText.empty())
        condition_->setText(QString::fromStdString(DefaultConditionText));
}

void TadvEditor::RzBitBtn2Click() { OpenVideoTutorial(this); }

void TadvEditor::BitBtnOkClick() {
    // The memo is built before Edit, and Edit, the field writes and Post run in that order on the
    // shared filter query before accept closes the dialog.
    const std::string memo = Memo();
    DbQuery& filters = CurrentFilters();
    filters.Edit();
    filters.FieldByName("Condition_Memo").SetAsString(memo);
    // No term, no condition: the filtering run then says the condition is empty.
    filters.FieldByName("Condition").SetAsString(memo.empty() ? "" : "......");
    filters.FieldByName("IncludePos").SetAsString(IncludePosText(positions_));
    filters.Post();
    accept();
}

void TadvEditor::BitBtnCnacelClick() { reject(); }
