#include <gtest/gtest.h>

#include <QDialog>
#include <QDialogButtonBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <regex>

#include "StatisticsWindowFixture.h"
#include "platform/gui/Dialogs.h"
#include "support/PrintToFile.h"
#include "support/UserInput.h"
#include "support/WriteFailures.h"

namespace fs = std::filesystem;

namespace {

// Statistics -> Sum -> "Print" -> the preview's printer button -> a PDF file -> Print.
class StatisticsPrintToFile : public StatisticsWindowTest {
protected:
    void SetUp() override { fs::create_directory(folderOut); }

    // Prints the Sum page to `pdf`; `chosen` runs once the printer dialog has taken the file.
    void PrintSumPage(
        const std::string& pdf, const std::function<void()>& chosen = [] {}) {
        PrintFromPreview(Open(window->ui->SumAnalyze1), pdf, {}, 0, chosen);
    }
    // "Print", then in the preview `nextPages` times "Next page" and its printer button, and
    // `pdf` with `choices` in the printer dialog.
    void PrintFromPreview(
        TstatisticForm* form, const std::string& pdf, const PrintChoices& choices,
        int nextPages = 0, const std::function<void()>& chosen = [] {}) {
        DialogScript& script = *DialogScript::Current();
        script.onModal([&](QDialog* preview) {
            for (int page = 0; page < nextPages; ++page) ClickPreviewButton(preview, "Next page");
            script.onModal([&](QDialog* printers) {
                EXPECT_EQ(printers->objectName(), "PrintDialog");
                PrintToPdfFile(printers, pdf, choices);
                chosen();
            });
            ClickPreviewPrintButton(preview);
            previewStayed = preview->isVisible();
        });
        user::Click(form->BtnPrint);
    }

    TempDir out;
    const fs::path folderOut = out.path() / "out";
    bool previewStayed = false;
};

TEST_F(StatisticsPrintToFile, APdfFileHoldsThePageTable) {
    const std::string pdf = (folderOut / "sum.pdf").string();
    DialogScript script;
    PrintSumPage(pdf);
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
    EXPECT_FALSE(previewStayed);
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("Lottery Software"), std::string::npos) << text;
    EXPECT_NE(text.find("Sum Analysis Report"), std::string::npos) << text;
    EXPECT_EQ(FilesIn(folderOut), std::set<std::string>{"sum.pdf"});
    EXPECT_TRUE(script.allUsed());
    EXPECT_TRUE(script.unexpected().empty());
}

// The pages of a PDF file without the time in their footers, which prints may not share.
std::vector<std::string> PagesWithoutTime(const std::string& pdf) {
    std::vector<std::string> pages = PdfPages(pdf);
    for (std::string& page : pages)
        page = std::regex_replace(page, std::regex("\\d\\d:\\d\\d:\\d\\d"), "");
    return pages;
}

