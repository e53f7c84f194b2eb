#pragma once

#include <QDialog>

#include "ui_U_newlottery.h"

// "Create a New Lottery": appends a row to the catalogue in an existing group and state.
class TNewLotteryForm : public QDialog, public Ui::TNewLotteryForm {
    Q_OBJECT
public:
    explicit TNewLotteryForm(QWidget* owner = nullptr);

public slots:
    void ComboGroupsChange();
    void RzBitBtn2Click();
    void RzBitBtn3Click();
};
