#include <gtest/gtest.h>

#include <QListWidget>
#include <QMenu>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "StatisticsWindowFixture.h"
#include "platform/PrintPages.h"
#include "platform/TableExport.h"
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
        if (statisticForm != nullptr) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(statisticForm));
        }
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

    // Hits & Skip printed and saved: the words of the page table `shown` on paper and in the
    // file saved.
    void ExpectPrintedAndSaved(TstatisticForm* form, const ExportTable& shown) {
        const GridPrintTexts texts = form->PrintTexts();
        EXPECT_TRUE(texts.title.endsWith(": Hits & Skip Analysis Report"))
            << texts.title.toStdString();
        const PdfWords read = Print(form);
        QStringList printed;
        for (const std::vector<PdfLine>& body : PageBodies(read, texts))
            for (std::size_t i = 0; i + 1 < body.size(); ++i) printed += body[i].texts();
        QStringList expected;
        const ExportTable filled = PickColumns(shown, FilledColumns(shown));
        for (const std::string& title : filled.titles)
            expected += Words(QString::fromStdString(title));
        for (const auto& row : filled.rows)
            for (const TableCell& cell : row) expected += Words(QString::fromStdString(cell.text));
        ASSERT_EQ(read.pages.size(), 1u);
        EXPECT_EQ(Joined(printed), Joined(expected));

        const std::string saved = dir.file("hits");
        script.chooseFile(QString::fromStdString(saved));
        QAction* saveToTxt = nullptr;
        for (QAction* item : form->editPopupMenu->actions())
            if (item->text() == "Save To Txt") saveToTxt = item;
        ASSERT_NE(saveToTxt, nullptr);
        user::ChooseButtonMenuItem(form->BtnSave, saveToTxt);
        EXPECT_TRUE(script.allUsed());
        std::string bytes;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            if (entry.path().filename().string().rfind("hits", 0) == 0)
                bytes = ReadBytes(entry.path());
        EXPECT_EQ(bytes, TableToText(shown));
    }

    // Each page's lines below its page header and the report title.
    static std::vector<std::vector<PdfLine>> PageBodies(const PdfWords& read,
                                                        const GridPrintTexts& texts) {
        std::vector<std::vector<PdfLine>> bodies;
        for (const std::vector<PdfLine>& lines : read.linesByPage()) {
            std::size_t i = 0;
            while (i < lines.size() &&
                   (Joined(lines[i].texts()) == Joined(Words(texts.pageHeader)) ||
                    Joined(lines[i].texts()) == Joined(Words(texts.title))))
                ++i;
            bodies.emplace_back(lines.begin() + i, lines.end());
        }
        return bodies;
    }

    // The column titles of every page across, one page after another. Every page's title
    // line starts with the titles of the key columns, which are taken once; under groups of
    // columns the titles are the line below it.
    static QStringList PrintedTitles(const PdfWords& read, const GridPrintTexts& texts,
                                     const QStringList& keys, bool grouped) {
        QStringList titles;
        const auto bodies = PageBodies(read, texts);
        for (std::size_t page = 0; page < bodies.size(); ++page) {
            SCOPED_TRACE("page " + std::to_string(page + 1));
            const std::vector<PdfLine>& body = bodies[page];
            if (body.size() < 2u) {
                ADD_FAILURE() << "no title line";
                continue;
            }
            const QStringList top = body[0].texts();
            EXPECT_EQ(Joined(top.mid(0, keys.size())), Joined(keys));
            if (page == 0) titles += keys;
            titles += grouped ? body[1].texts() : top.mid(keys.size());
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
// without its hidden columns and without a column empty in every row, every page across
// starting with the drawing and its numbers where the grid keeps them in place; Hits & Skip
// prints the table of the page before it.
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
    };
    const QRegularExpression digit("^\\d$");
    const QRegularExpression internal("^(P\\d_\\d|TmpGroup\\d|Pos([5-9]|1\\d))$");
    const auto check = [&](int page, DbGrid* shown) {
        SCOPED_TRACE(page);
        const PdfWords read = Print(form);
        const QStringList titles =
            PrintedTitles(read, form->PrintTexts(),
                          shown->frozenColumns() > 0 ? drawings : QStringList(), page == 1);
        EXPECT_EQ(Joined(titles), Joined(ShownTitles(shown)));
        if (const auto found = named.find(page); found != named.end()) {
            EXPECT_EQ(Joined(titles), Joined(found->second));
        }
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
// at least 8 points high, on the paper, and every cell once, but the drawing and its numbers,
// which start every page.
TEST_F(StatisticsPrint, TheBasePagePrintsReadablyEveryCellOnce) {
    TstatisticForm* form = OpenByMenu();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->RzPageControl->currentIndex(), 0);
    const PdfWords read = Print(form);
    const GridPrintTexts texts = form->PrintTexts();
    const int pages = static_cast<int>(read.pages.size());
    EXPECT_GT(pages, 1);
    for (const PdfWord& word : read.words)
        EXPECT_GE(word.height(), 8.0) << word.text.toStdString() << " " << word.height();
    EXPECT_TRUE(read.outsidePages().empty());

    // Each page: the page header first, the footer last (its time may have turned since).
    QStringList printed;
    const std::vector<PdfLine> lines = read.lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool first = i == 0 || lines[i - 1].page != lines[i].page;
        const bool last = i + 1 == lines.size() || lines[i + 1].page != lines[i].page;
        if (first) {
            EXPECT_EQ(Joined(lines[i].texts()), Joined(Words(texts.pageHeader)));
        }
        if (last)
            EXPECT_EQ(Joined(lines[i].texts().mid(0, Words(texts.footerLeft).size())),
                      Joined(Words(texts.footerLeft)));
        else if (!first)
            printed += lines[i].texts();
    }
    // On every page across: the report title, the titles and cells of the two key columns;
    // the others' once. 30 rows go on one page down.
    const DbGridModel* model = form->comDBGridEh->gridModel();
    ASSERT_EQ(model->columnCount(), 33);
    ASSERT_EQ(model->rowCount(), 30);
    ASSERT_EQ(form->comDBGridEh->frozenColumns(), 2);
    QStringList expected;
    for (int page = 0; page < pages; ++page) {
        expected += Words(texts.title);
        for (int c = 0; c < 2; ++c) {
            expected += Words(model->column(c).title);
            for (int r = 0; r < model->rowCount(); ++r)
                expected += Words(form->comDBGridEh->cellText(r, c));
        }
    }
    for (int c = 2; c < model->columnCount(); ++c) {
        expected += Words(model->column(c).title);
        for (int r = 0; r < model->rowCount(); ++r)
            expected += Words(form->comDBGridEh->cellText(r, c));
    }
    printed.sort();
    expected.sort();
    EXPECT_EQ(Joined(printed), Joined(expected));
}