// The printer dialog's pages and copies are what reaches the file, under the report's title.
TEST_F(StatisticsPrintToFile, PrintsThePagesAndCopiesChosenUnderTheReportTitle) {
    TstatisticForm* form = Open(window->ui->DrawingsDistributing1);
    DialogScript script;
    const std::string all = (folderOut / "all.pdf").string();
    PrintFromPreview(form, all, {});
    const std::vector<std::string> pages = PagesWithoutTime(all);
    ASSERT_GE(pages.size(), 2u);
    EXPECT_EQ(PdfTitle(all), form->PrintTexts().title.toStdString());

    struct Case {
        const char* name;
        PrintChoices choices;
        int nextPages;
        std::vector<std::size_t> printed;  // pages of the whole print-out, from 0
    };
    const std::vector<Case> cases = {
        {"pages 2 to 2", {2, 2}, 0, {1}},
        {"page on screen", {0, 0, true}, 1, {1}},
        {"two copies collated", {1, 2, false, 2, true}, 0, {0, 1, 0, 1}},
        {"two copies one by one", {1, 2, false, 2, false}, 0, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string pdf = (folderOut / "some.pdf").string();
        PrintFromPreview(form, pdf, c.choices, c.nextPages);
        std::vector<std::string> expected;
        for (std::size_t page : c.printed) expected.push_back(pages.at(page));
        EXPECT_EQ(PagesWithoutTime(pdf), expected);
    }
    // A print after them prints every page once again.
    PrintFromPreview(form, all, {});
    EXPECT_EQ(PagesWithoutTime(all), pages);
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
    EXPECT_TRUE(script.allUsed());
}

// The pages are painted under the progress window, in the preview and when printed.
TEST_F(StatisticsPrintToFile, ThePagesArePaintedUnderTheProgressWindow) {
    TstatisticForm* form = Open(window->ui->DrawingsDistributing1);
    struct ProgressShows : QObject {
        int shown = 0;
        bool eventFilter(QObject* object, QEvent* event) override {
            if (event->type() == QEvent::Show && object->objectName() == "progresForm") ++shown;
            return false;
        }
    } progress;
    qApp->installEventFilter(&progress);
    DialogScript script;
    int inPreview = 0;
    script.onModal([&](QDialog* preview) {
        inPreview = progress.shown;
        script.onModal(
            [&](QDialog* printers) { PrintToPdfFile(printers, (folderOut / "all.pdf").string()); });
        ClickPreviewPrintButton(preview);
    });
    user::Click(form->BtnPrint);
    qApp->removeEventFilter(&progress);
    EXPECT_EQ(inPreview, 1);
    EXPECT_EQ(progress.shown, 2);
    EXPECT_TRUE(script.allUsed());
}

// Cancel in the printer dialog prints nothing: the file the printer was set to stays as it was,
// and the preview stays for another try.
TEST_F(StatisticsPrintToFile, CancelInThePrinterDialogPrintsNothing) {
    const std::string pdf = (folderOut / "sum.pdf").string();
    WriteBytes(pdf, kOldFileBytes);
    TstatisticForm* form = Open(window->ui->SumAnalyze1);
    DialogScript script;
    script.onModal([&](QDialog* preview) {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(preview);
        ASSERT_NE(dialog, nullptr);
        dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog->printer()->setOutputFileName(QString::fromStdString(pdf));
        script.onModal([&](QDialog* printers) {
            EXPECT_EQ(printers->objectName(), "PrintDialog");
            auto* buttons = printers->findChild<QDialogButtonBox*>();
            ASSERT_NE(buttons, nullptr);
            QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        });
        ClickPreviewPrintButton(preview);
        previewStayed = preview->isVisible();
    });
    user::Click(form->BtnPrint);
    EXPECT_TRUE(previewStayed);
    EXPECT_EQ(ReadBytes(pdf), kOldFileBytes);
    EXPECT_EQ(FilesIn(folderOut), std::set<std::string>{"sum.pdf"});
    EXPECT_TRUE(script.messages().isEmpty());
    EXPECT_TRUE(script.allUsed());
    EXPECT_TRUE(script.unexpected().empty());
}

class StatisticsPrintFails : public StatisticsPrintToFile,
                             public ::testing::WithParamInterface<WriteFailure> {};

// The print says so and why, the preview stays for another try, and the folder is as it was:
// no empty or partial file, an old one byte for byte.
TEST_P(StatisticsPrintFails, SaysWhyAndLeavesTheFolderAsItWas) {
    for (const bool oldFile : {false, true}) {
        SCOPED_TRACE(oldFile ? "over an old file" : "no old file");
        const std::string pdf = (folderOut / "sum.pdf").string();
        if (oldFile) WriteBytes(pdf, kOldFileBytes);
        const std::set<std::string> before = FilesIn(folderOut);
        DialogScript script;
        std::shared_ptr<void> failing;
        PrintSumPage(pdf, [&] {
            script.answer(MsgResult::Ok);
            failing = GetParam().make(folderOut, {out.path(), folder.path()});
        });
        failing.reset();
        ASSERT_EQ(script.messages().size(), 1);
        EXPECT_EQ(script.messages()[0].toStdString(),
                  "Printer error!\nCannot create file \"" + pdf + "\"\n" + GetParam().reason);
        EXPECT_TRUE(previewStayed);
        EXPECT_EQ(FilesIn(folderOut), before);
        if (oldFile) {
            EXPECT_EQ(ReadBytes(pdf), kOldFileBytes);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, StatisticsPrintFails, ::testing::Values(kFullDisk, kReadOnlyFolder),
                         ::testing::PrintToStringParamName());

}  // namespace
