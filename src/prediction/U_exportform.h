#pragma once

#include <QDialog>

#include "ui_U_exportform.h"

// "Export": saves the trend grid of the prediction window as an Html, text or Excel file.
class TexportForm : public QDialog, public Ui::TexportForm {
    Q_OBJECT
public:
    explicit TexportForm(QWidget* owner);

public slots:
    void RzBitBtn2Click();
    void RzBitBtn3Click();
};

extern TexportForm* exportForm;
