#pragma once

#include <gtest/gtest.h>

#include "app/U_main.h"

// The start-up of the program on the current program folder (ARDEVAL_HOME): main window
// and data module created as at start, the main window shown.
class Started {
public:
    Started() {
        CreateStartupWindows();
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
