#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "app/DataMod.h"
#include "app/DrawingsFile.h"
#include "app/Globals.h"
#include "app/U_main.h"
#include "app/U_progressform.h"
#include "platform/Ini.h"
#include "platform/gui/Chart.h"
#include "platform/gui/Application.h"
#include "platform/gui/Colors.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/Grid.h"
#include "prediction/Prediction.h"
#include "prediction/U_drawingsdisplay.h"
#include "prediction/U_exportform.h"
#include "prediction/U_getnumform.h"
#include "prediction/U_predictionform.h"
#include "support/CellPixels.h"
#include "support/ChartTexts.h"
#include "support/FileSizeLimit.h"
#include "support/GridCells.h"
#include "support/KeyboardReach.h"
#include "support/MainDatabase.h"
#include "support/ScreenReaderNames.h"
#include "support/StartedMainWindow.h"
#include "support/TestProgramFolder.h"
#include "support/UserInput.h"
#include "support/WidgetLayout.h"

namespace {

// A history of `count` drawings with `positions` digits and a bonus number, dated one day
// apart; digits follow a fixed pattern so that every run sees the same history.
std::string History(int count, int positions) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += std::to_string(1 + i % 12) + "/" + std::to_string(1 + i % 28) + "/" +
                std::to_string(2000 + i / 336);
        for (int k = 0; k < positions; ++k) text += " " + std::to_string((i * (k + 3) + k) % 10);
        text += " " + std::to_string(i % 10) + "\r\n";
    }
    return text;
}

// A program folder whose lottery has `positions` positions and `count` drawings, started.
class PredictionWindowTest : public ::testing::Test {
protected:
    explicit PredictionWindowTest(int count = 400, int positions = 4) {
        if (positions == 3) {
            folder.write("Lottery_Set.ini",
                         "[PlayLottery]\r\nLotteryName=Three Digits\r\nFrom=9\r\nMatch=3\r\n"
                         "Bouns=1\r\nLotteryFile=three.dat\r\n");
            folder.write("Drawings/three.dat", History(count, 3));
        } else {
            folder.write("Drawings/Delaware_Midday_Pick-4.dat", History(count, 4));
        }
        window = std::make_unique<Started>();
    }

    // Opens the window from the toolbar and runs `act` on it while it is shown; the window
    // is then closed as the close box closes it.
    void Open(DialogScript& script, const std::function<void(TPredictionForm*)>& act) {
        script.onModal([&](QDialog* dialog) {
            auto* form = qobject_cast<TPredictionForm*>(dialog);
            ASSERT_NE(form, nullptr);
            ASSERT_EQ(PredictionForm, form);
            act(form);
        });
        (*window)->ui->BttPrediction->trigger();
        EXPECT_EQ(PredictionForm, nullptr);
    }

    std::string Settings() const { return g_sLotteryDir + "Current_Set.ini"; }
    std::string NextFile() const { return g_sLotteryDir + "Num_Dis_Next.nxt"; }

    static void ClickCell(DbGrid* grid, int row, int column) {
        const QRect rect = grid->visualRect(grid->model()->index(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
    }

    TestProgramFolder folder;
    std::unique_ptr<Started> window;
};

class FiftyDrawings : public PredictionWindowTest {
protected:
    FiftyDrawings() : PredictionWindowTest(50) {}
};

TEST_F(FiftyDrawings, AreRefusedWithTheMessage) {
    DialogScript script;
    script.answer(MsgResult::Ok);
    (*window)->ui->BttPrediction->trigger();
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].caption, "Information");
    EXPECT_EQ(script.shown()[0].text,
              "The lottery drawings data is empty, please import the lottery drawings results. "
              "\nMinimum 50 entries required for drawings results.");
    EXPECT_TRUE(script.unexpected().empty());
}

class FiftyOneDrawings : public PredictionWindowTest {
protected:
    FiftyOneDrawings() : PredictionWindowTest(51) {}
};

TEST_F(FiftyOneDrawings, OpenWithTheFirstShowingDefaults) {
    DialogScript script;
    Open(script, [](TPredictionForm* form) {
        EXPECT_EQ(form->windowTitle(), "Prediction");
        EXPECT_EQ(form->RzPageControl->currentIndex(), 0);
        // The lottery's settings file exists without the window's keys.
        EXPECT_EQ(form->formulaComboBox->currentText(), "Formula-1");
        EXPECT_EQ(form->precountComboBox->currentText(), "3");
        EXPECT_EQ(form->previousComboBox->currentText(), "Previous 30 Drawings");
        EXPECT_EQ(form->fromComboBox->currentIndex(), 21);
        EXPECT_EQ(form->toComboBox->currentIndex(), 50);
        EXPECT_EQ(form->LabelTotal->text(), "Total Drawings: 30");
        EXPECT_TRUE(form->digitRadioButton->isChecked());
        EXPECT_FALSE(form->signComboBox->isEnabled());
        EXPECT_EQ(form->RzMemo->toPlainText(), "\n\n\n");
        const TrendGridLook look = form->TrendLook();
        EXPECT_EQ(look.titleFont.pointSize(), 9);
        EXPECT_EQ(look.titleColour, QColor(0, 0, 0));
        EXPECT_EQ(look.cellColour, QColor(255, 69, 0));
        EXPECT_EQ(look.background, QColor(255, 255, 217));
        // Five positions in five columns, the first four checked.
        ASSERT_EQ(form->seposCheckList->count(), 5);
        EXPECT_EQ(form->seposCheckList->item(3)->checkState(), Qt::Checked);
        EXPECT_EQ(form->seposCheckList->item(4)->checkState(), Qt::Unchecked);
        // The trend grid: 30 drawings and the next-drawing row.
        EXPECT_EQ(PredictionForm->DataSource.RecordCount(), 31);
        EXPECT_EQ(form->BitBtnBuild->isEnabled(), false);
    });
    EXPECT_TRUE(script.unexpected().empty());
}

