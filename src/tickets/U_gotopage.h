#pragma once

#include <QDialog>

#include "ui_U_gotopage.h"

// "Goto Specify Page": the opener fills ComboPage, shows the dialog modally, then reads
// Accepted and the chosen entry before freeing it.
class TgotoForm : public QDialog, public Ui::TgotoForm {
    Q_OBJECT
public:
    explicit TgotoForm(QWidget* owner = nullptr);

    bool Accepted = false;

public slots:
    void BitBtnOkClick();
    void BitBtnCnacelClick();
};

extern TgotoForm* gotoForm;
