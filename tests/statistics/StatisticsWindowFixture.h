#pragma once

// The statistics window over a program folder whose history holds 40 drawings, started
// as the program starts; tables are read back from the database file.

#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <string>
#include <vector>

#include "app/DataMod.h"
#include "app/DrawingsFile.h"
#include "app/Globals.h"
#include "app/U_main.h"
#include "statistics/StatisticsPages.h"
#include "statistics/U_statisticform.h"
#include "support/MainDatabase.h"
#include "support/StartedMainWindow.h"
#include "support/TestProgramFolder.h"
#include "support/UserInput.h"

inline const std::string kDrawings = "Drawings/Delaware_Midday_Pick-4.dat";

inline Table Expected(const PageRows& page, std::size_t width) {
    Table rows;
    for (std::size_t r = 0; r < page.size(); ++r) {
        const std::vector<ResultCell> cells = page[r];
        std::vector<std::string> row;
        for (std::size_t c = 0; c < width; ++c)
            row.push_back(c < cells.size() && cells[c] ? *cells[c] : "null");
        rows.push_back(std::move(row));
    }
    return rows;
}

inline std::vector<DrawingRow> LastRows(int count) {
    return LastDrawings(ReadTextLines(g_sDrawingsFile), count);
}

class StatisticsWindowTest : public ::testing::Test {
protected:
    TstatisticForm* Open(QAction* command) {
        command->trigger();
        EXPECT_TRUE(g_bStatisticsOpen);
        EXPECT_NE(statisticForm, nullptr);
        return statisticForm;
    }
    // The whole history's statistics on the page of `tab`, the window active again after the
    // progress window of the page's computation.
    TstatisticForm* OpenOnPage(int tab) {
        TstatisticForm* form = Open(window->ui->ComprehensiveAnalyze1);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
        user::ClickTab(form->RzPageControl, tab);
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        return form;
    }
    template <typename T>
    T* Part(const char* name) {
        T* child = statisticForm->findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    TestProgramFolder folder;
    // The history is in place before the program starts.
    bool written = (folder.write(kDrawings, ReadFixture("statistics/drawings40.dat")), true);
    Started window;
};
