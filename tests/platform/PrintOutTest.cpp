#include <gtest/gtest.h>

#include <QPrinter>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/Error.h"
#include "platform/gui/Grid.h"
#include "platform/gui/TextPrint.h"
#include "support/PdfWords.h"
#include "support/TestProgramFolder.h"
#include "support/TextRecorder.h"

// Print-outs read back page by page from their PDF files: what stands on each page, and that
// nothing leaves the part of the paper the margins leave.

namespace {

constexpr double kPointsPerMillimetre = 72 / 25.4;
constexpr double kSlack = 0.5;  // points: the reader's boxes against the painter's

QStringList Words(const QString& text) { return text.split(' ', Qt::SkipEmptyParts); }
std::string Joined(const QStringList& words) { return words.join(' ').toStdString(); }

void ExpectWithinMargins(const PdfWords& read, double millimetres) {
    const double margin = millimetres * kPointsPerMillimetre - kSlack;
    for (const PdfWord& word : read.words) {
        const PdfPageSize& page = read.pages.at(word.page);
        EXPECT_TRUE(word.xMin >= margin && word.yMin >= margin &&
                    word.xMax <= page.width - margin && word.yMax <= page.height - margin)
            << "page " << word.page + 1 << " \"" << word.text.toStdString() << "\" at " << word.xMin
            << "," << word.yMin << " - " << word.xMax << "," << word.yMax << " of " << page.width
            << " x " << page.height;
    }
}

PdfWords PrintedPdf(const TempDir& dir, const std::string& name,
                    const std::function<void(QPrinter&)>& print) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setOutputFileName(QString::fromStdString(dir.file(name)));
    print(printer);
    return ReadPdfWords(dir.file(name));
}

// A table like the Drawings Distributing page's: the drawing and its numbers, three blocks of
// ten digit columns under the position they belong to, and a note too wide for any paper.
class WideTablePrint : public ::testing::Test {
protected:
    static constexpr int kRows = 120;
    static constexpr int kBlocks = 3;

    void SetUp() override {
        table.titles = {"Drawing", "Numbers"};
        columns.widths = {70, 60};
        columns.groups = {"", ""};
        columns.keys = 2;
        for (int block = 0; block < kBlocks; ++block) {
            for (int digit = 0; digit < 10; ++digit) {
                table.titles.push_back(std::to_string(digit));
                columns.widths.push_back(25);
                columns.groups.push_back("Pos" + std::to_string(block + 1));
            }
        }
        table.titles.push_back("Note");
        columns.widths.push_back(100);
        columns.groups.push_back("");
        for (int r = 0; r < kRows; ++r) {
            std::vector<TableCell> row(table.titles.size());
            row[0] = Label(r).toStdString();
            row[1] = "1 2 3";
            for (int block = 0; block < kBlocks; ++block) {
                const int digit = (r + 3 * block) % 10;
                row[2 + 10 * block + digit] = TableCell(std::to_string(digit), digit);
            }
            row.back() = r == 0 ? std::string(300, 'W') : "n" + std::to_string(r);
            table.rows.push_back(std::move(row));
        }
    }

    static QString Label(int row) { return QString("d%1").arg(row + 1, 3, 10, QChar('0')); }

    // The words row `r` shows on a page whose digit columns are `digits` (0 to 29 across the
    // blocks), with the note or without.
    QStringList RowWords(int r, const std::vector<int>& digits, bool note) const {
        QStringList words = {Label(r), "1", "2", "3"};
        for (int k : digits)
            if (const std::string& text = table.rows[r][2 + k].text; !text.empty())
                words += QString::fromStdString(text);
        if (note) words += QString::fromStdString(table.rows[r].back().text);
        return words;
    }

    ExportTable table;
    PrintedColumns columns;
    const GridPrintTexts texts = {"Ardeval - Lottery Software", "Pick 3: Wide Analysis Report",
                                  "example.org", "10:00 1/1/27"};
    TempDir dir;
};

