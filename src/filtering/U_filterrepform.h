#pragma once

#include <QDialog>

#include "ui_U_filterrepform.h"

class QAction;
class QMenu;

// "Filters Report": table FilterReport in a read-only grid, with the rows of the last
// finished run. Made hidden at start and kept; shown modeless from "Filters Report" and
// modally after a run (ShowRunReport). Every showing reads the table again.
class TfilterrepForm : public QDialog, public Ui::TfilterrepForm {
    Q_OBJECT
public:
    explicit TfilterrepForm(QWidget* owner);
    ~TfilterrepForm() override;

    QMenu* editPopupMenu;
    QAction* SaveGridToHtmlH1;
    QAction* SaveGridToTxtT1;
    QAction* SaveToExcel1;

    // Shows the report of the run just ended, modally: the table's rows after a finished
    // run; after an aborted run, which writes none, the titles alone, so that no figure of
    // an earlier run passes for this one's.
    void ShowRunReport(bool finished);

public slots:
    void FormShow();
    void BitBtnCnacelClick();
    void SaveGridToHtmlH1Click();
    void SaveGridToTxtT1Click();
    void SaveToExcel1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool nextShowsRows_ = true;
};

extern TfilterrepForm* filterrepForm;
