/*
 * Runs the filter assistant window. It reads the drawings file, lists the chosen range of drawings
 * in tmpDrawings, measures them for FilterTag and shows a bar or line chart with its summary in
 * table tmp. Changing the range rereads the file into lines_ and chosen_, while positions and
 * chart kind redraw from those without rereading. Long histories get a ProgressRun, which
 * DrawChart lends to RunWork through progress_ only while it runs. OK hands the edited suggestion
 * back in DefaultConditionText; ShowAssistant creates, shows and frees the window, keeping
 * assistantfilterForm pointing at it meanwhile.
 */
#include "assistant/U_assistantfilter.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <array>
#include <cerrno>
#include <memory>

#include "app/DataMod.h"
#include "app/DrawingsFile.h"
#include "app/Globals.h"
#include "app/U_generalunit.h"
#include "app/U_main.h"
#include "app/U_progressform.h"
#include "assistant/Distribution.h"
#include "filters/U_adv1filtersform.h"
#include "filters/U_adv2form.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/MappedFile.h"
#include "platform/Text.h"
#include "platform/gui/Application.h"
#include "platform/gui/Chart.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/LongWork.h"
#include "statistics/U_gridlook.h"

TassistantfilterForm* assistantfilterForm = nullptr;

namespace {

const char* const kPictureFilter = "Bitmap file (*.Bmp)|*.Bmp";
const char* const kPictureExtension = ".Bmp";
const QColor kPointRed(255, 0, 0);
// Widths of the first six fields of table tmp; the field after them is hidden.
constexpr std::array<int, 6> kResultWidths = {40, 45, 45, 65, 73, 60};
constexpr int kNumbersWidth = 120;
constexpr int kHiddenResultField = 6;
// When the window opens, the last 20 drawings are shown, or all of them when there are fewer.
constexpr int kDefaultRange = 20;  // drawings shown when the window opens

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Ranges up to this many drawings are measured and drawn in less than a glance.
constexpr std::size_t kDrawingsWithoutBar = 50'000;

// Mapped rather than read, so that the bar shows from the first look at a long history on.
MappedFile MapDrawingsFile() {
    // A file that cannot be opened raises ProgramError naming it, and the callers clear their
    // tables before passing it on.
    MappedFile file;
    if (!file.open(g_sDrawingsFile))
        throw ProgramError("Cannot open file \"" + g_sDrawingsFile + "\".");
    return file;
}

// Fills the table with no rows, so its grid shows an empty table rather than a stale one.
void EmptyTable(DbQuery& query, const std::string& table) { FillResultTable(query, table, {}); }

}  // namespace

TassistantfilterForm::TassistantfilterForm(QWidget* owner)
    : QDialog(owner), tmpDrawings(DataMod->daConnect), tmpSource(DataMod->daConnect) {
    setupUi(this);
    // Both charts live in ChartPanel's layout; DrawChart shows the one matching the checked kind
    // button and hides the other.
    Chart = new PointChart(ChartPanel, PointChart::Kind::Bar);
    Chart->setObjectName("Chart");
    Chart2 = new PointChart(ChartPanel, PointChart::Kind::Line);
    Chart2->setObjectName("Chart2");
    // Named by the buttons that show each, until a title names them.
    Chart->setAccessibleName(RzToolButtonBar->text());
    Chart2->setAccessibleName(RzToolButtonLine->text());
    Chart2->hide();
    ChartLayout->addWidget(Chart);
    ChartLayout->addWidget(Chart2);
    Splitter->setSizes({300, 420});

    // An exclusive group keeps at most one of bar and line checked. VisibleChart and DrawChart
    // read only the bar button, and show the line chart whenever it is unchecked.
    auto* kinds = new QButtonGroup(this);
    kinds->setExclusive(true);
    kinds->addButton(RzToolButtonBar);
    kinds->addButton(RzToolButtonLine);

    DBGridEhdrawings->setQuery(&tmpDrawings);
    DBGridEhFBase->setQuery(&tmpSource);
    // Both grids are read-only views of the temporary tables.
    for (DbGrid* grid : {DBGridEhdrawings, DBGridEhFBase})
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridEhFBase->setFrozenColumns(2);
    DBGridEhFBase->setWrappedField("Skips");
    DBGridEhFBase->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGridEhFBase->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridEhFBase->setStyleSheet("DbGrid { color: navy; }");
    // The hook colours each value cell of the summary grid through ValueCellColours.
    DBGridEhFBase->setCellColorHook(&TassistantfilterForm::DBGridEhFBaseDrawColumnCell);

    seposCheckList->setFlow(QListView::LeftToRight);
    seposCheckList->setWrapping(true);
    seposCheckList->setGridSize(QSize(48, 20));

    // Either end of the range goes through the same handler, which rereads the file and redraws.
    connect(fromComboBox, &QComboBox::activated, this,
            GuardedSlot(this, &TassistantfilterForm::fromComboBoxChange));
    connect(toComboBox, &QComboBox::activated, this,
            GuardedSlot(this, &TassistantfilterForm::fromComboBoxChange));
    // ShowAssistant adds and ticks items before the window opens; those itemChanged signals are
    // ignored until opened_ is set.
    connect(seposCheckList, &QListWidget::itemChanged, this,
            GuardedSlot(this, &TassistantfilterForm::seposCheckListChange));
    const std::pair<QAbstractButton*, void (TassistantfilterForm::*)()> buttons[] = {
        {RzToolButtonBar, &TassistantfilterForm::RzToolButtonBarClick},
        {RzToolButtonLine, &TassistantfilterForm::RzToolButtonLineClick},
        {BtnLeft, &TassistantfilterForm::BtnLeftClick},
        {BtnRight, &TassistantfilterForm::BtnRightClick},
        {BtnSave, &TassistantfilterForm::BtnSaveClick},
        {BtnPrint, &TassistantfilterForm::BtnPrintClick},
        {BtnHelp, &TassistantfilterForm::BtnHelpClick},
        {BtnCancel, &TassistantfilterForm::BtnCancelClick},
        {BitBtnOkDefault, &TassistantfilterForm::BitBtnOkDefaultClick},
        {BitBtnCnacel, &TassistantfilterForm::BitBtnCnacelClick},
    };
    for (const auto& [button, handler] : buttons)
        connect(button, &QAbstractButton::clicked, this, GuardedSlot(this, handler));
}