TEST_F(FiftyOneDrawings, APreviousChoiceBeyondTheHistoryStartsAtTheFirstDrawing) {
    DialogScript script;
    Open(script, [](TPredictionForm* form) {
        form->previousComboBox->setCurrentIndex(4);  // "Previous 100 Drawings"
        form->previousComboBoxChange();
        EXPECT_EQ(form->fromComboBox->currentIndex(), 0);
        EXPECT_EQ(form->toComboBox->currentIndex(), 50);
        EXPECT_EQ(form->LabelTotal->text(), "Total Drawings: 51");
        EXPECT_EQ(PredictionForm->DataSource.RecordCount(), 52);  // and the next-drawing row
        EXPECT_EQ(DbValueText(PredictionForm->DataSource.ValueAt(0, 1)),
                  SplitDrawingRow(ReadTextLines(g_sDrawingsFile).front()).numbersText);

        form->previousComboBox->setCurrentIndex(3);  // "Previous 50 Drawings"
        form->previousComboBoxChange();
        EXPECT_EQ(form->fromComboBox->currentIndex(), 1);
        EXPECT_EQ(form->LabelTotal->text(), "Total Drawings: 50");
        EXPECT_EQ(PredictionForm->DataSource.RecordCount(), 51);
    });
    EXPECT_TRUE(script.unexpected().empty());
}

// Formula-5 predicts from the last 50 drawings: a history of exactly 50 is enough, 49 is
// refused and the memo keeps its lines. The history is read again at every run.
TEST_F(FiftyOneDrawings, FormulaFiveNeedsFiftyDrawings) {
    DialogScript script;
    Open(script, [&script](TPredictionForm* form) {
        form->RzPageControl->setCurrentIndex(1);
        form->formulaComboBox->setCurrentText("Formula-5");
        form->precountComboBox->setCurrentText("3");

        WriteBytes(g_sDrawingsFile, History(50, 4));
        script.answer(MsgResult::Ok);
        form->BitBtnBuild->click();
        const QString predicted = form->RzMemo->toPlainText();
        EXPECT_EQ(predicted.split('\n').size(), 4);
        ASSERT_EQ(script.messages().size(), 1);
        EXPECT_EQ(script.shown().back().caption, "Congratulations!");

        WriteBytes(g_sDrawingsFile, History(49, 4));
        script.answer(MsgResult::Ok);
        form->BitBtnBuild->click();
        ASSERT_EQ(script.messages().size(), 2);
        EXPECT_EQ(script.messages().back(), "Drawings data must >=50.");
        EXPECT_EQ(form->RzMemo->toPlainText(), predicted);
        EXPECT_EQ(progresForm, nullptr);
    });
    EXPECT_TRUE(script.unexpected().empty());
}

// A command's failure is told by the command: it never unwinds through the Qt code of the
// click that ran it, which would skip that code's own clean-up.
TEST_F(FiftyOneDrawings, AnUnreadableDrawingIsToldWithinTheClick) {
    DialogScript script;
    Open(script, [&script](TPredictionForm* form) {
        form->RzPageControl->setCurrentIndex(1);
        WriteBytes(g_sDrawingsFile, History(50, 4) + "12/31/2001 1 x 3 4 5\r\n");
        const int reached = ExceptionsThatReachedTheEventLoop();
        script.answer(MsgResult::Ok);
        user::Click(form->BitBtnBuild);
        ASSERT_EQ(script.messages().size(), 1);
        EXPECT_EQ(script.messages().back(), "Drawing 12/31/2001 has no digit at position 2.");
        EXPECT_EQ(ExceptionsThatReachedTheEventLoop(), reached);
    });
    EXPECT_TRUE(script.unexpected().empty());
}

TEST_F(PredictionWindowTest, PreviousTwentyAndACustomRangeBackwards) {
    DialogScript script;
    Open(script, [](TPredictionForm* form) {
        form->previousComboBox->setCurrentIndex(1);
        form->previousComboBoxChange();
        EXPECT_EQ(form->fromComboBox->currentIndex(), 380);
        EXPECT_EQ(form->toComboBox->currentIndex(), 399);
        EXPECT_EQ(form->LabelTotal->text(), "Total Drawings: 20");
        EXPECT_EQ(PredictionForm->DataSource.RecordCount(), 21);
        EXPECT_FALSE(form->fromComboBox->isEnabled());

        // Custom: nothing changes until From or To does.
        form->previousComboBox->setCurrentIndex(5);
        form->previousComboBoxChange();
        EXPECT_TRUE(form->fromComboBox->isEnabled());
        EXPECT_EQ(form->LabelTotal->text(), "Total Drawings: 20");
        // To before From: from From to the last drawing.
        form->fromComboBox->setCurrentIndex(390);
        form->toComboBox->setCurrentIndex(100);
        form->fromComboBoxChange();
        EXPECT_EQ(form->LabelTotal->text(), "Total Drawings: 10");
        EXPECT_EQ(PredictionForm->DataSource.RecordCount(), 11);
        form->EndIssueDownSpdBtnClick();
        EXPECT_EQ(form->toComboBox->currentIndex(), 101);
    });
}

// The last ten drawings give every position four digits of distinct counts (4, 3, 2, 1);
// the fifty before them repeat the least frequent ones, so a wrong window ranks them first.
std::string RankedHistory() {
    const char* lastTen[] = {"5 0 7 4", "2 9 6 8", "5 0 7 4", "8 3 1 5", "2 9 6 8",
                             "5 0 7 4", "1 4 0 3", "2 9 6 8", "8 3 1 5", "5 0 7 4"};
    std::string text;
    for (int i = 0; i < 50; ++i) text += "1/" + std::to_string(1 + i % 28) + "/2001 1 4 0 3\r\n";
    for (int i = 0; i < 10; ++i)
        text += "2/" + std::to_string(1 + i) + "/2001 " + lastTen[i] + "\r\n";
    return text;
}

TEST_F(PredictionWindowTest, PredictNowWritesTheMostFrequentDigitsAndSaysSo) {
    folder.write("Drawings/Delaware_Midday_Pick-4.dat", RankedHistory());
    DialogScript script;
    QStringList memos;
    Open(script, [&](TPredictionForm* form) {
        form->RzPageControl->setCurrentIndex(1);
        EXPECT_EQ(form->BitBtnBuild->text(), "Predict Now");
        form->formulaComboBox->setCurrentText("Formula-1");
        for (const char* count : {"3", "4"}) {
            form->precountComboBox->setCurrentText(count);
            script.answer(MsgResult::Ok);
            QTest::mouseClick(form->BitBtnBuild, Qt::LeftButton);
            memos << form->RzMemo->toPlainText();
        }
    });
    EXPECT_EQ(memos, (QStringList{"Position 1 Prediction Numbers: 5 2 8 \n"
                                  "Position 2 Prediction Numbers: 0 9 3 \n"
                                  "Position 3 Prediction Numbers: 7 6 1 \n"
                                  "Position 4 Prediction Numbers: 4 8 5 ",
                                  "Position 1 Prediction Numbers: 5 2 8 1 \n"
                                  "Position 2 Prediction Numbers: 0 9 3 4 \n"
                                  "Position 3 Prediction Numbers: 7 6 1 0 \n"
                                  "Position 4 Prediction Numbers: 4 8 5 3 "}));
    ASSERT_EQ(script.shown().size(), 3u);  // the window, then one message a prediction
    EXPECT_EQ(script.shown()[1].caption, "Congratulations!");
    EXPECT_EQ(script.shown()[2].caption, "Congratulations!");
    EXPECT_EQ(script.shown()[2].text,
              "Prediction numbers has been generated! \nYou can click   Add to Panel   button add "
              "the numbers to the numbers panel.");
}

