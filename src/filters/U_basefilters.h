#pragma once

#include <QDialog>

#include "ui_U_basefilters.h"

// The condition editor of a base filter: a number list typed or picked from the pop-up,
// and the positions. "Ok(&O)" writes the current filter row as typed; the filtering run
// checks it.
class TbasefiltersForm : public QDialog, public Ui::TbasefiltersForm {
    Q_OBJECT
public:
    explicit TbasefiltersForm(QWidget* owner = nullptr);

public slots:
    void FormShow();
    void BitBtnOkClick();
    void BitBtnCnacelClick();
    void RzBitBtn1Click();
    void RzBitBtn2Click();
    // Takes Enter (it presses "Ok(&O)"); other keys go on to the box.
    bool filterEditKeyDown(int key);
    void conditionsPopupMenuPopup(const QPoint& pos);
    void conditionsTMenuItem(const QString& caption);

protected:
    void showEvent(QShowEvent* event) override;
};

extern TbasefiltersForm* basefiltersForm;
