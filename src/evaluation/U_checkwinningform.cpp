/*
 * Checks every ticket of the tickets file against one past drawing under one bet type and writes
 * the winners into table CheckWinning. On show the window reads the drawings history once: each
 * line's numbers text goes into drawnNumbers_ and its label into the date list, at the same index,
 * so choosing a date only copies stored text into the winning-numbers field. The bet type list is
 * filled from BetTypes for g_iMatch, and the memo shows the chosen type's rule, example and wins.
 * Post reads the field, runs CheckWinningRows over the mapped tickets file under a progress bar,
 * refills the table and reports how many tickets won.
 */
#include "evaluation/U_checkwinningform.h"

#include <QMenu>
#include <QShowEvent>
#include <QTextCursor>
#include <filesystem>
#include <optional>

#include "app/DataMod.h"
#include "app/DrawingsFile.h"
#include "app/Globals.h"
#include "app/U_generalunit.h"
#include "app/U_progressform.h"
#include "evaluation/BetRules.h"
#include "evaluation/U_resultwindows.h"
#include "evaluation/WinningCheck.h"
#include "platform/MappedFile.h"
#include "platform/gui/Application.h"
#include "platform/gui/CaptionFit.h"
#include "platform/gui/Dialogs.h"
#include "tickets/TicketsFile.h"

TcheckForm* checkForm = nullptr;

namespace {

// The numbers text of a drawings line: what follows its first blank.
std::string_view LineNumbers(std::string_view line) {
    // With no blank the result is empty, and FormShow still appends it, so the entries of
    // drawnNumbers_ keep the same indexes as the labels; for example "L 4 7 1" gives "4 7 1".
    const auto blank = line.find(' ');
    return blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
}

}  // namespace

// The export menu is made in the initializer list because AddSaveItems, called below, adds its
// items to editPopupMenu.
TcheckForm::TcheckForm(QWidget* owner) : QDialog(owner), editPopupMenu(new QMenu(this)) {
    setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    editPopupMenu->setObjectName("editPopupMenu");
    AddSaveItems(this);
    SetButtonMenu(MenuButtonOne, editPopupMenu);
    checkDBGridEh->setContextMenuPolicy(Qt::CustomContextMenu);
    // The grid's context menu is replaced by the export menu, placed at the click point mapped
    // from the grid's viewport to the screen.
    connect(checkDBGridEh, &QWidget::customContextMenuRequested, this,
            GuardedSlot(this, [this](const QPoint& at) {
                editPopupMenu->popup(checkDBGridEh->viewport()->mapToGlobal(at));
            }));
    ApplyResultColors({checkDBGridEh, MemInfo, fromComboBox, winRzEdit, winfhRzComboBox});

    connect(fromComboBox, &QComboBox::activated, this,
            GuardedSlot(this, &TcheckForm::fromComboBoxChange));
    connect(winfhRzComboBox, &QComboBox::activated, this,
            GuardedSlot(this, &TcheckForm::winfhRzComboBoxChange));
    connect(BtnPost, &QPushButton::clicked, this, GuardedSlot(this, &TcheckForm::BtnPostClick));
    connect(RzBitBtn1, &QPushButton::clicked, this, GuardedSlot(this, &TcheckForm::RzBitBtn1Click));
    // The date list, which has the focus as the window opens, is said by its label: without
    // the blanks that set the label off.
    Label1->setAccessibleName(Label1->text().trimmed());
    fromComboBox->setFocus();
}

void TcheckForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only a show asked for by the program reloads the history and the lists; a spontaneous show
    // coming from the window system does not.
    if (!event->spontaneous()) Guarded([this] { FormShow(); });
}

void TcheckForm::FormShow() {
    // Room for a drawing of the widest numbers this lottery has, at every size.
    FitField(winRzEdit,
             QStringList(g_iMatch + g_iBouns, QString::number(g_iFrom)).join(QChar(' ')));
    {
        // A missing or unreadable history lists nothing.
        MappedFile file;
        file.open(g_sDrawingsFile);
        // Over a long history the bar shows the lines split, then their numbers kept.
        std::optional<ProgressRun> progress;
        ShowBarOverLines(this, file.view(), 2, progress);
        // The one step serves both passes over the lines, and it does nothing when no bar was
        // made, as for a short history.
        const auto step = [&progress] {
            if (progress) progress->Step();
        };
        const std::vector<std::string> lines = SplitTextLines(file.view(), step);
        // The lines are copied strings, so the mapping can be released before the lists are built
        // from them.
        file.close();
        // Reset first, so that a second show does not add the history a second time.
        drawnNumbers_ = TextBlock();
        for (const std::string& line : lines) {
            drawnNumbers_.Append(LineNumbers(line));
            step();
        }
        drawnNumbers_.ShrinkToFit();
        ListDrawingLabels(lines, {fromComboBox});
    }
    // setCurrentIndex does not emit activated, so the handler is called by hand to fill the field
    // with the newest drawing.
    fromComboBox->setCurrentIndex(fromComboBox->count() - 1);
    fromComboBoxChange();

    if (DataMod != nullptr) {
        // The grid is put back on CheckWinning, which shows the winners of the last check until
        // Post runs again.
        DbQuery& query = DataMod->checkQuery;
        query.Close();
        query.SetSQL("select * from CheckWinning");
        query.Open();
        query.First();
        checkDBGridEh->setQuery(&query);
    }

    winfhRzComboBox->clear();
    for (const BetType& type : BetTypes(g_iMatch)) winfhRzComboBox->addItem(type.name);
    winfhRzComboBox->setCurrentIndex(0);
    // Called by hand for the same reason as fromComboBoxChange above, so the memo shows the first
    // type's text.
    winfhRzComboBoxChange();
}