TEST_F(PredictionWindowTest, VerificationFillsValidationAndTheSummaryOnDisk) {
    DialogScript script;
    Open(script, [](TPredictionForm* form) {
        form->previousComboBox->setCurrentIndex(1);
        form->previousComboBoxChange();
        form->RzPageControl->setCurrentIndex(2);  // runs the verification at once
        EXPECT_EQ(form->BitBtnBuild->text(), "Verification");
        EXPECT_FALSE(form->addRzBitBtn->isEnabled());
        EXPECT_EQ(form->comChart2->title(), "Correct Count");
        EXPECT_EQ(form->comChart2->points().size(), 20u);
        EXPECT_EQ(form->DBGridEh1->fieldTitle(0), "Correct Count");
    });
    const Table validation = ReadTable("Validation");
    ASSERT_EQ(validation.size(), 20u);
    EXPECT_EQ(validation[0].size(), 8u);
    const Table tmp = ReadTable("tmp");
    ASSERT_FALSE(tmp.empty());
    int total = 0;
    for (const auto& row : tmp)
        if (row[0] == "Total") total = std::stoi(row[1]);
    EXPECT_EQ(total, 20);
}

TEST_F(PredictionWindowTest, TheVerificationChartCanBeRead) {
    DialogScript script;
    Open(script, [](TPredictionForm* form) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        form->RzPageControl->setCurrentIndex(2);
        QCoreApplication::processEvents();
        PointChart* chart = form->comChart2;
        EXPECT_GE(chart->height(), 180);
        // Its values read 0, a step, two steps, ... up to above the largest count.
        const QStringList values = ShownChartTexts(*chart, Qt::LeftEdge);
        ASSERT_GE(values.size(), 3) << values.join(",").toStdString();
        const QString step = values[1];
        for (int i = 0; i < values.size(); ++i)
            EXPECT_EQ(values[i], QString::number(i * step.toInt()))
                << values.join(",").toStdString();
    });
}

// The summary beside the verification table, at the window's opening size: the titles, counts
// and shares of a pick-4 verification stand whole in their columns, in sight.
TEST_F(PredictionWindowTest, TheVerificationSummaryShowsItsTitlesAndValuesWholeOnOpening) {
    DialogScript script;
    Open(script, [](TPredictionForm* form) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        const QSize opening = form->size();
        user::ClickTab(form->RzPageControl, 2);
        QCoreApplication::processEvents();
        ASSERT_EQ(form->size(), opening);
        DbGrid* summary = form->DBGridEh1;
        ASSERT_GT(summary->model()->rowCount(), 2);
        EXPECT_EQ(summary->gridModel()->column(0).title, "Correct Count");
        EXPECT_EQ(GridTextsOutOfSight(summary, {"Correct Count", "Hits", "Percent"}),
                  std::vector<std::string>{})
            << opening.width() << "x" << opening.height();
        // The total, under the counts, is among the rows in sight.
        const QModelIndex total = GridCell(summary, 0, "Total", "Percent");
        EXPECT_EQ(total.data().toString(), "100%");
        EXPECT_LE(summary->visualRect(total).bottom(), summary->viewport()->height());
    });
}

// The colours a grid draws a cell in, by row and field.
GridCellColors CellColours(DbGrid* grid, int row, int field) {
    const int column = grid->gridModel()->columnOfField(field);
    EXPECT_GE(column, 0) << "field " << field;
    return grid->cellColors(grid->model()->index(row, column));
}

TEST_F(PredictionWindowTest, GridsColourTheirCells) {
    const QColor valueColours[] = {QColor(128, 0, 0),   QColor(0, 128, 0),   QColor(0, 0, 128),
                                   QColor(0, 128, 128), QColor(255, 0, 255), QColor(128, 0, 128),
                                   QColor(128, 128, 0)};
    DialogScript script;
    Open(script, [&valueColours](TPredictionForm* form) {
        // Trend grid: digit cells in their block's colour, marked ones on its background.
        DbGrid* trend = form->distributingDBGridEh;
        const std::vector<std::pair<int, QColor>> blocks = {{2, QColor(255, 0, 255)},
                                                            {12, QColor(128, 128, 128)},
                                                            {22, QColor(192, 192, 192)},
                                                            {32, QColor(166, 202, 240)}};
        for (std::size_t b = 0; b < blocks.size(); ++b) {
            for (int field = blocks[b].first; field < blocks[b].first + 10; ++field) {
                const GridCellColors colours = CellColours(trend, 0, field);
                EXPECT_EQ(colours.foreground, valueColours[b]) << field;
                const bool marked =
                    !trend->cellText(0, trend->gridModel()->columnOfField(field)).isEmpty();
                EXPECT_EQ(colours.background,
                          marked ? std::optional<QColor>(blocks[b].second) : std::nullopt)
                    << field;
            }
        }
        EXPECT_EQ(CellColours(trend, 0, 1).foreground, std::nullopt);

        // Verification grids: values 0 to 6 from the third column on, focus light blue.
        form->previousComboBox->setCurrentIndex(1);
        form->previousComboBoxChange();
        form->RzPageControl->setCurrentIndex(2);
        DbGrid* validation = form->validationDBGridEh;
        ASSERT_GT(validation->model()->rowCount(), 0);
        const int count = CorrectCountColumn(4);
        for (int row = 0; row < validation->model()->rowCount(); ++row) {
            const int correct =
                validation->cellText(row, validation->gridModel()->columnOfField(count)).toInt();
            EXPECT_EQ(CellColours(validation, row, count).foreground, valueColours[correct]);
            EXPECT_EQ(CellColours(validation, row, 1).foreground, std::nullopt);
        }
        validation->setCurrentIndex(validation->model()->index(0, 3));
        EXPECT_EQ(CellColours(validation, 0, 3).background, QColor(166, 202, 240));
        // The summary's shares count as 0: maroon.
        EXPECT_EQ(CellColours(form->DBGridEh1, 0, 2).foreground, valueColours[0]);
    });
}

