#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

#include "StatisticsWindowFixture.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/Grid.h"
#include "support/PdfWords.h"
#include "support/UserInput.h"

namespace {

QStringList Words(const QString& text) { return text.split(' ', Qt::SkipEmptyParts); }
// A list of words as one readable text, for comparing.
std::string Joined(const QStringList& words) { return words.join(' ').toStdString(); }

// The statistics window worked with the mouse: its page tabs and its "Print" button
// clicked; the print preview prints to a PDF file, read back by pdftotext.
class StatisticsPrint : public StatisticsWindowTest {
protected:
    TstatisticForm* OpenByMenu() {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(frmMaim));
        user::ChooseMenuItem(window->ui->MainMenu1, window->ui->ComprehensiveAnalyze1);
        if (statisticForm != nullptr) EXPECT_TRUE(QTest::qWaitForWindowExposed(statisticForm));
        return statisticForm;
    }

    // "Print" clicked, the preview printed: the words on paper.
    PdfWords Print(TstatisticForm* form) {
        const std::string pdf = dir.file("page" + std::to_string(++printed) + ".pdf");
        script.onModal([&](QDialog* preview) { PrintPreviewToPdf(preview, pdf); });
        user::Click(form->BtnPrint);
        EXPECT_TRUE(script.allUsed());
        // The first print makes the window an ordinary one, shown anew.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
        return ReadPdfWords(pdf);
    }

    // The title row of every page across, one after another: on each page the first line
    // below the page header and the report title.
    static QStringList PrintedTitles(const PdfWords& read, const GridPrintTexts& texts) {
        QStringList titles;
        int page = -1;
        for (const PdfLine& line : read.lines()) {
            if (line.page == page) continue;
            const QString joined = line.texts().join(' ');
            if (joined == texts.pageHeader.simplified() || joined == texts.title.simplified())
                continue;
            titles += line.texts();
            page = line.page;
        }
        return titles;
    }

    // What the grid shows: its visible columns' titles, in order, of those with a value in
    // some row.
    static QStringList ShownTitles(DbGrid* grid) {
        const DbGridModel* model = grid->gridModel();
        QStringList titles;
        for (int c = 0; c < model->columnCount(); ++c) {
            for (int r = 0; r < model->rowCount(); ++r) {
                if (!grid->cellText(r, c).isEmpty()) {
                    titles += Words(model->column(c).title);
                    break;
                }
            }
        }
        return titles;
    }

    TempDir dir;
    DialogScript script;
    int printed = 0;
};

// Each page prints its own grid under the titles the screen shows, in the screen's order,
// without its hidden columns and without a column empty in every row; Hits & Skip prints
// the table of the page before it, which its refresh left with the drawings alone.
TEST_F(StatisticsPrint, EveryPagePrintsItsGridAsTheScreenShowsIt) {
    TstatisticForm* form = OpenByMenu();
    ASSERT_NE(form, nullptr);
    QTabWidget* tabs = form->RzPageControl;
    const QStringList drawings = {"Drawing", "Numbers"};
    // The pages named by their titles; the Distributing page titles its columns by digit.
    const std::map<int, QStringList> named = {
        {2, drawings + QStringList{"Pos1", "Pos2", "Pos3", "Pos4"}},
        {9, drawings + QStringList{"0-4", "5-9"}},
        {11, drawings + QStringList{"Pattern", "Remainder0", "Remainder1", "Remainder2"}},
        {15, drawings},
    };
    const QRegularExpression digit("^\\d$");
    const QRegularExpression internal("^(P\\d_\\d|TmpGroup\\d|Pos([5-9]|1\\d))$");
    const auto check = [&](int page, DbGrid* shown) {
        SCOPED_TRACE(page);
        const PdfWords read = Print(form);
        const QStringList titles = PrintedTitles(read, form->PrintTexts());
        EXPECT_EQ(Joined(titles), Joined(ShownTitles(shown)));
        if (const auto found = named.find(page); found != named.end())
            EXPECT_EQ(Joined(titles), Joined(found->second));
        if (page == 1) {
            EXPECT_EQ(Joined(titles.mid(0, 2)), Joined(drawings));
            // Of the 40 digit columns two are empty: their digit is not drawn at their
            // position in the last 30 drawings.
            EXPECT_EQ(titles.size(), 2 + 38);
            for (const QString& title : titles.mid(2))
                EXPECT_TRUE(digit.match(title).hasMatch()) << title.toStdString();
        }
        for (const QString& word : read.texts())
            EXPECT_FALSE(internal.match(word).hasMatch()) << word.toStdString();
        EXPECT_TRUE(read.outsidePages().empty());
    };
    int clicked = 0;
    for (int page = 0; page < tabs->count(); ++page) {
        if (!tabs->isTabVisible(page)) continue;
        user::ClickTab(tabs, page);
        ASSERT_EQ(tabs->currentIndex(), page);
        check(page, form->pageGrids[page == kHitsSkipPage ? page - 1 : page]);
        ++clicked;
    }
    EXPECT_EQ(clicked, 14);
    // The hidden pages, opened by their commands.
    for (QAction* command :
         {window->ui->HotColdAnalyze1, window->ui->SameTheTimeAppearCountAnalyze1}) {
        command->trigger();
        const int page = tabs->currentIndex();
        ASSERT_TRUE(page == 3 || page == kLockedNumberPage);
        check(page, form->pageGrids[page]);
    }
    EXPECT_TRUE(script.unexpected().empty());
}

// The Base page's 33 columns print at the font's size, going on across pages: every word
// at least 8 points high, on the paper, and every cell once.
TEST_F(StatisticsPrint, TheBasePagePrintsReadablyEveryCellOnce) {
    TstatisticForm* form = OpenByMenu();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->RzPageControl->currentIndex(), 0);
    const PdfWords read = Print(form);
    const GridPrintTexts texts = form->PrintTexts();
    EXPECT_GT(read.pages.size(), 1u);
    for (const PdfWord& word : read.words)
        EXPECT_GE(word.height(), 8.0) << word.text.toStdString() << " " << word.height();
    EXPECT_TRUE(read.outsidePages().empty());

    // Each page: the page header first, the footer last (its time may have turned since).
    QStringList printed;
    const std::vector<PdfLine> lines = read.lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool first = i == 0 || lines[i - 1].page != lines[i].page;
        const bool last = i + 1 == lines.size() || lines[i + 1].page != lines[i].page;
        if (first) EXPECT_EQ(Joined(lines[i].texts()), Joined(Words(texts.pageHeader)));
        if (last)
            EXPECT_EQ(Joined(lines[i].texts().mid(0, Words(texts.footerLeft).size())),
                      Joined(Words(texts.footerLeft)));
        else if (!first)
            printed += lines[i].texts();
    }
    // The report title once, then the titles and every cell once: 30 rows go on one page
    // down.
    QStringList expected = Words(texts.title);
    const DbGridModel* model = form->comDBGridEh->gridModel();
    ASSERT_EQ(model->columnCount(), 33);
    ASSERT_EQ(model->rowCount(), 30);
    for (int c = 0; c < model->columnCount(); ++c) expected += Words(model->column(c).title);
    for (int r = 0; r < model->rowCount(); ++r)
        for (int c = 0; c < model->columnCount(); ++c)
            expected += Words(form->comDBGridEh->cellText(r, c));
    printed.sort();
    expected.sort();
    EXPECT_EQ(Joined(printed), Joined(expected));
}

}  // namespace
