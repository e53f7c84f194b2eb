/*
 * Edits the drawings history in g_sDrawingsFile line by line, through a list of its drawings and
 * an edit box. No lines are kept between commands: each one reads the file again, changes the
 * lines, checks a new or edited drawing before writing, writes the file whole and relists it, so
 * the list matches the file after every step that succeeds. A row change in the list shows that
 * row's file line in RzEdit1. Closing runs DrawingsRefresh once if anything was written.
 */
#include "app/U_editdrawings.h"

#include <cerrno>
#include <filesystem>
#include <optional>

#include "app/DrawingsEdits.h"
#include "app/DrawingsFile.h"
#include "app/Globals.h"
#include "app/ProjectFile.h"
#include "app/U_addinsert.h"
#include "app/U_progressform.h"
#include "app/U_split.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "platform/gui/Application.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/LabelSearchPane.h"
#include "platform/gui/ShownText.h"

namespace {
const QString kTextFilter = "Text file(*.Txt)|*.Txt";

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

TDrawingsForm::TDrawingsForm(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    ShowItemsWithinView(drawsListBox);
    PutInLabelSearchFreePane(drawsListBox);
    // Every slot is wrapped by GuardedSlot. A row change, whether from a click or from
    // setCurrentRow, shows that row's line through drawsListBoxClick.
    connect(drawsListBox, &TextListBox::currentRowChanged, this,
            GuardedSlot(this, &TDrawingsForm::drawsListBoxClick));
    connect(RzBitBtn8, &QPushButton::clicked, this,
            GuardedSlot(this, &TDrawingsForm::RzBitBtn8Click));
    connect(RzBitBtn9, &QPushButton::clicked, this,
            GuardedSlot(this, &TDrawingsForm::RzBitBtn9Click));
    connect(RzBitBtn1, &QPushButton::clicked, this,
            GuardedSlot(this, &TDrawingsForm::RzBitBtn1Click));
    connect(RzBitBtn4, &QPushButton::clicked, this,
            GuardedSlot(this, &TDrawingsForm::RzBitBtn4Click));
    connect(RzBitBtn2, &QPushButton::clicked, this,
            GuardedSlot(this, &TDrawingsForm::RzBitBtn2Click));
    connect(RzBitBtn7, &QPushButton::clicked, this,
            GuardedSlot(this, &TDrawingsForm::RzBitBtn7Click));
    connect(RzBitBtn6, &QPushButton::clicked, this,
            GuardedSlot(this, &TDrawingsForm::RzBitBtn6Click));
    connect(RzBitBtn5, &QPushButton::clicked, this,
            GuardedSlot(this, &TDrawingsForm::RzBitBtn5Click));
    connect(splitRzBitBtn1, &QPushButton::clicked, this,
            GuardedSlot(this, &TDrawingsForm::splitRzBitBtn1Click));
    connect(RzBitBtn3, &QPushButton::clicked, this,
            GuardedSlot(this, &TDrawingsForm::RzBitBtn3Click));
}

void TDrawingsForm::showEvent(QShowEvent* event) {
    Guarded([this] { FormShow(); });
    QDialog::showEvent(event);
}

// Read fresh on every call, so each command works on the file as it is now, not on the rows
// listed.
std::vector<std::string> TDrawingsForm::ReadLines() const { return ReadTextLines(g_sDrawingsFile); }

bool TDrawingsForm::WriteLines(const std::vector<std::string>& lines) {
    if (WriteDrawingsFile(g_sDrawingsFile, lines)) return true;
    ShowExceptionBox(Q(CannotCreateFileMessage(g_sDrawingsFile, errno)));
    return false;
}

bool TDrawingsForm::ListDrawings(const std::vector<std::string>& lines, std::string* error,
                                 const std::function<void()>& onRow) {
    DrawingsListing listing = ListDrawingLines(lines, onRow);
    // Blocks currentRowChanged while the rows are replaced and the last row is chosen, so
    // drawsListBoxClick does not read the file again for each change; RzEdit1 is set from `lines`
    // directly below instead.
    const QSignalBlocker quiet(drawsListBox);
    drawsListBox->setTexts(std::move(listing.items));
    // The split dialog's choices come from here, that is, from the latest listing.
    WeekdayNames = listing.weekdayNames;
    if (!listing.error.empty()) {
        RzEdit1->clear();
        if (error != nullptr) *error = listing.error;
        return false;
    }
    // The newest drawing, the file's last line, is selected after every listing; Reselect may then
    // move away from it.
    drawsListBox->setCurrentRow(drawsListBox->count() - 1);
    // Counts file lines: a file of 3 lines shows "Total Drawings: 3.".
    totalLabel->setText("Total Drawings: " + QString::number(lines.size()) + ".");
    RzEdit1->setText(lines.empty() ? QString() : Q(lines.back()));
    return true;
}

bool TDrawingsForm::RelistAfterCommand(const std::vector<std::string>& lines) {
    std::string error;
    if (ListDrawings(lines, &error)) return true;
    ShowExceptionBox(Q(error));
    return false;
}

bool TDrawingsForm::TakesAsDrawing(const std::string& line) {
    const std::string problem = EditedDrawingProblem(line, g_iMatch, g_iBouns, g_iFrom);
    if (problem.empty()) return true;
    MessageBox(this, Q(problem), "Tip!", MsgButtons::Ok, MsgIcon::Warning);
    return false;
}

// Setting the row fires drawsListBoxClick, but an unchanged row or an index past the end fires
// nothing, so it is called here as well. Example: deleting the last of 5 rows gives index 4 with 4
// rows left; the row stays at 3, where ListDrawings put it, and the edit box shows that line.
void TDrawingsForm::Reselect(int index) {
    if (index >= 0 && index < drawsListBox->count()) drawsListBox->setCurrentRow(index);
    drawsListBoxClick();
}

void TDrawingsForm::FormShow() {
    std::string content;
    // Its result is not checked; with empty content there are no lines, so ListDrawings is skipped
    // and the list stays as the form was built.
    ReadWholeFile(g_sDrawingsFile, content);
    // A long history shows the bar as its lines are split, then as they are listed.
    std::optional<ProgressRun> progress;
    ShowBarOverLines(this, content, 2, progress);
    const auto step = [&progress] {
        if (progress) progress->Step();
    };
    const std::vector<std::string> lines = SplitTextLines(content, step);
    // Frees the text before the list is built, so a long history is not held twice.
    std::string().swap(content);
    if (!lines.empty()) ListDrawings(lines, nullptr, step);
}

void TDrawingsForm::drawsListBoxClick() {
    const std::vector<std::string> lines = ReadLines();
    const int index = drawsListBox->currentRow();
    // The bound is needed because the file may hold fewer lines than the list has rows, if it
    // changed since the last listing.
    if (index >= 0 && static_cast<std::size_t>(index) < lines.size())
        RzEdit1->setText(Q(lines[index]));
}

void TDrawingsForm::RzBitBtn8Click() {
    // At the first row, or with none selected, no row change would fire, so the current line is
    // shown again directly.
    if (drawsListBox->currentRow() > 0)
        drawsListBox->setCurrentRow(drawsListBox->currentRow() - 1);
    else
        drawsListBoxClick();
}

void TDrawingsForm::RzBitBtn9Click() {
    // At the last row no row change would fire, so the current line is shown again directly.
    if (drawsListBox->currentRow() + 1 < drawsListBox->count())
        drawsListBox->setCurrentRow(drawsListBox->currentRow() + 1);
    else
        drawsListBoxClick();
}

void TDrawingsForm::RzBitBtn1Click() {
    const int index = drawsListBox->currentRow();
    std::vector<std::string> lines = ReadLines();
    // Trimmed and given half-width digits before both the check and the write, so what is stored
    // is exactly what was checked.
    const std::string line = HalfWidthDigits(Trim(RzEdit1->text().toStdString()));
    // The replacement must succeed and the line must pass as a drawing before the file is written;
    // any failure leaves the file as it was, since `lines` is a local copy.
    if (!ReplaceLineAt(lines, index, line) || !TakesAsDrawing(line) || !WriteLines(lines)) return;
    DrawingsChanged = true;
    // Relisting selects the last row; Reselect brings back the row that was edited.
    if (RelistAfterCommand(lines)) Reselect(index);
}

void TDrawingsForm::RzBitBtn4Click() {
    const int index = drawsListBox->currentRow();
    if (index < 0) return;
    if (MessageBox(this, "Delete this line?", "Tip", MsgButtons::YesNo, MsgIcon::Information) !=
        MsgResult::Yes)
        return;
    std::vector<std::string> lines = ReadLines();
    if (!RemoveLineAt(lines, index) || !WriteLines(lines)) return;
    DrawingsChanged = true;
    // Reselect picks the row that took the deleted one's place, or leaves the last row selected
    // when the deleted row was last.
    if (RelistAfterCommand(lines)) Reselect(index);
}

void TDrawingsForm::AddDrawing(
    const std::function<bool(std::vector<std::string>&, int, const std::string&)>& place) {
    TAddInsertForm form(this);
    form.setWindowTitle("Insert Drawings");
    ShowModal(&form);
    if (!form.Accepted) return;
    const QDate date = form.RzDateTimePicker1->date();
    // Only the entered numbers get half-width digits; the label is built from the picked date.
    const std::string line =
        MakeDrawingLine(MakeDrawingLabel(date.year(), date.month(), date.day()),
                        HalfWidthDigits(form.RzEdit1->text().toStdString()));
    const int index = drawsListBox->currentRow();
    std::vector<std::string> lines = ReadLines();
    // `place` decides where the line goes, given the current row; the same order as for an edit
    // keeps a rejected line out of the file.
    if (!place(lines, index, line) || !TakesAsDrawing(line) || !WriteLines(lines)) return;
    DrawingsChanged = true;
    if (RelistAfterCommand(lines)) Reselect(index);
}

void TDrawingsForm::RzBitBtn2Click() {
    // Add ignores the current row and appends, so the new drawing becomes the file's last line.
    AddDrawing([](std::vector<std::string>& lines, int, const std::string& line) {
        lines.push_back(line);
        return true;
    });
}

// Insert places the line with InsertLineAt at the current row's index.
void TDrawingsForm::RzBitBtn7Click() { AddDrawing(InsertLineAt); }

void TDrawingsForm::RzBitBtn6Click() {
    const QString path = GetOpenFileName(this, "Open", kTextFilter);
    if (path.isEmpty()) return;
    std::string content;
    if (!ReadWholeFile(path.toStdString(), content)) {
        ShowExceptionBox("Cannot open file \"" + path + "\"");
        return;
    }
    // The whole text is checked before anything is written, so a file that is not a drawings
    // history never replaces the current one.
    const std::string problem = DrawingsTextProblem(content, false);
    if (!problem.empty()) {
        MessageBox(
            this,
            "The drawings were not changed: " + path + " is not a drawings file.\n" + Q(problem),
            "Tip!", MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    // Stored as it was read, by an atomic write, not through WriteLines.
    if (!WriteFileAtomically(g_sDrawingsFile, content)) {
        ShowExceptionBox(Q(CannotCreateFileMessage(g_sDrawingsFile, errno)));
        return;
    }
    DrawingsChanged = true;
    // The file is read back, so the list shows what was actually stored.
    RelistAfterCommand(ReadLines());
}

void TDrawingsForm::RzBitBtn5Click() {
    // With ReplaceAskedBy::Caller the replace question is asked below, about the name actually
    // written, which DrawingsExportName and InAnyCase may make differ from the one chosen.
    const QString chosen = GetSaveFileName(this, "Save As", kTextFilter, {}, Q(g_sDrawingsFile),
                                           ReplaceAskedBy::Caller);
    if (chosen.isEmpty()) return;
    if (!std::filesystem::exists(g_sDrawingsFile)) {
        ShowExceptionBox("Cannot open file \"" + Q(g_sDrawingsFile) + "\"");
        return;
    }
    // The history is first written back through WriteDrawingsFile, so the copy is of the file as
    // that writer leaves it; a failed write stops the export.
    if (!WriteLines(ReadLines())) return;
    const std::string target = InAnyCase(DrawingsExportName(chosen.toStdString()));
    RequireNameThatFits(target);
    // An existing file whose name matches in any letter case counts as the target, and the user is
    // asked before it is replaced.
    if (!ExistingInAnyCase(target).empty() &&
        MessageBox(this, "The file already exist, replace? ", "Replace?", MsgButtons::YesNo,
                   MsgIcon::Warning) != MsgResult::Yes)
        return;
    if (!CopyFileAtomically(g_sDrawingsFile, target))
        ShowExceptionBox(Q(CannotCreateFileMessage(target, errno)));
}

void TDrawingsForm::splitRzBitBtn1Click() {
    TSplitForm form(this);
    // WeekdayNames is a std::set, so the choices come in sorted order and index 0 is the first of
    // them.
    for (const auto& weekday : WeekdayNames) form.SplitRzComboBox->addItem(Q(weekday));
    form.SplitRzComboBox->setCurrentIndex(0);
    ShowModal(&form);
    if (!form.SplitConfirmed) return;
    std::vector<std::string> kept;
    try {
        kept = KeepWeekday(ReadLines(), form.SplitRzComboBox->currentText().toStdString());
    } catch (const ConversionError& error) {
        ShowExceptionBox(error.what());
        return;
    }
    if (!WriteLines(kept)) return;
    DrawingsChanged = true;
    RelistAfterCommand(kept);
}

void TDrawingsForm::RzBitBtn3Click() { close(); }

void TDrawingsForm::done(int result) {
    // closed_ makes the refresh run at most once, even when done is reached more than once; it
    // runs only if a change was written and DrawingsRefresh was set.
    if (!closed_) {
        closed_ = true;
        if (DrawingsChanged && DrawingsRefresh) DrawingsRefresh();
    }
    QDialog::done(result);
}
