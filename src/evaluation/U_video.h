#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "platform/Ini.h"
#include "ui_U_video.h"

class QMenu;
class QAction;

// "Search Past Results": chosen combinations searched in a range of the drawings history
// under one bet type; results in tables nsSearch (per combination) and nsSearchDetails
// (per hit).
class TFormVideo : public QDialog, public Ui::TFormVideo {
    Q_OBJECT
public:
    explicit TFormVideo(QWidget* owner = nullptr);
    ~TFormVideo() override;

    QMenu* ManualPopupMenu;
    QAction* MenuItem1;
    QAction* MenuItem2;
    QMenu* editPopupMenu;
    QAction* SaveGridToHtmlH1;
    QAction* SaveGridToTxtT1;
    QAction* SaveToExcel1;
    IniFile RzRegIniFile;

    int DrawingsTotal = 0;
    int SavedFromIndex = 0;
    int SavedToIndex = 0;
    // The drawings of the current range, oldest first, as three parallel lists.
    std::vector<std::vector<int>> RangeNumbers;
    std::vector<std::string> RangeLabels;
    std::vector<std::string> RangeNumberTexts;

    // The search's rule: the bet type passed, a bonus number on `first` counting.
    bool MatchBetType(std::vector<int> first, std::vector<int> second,
                      const std::string& betType) const;
    bool IsTwoPairs(std::vector<int> numbers) const;
    // The caption of the selected bet type of the group of the game's size.
    std::string BetTypeText() const;
    std::vector<std::string> SearchItems() const;

public slots:
    void FormShow();
    void FormClose();
    void previousComboBoxChange();
    void fromComboBoxChange();
    void BeginIssueUpSpdBtnClick();
    void BeginIssueDownSpdBtnClick();
    void EndIssueUpSpdBtnClick();
    void EndIssueDownSpdBtnClick();
    void clearRzBitBtnClick();
    void allBitBtnClick();
    void singlesRzBitBtnClick();
    void doublesRzBitBtnClick();
    void triplesRzBitBtnClick();
    void quadsRzBitBtnClick();
    void MenuItem1Click();
    void MenuItem2Click();
    void statBitBtnClick();
    void sortRzBitBtnClick();
    void searchDBGridEhCellClick();
    void searchDBGridEhTitleBtnClick();
    void SaveGridToHtmlH1Click();
    void SaveGridToTxtT1Click();
    void SaveToExcel1Click();
    void RzBitBtn3Click();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void LoadShippedList(const char* name);
    void ShowListCount(const char* afterCount = " Combinations.");
    void StepBox(QComboBox* box, int step);
    void SetResultColumns();
    void SetDetailColumns();

    int wantedCount_ = 360;  // drawings of the last range choice other than a custom one
    bool shown_ = false;
    bool closed_ = false;
    // The saved list could not be read: closing leaves its file alone unless the list changed.
    bool listFileUnread_ = false;
};

extern TFormVideo* FormVideo;
