#pragma once

#include <QGuiApplication>

// The program laid out in `direction` (right to left as under -reverse) for as long as this
// lives; the windows made meanwhile take it.
class LaidOut {
public:
    explicit LaidOut(Qt::LayoutDirection direction) {
        QGuiApplication::setLayoutDirection(direction);
    }
    ~LaidOut() { QGuiApplication::setLayoutDirection(Qt::LeftToRight); }
    LaidOut(const LaidOut&) = delete;
    LaidOut& operator=(const LaidOut&) = delete;
};