// Members are destroyed before the QObject base deletes the child grids, so without this the grids
// would briefly hold pointers to queries already destroyed.
TassistantfilterForm::~TassistantfilterForm() {
    // The grids, children of the window, go after their queries.
    for (DbGrid* grid : {DBGridEhdrawings, DBGridEhFBase}) grid->setQuery(nullptr);
}

void TassistantfilterForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // showEvent comes on every show, but the file is read and the range set only the first time.
    if (!opened_) FormShow();
}

void TassistantfilterForm::FormShow() {
    opened_ = true;
    // A suggestion left by an earlier window belongs to another filter.
    DefaultConditionText.clear();
    Guarded([&] {
        MappedFile file;
        // If emptying tmpDrawings or mapping the file fails, tmp is emptied too, so no old summary
        // stays beside the empty list.
        try {
            EmptyTable(tmpDrawings, "tmpDrawings");
            file = MapDrawingsFile();
        } catch (...) {
            EmptyTable(tmpSource, "tmp");
            throw;
        }
        int count = 0;
        {
            std::optional<ProgressRun> progress;
            // ShowBarOverLines may leave progress empty for a short history, hence the check
            // inside the step callback.
            ShowBarOverLines(this, file.view(), 1, progress);
            const std::vector<std::string> lines = SplitTextLines(file.view(), [&progress] {
                if (progress) progress->Step();
            });
            // The file is released once its lines are split, since the labels are listed from the
            // copies.
            file.close();
            ListDrawingLabels(lines, {fromComboBox, toComboBox});
            count = static_cast<int>(lines.size());
        }
        // A short history starts at its first drawing.
        fromComboBox->setCurrentIndex(count == 0 ? -1 : std::max(0, count - kDefaultRange));
        toComboBox->setCurrentIndex(count - 1);
        // Setting the indexes does not emit activated, so the handler is called directly to list
        // and chart the range.
        fromComboBoxChange();
        tmpSource.First();
    });
}

