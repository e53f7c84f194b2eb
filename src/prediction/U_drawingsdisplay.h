#pragma once

#include <QDialog>

#include "ui_U_drawingsdisplay.h"

// "Drawings Display": the trend grid's title font, cell font and background colour.
class TdrdisForm : public QDialog, public Ui::TdrdisForm {
    Q_OBJECT
public:
    explicit TdrdisForm(QWidget* owner);

public slots:
    void FormShow();
    void tfPanelClick();
    void dfPanelClick();
    void bcPanelClick();
    void RzBitBtn1Click();
    void RzBitBtn2Click();
    void RzBitBtn3Click();
};

extern TdrdisForm* drdisForm;