// Drawings Distributing is wider than the paper: every page says which row is which (its
// title line starts with the drawing and the numbers, and every row with its drawing) and
// which position its digit columns belong to, also where a block goes on from the page before.
TEST_F(StatisticsPrint, DrawingsDistributingNamesTheDrawingAndThePositionOnEveryPage) {
    TstatisticForm* form = OpenByMenu();
    ASSERT_NE(form, nullptr);
    user::ClickTab(form->RzPageControl, 1);
    const PdfWords read = Print(form);
    const GridPrintTexts texts = form->PrintTexts();
    ASSERT_GT(read.pages.size(), 1u);
    EXPECT_TRUE(read.outsidePages().empty());
    const auto rows = LastRows(30);
    const QRegularExpression position("^Pos[1-4]$");
    QStringList blocks;  // the positions over the pages, each once in turn
    const auto bodies = PageBodies(read, texts);
    for (std::size_t page = 0; page < bodies.size(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        const std::vector<PdfLine>& body = bodies[page];
        ASSERT_EQ(body.size(), 2 + rows.size() + 1);
        const QStringList top = body[0].texts();
        ASSERT_GT(top.size(), 2);
        EXPECT_EQ(Joined(top.mid(0, 2)), "Drawing Numbers");
        const QStringList groups = top.mid(2);
        for (const QString& group : groups)
            EXPECT_TRUE(position.match(group).hasMatch()) << group.toStdString();
        // A block that goes on from the page before is under its position again.
        if (!blocks.isEmpty() && body[1].texts().first() != "0") {
            EXPECT_EQ(groups.first(), blocks.last());
        }
        for (const QString& group : groups)
            if (blocks.isEmpty() || blocks.last() != group) blocks += group;
        for (std::size_t r = 0; r < rows.size(); ++r)
            EXPECT_EQ(body[2 + r].texts().first().toStdString(), rows[r].label);
    }
    EXPECT_EQ(Joined(blocks), "Pos1 Pos2 Pos3 Pos4");
}

// After Previous Drawings, Hits & Skip prints and saves that page's table as it showed it.
TEST_F(StatisticsPrint, HitsAndSkipPrintsAndSavesThePreviousPagesTableAsShown) {
    TstatisticForm* form = OpenByMenu();
    ASSERT_NE(form, nullptr);
    user::ClickTab(form->RzPageControl, 14);
    DbGrid* previous = form->pageGrids[14];
    const ExportTable shown = previous->exportTable(true);
    int values = 0;
    for (const auto& row : shown.rows)
        for (std::size_t c = 2; c < row.size(); ++c) values += row[c].text.empty() ? 0 : 1;
    ASSERT_GT(values, 30);

    user::ClickTab(form->RzPageControl, kHitsSkipPage);
    ExpectPrintedAndSaved(form, shown);
}

// A Hits & Skip refresh that fails (a ticked position the drawings lack: a message) leaves the
// table of the page before it as that page showed it, to print and to save.
TEST_F(StatisticsPrint, AFailedHitsAndSkipRefreshPrintsAndSavesThePreviousPagesTableAsShown) {
    TstatisticForm* form = OpenByMenu();
    ASSERT_NE(form, nullptr);
    user::ClickTab(form->RzPageControl, 14);
    const ExportTable shown = form->pageGrids[14]->exportTable(true);
    user::ClickTab(form->RzPageControl, kHitsSkipPage);
    script.answer(MsgResult::Ok);
    QListWidget* positions = form->seposCheckList;
    user::TickCell(positions, positions->model()->index(4, 0));
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.messages()[0].endsWith("has no number at position 5."))
        << script.messages()[0].toStdString();
    ExpectPrintedAndSaved(form, shown);
}

}  // namespace