// Every page: the page header, the report title on the pages that start the table, the
// drawing and its numbers first under the column titles, the digit titles under their
// position, then its rows, each whole on the page above the footer; every page across a
// stretch of rows holds the same rows, and every row stands in one stretch.
TEST_F(WideTablePrint, EveryPageSaysWhichRowIsWhichAndKeepsToThePaper) {
    const PdfWords read = PrintedPdf(
        dir, "wide.pdf", [&](QPrinter& printer) { PrintTable(table, columns, printer, texts); });
    ExpectWithinMargins(read, 2);
    const auto pages = read.linesByPage();
    ASSERT_GE(pages.size(), 6u);

    std::size_t across = 0;  // pages that carry the report title: the first across
    while (across < pages.size() && pages[across].size() > 1 &&
           Joined(pages[across][1].texts()) == Joined(Words(texts.title)))
        ++across;
    ASSERT_GE(across, 3u);
    ASSERT_EQ(pages.size() % across, 0u);

    QStringList titlesAcross;  // the titles after the keys, page by page across
    std::vector<int> digitsBefore(across, 0);
    std::vector<QStringList> labelsAcross(across);
    QStringList labels;  // the rows of the first page across of every stretch
    for (std::size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        const std::vector<PdfLine>& lines = pages[p];
        const std::size_t a = p % across;
        std::size_t i = 0;
        ASSERT_GE(lines.size(), 5u);
        EXPECT_EQ(Joined(lines[i++].texts()), Joined(Words(texts.pageHeader)));
        if (p < across) {
            EXPECT_EQ(Joined(lines[i++].texts()), Joined(Words(texts.title)));
        }
        const QStringList top = lines[i++].texts();
        ASSERT_GE(top.size(), 3);
        EXPECT_EQ(Joined(top.mid(0, 2)), "Drawing Numbers");
        const bool note = top.contains("Note");
        QStringList groups = top.mid(2);
        groups.removeAll("Note");
        QStringList digitTitles;
        if (!groups.isEmpty()) digitTitles = lines[i++].texts();
        // The digit columns of this page, counted across the blocks, and the position each
        // block on the page is printed under.
        if (p < across) digitsBefore[a] = static_cast<int>(titlesAcross.size());
        std::vector<int> digits;
        QStringList blocks;
        for (int k = 0; k < digitTitles.size(); ++k) {
            const int column = digitsBefore[a] + k;
            ASSERT_LT(column, 10 * kBlocks);
            digits.push_back(column);
            EXPECT_EQ(digitTitles[k], QString::number(column % 10));
            const QString block = "Pos" + QString::number(column / 10 + 1);
            if (blocks.isEmpty() || blocks.back() != block) blocks += block;
        }
        EXPECT_EQ(Joined(groups), Joined(blocks));
        if (p < across) titlesAcross += digitTitles + (note ? QStringList{"Note"} : QStringList{});

        const PdfLine& footer = lines.back();
        EXPECT_EQ(footer.texts().first(), "example.org");
        double rowsBottom = 0;
        QStringList onPage;
        for (; i + 1 < lines.size(); ++i) {
            const QStringList words = lines[i].texts();
            const int r = words.first().mid(1).toInt() - 1;
            ASSERT_TRUE(r >= 0 && r < kRows) << words.join(' ').toStdString();
            QStringList expected = RowWords(r, digits, note);
            if (note && r == 0) {
                // Wider than the paper: cut to the page's width, and marked.
                EXPECT_TRUE(words.last().startsWith("WWW") && words.last().endsWith("…"));
                expected.last() = words.last();
            }
            EXPECT_EQ(Joined(words), Joined(expected));
            onPage += words.first();
            for (const PdfWord& word : lines[i].words) rowsBottom = std::max(rowsBottom, word.yMax);
        }
        for (const PdfWord& word : footer.words) EXPECT_LT(rowsBottom, word.yMin);
        if (a == 0) {
            labels += onPage;
            labelsAcross.assign(across, onPage);
        } else {
            EXPECT_EQ(Joined(onPage), Joined(labelsAcross[a]));
        }
    }
    QStringList allTitles;
    for (std::size_t c = 2; c < table.titles.size(); ++c)
        allTitles += QString::fromStdString(table.titles[c]);
    EXPECT_EQ(Joined(titlesAcross), Joined(allTitles));
    QStringList allLabels;
    for (int r = 0; r < kRows; ++r) allLabels += Label(r);
    EXPECT_EQ(Joined(labels), Joined(allLabels));
}

