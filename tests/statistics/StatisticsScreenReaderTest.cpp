#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QTest>
#include <string>
#include <vector>

#include "StatisticsWindowFixture.h"
#include "platform/gui/Chart.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/Grid.h"
#include "support/ScreenReaderNames.h"
#include "support/UserInput.h"

namespace {

// The statistics window worked with the keyboard, as a screen reader's user works it.
class StatisticsScreenReader : public StatisticsWindowTest {
protected:
    TstatisticForm* OpenActive() {
        TstatisticForm* form = Open(window->ui->ComprehensiveAnalyze1);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        return form;
    }

    // The name a screen reader says for the title of the grid's column.
    static std::string SpokenColumnTitle(DbGrid* grid, int column) {
        QAccessibleInterface* cell =
            QAccessible::queryAccessibleInterface(grid)->tableInterface()->cellAt(0, column);
        const QList<QAccessibleInterface*> headers =
            cell->tableCellInterface()->columnHeaderCells();
        if (headers.size() != 1) return "(" + std::to_string(headers.size()) + " titles)";
        // Qt makes the header cell for the asker and keeps no hold on it: the cache deletes it.
        const QAccessible::Id header = QAccessible::registerAccessibleInterface(headers.front());
        const std::string name = headers.front()->text(QAccessible::Name).toStdString();
        QAccessible::deleteAccessibleInterface(header);
        return name;
    }

    DialogScript script;
};

// The Drawings Distributing page shows each position's digits 0-9 under its colour: a
// screen reader hears each title with its position.
TEST_F(StatisticsScreenReader, DistributingTitlesSayTheirPosition) {
    TstatisticForm* form = OpenActive();
    ASSERT_NE(form, nullptr);
    user::ClickTab(form->RzPageControl, 1);
    DbGrid* grid = form->pageGrids[1];
    const DbGridModel* model = grid->gridModel();
    struct Case {
        int digitColumn;  // among the digit columns, 0-based
        std::string spoken;
    };
    std::vector<int> digitColumns;
    for (int column = 0; column < model->columnCount(); ++column)
        if (grid->fieldTitle(model->fieldIndex(column)).size() == 1) digitColumns.push_back(column);
    ASSERT_EQ(digitColumns.size(), 40u);
    for (const Case& c :
         {Case{0, "Position 1, 0"}, Case{17, "Position 2, 7"}, Case{39, "Position 4, 9"}}) {
        const int column = digitColumns[static_cast<std::size_t>(c.digitColumn)];
        EXPECT_EQ(SpokenColumnTitle(grid, column), c.spoken);
        EXPECT_EQ(grid->fieldTitle(model->fieldIndex(column)).toStdString(),
                  c.spoken.substr(c.spoken.size() - 1));
    }

    // With positions 1 and 3 alone, the second block is position 3's.
    user::TickCell(form->seposCheckList, form->seposCheckList->model()->index(1, 0));
    user::TickCell(form->seposCheckList, form->seposCheckList->model()->index(3, 0));
    ASSERT_EQ(ContainPositions, (std::vector<int>{1, 3}));
    EXPECT_EQ(SpokenColumnTitle(grid, digitColumns[12]), "Position 3, 2");
    EXPECT_TRUE(script.shown().empty());
}

// A page's chart and detail follow the column of a clicked cell: Return on a cell, reached
// by the arrow keys, does the same.
TEST_F(StatisticsScreenReader, ReturnOnACellDetailsItsColumn) {
    TstatisticForm* form = OpenActive();
    ASSERT_NE(form, nullptr);
    DbGrid* grid = form->pageGrids[0];
    const DbGridModel* model = grid->gridModel();
    grid->setFocus(Qt::TabFocusReason);
    grid->setCurrentIndex(model->index(0, model->columnOfField(2)));
    const QString detailed = form->charts[0]->title();

    user::PressKey(Qt::Key_Right);
    user::PressKey(Qt::Key_Right);
    ASSERT_EQ(grid->currentIndex().column(), model->columnOfField(4));
    EXPECT_EQ(form->charts[0]->title(), detailed);
    user::PressKey(Qt::Key_Return);
    EXPECT_EQ(grid->selectedField(), 4);
    EXPECT_TRUE(form->charts[0]->title().endsWith("(" + grid->fieldTitle(4) + ")"))
        << form->charts[0]->title().toStdString();
    EXPECT_EQ(form->detailGrids[0]->fieldTitle(0).toStdString(), grid->fieldTitle(4).toStdString());
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_TRUE(script.shown().empty());
}

// A screen reader says a combo box's label in place of its name, and then reads its value as
// text, which follows the value as the arrow keys change it.
TEST_F(StatisticsScreenReader, TheRangeIsHeardAsItIsChosen) {
    TstatisticForm* form = OpenActive();
    ASSERT_NE(form, nullptr);
    QComboBox* range = form->previousComboBox;
    const auto value = [range]() -> std::string {
        QAccessibleTextInterface* text =
            QAccessible::queryAccessibleInterface(range)->textInterface();
        return text == nullptr ? "(none)" : text->text(0, text->characterCount()).toStdString();
    };
    EXPECT_EQ(value(), "Previous 30 Drawings");
    range->setFocus(Qt::TabFocusReason);
    user::PressKey(Qt::Key_Down);
    ASSERT_EQ(range->currentIndex(), 3);
    EXPECT_EQ(value(), "Previous 50 Drawings");
    EXPECT_EQ(SpokenName(range), "Previous Drawings:");
    EXPECT_TRUE(script.shown().empty());
}

}  // namespace