// The trend grid as the user sees it: a marked digit of each block, clicked into sight, is
// drawn in its column's font colour (maroon, green, navy, teal) on its block's background
// (fuchsia, grey, silver, light blue).
TEST_F(PredictionWindowTest, TheTrendGridDrawsEachDigitInItsColumnsFontColour) {
    DialogScript script;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frmMaim));
    script.onModal([](QDialog* dialog) {
        auto* form = qobject_cast<TPredictionForm*>(dialog);
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        user::ClickTab(form->RzPageControl, 0);
        DbGrid* grid = form->distributingDBGridEh;
        const DbGridModel* model = grid->gridModel();
        const QColor fonts[] = {QColor(128, 0, 0), QColor(0, 128, 0), QColor(0, 0, 128),
                                QColor(0, 128, 128)};
        for (int block = 0; block < 4; ++block) {
            SCOPED_TRACE(block);
            int column = -1;
            for (int field = 2 + 10 * block; field < 12 + 10 * block && column < 0; ++field)
                if (!grid->cellText(0, model->columnOfField(field)).isEmpty())
                    column = model->columnOfField(field);
            ASSERT_GE(column, 0);
            const QModelIndex cell = model->index(0, column);
            user::ClickCell(grid, cell);
            // Where that colour does not read on the cell, the nearest that does.
            const QColor shown = ReadableOn(
                fonts[block],
                grid->cellColors(cell).background.value_or(grid->palette().color(QPalette::Base)));
            EXPECT_GT(PixelsNear(CellPixels(grid, cell), shown), 0)
                << grid->cellText(0, column).toStdString();
        }
    });
    user::ClickAction((*window)->ui->BttPrediction);
    EXPECT_TRUE(script.allUsed());
    EXPECT_TRUE(script.unexpected().empty());
}

TEST_F(PredictionWindowTest, CloseWritesEveryKeyAndAReopeningRestoresThem) {
    DialogScript script;
    Open(script, [](TPredictionForm* form) {
        form->formulaComboBox->setCurrentIndex(4);
        form->precountComboBox->setCurrentIndex(2);
        form->previousComboBox->setCurrentIndex(3);
        form->previousComboBoxChange();
        form->signRadioButton->click();
        form->signComboBox->setCurrentIndex(1);
        form->RzMemo->setPlainText("Position 1 Prediction Numbers: 1 2 \nb\nc\nd");
    });
    IniFile ini(Settings());
    EXPECT_EQ(ini.ReadInteger("LotteryParam", "Formulaindex", -1), 4);
    EXPECT_EQ(ini.ReadInteger("LotteryParam", "Precount", -1), 2);
    EXPECT_EQ(ini.ReadInteger("LotteryParam", "Predrawings", -1), 3);
    EXPECT_EQ(ini.ReadInteger("LotteryParam", "DraingsIndex1", -1), 350);
    EXPECT_EQ(ini.ReadInteger("LotteryParam", "DraingsIndex2", -1), 399);
    EXPECT_EQ(ini.ReadString("LotteryParam", "Pre", ""), "Position 1 Prediction Numbers: 1 2 ");
    EXPECT_EQ(ini.ReadString("LotteryParam", "Pre_3", ""), "d");
    EXPECT_EQ(ini.ReadBool("LotteryParam", "signRadioButton", false), true);
    EXPECT_EQ(ini.ReadInteger("LotteryParam", "signComboBox", -1), 1);
    EXPECT_EQ(ini.ReadInteger("LotteryParam", "DBGridEh-Font-Color", -1), 17919);
    EXPECT_EQ(ini.ReadInteger("LotteryParam", "DBGridEh-Color", -1), 14286847);
    EXPECT_EQ(ini.ReadString("LotteryParam", "DBGridEh-Title-Font-Name", ""), "MS Sans Serif");

    Open(script, [](TPredictionForm* form) {
        EXPECT_EQ(form->formulaComboBox->currentIndex(), 4);
        EXPECT_EQ(form->precountComboBox->currentIndex(), 2);
        EXPECT_EQ(form->previousComboBox->currentText(), "Previous 50 Drawings");
        EXPECT_TRUE(form->signRadioButton->isChecked());
        EXPECT_EQ(form->RzMemo->toPlainText().split('\n')[3], "d");
        // Sign mode marks every hit with the sign.
        const DbQuery& trend = PredictionForm->DataSource;
        int signs = 0;
        for (int c = 2; c < 42; ++c) signs += DbValueText(trend.ValueAt(0, c)) == "B";
        EXPECT_EQ(signs, 4);
    });
}

TEST_F(PredictionWindowTest, NextDrawingPicksGoToTheirFile) {
    DialogScript script;
    Open(script, [this, &script](TPredictionForm* form) {
        DbGrid* grid = form->distributingDBGridEh;
        const int next = PredictionForm->DataSource.RecordCount() - 1;
        ASSERT_EQ(DbValueText(PredictionForm->DataSource.ValueAt(next, 0)), "Next Drawing");
        EXPECT_EQ(grid->fieldTitle(19), "7");
        EXPECT_FALSE(grid->gridModel()->fieldColumn(42).visible);
        ClickCell(grid, next, 19);  // digit 7 of block 2
        EXPECT_EQ(ReadBytes(NextFile()),
                  std::string(17, '=') + "7" + std::string(22, '=') + "\r\n");
        ClickCell(grid, next, 5);
        ClickCell(grid, next, 19);
        EXPECT_EQ(ReadBytes(NextFile()), "===3" + std::string(36, '=') + "\r\n");
        // A drawing's row and the label column change nothing.
        ClickCell(grid, 0, 7);
        ClickCell(grid, next, 0);
        EXPECT_EQ(ReadBytes(NextFile()), "===3" + std::string(36, '=') + "\r\n");

        script.onModal([](QDialog* dialog) {
            auto* picks = qobject_cast<TgetmnuForm*>(dialog);
            ASSERT_NE(picks, nullptr);
            EXPECT_EQ(picks->Memo->toPlainText(),
                      "Position 1 Numbers: 3 \nPosition 2 Numbers: \nPosition 3 Numbers: \n"
                      "Position 4 Numbers: ");
        });
        form->getnumSpeedButtonClick();

        form->ClearNextDrawingsNumbers1Click();
        EXPECT_EQ(ReadBytes(NextFile()), "");
        EXPECT_EQ(DbValueText(PredictionForm->DataSource.ValueAt(next, 5)), "=");
    });
    // The picks outlive the window: a pick made now shows at the next opening.
    WriteBytes(NextFile(), "=1\r\n");
    Open(script, [](TPredictionForm*) {
        const DbQuery& trend = PredictionForm->DataSource;
        const int next = trend.RecordCount() - 1;
        EXPECT_EQ(DbValueText(trend.ValueAt(next, 3)), "1");
        EXPECT_EQ(DbValueText(trend.ValueAt(next, 4)), "=");
    });
}

