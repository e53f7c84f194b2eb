#pragma once

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/U_main.h"
#include "platform/gui/WindowPlacement.h"

// How the main window is shown: as it is, or as the program shows it at start.
enum class FirstShowing { AsItIs, AsAtStart };

// The start-up of the program on the current program folder (ARDEVAL_HOME): main window
// and data module created as at start, the main window shown.
class Started {
public:
    explicit Started(FirstShowing showing = FirstShowing::AsItIs) {
        if (!CreateStartupWindows()) throw std::runtime_error("the start-up was refused");
        if (showing == FirstShowing::AsAtStart)
            ShowMaximisedWhereItFits(frmMaim);
        else
            frmMaim->show();
    }
    ~Started() { DestroyStartupWindows(); }
    Started(const Started&) = delete;
    Started& operator=(const Started&) = delete;
    TfrmMaim* operator->() const { return frmMaim; }
};

// A child of the main window by object name; the test fails when there is none.
template <typename T>
T* Child(const char* name) {
    T* child = frmMaim->findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
}
