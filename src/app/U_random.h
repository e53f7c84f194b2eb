#pragma once

#include <QDialog>

#include "ui_U_random.h"

// The one-line input dialog. The caller sets the caption, both labels and the default
// text of Edit1, shows it modally, then reads Accepted and Edit1 before freeing it.
class TrandomForm : public QDialog, public Ui::TrandomForm {
    Q_OBJECT
public:
    explicit TrandomForm(QWidget* owner = nullptr);

    bool Accepted = false;

public slots:
    void BitBtnOkClick();
    void BitBtnCnacelClick();
};

extern TrandomForm* randomForm;
