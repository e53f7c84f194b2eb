#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QTabWidget>
#include <algorithm>
#include <sstream>

#include "StatisticsWindowFixture.h"

namespace {

// Rows of "label numbers cells…" texts, blank-separated; "_" stands for a cell that holds a
// blank-ended list, written with "+" for its inner blanks ("9+1+1+" is "9 1 1 ").
Table Worked(std::initializer_list<const char*> rows, std::size_t width) {
    Table table;
    for (const char* text : rows) {
        std::vector<std::string> row;
        std::istringstream cells(text);
        for (std::string cell; cells >> cell;) {
            std::replace(cell.begin(), cell.end(), '+', ' ');
            row.push_back(cell);
        }
        // The label and the numbers text are the first cell and the next four.
        std::string numbers = row[1] + " " + row[2] + " " + row[3] + " " + row[4];
        row.erase(row.begin() + 1, row.begin() + 5);
        row.insert(row.begin() + 1, numbers);
        row.resize(width, "null");
        table.push_back(std::move(row));
    }
    return table;
}

// The last three drawings of the history (9 1 4 1, 6 6 2 3, 3 6 9 2), every page's table worked
// by hand, as the window writes it once the custom range takes just them.
class WorkedTables : public StatisticsWindowTest {
protected:
    void ShowPage(int page) {
        statisticForm->PopupMenu->actions()[page]->trigger();
        ASSERT_EQ(statisticForm->RzPageControl->currentIndex(), page);
    }
};

TEST_F(WorkedTables, EveryDrawingPageOverTheLastThreeDrawings) {
    TstatisticForm* form = Open(window->ui->ComprehensiveAnalyze1);
    form->previousComboBox->setCurrentIndex(kCustomRangeItem);
    form->previousComboBoxChange();
    form->fromComboBox->setCurrentIndex(37);
    form->toComboBox->setCurrentIndex(39);
    form->fromComboBoxChange();
    ASSERT_EQ(form->totalLabel->text(), "Total: 3 Drawings");

    // Digit counts 0-9, odd, even, high, low, prime, sum, average, unit sum, unit different,
    // successive, groups, odd and even successive, min, max, first-last, max, smallest and
    // different distance, AC, numbers repeated from the row above.
    EXPECT_EQ(ReadTable("ComprehensiveAnalyze"),
              Worked({"2/7/2020 9 1 4 1 0 2 0 0 1 0 0 0 0 1 3 1 1 3 0 15 3 15 3 0 0 2 0 1 9 8 8 3 2 4 0",
                      "2/8/2020 6 6 2 3 0 0 1 1 0 0 2 0 0 0 1 3 2 2 2 17 4 17 3 2 1 0 3 2 6 4 4 0 3 4 0",
                      "2/9/2020 3 6 9 2 0 0 1 1 0 0 1 0 0 1 2 2 2 2 2 20 5 20 4 0 0 0 0 2 9 7 7 3 2 5 3"},
                     33));

    ShowPage(2);  // the numbers at the chosen positions
    EXPECT_EQ(ReadTable("DrawingsNumber"),
              Worked({"2/7/2020 9 1 4 1 9 1 4 1", "2/8/2020 6 6 2 3 6 6 2 3",
                      "2/9/2020 3 6 9 2 3 6 9 2"},
                     17));

    ShowPage(4);  // odd and even numbers, counts, sums, pattern
    EXPECT_EQ(ReadTable("OddEven"), Worked({"2/7/2020 9 1 4 1 9+1+1+ 4+ 3 1 11 4 OOEO",
                                            "2/8/2020 6 6 2 3 3+ 6+6+2+ 1 3 3 14 EEEO",
                                            "2/9/2020 3 6 9 2 3+9+ 6+2+ 2 2 12 8 OEOE"},
                                           9));

    ShowPage(5);  // low and high numbers, counts, sums, pattern
    EXPECT_EQ(ReadTable("BigSmall"), Worked({"2/7/2020 9 1 4 1 1+4+1+ 9+ 3 1 6 9 HLLL",
                                             "2/8/2020 6 6 2 3 2+3+ 6+6+ 2 2 5 12 HHLL",
                                             "2/9/2020 3 6 9 2 3+2+ 6+9+ 2 2 5 15 LHHL"},
                                            9));

    ShowPage(6);  // successive, groups, odd and even successive
    EXPECT_EQ(ReadTable("BeJoined"), Worked({"2/7/2020 9 1 4 1 0 0 2 0",
                                             "2/8/2020 6 6 2 3 2 1 0 3",
                                             "2/9/2020 3 6 9 2 0 0 0 0"},
                                            6));

    ShowPage(7);  // sum, high, low, odd, even and prime sums, root sum
    EXPECT_EQ(ReadTable("SumA"), Worked({"2/7/2020 9 1 4 1 15 9 6 11 4 0 6",
                                         "2/8/2020 6 6 2 3 17 12 5 3 14 5 8",
                                         "2/9/2020 3 6 9 2 20 15 5 12 8 5 2"},
                                        9));

    ShowPage(8);  // first-last, max, smallest and different distance
    EXPECT_EQ(ReadTable("Apart"), Worked({"2/7/2020 9 1 4 1 8 8 3 2",
                                          "2/8/2020 6 6 2 3 4 4 0 3",
                                          "2/9/2020 3 6 9 2 7 7 3 2"},
                                         6));

    ShowPage(9);  // numbers in 0-4 and in 5-9
    EXPECT_EQ(ReadTable("IntervalA"), Worked({"2/7/2020 9 1 4 1 3 1", "2/8/2020 6 6 2 3 2 2",
                                              "2/9/2020 3 6 9 2 2 2"},
                                             6));

    ShowPage(11);  // remainders by 3: the pattern, then the count of each
    EXPECT_EQ(ReadTable("Residue"), Worked({"2/7/2020 9 1 4 1 130 1 3 0",
                                            "2/8/2020 6 6 2 3 301 3 0 1",
                                            "2/9/2020 3 6 9 2 301 3 0 1"},
                                           13));

    ShowPage(12);  // multiples of 7, 5, 3 and 2, and the rest
    EXPECT_EQ(ReadTable("Multiple"), Worked({"2/7/2020 9 1 4 1 00112 0 0 1 1 2",
                                             "2/8/2020 6 6 2 3 00310 0 0 3 1 0",
                                             "2/9/2020 3 6 9 2 00310 0 0 3 1 0"},
                                            8));

    ShowPage(10);
    EXPECT_EQ(ReadTable("ACA"), Worked({"2/7/2020 9 1 4 1 4", "2/8/2020 6 6 2 3 4",
                                        "2/9/2020 3 6 9 2 5"},
                                       3));
}

}  // namespace
