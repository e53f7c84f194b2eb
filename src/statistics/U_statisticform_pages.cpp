// The statistics window's Range, Divided, Multiple, Previous Drawings, Locked Number,
// Hot-Cold and Hits & Skip pages, and the opening from the filter editors.
#include <QComboBox>
#include <QDialog>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QWindow>

#include "app/DrawingsFile.h"
#include "app/Globals.h"
#include "app/U_main.h"
#include "app/U_progressform.h"
#include "platform/gui/Application.h"
#include "platform/gui/Grid.h"
#include "statistics/AppearCountPage.h"
#include "statistics/BeforeDrawingsPage.h"
#include "statistics/ClassCountPages.h"
#include "statistics/HitsSkipPage.h"
#include "statistics/HotColdPage.h"
#include "statistics/U_statisticform.h"

namespace {

// Page indices of the pages laid out or opened here; they index pageGrids and the RzPageControl
// pages.
constexpr int kHotColdPage = 3;
constexpr int kRangePage = 9;
constexpr int kDividedPage = 11;
constexpr int kMultiplePage = 12;
constexpr int kDividedLastField = 12;  // label, numbers, pattern, ten remainders
// Field count of the Locked Number table; the layout below hides fields 6 up to, but not
// including, this count.
constexpr int kLockedNumberFields = 9;

}  // namespace

// Hands the walk to HotColdRows with ContainPositions and the per-row step, and returns its rows
// unchanged.
PageRows TstatisticForm::HotColdAnalyze(const std::vector<DrawingRow>& rows,
                                        const std::function<void()>& onRow) {
    return HotColdRows(rows, ContainPositions, onRow);
}

// Reads the range option from IntervalRzComboBox's text at call time, so a changed choice takes
// effect on the next refresh; only the result's rows are kept.
PageRows TstatisticForm::IntervalAnalyze(const std::vector<DrawingRow>& rows,
                                         const std::function<void()>& onRow) {
    return IntervalRows(rows, ContainPositions, IntervalRzComboBox->currentText().toStdString(),
                        onRow)
        .rows;
}

// The divisor comes from ResidueDivisor applied to divRzComboBox's current text, read at call time
// like the range option.
PageRows TstatisticForm::ResidueAnalyze(const std::vector<DrawingRow>& rows,
                                        const std::function<void()>& onRow) {
    return ResidueRows(rows, ContainPositions,
                       ResidueDivisor(divRzComboBox->currentText().toStdString()), onRow);
}

PageRows TstatisticForm::MultipleAnalyze(const std::vector<DrawingRow>& rows,
                                         const std::function<void()>& onRow) {
    return MultipleRows(rows, ContainPositions, onRow);
}

PageRows TstatisticForm::AppearCountAnalyze(const std::vector<DrawingRow>& rows,
                                            const std::function<void()>& onRow) {
    return AppearCountRows(rows, ContainPositions, onRow);
}

PageRows TstatisticForm::BeforeDrawingsAnalyze(const std::vector<DrawingRow>& rows,
                                               const std::function<void()>& onRow) {
    return BeforeDrawingsRows(rows, ContainPositions, onRow);
}

// Reads the drawings file again rather than using the refreshed rows; the drawings are chosen by
// previousComboBox's index and the from/to texts.
void TstatisticForm::HitsSkipAnalyze() {
    const int choice = previousComboBox->currentIndex();
    const std::vector<DrawingRow> drawings = HitsSkipDrawings(
        ReadTextLines(g_sDrawingsFile), choice, fromComboBox->currentText().toStdString(),
        toComboBox->currentText().toStdString());
    // The bar runs over the drawings and moves once per entry of the hits line.
    ProgressRun progress(this, static_cast<int>(drawings.size()), Abort::Offered);
    const std::vector<std::string> report =
        HitsSkipReport(drawings, ContainPositions, [&progress] { progress.Step(); });
    // Its own walk keeps repeated labels, so it may count more drawings than the refresh.
    if (choice == kCustomRangeItem) {
        totalLabel->setText(QString::fromStdString(TotalText(drawings.size())));
    }
    QStringList lines;
    for (const std::string& line : report) lines.append(QString::fromStdString(line));
    HitsMemo->setPlainText(lines.join('\n'));
    // Moves the caret back to the start so the report is shown from its first line and not
    // scrolled to the end.
    QTextCursor caret = HitsMemo->textCursor();
    caret.movePosition(QTextCursor::Start);
    HitsMemo->setTextCursor(caret);
}