// A player without a mouse: Space on a cell of the "Next Drawing" row picks and unpicks it
// as a click does, a screen reader hears whether it is picked ("ticked", as the boxes of other
// grids), and each digit's title says its position.
TEST_F(PredictionWindowTest, NextDrawingPicksByKeysAreHeard) {
    DialogScript script;
    Open(script, [this](TPredictionForm* form) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        DbGrid* grid = form->distributingDBGridEh;
        DbGridModel* model = grid->gridModel();
        const int next = model->rowCount() - 1;
        const int column = model->columnOfField(19);  // digit 7 of block 2
        // Asked anew, as a screen reader does once told that the rows were read again.
        const auto cellAt = [grid](int row, int column) {
            QAccessible::deleteAccessibleInterface(
                QAccessible::uniqueId(QAccessible::queryAccessibleInterface(grid)));
            return QAccessible::queryAccessibleInterface(grid)->tableInterface()->cellAt(row,
                                                                                         column);
        };
        const auto state = [&](int row) { return cellAt(row, column)->state(); };
        // Orca says no checked state of a cell: it says the cell's name.
        const auto spoken = [&](int row, int column) {
            return cellAt(row, column)->text(QAccessible::Name).toStdString();
        };

        // The last drawing's cell, then down to the next drawing's.
        user::ClickCell(grid, model->index(next - 1, column));
        user::PressKey(Qt::Key_Space);
        EXPECT_FALSE(std::filesystem::exists(NextFile()));
        EXPECT_FALSE(state(next - 1).checkable);
        user::PressKey(Qt::Key_Down);
        ASSERT_EQ(grid->currentIndex(), model->index(next, column));
        EXPECT_TRUE(state(next).checkable);
        EXPECT_FALSE(state(next).checked);
        EXPECT_EQ(spoken(next, column), "not ticked");
        user::PressKey(Qt::Key_Space);
        EXPECT_EQ(ReadBytes(NextFile()),
                  std::string(17, '=') + "7" + std::string(22, '=') + "\r\n");
        EXPECT_TRUE(state(next).checked);
        EXPECT_EQ(spoken(next, column), "ticked");
        EXPECT_FALSE(cellAt(next, column + 1)->state().checked);
        EXPECT_EQ(spoken(next, column + 1), "not ticked");
        // Picked, it looks as a drawn 7 does, without a check box.
        int drawn = next - 1;
        while (drawn > 0 && grid->cellText(drawn, column).isEmpty()) --drawn;
        ASSERT_EQ(grid->cellText(drawn, column), "7");
        EXPECT_EQ(spoken(drawn, column), "7");
        user::PressKey(Qt::Key_Left);  // the cursor off the cells compared
        EXPECT_EQ(CellPixels(grid, model->index(next, column)),
                  CellPixels(grid, model->index(drawn, column)));
        user::PressKey(Qt::Key_Right);
        user::PressKey(Qt::Key_Space);
        EXPECT_EQ(ReadBytes(NextFile()), std::string(40, '=') + "\r\n");
        EXPECT_FALSE(state(next).checked);

        QAccessibleTableCellInterface* cell = cellAt(next, column)->tableCellInterface();
        const QList<QAccessibleInterface*> headers = cell->columnHeaderCells();
        ASSERT_EQ(headers.size(), 1);
        // Qt makes a header cell for the asker and keeps no hold on it: handed to the cache,
        // it is deleted there.
        const QAccessible::Id header = QAccessible::registerAccessibleInterface(headers.front());
        EXPECT_EQ(headers.front()->text(QAccessible::Name), "Position 2, 7");
        QAccessible::deleteAccessibleInterface(header);
        EXPECT_EQ(grid->fieldTitle(19), "7");
    });
}

// The range's step buttons show only "<" and ">": a screen reader says which end of the
// range each moves and which way.
TEST_F(PredictionWindowTest, TheRangeStepButtonsSayWhatTheyMove) {
    DialogScript script;
    Open(script, [](TPredictionForm* form) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        user::ChooseItem(form->previousComboBox, 5);  // "Custom Drawings Range"
        struct Case {
            QToolButton* button;
            QComboBox* moved;
            int step;
            const char* spoken;
        };
        for (const Case& c :
             {Case{form->BeginIssueUpSpdBtn, form->fromComboBox, -1, "From: Previous"},
              Case{form->BeginIssueDownSpdBtn, form->fromComboBox, 1, "From: Next"},
              Case{form->EndIssueUpSpdBtn, form->toComboBox, -1, "To: Previous"},
              Case{form->EndIssueDownSpdBtn, form->toComboBox, 1, "To: Next"}}) {
            SCOPED_TRACE(c.spoken);
            EXPECT_EQ(SpokenName(c.button), c.spoken);
            c.moved->setCurrentIndex(c.moved->count() / 2);
            const int before = c.moved->currentIndex();
            user::Click(c.button);
            EXPECT_EQ(c.moved->currentIndex(), before + c.step);
        }
    });
}

// When Num_Dis_Next.nxt cannot be written, a pick and "Clear Next Drawings Numbers" both
// say so, the file keeps its picks, and after Clear the grid shows them as the file holds them.
TEST_F(PredictionWindowTest, NextDrawingPicksThatCannotBeWrittenAreReported) {
    DialogScript script;
    const QString cannot =
        QString::fromStdString("Cannot create file \"" + NextFile() + "\"\nToo many open files");
    Open(script, [&](TPredictionForm* form) {
        DbGrid* grid = form->distributingDBGridEh;
        const int next = PredictionForm->DataSource.RecordCount() - 1;
        ClickCell(grid, next, 5);  // digit 3 of block 1
        const std::string picked = "===3" + std::string(36, '=') + "\r\n";
        ASSERT_EQ(ReadBytes(NextFile()), picked);
        script.answer(MsgResult::Ok).answer(MsgResult::Ok);
        {
            OpenFilesLimit limit;
            ClickCell(grid, next, 19);
            form->ClearNextDrawingsNumbers1Click();
        }
        EXPECT_EQ(ReadBytes(NextFile()), picked);
        EXPECT_EQ(DbValueText(PredictionForm->DataSource.ValueAt(next, 5)), "3");
        EXPECT_EQ(grid->cellText(next, 5), "3");
    });
    EXPECT_EQ(script.messages(), (QStringList{cannot, cannot}));
    EXPECT_EQ(script.shown()[1].caption, "Error");
}

