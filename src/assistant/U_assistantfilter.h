#pragma once

#include <QDialog>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/DrawingsFile.h"
#include "assistant/AssistantDispatch.h"
#include "measures/Metrics.h"
#include "platform/TextBlock.h"
#include "platform/gui/Grid.h"
#include "ui_U_assistantfilter.h"

class PointChart;
class ProgressRun;
struct Distribution;

// The filter assistant: one measure of the drawings from "From:" to "To:" at the ticked
// positions, as a bar chart of its values or a line chart drawing by drawing, the table
// of the values, and the suggested condition that the opening editor takes back through
// DefaultConditionText. The opener sets FilterTag, the caption's suffix and the positions
// list (or hides it) before showing it modally.
class TassistantfilterForm : public QDialog, public Ui::TassistantfilterForm {
    Q_OBJECT
public:
    explicit TassistantfilterForm(QWidget* owner);
    ~TassistantfilterForm() override;

    // The window's own queries on its chosen drawings (table tmpDrawings) and its result
    // table tmp, which other windows write too; their rows go with the window.
    DbQuery tmpDrawings;
    DbQuery tmpSource;

    int FilterTag = 0;
    PointChart* Chart = nullptr;   // bars, shown while "Bar" is down
    PointChart* Chart2 = nullptr;  // the line, shown while "Line" is down

    // Measures the chosen drawings, draws the chart of the button that is down, fills
    // table tmp and shows the suggestion. Errors of the measure pass on, tmp left empty.
    // Over a long range the progress window shows it.
    void RefreshFilterChart();
    void DistributionChart(PointChart* chart, DbGrid* grid, const MeasureTexts& values,
                           const std::string& caption, const std::string& subtitle);
    // `firstDrawing`: the label of the first value (Same Last Drawn starts at the second).
    void FrequencyDistributionChart(PointChart* chart, DbGrid* grid, const MeasureTexts& values,
                                    const std::vector<std::string>& labels,
                                    const std::string& caption, const std::string& subtitle,
                                    int firstDrawing = 0);

    static GridCellColors DBGridEhFBaseDrawColumnCell(const GridCellInfo& cell);

public slots:
    void FormShow();
    void fromComboBoxChange();
    void seposCheckListChange();
    void RzToolButtonBarClick();
    void RzToolButtonLineClick();
    void BtnLeftClick();
    void BtnRightClick();
    void BtnSaveClick();
    void BtnPrintClick();
    void BtnHelpClick();
    void BitBtnOkDefaultClick();
    void BitBtnCnacelClick();
    void BtnCancelClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowDistribution(PointChart* chart, DbGrid* grid, Distribution distribution,
                          const std::string& caption);
    // The term of the advanced editor that opened the window; none for any other opener.
    EditorTerm OpenerTerm() const;
    void ReadSelectedPositions();
    PointChart* VisibleChart() const;
    // RefreshFilterChart, the bar of `progress` (when there is one) stepped once for each
    // chosen drawing.
    void DrawChart(ProgressRun* progress);
    // Runs `work`, which touches no widget, beside the progress window of the refresh under
    // way (WorkAside), or at once without one.
    void RunWork(const std::function<void()>& work);

    bool opened_ = false;
    // The history's lines, read as the window opens, so that a change of the range reads no
    // file; the chosen range among them.
    TextBlock lines_;
    LineWindow chosen_;
    ProgressRun* progress_ = nullptr;  // of the refresh under way
};

extern TassistantfilterForm* assistantfilterForm;

// An item of the assistant's positions list.
struct PositionItem {
    QString text;
    bool checked = false;
};
// The items of an editor's positions list, with their ticks.
std::vector<PositionItem> PositionItems(const QListWidget* list);
// "1" to `count`, the first `checked` of them ticked.
std::vector<PositionItem> NumberedPositions(int count, int checked);

// Opens the assistant owned by `owner` on a measure code, its caption "Filters Assistant"
// followed by `captionSuffix`, with these positions, or with the positions list hidden;
// returns when it has been closed and freed.
void ShowAssistant(QWidget* owner, int code, const QString& captionSuffix,
                   const std::optional<std::vector<PositionItem>>& positions);
