#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QTest>
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/U_main.h"
#include "platform/Db.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/Grid.h"
#include "support/ProgressBarValues.h"
#include "support/StartedMainWindow.h"
#include "support/TestProgramFolder.h"

// A program folder with a drawings history and a tickets file, the program started on
// it, and a script of dialog answers.
class EvaluationWindow : public ::testing::Test {
protected:
    // Starts the program on a game of `match` positions with these drawings lines (none:
    // no drawings file) and tickets bytes.
    void Start(int match, const std::vector<std::string>& drawings,
               const std::string& tickets = {}) {
        folder.write("Lottery_Set.ini", "[PlayLottery]\r\nLotteryName=Test Lottery\r\nMatch=" +
                                            std::to_string(match) + "\r\nLotteryFile=test.dat\r\n");
        if (!drawings.empty()) {
            std::string text;
            for (const auto& line : drawings) text += line + "\r\n";
            folder.write("Drawings/test.dat", text);
        }
        if (!tickets.empty()) folder.write("Data/Tickets.Txt", tickets);
        window.emplace();
        (*window)->RefreshTicketsView();
    }

    // Opens a window through the main window's command; `act` drives it while it is shown
    // (dialogs it brings up are scripted inside it), after `messagesOnShow` message boxes
    // of the opening were answered OK.
    template <class Form>
    void Open(void (TfrmMaim::*command)(), std::function<void(Form*)> act, int messagesOnShow = 0) {
        bool ran = false;
        script.onModal([&](QDialog* dialog) {
            auto* form = qobject_cast<Form*>(dialog);
            ASSERT_NE(form, nullptr);
            ran = true;
            act(form);
            form->close();
        });
        for (int i = 0; i < messagesOnShow; ++i) script.answer(MsgResult::Ok);
        (frmMaim->*command)();
        EXPECT_TRUE(ran);
    }

    // Opens a window as a player does, by `click` on the shown main window; `act` drives it
    // while it is shown, as Open does.
    template <class Form>
    void OpenByClick(const std::function<void()>& click, const std::function<void(Form*)>& act,
                     int messagesOnShow = 0) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(frmMaim));
        bool ran = false;
        script.onModal([&](QDialog* dialog) {
            auto* form = qobject_cast<Form*>(dialog);
            ASSERT_NE(form, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
            ran = true;
            act(form);
            form->close();
        });
        for (int i = 0; i < messagesOnShow; ++i) script.answer(MsgResult::Ok);
        click();
        EXPECT_TRUE(ran);
    }

    // The rows of a table as the database file holds them, read over a connection of
    // the test's own.
    std::vector<std::vector<std::string>> TableRows(const std::string& sql) const {
        DbConnection connection;
        connection.Open(g_sAppDir + "Data/Morvethian_data.mdb");
        DbQuery query(connection, sql);
        query.Open();
        std::vector<std::vector<std::string>> rows;
        for (query.First(); !query.Eof(); query.Next()) {
            std::vector<std::string> row;
            for (int i = 0; i < query.FieldCount(); ++i) row.push_back(query.Fields(i).AsString());
            rows.push_back(row);
        }
        return rows;
    }

    // The cells of every row on screen.
    static std::vector<std::vector<std::string>> GridRows(const DbGrid* grid) {
        std::vector<std::vector<std::string>> rows;
        for (int r = 0; r < grid->gridModel()->rowCount(); ++r) {
            std::vector<std::string> row;
            for (int c = 0; c < grid->gridModel()->columnCount(); ++c)
                row.push_back(grid->cellText(r, c).toStdString());
            rows.push_back(row);
        }
        return rows;
    }

    static void Choose(QComboBox* box, int index) {
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    void ExpectScriptDone() const {
        EXPECT_TRUE(script.allUsed());
        EXPECT_TRUE(script.unexpected().empty()) << script.messages().join(" | ").toStdString();
    }

    TestProgramFolder folder;
    DialogScript script;
    std::optional<Started> window;
};

// Drawings lines with unique date labels, one a day from 1/1/2000: "M/D/YYYY numbers".
inline std::vector<std::string> DatedDrawings(const std::vector<std::string>& numbers) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const int day = static_cast<int>(i) % 28 + 1, month = static_cast<int>(i) / 28 % 12 + 1,
                  year = 2000 + static_cast<int>(i) / (28 * 12);
        lines.push_back(std::to_string(month) + "/" + std::to_string(day) + "/" +
                        std::to_string(year) + " " + numbers[i]);
    }
    return lines;
}
