#pragma once

#include <QDialog>

#include "ui_U_getnumform.h"

// "Pick Next Drawing Numbers": the picks of the trend grid's next-drawing row per position.
class TgetmnuForm : public QDialog, public Ui::TgetmnuForm {
    Q_OBJECT
public:
    explicit TgetmnuForm(QWidget* owner);

public slots:
    void RzBitBtn2Click();
};

extern TgetmnuForm* getmnuForm;
