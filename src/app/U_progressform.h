#pragma once

#include <QWidget>

#include "ui_U_progressform.h"

// The progress window of long computations on the user-interface thread: frameless,
// above every other window, stepped once per item. Stepping only repaints; no events
// are processed, so the program's windows wait until the computation ends.
class TprogresForm : public QWidget, public Ui::TprogresForm {
    Q_OBJECT
public:
    explicit TprogresForm(QWidget* owner = nullptr);

    // Shows the window with the bar at 0 of `itemCount`, painted at once.
    void Start(int itemCount);
    // One item done: the bar moves on by one; it is repainted when its percentage changes,
    // so a long run costs about a hundred repaints.
    void Step();

private:
    int done_ = 0;
};

extern TprogresForm* progresForm;

// The progress window for the length of one computation: created over `owner`, kept in
// progresForm and started at `itemCount`; freed and progresForm cleared on every way out.
class ProgressRun {
public:
    ProgressRun(QWidget* owner, int itemCount);
    ~ProgressRun();
    ProgressRun(const ProgressRun&) = delete;
    ProgressRun& operator=(const ProgressRun&) = delete;
    void Step() { form_->Step(); }
    // Frees the window before the run's end, e.g. before a message about the run.
    void Finish();

private:
    TprogresForm* form_;
};