void TcheckForm::fromComboBoxChange() {
    const int index = fromComboBox->currentIndex();
    // An empty list gives index -1; neither that nor an index past the stored lines changes the
    // field.
    if (index >= 0 && static_cast<std::size_t>(index) < drawnNumbers_.size()) {
        const std::string_view numbers = drawnNumbers_[static_cast<std::size_t>(index)];
        winRzEdit->setText(QString::fromUtf8(numbers.data(), static_cast<qsizetype>(numbers.size())));
    }
}

void TcheckForm::winfhRzComboBoxChange() {
    MemInfo->clear();
    // A name that is not found leaves the memo empty.
    if (const BetType* type = FindBetType(g_iMatch, winfhRzComboBox->currentText().toStdString())) {
        for (const char* line : {type->rule, type->example, type->wins})
            MemInfo->appendPlainText(line);
    }
    // The cursor goes back to the start so the memo shows the rule from its first line, not from
    // the last line appended.
    MemInfo->moveCursor(QTextCursor::Start);
}

// Each bet type here must cross exactly; the search window compares the same rules with
// CrossCount::AtLeast.
bool TcheckForm::MatchBetType(std::vector<int> first, std::vector<int> second) const {
    return ::MatchBetType(first, second, winfhRzComboBox->currentText().toStdString(), g_iMatch,
                          CrossCount::Exact);
}

bool TcheckForm::IsTwoPairs(std::vector<int> numbers) const { return ::IsTwoPairs(numbers); }

void TcheckForm::BtnPostClick() {
    Guarded([this] { RunWinningCheck(); });
}

void TcheckForm::RunWinningCheck() {
    // Without the data module there is no query to check against, and the click does nothing.
    if (DataMod == nullptr) return;
    DbQuery& tickets = DataMod->QueTickets;
    // The ticket query must be open and hold rows, and the tickets file must exist on disk, since
    // the check reads the file.
    if (!tickets.Active() || tickets.RecordCount() == 0 ||
        !std::filesystem::exists(g_sTicketsFile)) {
        MessageBox(this, "Tickets is emptry!", "Information", MsgButtons::Ok, MsgIcon::Information);
        return;
    }
    // Only the drawn numbers count: a bonus number after them takes no part.
    std::vector<int> winning;
    bool readable = true;
    try {
        // ReadDrawingNumbers raises ConversionError on text it cannot read; that case takes the
        // same message as too few numbers.
        winning = DrawnNumbers(ReadDrawingNumbers(winRzEdit->text().toStdString()), g_iMatch);
    } catch (const ConversionError&) {
        readable = false;
    }
    // std::max keeps the minimum at one number even when g_iMatch is zero. For example, with
    // g_iMatch 4 the field "1 2 3" gives three numbers, fewer than four, so the focus goes back to
    // the field.
    if (!readable || winning.size() < static_cast<std::size_t>(std::max(g_iMatch, 1))) {
        MessageBox(this, "Win number formate error!", "Error", MsgButtons::Ok,
                   MsgIcon::Information);
        winRzEdit->setFocus();
        return;
    }
    const MappedFile file = MapTicketsFile(g_sTicketsFile, "File error!");
    // An empty tickets file ends the check with no message and leaves the table as it was.
    if (file.size() == 0) return;

    const std::string betType = winfhRzComboBox->currentText().toStdString();
    DbQuery& query = DataMod->checkQuery;
    {
        // The bar starts at iz_Count items and takes one step each time CheckWinningRows calls
        // back; Abort::Offered lets the user stop it.
        ProgressRun progress(this, iz_Count, Abort::Offered);
        auto rows = CheckWinningRows(file.view(), winning, betType, g_iMatch,
                                     [&progress] { progress.Step(); });
        // Many winners take a while to write: the bar goes on over them.
        progress.AddItems(static_cast<int>(rows.size()));
        progress.FillResultTable(query, "CheckWinning", std::move(rows));
    }
    // The total is read back from the refilled query, so it counts the rows that reached the
    // table.
    MessageBox(this, "Total Win: " + QString::number(query.RecordCount()) + " tickets.",
               "Information", MsgButtons::Ok, MsgIcon::Information);
    // The grid is moved back to the first winner.
    query.First();
}

void TcheckForm::SaveGridToHtmlH1Click() {
    Guarded([this] { ExportGridToFile(checkDBGridEh, true, 3); });
}
void TcheckForm::SaveGridToTxtT1Click() {
    Guarded([this] { ExportGridToFile(checkDBGridEh, true, 1); });
}
void TcheckForm::SaveToExcel1Click() {
    Guarded([this] { ExportGridToFile(checkDBGridEh, true, 2); });
}
void TcheckForm::RzBitBtn1Click() { close(); }
