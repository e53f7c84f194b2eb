#pragma once

#include <QDialog>
#include <memory>

#include "filtering/FilteringWorker.h"
#include "ui_U_filteringform.h"

class QTimer;

// "Filtering...": stands on screen while the worker runs. Showing it starts the worker;
// "Abort" or the close box asks before stopping a run that goes on; it closes by itself
// when the run has ended. The opener reads Result() after the modal show.
class TfilteringForm : public QDialog, public Ui::TfilteringForm {
    Q_OBJECT
public:
    TfilteringForm(FilteringRun run, QWidget* owner);
    ~TfilteringForm() override;

    QTimer* Timer1;  // looks at the done flag once a second
    QTimer* Timer2;  // alternates the label between navy and green

    // Waits until the run has ended and its thread is joined.
    void WaitForRun();
    const FilteringResult& Result() const;

public slots:
    void FormShow();
    void BitBtnBuildClick();
    void Timer1Timer();
    void Timer2Timer();
    // Before the dialog closes: false keeps it (the user would not stop the run).
    bool FormClose();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    FilteringRun run_;
    std::unique_ptr<TBeginFiltering> worker_;
    FilteringResult noRun_;
    bool asking_ = false;  // the abort question is on screen
};

extern TfilteringForm* filteringForm;