void TassistantfilterForm::fromComboBoxChange() {
    Guarded([&] {
        // Over a long history: the lines read, then the chosen ones listed, written and
        // measured.
        std::optional<ProgressRun> progress;
        try {
            const MappedFile file = MapDrawingsFile();
            ShowBarOverLines(this, file.view(), 1, progress);
            // lines_ is emptied before the reread, so lines from an earlier read are never mixed
            // with new ones.
            lines_ = TextBlock();
            ForEachLine(file.view(), [&](std::string_view line) {
                // Blank lines are not kept, and the bar moves on once for every line, blank or
                // not.
                if (!line.empty()) lines_.Append(line);
                if (progress) progress->Step();
            });
            lines_.ShrinkToFit();
        } catch (...) {
            // On a failed read everything is cleared. An empty chosen_ makes later redraws cover
            // no drawings.
            lines_ = TextBlock();
            chosen_ = {};
            EmptyTable(tmpDrawings, "tmpDrawings");
            EmptyTable(tmpSource, "tmp");
            Label->clear();
            throw;
        }
        // chosen_ holds the half-open range [first, last) of lines_ picked by the two combos.
        chosen_ = LinesFromTo(lines_.size(), fromComboBox->currentIndex(),
                              toComboBox->currentIndex());
        const std::size_t count = chosen_.last - chosen_.first;
        // Three steps per chosen drawing: this listing loop, the row writes of FillResultRows, and
        // DrawChart's loop over the same drawings.
        if (progress) progress->AddItems(static_cast<int>(3 * count));
        // One block of the two texts per drawing, reserved as they take it.
        ResultRows block;
        // The text bytes of all chosen lines are summed so that the block reserves its rows, two
        // fields per row and all its text at once.
        std::size_t textBytes = 0;
        for (std::size_t i = chosen_.first; i < chosen_.last; ++i) textBytes += lines_[i].size();
        block.Reserve(count, 2 * count, textBytes);
        for (std::size_t i = chosen_.first; i < chosen_.last; ++i) {
            const auto [label, numbersText] = SplitDrawingView(lines_[i]);
            block.AddRow();
            block.Add(label);
            block.Add(numbersText);
            if (progress) progress->Step();
        }
        // With a bar, the fill moves it on per row written; without one, the plain fill is used.
        if (progress)
            progress->FillResultRows(tmpDrawings, "tmpDrawings", std::move(block));
        else
            FillResultRows(tmpDrawings, "tmpDrawings", std::move(block));
        Label->setText(QString("Total: %1 Drawings").arg(tmpDrawings.RecordCount()));
        // Positions are read before the chart, since the measure is computed over them.
        ReadSelectedPositions();
        DrawChart(progress ? &*progress : nullptr);
    });
}

void TassistantfilterForm::seposCheckListChange() {
    if (!opened_) return;  // the opener fills and ticks the list
    Guarded([&] {
        ReadSelectedPositions();
        RefreshFilterChart();
    });
}

void TassistantfilterForm::ReadSelectedPositions() {
    SelectedPositions.clear();
    // A hidden list, one opened without positions, leaves SelectedPositions empty.
    if (seposCheckList->isHidden()) return;
    for (int i = 0; i < seposCheckList->count(); ++i) {
        const QListWidgetItem* item = seposCheckList->item(i);
        if (item->checkState() == Qt::Checked)
            SelectedPositions.push_back(StrToInt(item->text().toStdString()));
    }
}

EditorTerm TassistantfilterForm::OpenerTerm() const {
    EditorTerm term;
    // The editors' pointers are set only while they are shown; the window reads the one
    // that opened it and no other.
    if (adv1Form != nullptr && parent() == adv1Form) {
        // For any other opener the term stays Editor::None, and an editor code then charts
        // nothing.
        term.editor = EditorTerm::Editor::Adv1;
        term.choice = adv1Form->fnameRzComboBox->currentIndex();
        term.rangeFrom = adv1Form->Intervalt1ComboBox->currentText().toStdString();
        term.rangeTo = adv1Form->Intervalt2ComboBox->currentText().toStdString();
        term.numbers = adv1Form->RzEdit1->text().toStdString();
    } else if (adv2Form != nullptr && parent() == adv2Form) {
        term.editor = EditorTerm::Editor::Adv2;
        for (const QCheckBox* box : adv2Form->ResidueBoxes())
            if (box->isChecked()) term.checkedItems.push_back(box->text().toStdString());
        term.numbers = adv2Form->RzEdit1->text().toStdString();
    }
    return term;
}

PointChart* TassistantfilterForm::VisibleChart() const {
    // Reads only the bar button: whenever it is unchecked, the line chart is the one shown.
    return RzToolButtonBar->isChecked() ? Chart : Chart2;
}

void TassistantfilterForm::RefreshFilterChart() {
    std::optional<ProgressRun> progress;
    // Only ranges above 50,000 drawings get a bar, one step per drawing in DrawChart's loop.
    if (const std::size_t count = chosen_.last - chosen_.first; count > kDrawingsWithoutBar)
        progress.emplace(this, static_cast<int>(count));
    DrawChart(progress ? &*progress : nullptr);
}

