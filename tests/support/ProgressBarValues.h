#pragma once

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QProgressBar>
#include <algorithm>
#include <vector>

// What the progress window's bar was set to show (value and maximum), while this lives.
// Recorded as the bar takes each new value: offscreen, a window shown while no events run
// is never exposed, so it gets no paint events to watch.
class ProgressBarValues : public QObject {
public:
    struct Shown {
        int value, maximum;
        bool operator==(const Shown&) const = default;
    };
    std::vector<Shown> shown;

    ProgressBarValues() { qApp->installEventFilter(this); }
    ~ProgressBarValues() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Show && object->objectName() == "progresForm")
            if (auto* bar = object->findChild<QProgressBar*>("ProgressBar"))
                connect(bar, &QProgressBar::valueChanged, this, [this, bar](int value) {
                    shown.push_back({value, bar->maximum()});
                });
        return false;
    }
    // Whether the bar showed a value strictly between `low` and `high`.
    bool ShownBetween(int low, int high) const {
        return std::any_of(shown.begin(), shown.end(),
                           [&](const Shown& s) { return s.value > low && s.value < high; });
    }
};
