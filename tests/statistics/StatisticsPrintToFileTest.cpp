#include <gtest/gtest.h>

#include <QDialog>
#include <QDialogButtonBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTest>
#include <QToolButton>
#include <filesystem>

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
        TstatisticForm* form = Open(window->ui->SumAnalyze1);
        DialogScript& script = *DialogScript::Current();
        script.onModal([&](QDialog* preview) {
            script.onModal([&](QDialog* printers) {
                EXPECT_EQ(printers->objectName(), "PrintDialog");
                PrintToPdfFile(printers, pdf);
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