void TassistantfilterForm::RunWork(const std::function<void()>& work) {
    // Without a bar the work runs directly; with one, WorkAside runs it with the window's Redraw
    // as its callback.
    if (progress_ == nullptr) return work();
    WorkAside(work, [this] { progress_->Redraw(); });
}

void TassistantfilterForm::DrawChart(ProgressRun* progress) {
    // progress_ is set only while DrawChart runs. Done resets it on every exit, a throw included,
    // so RunWork never uses a run that has gone out of scope.
    progress_ = progress;
    const struct Done {
        ProgressRun*& progress;
        ~Done() { progress = nullptr; }
    } done{progress_};
    const bool bar = RzToolButtonBar->isChecked();
    Chart->setVisible(bar);
    Chart2->setVisible(!bar);
    // Over a long history a line holds a point per drawing: the old one goes before the new
    // one is built. A hidden line keeps its drawing.
    if (!bar) Chart2->clearPoints();

    // The bars need no labels.
    std::vector<std::string> drawings, labels;
    drawings.reserve(chosen_.last - chosen_.first);
    if (!bar) labels.reserve(chosen_.last - chosen_.first);
    for (std::size_t i = chosen_.first; i < chosen_.last; ++i) {
        const auto [label, numbersText] = SplitDrawingView(lines_[i]);
        // Only the numbers text is measured, trimmed; labels are kept only for the line chart.
        drawings.push_back(Trim(numbersText));
        if (!bar) labels.push_back(Trim(label));
        if (progress) progress->Step();
    }
    try {
        // The caption set by ShowAssistant, suffix included, is replaced for this code on every
        // draw.
        if (FilterTag == kDifferentNumbersCode) setWindowTitle("Different Number Count");
        const auto measure =
            MeasureForAssistant(FilterTag, g_iMatch, SelectedPositions, OpenerTerm());
        if (!measure) {
            // A code that charts nothing empties tmp; the charts are not cleared here.
            EmptyTable(tmpSource, "tmp");
        } else {
            MeasureTexts values;
            RunWork([&] {
                values = ComputeMeasure(measure->measure, drawings, SelectedPositions, g_iMatch,
                                        measure->set);
                drawings = {};  // as big as the values, and no longer read
            });
            if (bar)
                DistributionChart(Chart, DBGridEhFBase, values, measure->caption,
                                  measure->subtitle);
            else
                FrequencyDistributionChart(Chart2, DBGridEhFBase, values, labels, measure->caption,
                                           measure->subtitle, measure->firstDrawing);
        }
    } catch (...) {
        // Any failure while measuring or charting empties tmp before passing the error on, so the
        // table never shows a summary of another range.
        EmptyTable(tmpSource, "tmp");
        throw;
    }
    // Field 1 of tmpDrawings is the numbers text, the second field each listed row was given.
    DBGridEhdrawings->setFieldWidth(1, kNumbersWidth);
    for (int field = 0; field < static_cast<int>(kResultWidths.size()); ++field)
        DBGridEhFBase->setFieldWidth(field, kResultWidths[field]);
    // Shows the latest non-empty suggestion, or the one kept from earlier when the last measure
    // gave none.
    EditDefaultValue->setText(Q(DefaultConditionText));
}

void TassistantfilterForm::DistributionChart(PointChart* chart, DbGrid* grid,
                                             const MeasureTexts& values, const std::string& caption,
                                             const std::string& subtitle) {
    Distribution distribution;
    RunWork([&] {
        // The bar chart needs no labels and starts at drawing 0.
        distribution =
            SummarizeDistribution(values, {}, 0, AssistantChartKind::Bar, caption, subtitle);
    });
    ShowDistribution(chart, grid, std::move(distribution), caption);
}

void TassistantfilterForm::FrequencyDistributionChart(PointChart* chart, DbGrid* grid,
                                                      const MeasureTexts& values,
                                                      const std::vector<std::string>& labels,
                                                      const std::string& caption,
                                                      const std::string& subtitle,
                                                      int firstDrawing) {
    Distribution distribution;
    RunWork([&] {
        distribution = SummarizeDistribution(values, labels, firstDrawing,
                                              AssistantChartKind::Line, caption, subtitle);
    });
    ShowDistribution(chart, grid, std::move(distribution), caption);
}

void TassistantfilterForm::ShowDistribution(PointChart* chart, DbGrid* grid,
                                            Distribution distribution,
                                            const std::string& caption) {
    chart->setPoints(std::move(distribution.points), kPointRed);
    chart->setTitle(Q(distribution.title));
    // The summary rows replace table tmp, whose grid then hides its seventh field and titles its
    // first with the caption.
    FillResultTable(tmpSource, "tmp", distribution.rows);
    grid->setFieldVisible(kHiddenResultField, false);
    grid->setFieldTitle(0, Q(caption));
    // An empty suggestion keeps the earlier one in DefaultConditionText.
    if (!distribution.suggestion.empty()) DefaultConditionText = distribution.suggestion;
}