// A table that fits one page down but not across: the report title stands on every page,
// above the same rows.
TEST_F(WideTablePrint, EveryPageAcrossTheStartOfTheTableCarriesTheTitle) {
    table.rows.resize(3);
    const PdfWords read = PrintedPdf(
        dir, "across.pdf", [&](QPrinter& printer) { PrintTable(table, columns, printer, texts); });
    const auto pages = read.linesByPage();
    ASSERT_GE(pages.size(), 3u);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        ASSERT_GE(pages[p].size(), 2u);
        EXPECT_EQ(Joined(pages[p][1].texts()), Joined(Words(texts.title))) << "page " << p + 1;
        EXPECT_EQ(pages[p].back().texts().first(), "example.org") << "page " << p + 1;
        EXPECT_EQ(pages[p][pages[p].size() - 2].texts().first(), Label(2)) << "page " << p + 1;
    }
}

// Lines of text go to the page as a text viewer prints them: each page as full as its
// margins allow, each line as long as they allow, and every character once, in order.
TEST(TextPrintOut, FillsEveryPageWithinItsMarginsAndKeepsEveryCharacter) {
    std::vector<std::string> lines;
    std::string text;
    for (int n = 0; n < 150; ++n) {
        std::string line = "L" + std::to_string(1000 + n) + "-";
        for (int k = 0; line.size() < 200; ++k) line += static_cast<char>('a' + (n + k) % 26);
        lines.push_back(line);
        text += line;
    }
    TempDir dir;
    const PdfWords read = PrintedPdf(
        dir, "text.pdf", [&](QPrinter& printer) { PrintTextLines(lines, "Text", printer); });
    ExpectWithinMargins(read, 10);
    ASSERT_GT(read.pages.size(), 2u);
    QString printed;
    for (const PdfWord& word : read.words) printed += word.text;
    EXPECT_EQ(printed.toStdString(), text);

    // A piece followed by one of the same line fills the line to the margin.
    const double margin = 10 * kPointsPerMillimetre;
    for (std::size_t w = 0; w + 1 < read.words.size(); ++w) {
        const PdfWord& word = read.words[w];
        if (read.words[w + 1].text.startsWith('L')) continue;
        const double character = (word.xMax - word.xMin) / word.text.size();
        EXPECT_LT(read.pages[word.page].width - margin - word.xMax, character)
            << word.text.toStdString();
    }
    // Every page but the last holds as many lines as fit.
    const auto pages = read.linesByPage();
    for (std::size_t p = 0; p + 1 < pages.size(); ++p) {
        const std::vector<PdfLine>& onPage = pages[p];
        ASSERT_GE(onPage.size(), 2u);
        const double pitch = onPage[1].top - onPage[0].top;
        for (const PdfLine& line : onPage) EXPECT_EQ(line.words.size(), 1u);
        EXPECT_LT(read.pages[p].height - margin - onPage.back().words.back().yMax, pitch)
            << "page " << p + 1;
    }
}

// A job the printer did not take is told, with the printer and the job; a job it took is not.
TEST(PrintJob, AJobThePrinterDidNotTakeIsTold) {
    RecordingPrinter printer;
    EXPECT_NO_THROW(PrintTextLines({"1 2 3"}, "Pick 3 Tickets", printer));
    printer.refuseJobsAs("Office");
    try {
        PrintTextLines({"1 2 3"}, "Pick 3 Tickets", printer);
        ADD_FAILURE() << "nothing was told";
    } catch (const ProgramError& error) {
        EXPECT_STREQ(error.what(),
                     "Printer error!\nThe printer \"Office\" did not take the job \"Pick 3 "
                     "Tickets\"\nThe printer reported an error.");
    }
}

}  // namespace