// A lottery folder gone (and a file in its place) when the window closes: the window
// closes, says the folder cannot be made, and writes nothing.
TEST_F(PredictionWindowTest, ClosingWithoutItsLotteryFolderSaysSoAndWritesNothing) {
    DialogScript script;
    const std::string lotteryFolder = g_sLotteryDir.substr(0, g_sLotteryDir.size() - 1);
    Open(script, [&](TPredictionForm*) {
        std::filesystem::remove_all(lotteryFolder);
        WriteBytes(lotteryFolder, "a file where the folder was");
        script.answer(MsgResult::Ok);
    });
    EXPECT_EQ(script.messages(),
              QStringList{QString::fromStdString("Cannot create " + g_sLotteryDir)});
    EXPECT_EQ(ReadBytes(lotteryFolder), "a file where the folder was");
    std::filesystem::remove(lotteryFolder);
}

// The trend grid shows what its table holds, from the next-drawing row, after every rebuild.
void ExpectTrendGridFollows(TPredictionForm* form) {
    const DbQuery& trend = PredictionForm->DataSource;
    EXPECT_FALSE(trend.ControlsDisabled());
    EXPECT_EQ(form->distributingDBGridEh->model()->rowCount(), trend.RecordCount());
    if (trend.RecordCount() > 0) {
        EXPECT_EQ(trend.RecNo(), trend.RecordCount());
    }
}

// Marked cells of a trend row's block (0 to 3).
int MarkedCells(int row, int block) {
    int marked = 0;
    for (int cell = 0; cell < 10; ++cell)
        marked +=
            !DbValueText(PredictionForm->DataSource.ValueAt(row, 2 + 10 * block + cell)).empty();
    return marked;
}

TEST_F(PredictionWindowTest, TheTrendGridFollowsEveryRebuild) {
    DialogScript script;
    Open(script, [](TPredictionForm* form) {
        ExpectTrendGridFollows(form);
        // Positions 1, 3, 4 and the bonus position 5 in the four blocks.
        form->seposCheckList->item(1)->setCheckState(Qt::Unchecked);
        ExpectTrendGridFollows(form);
        form->seposCheckList->item(4)->setCheckState(Qt::Checked);
        ExpectTrendGridFollows(form);
        EXPECT_EQ(TrendPositions, (std::vector<int>{1, 3, 4, 5}));
        EXPECT_EQ(MarkedCells(0, 3), 1);
        form->signRadioButton->click();
        ExpectTrendGridFollows(form);
        form->digitRadioButton->click();
        ExpectTrendGridFollows(form);

        // Drawings without the bonus number leave its block empty.
        std::string withoutBonus;
        for (const std::string& line : ReadTextLines(g_sDrawingsFile))
            withoutBonus += line.substr(0, line.rfind(' ')) + "\r\n";
        WriteBytes(g_sDrawingsFile, withoutBonus);
        form->fromComboBoxChange();
        ExpectTrendGridFollows(form);
        EXPECT_EQ(MarkedCells(0, 0), 1);
        EXPECT_EQ(MarkedCells(0, 2), 1);
        EXPECT_EQ(MarkedCells(0, 3), 0);

        // A history gone: an empty file in its place and an empty grid.
        std::filesystem::remove(g_sDrawingsFile);
        form->seposCheckListChange();
        ExpectTrendGridFollows(form);
        EXPECT_EQ(PredictionForm->DataSource.RecordCount(), 0);
        EXPECT_EQ(ReadBytes(g_sDrawingsFile), "");
    });
}

// A history long enough to be read with the progress window and written a block at a time.
class LongHistory : public PredictionWindowTest {
protected:
    // Each label once: a range by labels runs from the first drawing to the last.
    LongHistory() {
        std::string text;
        for (int i = 0; i < 25'000; ++i) {
            text += std::to_string(1 + i / 28 % 12) + "/" + std::to_string(1 + i % 28) + "/" +
                    std::to_string(1900 + i / 336);
            for (int k = 0; k < 4; ++k) text += " " + std::to_string((i * (k + 3) + k) % 10);
            text += "\r\n";
        }
        folder.write("Drawings/Delaware_Midday_Pick-4.dat", text);
    }
};

// The trend grid and the verification over the whole history hold every drawing's row as
// computed from the file, in the table and in the window, and the chart a point per row.
TEST_F(LongHistory, TrendGridAndVerificationHoldEveryDrawing) {
    const std::vector<std::string> lines = ReadTextLines(g_sDrawingsFile);
    ASSERT_EQ(lines.size(), 25'000u);
    const int last = static_cast<int>(lines.size()) - 1;
    int count = 0;  // digits predicted
    DialogScript script;
    Open(script, [last, &count](TPredictionForm* form) {
        EXPECT_EQ(form->fromComboBox->count(), last + 1);
        form->previousComboBox->setCurrentIndex(5);
        form->previousComboBoxChange();
        form->fromComboBox->setCurrentIndex(0);
        form->toComboBox->setCurrentIndex(last);
        form->fromComboBoxChange();
        EXPECT_EQ(form->DataSource.RecordCount(), last + 2);
        EXPECT_EQ(DbValueText(form->DataSource.ValueAt(last, 1)),
                  SplitDrawingRow(ReadTextLines(g_sDrawingsFile).back()).numbersText);

        form->RzPageControl->setCurrentIndex(2);
        form->formulaComboBox->setCurrentIndex(0);
        form->fromComboBox->setCurrentIndex(10);
        form->toComboBox->setCurrentIndex(last);
        form->BitBtnBuild->click();
        count = form->precountComboBox->currentText().toInt();
        const DbQuery& validation = form->tmpValidation;
        const std::vector<ChartPoint>& points = form->comChart2->points();
        ASSERT_EQ(validation.RecordCount(), last - 9);
        ASSERT_EQ(points.size(), static_cast<std::size_t>(last - 9));
        for (const int row : {0, 9'999, 10'000, last - 10}) {
            EXPECT_EQ(points[row].x, row);
            EXPECT_EQ(points[row].label, DbValueText(validation.ValueAt(row, 0)));
            EXPECT_EQ(points[row].y, std::stoi(DbValueText(validation.ValueAt(row, 7))));
        }
    });

    Table trend = ReadTable("DrawingsDistributing");
    ASSERT_EQ(trend.size(), lines.size() + 1);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const DrawingRow drawing = SplitDrawingRow(lines[i]);
        std::vector<std::string> expected{drawing.label, drawing.numbersText};
        for (std::string& cell :
             TrendCells(ReadDrawingNumbers(drawing.numbersText), {1, 2, 3, 4}, 40, ""))
            expected.push_back(std::move(cell));
        expected.resize(trend[i].size(), "null");
        ASSERT_EQ(trend[i], expected) << "drawing " << i;
    }
    EXPECT_EQ(trend.back()[0], kNextDrawingLabel);

    DbConnection connection;
    connection.Open(g_sAppDir + "Data/Morvethian_data.mdb");
    DbQuery validation(connection,
                       "select Verification, Drawings, PerdictionPos1, PerdictionPos2, "
                       "PerdictionPos3, PerdictionPos4, CorrectNumbers, CorrectCount from "
                       "Validation");
    validation.Open();
    const VerificationResult verified =
        VerifyPredictions(lines, 10, static_cast<int>(lines.size()) - 1, {10, count, 4, 9});
    EXPECT_EQ(verified.message, "");
    EXPECT_EQ(QueryRows(validation), verified.rows);
}

