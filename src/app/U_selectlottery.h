#pragma once

#include <QDialog>
#include <functional>

#include "platform/Ini.h"
#include "ui_U_selectlottery.h"

// "Select Lottery": finds a lottery of the catalogue by group and state and makes it the
// played lottery (Lottery_Set.ini), then runs LoadLotterySettings of the main window.
class TLotteryForm : public QDialog, public Ui::TLotteryForm {
    Q_OBJECT
public:
    TLotteryForm(QWidget* owner, std::function<void()> loadLotterySettings);

    IniFile RzRegIniFile;

public slots:
    void ComboGroupsChange();
    void ComboBoxStateChange();
    void RzBitBtn1Click();
    void RzBitBtn4Click();
    void RzBitBtn2Click();
    void RzBitBtn3Click();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void FillStates();
    void ListLotteries();
    void SelectRow(int recNo);

    std::function<void()> loadLotterySettings_;
};
