#pragma once

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <functional>
#include <utility>

#include "app/U_progressform.h"
#include "support/UserInput.h"

// Runs `act` once, when the first progress window shows: in the middle of a computation,
// before the window is first painted.
class AtFirstProgress : public QObject {
public:
    explicit AtFirstProgress(std::function<void()> act) : act_(std::move(act)) {
        qApp->installEventFilter(this);
    }
    ~AtFirstProgress() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (act_ && event->type() == QEvent::Show && qobject_cast<TprogresForm*>(watched))
            std::exchange(act_, nullptr)();
        return false;
    }

private:
    std::function<void()> act_;
};

// A stop asked of the progress window as a player asks it: Escape, or a click on "Abort".
inline std::function<void()> AskToStop(bool escape) {
    return [escape] {
        if (escape)
            user::QueueKey(Qt::Key_Escape);
        else
            user::QueueClick(progresForm->AbortButton);
    };
}