TEST_F(PredictionWindowTest, DrawingsDisplayDefaultsAndClose) {
    DialogScript script;
    Open(script, [&script](TPredictionForm* form) {
        // A new title font, then Close: the grid keeps its font.
        script.onModal([&script](QDialog* dialog) {
            auto* display = qobject_cast<TdrdisForm*>(dialog);
            ASSERT_NE(display, nullptr);
            script.onModal([](QDialog* fonts) {
                auto* chooser = qobject_cast<QFontDialog*>(fonts);
                ASSERT_NE(chooser, nullptr);
                QFont font("DejaVu Sans");
                font.setPointSize(20);
                chooser->setCurrentFont(font);
                chooser->accept();
            });
            display->tfPanelClick();
            EXPECT_EQ(display->tfPanel->font().pointSize(), 20);
            display->RzBitBtn3->click();
        });
        form->setSpeedButtonClick();
        EXPECT_EQ(form->TrendLook().titleFont.pointSize(), 9);

        script.onModal([](QDialog* dialog) {
            auto* display = qobject_cast<TdrdisForm*>(dialog);
            ASSERT_NE(display, nullptr);
            display->RzBitBtn1->click();
            display->RzBitBtn2->click();
        });
        form->setSpeedButtonClick();
        const TrendGridLook look = form->TrendLook();
        EXPECT_EQ(look.titleFont.pointSize(), 8);
        EXPECT_EQ(look.cellColour, QColor(255, 0, 0));
        EXPECT_EQ(look.background, QColor(255, 255, 217));
    });
    IniFile ini(Settings());
    EXPECT_EQ(ini.ReadInteger("LotteryParam", "DBGridEh-Title-Font-Size", -1), 8);
    EXPECT_EQ(ini.ReadInteger("LotteryParam", "DBGridEh-Font-Color", -1), 255);
}

TEST_F(PredictionWindowTest, ExportCancelledWritesNothing) {
    DialogScript script;
    Open(script, [&script](TPredictionForm* form) {
        script.onModal([&script](QDialog* dialog) {
            auto* exporter = qobject_cast<TexportForm*>(dialog);
            ASSERT_NE(exporter, nullptr);
            exporter->txtRadioButton->setChecked(true);
            script.chooseFile("");
            exporter->RzBitBtn2->click();
            EXPECT_FALSE(exporter->isVisible());
        });
        form->expSpeedButtonClick();
    });
    EXPECT_EQ(script.shown().back().kind, ShownDialog::Kind::SaveFile);
    EXPECT_EQ(script.shown().back().text, "Txt File(*.txt)|*.txt");
}

class ThreePositions : public PredictionWindowTest {
protected:
    ThreePositions() : PredictionWindowTest(120, 3) {}
};

// The Setup 1 number button of a position (1 to 4) and number (0 to 9).
QPushButton* NumberButton(int position, int number) {
    return Child<QPushButton>(
        QString("RzButton%1").arg((position - 1) * 10 + number + 1).toUtf8().constData());
}

// The numbers whose Setup 1 buttons show as picked, per position.
std::vector<std::vector<int>> PickedButtons() {
    const QColor picked(255, 69, 0);
    std::vector<std::vector<int>> numbers(4);
    for (int p = 1; p <= 4; ++p)
        for (int n = 0; n <= 9; ++n)
            if (NumberButton(p, n)->palette().color(QPalette::ButtonText) == picked)
                numbers[p - 1].push_back(n);
    return numbers;
}