// Pages other than these four keep the columns their table gave them.
void TstatisticForm::LayOutPageColumns(int page) {
    DbGrid* grid = pageGrids[page];
    switch (page) {
        case kHotColdPage:
            grid->setFieldWidth(1, 60);
            for (int field = 2; field <= 4; ++field) grid->setFieldWidth(field, 270);
            break;
        case kRangePage: {
            const std::vector<RangeGroup> groups =
                RangeGroups(RangeGroupCount(IntervalRzComboBox->currentText().toStdString()));
            // Group g titles field 2 + g; with three groups, fields 2, 3 and 4 get the group
            // titles.
            for (std::size_t g = 0; g < groups.size(); ++g) {
                grid->setFieldTitle(2 + static_cast<int>(g),
                                    QString::fromStdString(groups[g].Title()));
            }
            // The count columns no group uses keep the schema's "Tmp" names.
            for (int field = 2; field < grid->gridModel()->fieldCount(); ++field) {
                if (grid->fieldTitle(field).startsWith("Tmp")) grid->setFieldVisible(field, false);
            }
            break;
        }
        case kDividedPage: {
            const int divisor = divRzComboBox->currentText().toInt();
            // Remainders 0 to divisor minus 1 sit in fields 3 to divisor + 2; for divisor 7,
            // fields 10 to 12 are hidden.
            for (int field = divisor + 3; field <= kDividedLastField; ++field) {
                grid->setFieldVisible(field, false);
            }
            break;
        }
        case kLockedNumberPage:
            grid->setFieldWidth(1, 300);
            for (int field = 2; field <= 5; ++field) grid->setFieldWidth(field, 200);
            // Fields 6, 7 and 8 are hidden; fields 1 to 5 take the widths set just above.
            for (int field = 6; field < kLockedNumberFields; ++field) {
                grid->setFieldVisible(field, false);
            }
            // The wide columns would leave the view scrolled past the Number column.
            grid->horizontalScrollBar()->setValue(0);
            break;
        default:
            break;
    }
}

void OpenStatisticsForFilterEditor(const QString& editorCaption) {
    int page = -1;
    int divisor = 0;
    if (editorCaption == "Locked Numbers") {
        page = kLockedNumberPage;
    } else if (editorCaption.startsWith("Div")) {
        page = kDividedPage;
        // toInt gives 0 when the last word is not a number, and the range check below then leaves
        // the divisor choice untouched.
        divisor = editorCaption.section(' ', -1).toInt();  // "Divided by 7"
    } else if (editorCaption == "Multiple Filter") {
        page = kMultiplePage;
    }
    // Unknown captions and a missing main window leave everything as it is.
    if (page < 0 || frmMaim == nullptr) return;

    frmMaim->OpenStatistics(-1);
    TstatisticForm* form = statisticForm;
    if (divisor >= kSmallestDivisor && divisor <= kLargestDivisor) {
        // The combo's items run in order from kSmallestDivisor, so the index is the divisor's
        // offset from it.
        form->divRzComboBox->setCurrentIndex(divisor - kSmallestDivisor);
    }
    // SetActivePage does nothing for the page already on screen, so a divisor changed under the
    // Divided page needs this explicit refresh.
    if (page == kDividedPage && form->RzPageControl->currentIndex() == kDividedPage) {
        form->RefreshStatistic();  // the divisor may have changed under the page on screen
    } else {
        form->SetActivePage(page);
    }
}

void LendStatisticsToEditor(QDialog* editor) {
    // Returns without doing anything when the window is not open or either window has no native
    // handle yet.
    TstatisticForm* form = g_bStatisticsOpen ? statisticForm : nullptr;
    if (form == nullptr || form->windowHandle() == nullptr || editor->windowHandle() == nullptr)
        return;
    // A modal window blocks every window but those it is an ancestor of.
    form->windowHandle()->setTransientParent(editor->windowHandle());
    form->raise();
    form->activateWindow();
    // The form is the connection's context, so the connection ends if the form is destroyed first;
    // with no parent widget the transient parent stays on the editor.
    QObject::connect(editor, &QDialog::finished, form, GuardedSlot(form, [form] {
                         if (form->parentWidget() != nullptr)
                             form->windowHandle()->setTransientParent(
                                 form->parentWidget()->window()->windowHandle());
                     }));
}
