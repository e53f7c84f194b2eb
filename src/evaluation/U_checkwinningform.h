#pragma once

#include <QDialog>
#include <vector>

#include "platform/TextBlock.h"

#include "ui_U_checkwinningform.h"

class QMenu;
class QAction;

// "Check Winning": every ticket of the tickets file against one past drawing under one
// bet type; the winners land in table CheckWinning.
class TcheckForm : public QDialog, public Ui::TcheckForm {
    Q_OBJECT
public:
    explicit TcheckForm(QWidget* owner = nullptr);

    QMenu* editPopupMenu;
    QAction* SaveGridToHtmlH1;
    QAction* SaveGridToTxtT1;
    QAction* SaveToExcel1;

    // The rule under the bet type chosen in the list: `first` the drawing, `second` the ticket.
    bool MatchBetType(std::vector<int> first, std::vector<int> second) const;
    bool IsTwoPairs(std::vector<int> numbers) const;
    void RunWinningCheck();

public slots:
    void FormShow();
    void fromComboBoxChange();
    void winfhRzComboBoxChange();
    void BtnPostClick();
    void SaveGridToHtmlH1Click();
    void SaveGridToTxtT1Click();
    void SaveToExcel1Click();
    void RzBitBtn1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The numbers text of each drawing in the list, read with it, so that a change of the
    // drawing reads no file.
    TextBlock drawnNumbers_;
};

extern TcheckForm* checkForm;
