#pragma once

#include <QDialog>

#include "ui_U_addinsert.h"

// One drawing to add or insert: its date and its numbers text. The opener reads Accepted,
// the date and RzEdit1 before freeing it.
class TAddInsertForm : public QDialog, public Ui::TAddInsertForm {
    Q_OBJECT
public:
    explicit TAddInsertForm(QWidget* owner = nullptr);

    bool Accepted = false;

public slots:
    void RzBitBtn2Click();
    void RzBitBtn3Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
};