GridCellColors TassistantfilterForm::DBGridEhFBaseDrawColumnCell(const GridCellInfo& cell) {
    return ValueCellColours(cell);
}

void TassistantfilterForm::RzToolButtonBarClick() {
    Guarded([&] { RefreshFilterChart(); });
}
void TassistantfilterForm::RzToolButtonLineClick() {
    Guarded([&] { RefreshFilterChart(); });
}

void TassistantfilterForm::BtnLeftClick() {
    // Both charts page together, so switching the kind keeps the same page.
    Chart->previousPage();
    Chart2->previousPage();
}

void TassistantfilterForm::BtnRightClick() {
    Chart->nextPage();
    Chart2->nextPage();
}

void TassistantfilterForm::BtnSaveClick() {
    const QString chosen =
        GetSaveFileName(this, "Save As", kPictureFilter, {}, {}, ReplaceAskedBy::Caller);
    if (chosen.isEmpty()) return;
    const std::string path = InAnyCase(WithExtension(chosen.toStdString(), kPictureExtension));
    Guarded([&] {
        RequireNameThatFits(path);
        // An existing file with that name in any letter case asks before replacing; No returns
        // without saving.
        if (!ExistingInAnyCase(path).empty() &&
            MessageBox(this, "File exists replace it? ", "Replace?", MsgButtons::YesNo,
                       MsgIcon::Warning) != MsgResult::Yes)
            return;
        // A failed save is raised as a file-creation error carrying errno.
        if (!VisibleChart()->savePicture(QString::fromStdString(path)))
            ThrowCannotCreateFile(path, errno);
    });
}

void TassistantfilterForm::BtnPrintClick() {
    Guarded([&] { PreviewChart(*VisibleChart(), this); });
}

void TassistantfilterForm::BtnHelpClick() {
    // Help opens the manual only while the main window exists.
    if (frmMaim != nullptr) frmMaim->Manual1Click();
}

void TassistantfilterForm::BitBtnOkDefaultClick() {
    // OK hands back the text as the player left it in the box, which may differ from the
    // suggestion.
    DefaultConditionText = EditDefaultValue->text().toStdString();
    accept();
}

void TassistantfilterForm::BitBtnCnacelClick() {
    // Cancel clears the suggestion, so the opener finds nothing to apply.
    DefaultConditionText.clear();
    reject();
}

// Closes through QDialog's reject without touching DefaultConditionText.
void TassistantfilterForm::BtnCancelClick() { close(); }

// Copies each item's text and tick, in list order, so a list can be shown again as it stands.
std::vector<PositionItem> PositionItems(const QListWidget* list) {
    std::vector<PositionItem> items;
    for (int i = 0; i < list->count(); ++i)
        items.push_back({list->item(i)->text(), list->item(i)->checkState() == Qt::Checked});
    return items;
}

// NumberedPositions(4, 2) gives "1" and "2" ticked, "3" and "4" unticked; a checked count of 0
// ticks none.
std::vector<PositionItem> NumberedPositions(int count, int checked) {
    std::vector<PositionItem> items;
    for (int position = 1; position <= count; ++position)
        items.push_back({QString::number(position), position <= checked});
    return items;
}

void ShowAssistant(QWidget* owner, int code, const QString& captionSuffix,
                   const std::optional<std::vector<PositionItem>>& positions) {
    auto form = std::make_unique<TassistantfilterForm>(owner);
    // The global points at the window only while it is shown modally, and is cleared after it is
    // freed.
    assistantfilterForm = form.get();
    form->FilterTag = code;
    // The suffix is appended to the caption set up by setupUi.
    form->setWindowTitle(form->windowTitle() + captionSuffix);
    if (positions) {
        for (const PositionItem& position : *positions) {
            // Items are added before the window is shown, while opened_ is still false, so their
            // itemChanged signals do not redraw.
            auto* item = new QListWidgetItem(position.text, form->seposCheckList);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            item->setCheckState(position.checked ? Qt::Checked : Qt::Unchecked);
        }
    } else {
        // Without positions the list and its label are hidden, and the measure then gets no
        // positions.
        form->Label3->hide();
        form->seposCheckList->hide();
    }
    ShowModal(form.get());
    form.reset();
    assistantfilterForm = nullptr;
}
