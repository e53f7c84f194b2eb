/*
 * Installs itself as an application-wide event filter for its whole lifetime, so it must be
 * created before the windows it should see are shown.
 */
#pragma once

// Follows the progress windows shown while it lives: each bar's maximum and last position,
// and whether the window is gone.

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QProgressBar>
#include <vector>

#include "app/U_progressform.h"

class ProgressWatch : public QObject {
public:
    struct Bar {
        QPointer<TprogresForm> form;
        int maximum = -1;
        int position = -1;
    };

    ProgressWatch() { qApp->installEventFilter(this); }
    ~ProgressWatch() override { qApp->removeEventFilter(this); }

    const std::vector<Bar>& bars() const { return bars_; }

protected:
    // Records a progress form on its first Show and ignores later ones; returning false lets every
    // event through.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* form = event->type() == QEvent::Show ? qobject_cast<TprogresForm*>(watched) : nullptr;
        if (form == nullptr) return false;
        for (const Bar& bar : bars_)
            if (bar.form == form) return false;
        const std::size_t index = bars_.size();
        bars_.push_back({form, form->ProgressBar->maximum(), form->ProgressBar->value()});
        QProgressBar* progress = form->ProgressBar;
        // Captures the index rather than a reference, since a later push_back may move the
        // vector's elements.
        connect(progress, &QProgressBar::valueChanged, this, [this, index, progress](int value) {
            bars_[index].maximum = progress->maximum();
            bars_[index].position = value;
        });
        return false;
    }

private:
    std::vector<Bar> bars_;
};