TEST_F(ThreePositions, AddToPanelHandsThreeLinesToSetupOne) {
    DialogScript script;
    // An earlier pick goes: the prediction replaces every pick of Setup 1.
    QTest::mouseClick(NumberButton(1, 9), Qt::LeftButton);
    ASSERT_EQ(PickedButtons()[0], std::vector<int>{9});
    Open(script, [&script](TPredictionForm* form) {
        EXPECT_EQ(PredictionForm->DataSource.ValueAt(0, 32).index(), 0u);  // 30 cells only
        form->RzPageControl->setCurrentIndex(1);
        script.answer(MsgResult::Ok).answer(MsgResult::Yes);
        form->BitBtnBuild->click();
        EXPECT_EQ(form->RzMemo->toPlainText().split('\n').size(), 3);
        form->RzMemo->setPlainText(
            "Position 1 Prediction Numbers: 1 2 \nPosition 2 Prediction Numbers: 3 \n"
            "Position 3 Prediction Numbers: 4 5 6 ");
        form->addRzBitBtn->click();
        EXPECT_FALSE(form->isVisible());  // Yes goes back to the main window
    });
    EXPECT_EQ(g_vSelectedNumbers[0], (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(g_vSelectedNumbers[1], (std::vector<std::string>{"3"}));
    EXPECT_EQ(g_vSelectedNumbers[2], (std::vector<std::string>{"4", "5", "6"}));
    EXPECT_TRUE(g_vSelectedNumbers[3].empty());
    EXPECT_EQ(PickedButtons(), (std::vector<std::vector<int>>{{1, 2}, {3}, {4, 5, 6}, {}}));
    EXPECT_EQ(script.shown().back().text,
              "The prediction numbers has been add to the picking number panel. \nGo to main "
              "windows now ?");
    EXPECT_EQ(script.shown().back().caption, "Information!");
    IniFile ini(Settings());
    EXPECT_EQ(ini.ReadString("LotteryParam", "Pre_3", "x"), "");
}

TEST_F(ThreePositions, VerificationWritesSevenColumnsFromTheFirstFullWindow) {
    DialogScript script;
    Open(script, [&script](TPredictionForm* form) {
        script.answer(MsgResult::Ok);
        form->previousComboBox->setCurrentIndex(5);
        form->previousComboBoxChange();
        form->fromComboBox->setCurrentIndex(9);  // Formula-1: ten drawings needed before
        form->toComboBox->setCurrentIndex(12);
        form->RzPageControl->setCurrentIndex(2);
        EXPECT_EQ(form->tmpValidation.FieldCount(), 7);
        EXPECT_EQ(form->tmpValidation.RecordCount(), 0);
        form->fromComboBox->setCurrentIndex(10);
        form->BitBtnBuild->click();
        EXPECT_EQ(form->tmpValidation.RecordCount(), 3);
    });
    EXPECT_EQ(script.shown()[1].text, "Drawings data must >=10.");
    const Table validation = ReadTable("Validation");
    ASSERT_EQ(validation.size(), 3u);
    EXPECT_EQ(validation[0][5], "null");  // PerdictionPos4 stays empty with three positions
}

// The window opened from the tool bar and worked with the mouse: its three tabs, the
// prediction button and a pick in the next-drawing row.
TEST_F(PredictionWindowTest, TabsButtonsAndTrendCellsByMouse) {
    DialogScript script;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frmMaim));
    script.onModal([&script, this](QDialog* dialog) {
        auto* form = qobject_cast<TPredictionForm*>(dialog);
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        user::ClickTab(form->RzPageControl, 1);
        EXPECT_EQ(form->BitBtnBuild->text(), "Predict Now");
        EXPECT_FALSE(form->previousComboBox->isEnabled());
        script.answer(MsgResult::Ok);
        user::Click(form->BitBtnBuild);
        EXPECT_EQ(form->RzMemo->toPlainText().split('\n').size(), 4);
        EXPECT_EQ(script.shown().back().caption, "Congratulations!");

        user::ClickTab(form->RzPageControl, 2);  // runs the verification at once
        EXPECT_EQ(form->BitBtnBuild->text(), "Verification");
        EXPECT_EQ(form->comChart2->title(), "Correct Count");
        EXPECT_EQ(form->comChart2->points().size(), 30u);

        user::ClickTab(form->RzPageControl, 0);
        DbGrid* grid = form->distributingDBGridEh;
        const int next = grid->gridModel()->rowCount() - 1;
        ASSERT_GE(next, 0);
        user::ClickCell(grid, grid->gridModel()->index(next, grid->gridModel()->columnOfField(19)));
        EXPECT_EQ(ReadBytes(NextFile()),
                  std::string(17, '=') + "7" + std::string(22, '=') + "\r\n");
        user::ClickCell(grid, grid->gridModel()->index(0, grid->gridModel()->columnOfField(5)));
        EXPECT_EQ(ReadBytes(NextFile()),
                  std::string(17, '=') + "7" + std::string(22, '=') + "\r\n");
    });
    user::ClickAction((*window)->ui->BttPrediction);
    EXPECT_TRUE(script.allUsed());
    EXPECT_TRUE(script.unexpected().empty());
    EXPECT_EQ(PredictionForm, nullptr);
}

// Counts the resets of the trend grid's model, each rebuild of the grid making the same
// number, from the first showing of a prediction window on.
class TrendGridResets : public QObject {
public:
    TrendGridResets() { qApp->installEventFilter(this); }
    ~TrendGridResets() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* form = qobject_cast<TPredictionForm*>(object);
        // Before the window's own show handler, which builds the grid.
        if (form != nullptr && event->type() == QEvent::Show && form != watched_) {
            watched_ = form;
            connect(form->distributingDBGridEh->model(), &QAbstractItemModel::modelReset, this,
                    [this] { ++count; });
        }
        return false;
    }

private:
    QPointer<TPredictionForm> watched_;
};

// Opening builds the trend grid once; each change the user makes to what it shows, by the
// mouse, builds it once more.
TEST_F(PredictionWindowTest, TheTrendGridIsBuiltOncePerOpeningAndPerChange) {
    TrendGridResets resets;
    DialogScript script;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frmMaim));
    script.onModal([&resets](QDialog* dialog) {
        auto* form = qobject_cast<TPredictionForm*>(dialog);
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        const int build = resets.count;
        ASSERT_GT(build, 0);
        EXPECT_EQ(form->DataSource.RecordCount(), 31);
        const auto once = [&](const char* change, const std::function<void()>& act) {
            const int before = resets.count;
            act();
            EXPECT_EQ(resets.count - before, build) << change;
        };
        once("Previous 50 Drawings", [form] { user::ChooseItem(form->previousComboBox, 3); });
        EXPECT_EQ(form->DataSource.RecordCount(), 51);
        once("Sign", [form] { user::Click(form->signRadioButton); });
        // Drawing 351 of 400 is the first row; position 4 reads (350 * 6 + 3) % 10.
        EXPECT_EQ(DbValueText(form->DataSource.ValueAt(0, 2 + 10 * 3 + 3)), "A");
        once("Digit", [form] { user::Click(form->digitRadioButton); });
        once("position 2", [form] {
            user::TickCell(form->seposCheckList, form->seposCheckList->model()->index(1, 0));
        });
        EXPECT_EQ(TrendPositions, (std::vector<int>{1, 3, 4}));
    });
    user::ClickAction((*window)->ui->BttPrediction);
    EXPECT_TRUE(script.allUsed());
    EXPECT_TRUE(script.unexpected().empty());
}

// By keys alone, from the focus the window opens with, Tab and Shift+Tab reach its tabs and
// every button, through the trend grid and out of it.
TEST_F(PredictionWindowTest, EveryButtonAndTabIsReachedByKeys) {
    DialogScript script;
    Open(script, [](TPredictionForm* form) { ExpectEveryControlReachedByTab(form, 3000); });
}

}  // namespace
