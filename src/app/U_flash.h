#pragma once

#include <QWidget>
#include <functional>

#include "platform/Ini.h"
#include "ui_U_flash.h"

class QEventLoop;

// The splash window: our picture with the program name and home-page address of the
// program folder's Current_Set.ini.
class Tfrmflash : public QWidget {
    Q_OBJECT

public:
    explicit Tfrmflash(QWidget* parent = nullptr);
    ~Tfrmflash() override;

    Ui::Tfrmflash* ui;
    IniFile RzRegIniFile;

    // Shows the splash and waits (two seconds at most) until the window system has let it
    // be painted: a window is mapped only later, so a repaint right after show() paints
    // nothing.
    void ShowPainted();
    bool Painted() const { return painted_; }

public slots:
    void FormShow();
    void Image1Click();
    void LMDLabel2Click();

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool painted_ = false;
    QEventLoop* waitingForPaint_ = nullptr;
};

// The start: the splash (frmflash) shown and painted, then `startupWork` as long work that
// paints (PaintWhileWorking), then the splash closed.
void StartWithSplash(const std::function<void()>& startupWork);

extern Tfrmflash* frmflash;
