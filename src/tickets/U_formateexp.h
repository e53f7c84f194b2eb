#pragma once

#include <QDialog>

#include "ui_U_formateexp.h"

// "Formate Export...": every ticket on a line of its own, in the chosen layout, to a text
// file the user names.
class TforexpForm : public QDialog, public Ui::TforexpForm {
    Q_OBJECT
public:
    explicit TforexpForm(QWidget* owner = nullptr);

public slots:
    void FormShow();
    void RzBitBtn2Click();
    void RzBitBtn3Click();

protected:
    void showEvent(QShowEvent* event) override;
};

extern TforexpForm* forexpForm;
