#pragma once

#include <QWidget>

#include "platform/Ini.h"

namespace Ui {
class Tfrmflash;
}

// The splash window: our picture with the program name and home-page address of the
// program folder's Current_Set.ini.
class Tfrmflash : public QWidget {
    Q_OBJECT

public:
    explicit Tfrmflash(QWidget* parent = nullptr);
    ~Tfrmflash() override;

    Ui::Tfrmflash* ui;
    IniFile RzRegIniFile;

public slots:
    void FormShow();
    void Image1Click();
    void LMDLabel2Click();

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

extern Tfrmflash* frmflash;
