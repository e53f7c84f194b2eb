#pragma once

#include <QDialog>

#include "ui_U_split.h"

// The weekday whose drawings Split keeps. The opener reads SplitConfirmed and
// SplitRzComboBox before freeing it.
class TSplitForm : public QDialog, public Ui::TSplitForm {
    Q_OBJECT
public:
    explicit TSplitForm(QWidget* owner = nullptr);

    bool SplitConfirmed = false;

public slots:
    void RzBitBtn2Click();
    void RzBitBtn3Click();
};
