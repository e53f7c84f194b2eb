#pragma once

#include <QDialog>

#include "ui_U_numbersfrequency.h"

// "Numbers Hits": a memo that the main window fills before showing the window.
class TfrequencyForm : public QDialog, public Ui::TfrequencyForm {
    Q_OBJECT
public:
    explicit TfrequencyForm(QWidget* owner = nullptr);

public slots:
    void RzBitBtn3Click();
};

extern TfrequencyForm* frequencyForm;
