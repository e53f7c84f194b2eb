#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/U_progressform.h"
#include "platform/Db.h"
#include "platform/Ini.h"
#include "ui_U_predictionform.h"

class QMenu;

// How the trend grid looks: set by "Drawings Display", kept in the lottery's settings.
struct TrendGridLook {
    QFont titleFont;
    QColor titleColour;
    QFont cellFont;
    QColor cellColour;
    QColor background;
};

// The prediction window: the digit trend of a range of drawings with the picks for the
// next drawing, the predicted digits per position, and their verification over the
// history with its summary and chart.
class TPredictionForm : public QDialog, public Ui::TPredictionForm {
    Q_OBJECT
public:
    explicit TPredictionForm(QWidget* owner);
    ~TPredictionForm() override;

    QMenu* editPopupMenu = nullptr;
    IniFile RzRegIniFile;
    // The window's own queries behind the trend grid (table DrawingsDistributing), the
    // verification (table Validation) and its summary (table tmp): other windows write the
    // same tables, and the rows read here stay until this window reads again and go with it.
    DbQuery DataSource;
    DbQuery tmpSource;
    DbQuery tmpValidation;

    TrendGridLook TrendLook() const;
    void SetTrendLook(const TrendGridLook& look);
    static QFont DefaultTitleFont();
    static QColor DefaultTitleColour();
    static QFont DefaultCellFont();
    static QColor DefaultCellColour();
    static QColor DefaultBackground();
    // Cell painters: the verification and its summary by value, the trend grid by block.
    static GridCellColors validationDBGridEhDrawColumnCell(const GridCellInfo& cell);
    static GridCellColors DBGridEh1DrawColumnCell(const GridCellInfo& cell);
    static GridCellColors distributingDBGridEhDrawColumnCell(const GridCellInfo& cell);

    // The From/To lists from the history's `lines`, the lottery folder and the positions;
    // the trend grid is left to the end of the showing.
    void PrepareWindow(const std::vector<std::string>& lines);
    void RunPrediction();
    void BuildTrendGrid();
    // `onRow` is called once per row of the verification read.
    void BuildVerificationSummary(DbGrid* grid, PointChart* chart, const QString& title, int column,
                                  const std::function<void()>& onRow = {});

public slots:
    void FormShow();
    void FormClose();
    void RzPageControlChange();
    void BitBtnBuildClick();
    void previousComboBoxChange();
    void fromComboBoxChange();
    void BeginIssueUpSpdBtnClick();
    void BeginIssueDownSpdBtnClick();
    void EndIssueUpSpdBtnClick();
    void EndIssueDownSpdBtnClick();
    void seposCheckListChange();
    void addRzBitBtnClick();
    void SaveGridToHtmlH1Click();
    void SaveGridToTxtT1Click();
    void SaveToExcel1Click();
    void setSpeedButtonClick();
    void expSpeedButtonClick();
    void digitRadioButtonClick();
    void signRadioButtonClick();
    void signComboBoxChange();
    void distributingDBGridEhCellClick(int column);
    void ClearNextDrawingsNumbers1Click();
    void getnumSpeedButtonClick();
    void PickNestDrawingNumbers1Click();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    // The history's lines; over a long history with the progress window, made in `progress`
    // and moved on a line, for the work that follows to go on with.
    std::vector<std::string> ReadHistory(std::optional<ProgressRun>& progress,
                                         bool* readable = nullptr);
    // The progress window for `items` more: `progress`'s, or a new one.
    void ProgressFor(std::optional<ProgressRun>& progress, int items);
    void PredictNow(const std::vector<std::string>& lines, int window,
                    std::optional<ProgressRun>& progress);
    // Takes the lines, to let them go before the rows are written and summed up.
    void Verify(std::vector<std::string> lines, int window, std::optional<ProgressRun>& progress);
    void StepCombo(QComboBox* box, int step);
    // Sets From and To for a "Previous" item, and the controls of the custom range; false
    // for "Custom Drawings Range", which leaves them.
    bool ChoosePreviousRange();
    void ShowRangeTotal(const std::vector<std::string>& lines);
    // The indices of the lines the trend grid shows, oldest first.
    std::vector<std::size_t> TrendRangeLines(const std::vector<std::string>& lines) const;
    // Takes the lines, to let them go before the rows are written; goes on in `progress`
    // when there is one.
    void BuildTrendGrid(std::vector<std::string> lines, std::optional<ProgressRun>& progress);
    void SaveGrid(int kind);
    void ShowValidationColumns();
    void ReadSettings();
    void WriteSettings();
    std::string NextDrawingsFile() const;
    void ShowNextDrawingsWriteError(int error);
    std::vector<std::string> NextDrawingRowCells() const;
    // Whether a cell of the trend grid is a pick of the "Next Drawing" row, and if so whether
    // it is picked; nothing for other cells.
    std::optional<bool> NextDrawingPick(int row, int field) const;
    bool shown_ = false;
};

// The unit's chosen positions of the trend grid, refilled at every rebuild.
extern std::vector<int> TrendPositions;
extern TPredictionForm* PredictionForm;
