#pragma once

#include <QDialog>
#include <string>

#include "platform/Ini.h"
#include "ui_U_uumberstat.h"

class QMenu;
class QAction;

// "Tickets Numbers Statistics": how many tickets hold each number, each ordered pair or
// each ordered triple at consecutive positions, over table nsStat.
class TnumstatForm : public QDialog, public Ui::TnumstatForm {
    Q_OBJECT
public:
    explicit TnumstatForm(QWidget* owner = nullptr);

    QMenu* editPopupMenu;
    QAction* SaveGridToHtmlH1;
    QAction* SaveGridToTxtT1;
    QAction* SaveToExcel1;
    IniFile RzRegIniFile;

    // The order that the title of column 2 shows.
    enum class SortMarker { None, Up, Down };
    SortMarker AppearCountMarker() const { return marker_; }
    static GridCellColors nsDBGridEhDrawColumnCell(const GridCellInfo& cell);

public slots:
    void FormShow();
    void FormClose();
    void statBitBtnClick();
    void onlyCheckBoxClick();
    void nsDBGridEhTitleBtnClick(int column);
    void SaveGridToHtmlH1Click();
    void SaveGridToTxtT1Click();
    void SaveToExcel1Click();
    void RzBitBtn3Click();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    // Reopens nsStat on the check box's rows in the order `direction` ("ASC", "DESC" or
    // none) and shows `marker` on column 2.
    void ReopenSorted(const std::string& direction, SortMarker marker);
    bool closed_ = false;
    SortMarker marker_ = SortMarker::None;
};

extern TnumstatForm* numstatForm;
