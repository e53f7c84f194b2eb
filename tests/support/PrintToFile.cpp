/*
 * Drives Qt's print dialog and print preview through child widgets found by object name, with
 * QTest mouse and key events. PrintToPdfFile chooses PDF output, sets the file name and options,
 * arms a timer that answers a replace question, and clicks the confirm button. Preview buttons are
 * found through the translated text of their actions. The Pdf functions run poppler's command-line
 * tools and return empty results when those fail.
 */
#include "support/PrintToFile.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace {

template <typename T>
T* Option(QDialog* printDialog, const char* name) {
    // A missing widget is recorded as a non-fatal failure naming it, and null is returned for the
    // caller to check.
    auto* option = printDialog->findChild<T*>(name);
    EXPECT_NE(option, nullptr) << name;
    return option;
}

void SetNumber(QSpinBox* box, int value) {
    // Selecting all first makes the typed digits replace the old value rather than append to it.
    // For example, 12 is typed as "1" then "2".
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QString::number(value));
    EXPECT_EQ(box->value(), value) << box->objectName().toStdString();
}

// The options pane is shown, as its button shows it, and set.
void SetOptions(QDialog* printDialog, const PrintChoices& choices) {
    // Clicks every button whose text starts with "&Options" and ends with ">>".
    for (QPushButton* button : printDialog->findChildren<QPushButton*>())
        if (button->text().startsWith("&Options") && button->text().endsWith(">>"))
            QTest::mouseClick(button, Qt::LeftButton);
    // A page range is set only when `from` is nonzero, and then `to` is typed as well. The ASSERT
    // returns from SetOptions, leaving copies and collate unset.
    if (choices.from != 0) {
        auto* range = Option<QRadioButton>(printDialog, "printRange");
        ASSERT_TRUE(range != nullptr && range->isEnabled());
        QTest::mouseClick(range, Qt::LeftButton);
        SetNumber(Option<QSpinBox>(printDialog, "from"), choices.from);
        SetNumber(Option<QSpinBox>(printDialog, "to"), choices.to);
    }
    if (choices.currentPage) {
        auto* current = Option<QRadioButton>(printDialog, "printCurrentPage");
        ASSERT_TRUE(current != nullptr && current->isVisible() && current->isEnabled());
        QTest::mouseClick(current, Qt::LeftButton);
    }
    // Copies are always typed, even when they stay at 1.
    SetNumber(Option<QSpinBox>(printDialog, "copies"), choices.copies);
    auto* collate = Option<QCheckBox>(printDialog, "collate");
    // Collate is looked at only for more than one copy. It is clicked near its left edge, where
    // the indicator sits, and only when it differs from the wanted state.
    if (choices.copies > 1 && collate->isChecked() != choices.collate)
        QTest::mouseClick(collate, Qt::LeftButton, {}, QPoint(2, collate->height() / 2));
    if (choices.copies > 1) {
        EXPECT_EQ(collate->isChecked(), choices.collate);
    }
}

}  // namespace

void PrintToPdfFile(QDialog* printDialog, const std::string& path, const PrintChoices& choices) {
    auto* printers = printDialog->findChild<QComboBox*>("printers");
    ASSERT_NE(printers, nullptr);
    // findText gives -1 when that entry is absent, which the ASSERT turns into a failure.
    const int toFile = printers->findText("Print to File (PDF)");
    ASSERT_GE(toFile, 0);
    printers->setCurrentIndex(toFile);
    auto* name = printDialog->findChild<QLineEdit*>("filename");
    ASSERT_NE(name, nullptr);
    name->setText(QString::fromStdString(path));
    SetOptions(printDialog, choices);
    // Queued before the click so that it fires inside the event loop a replace question runs. It
    // then clicks Yes on that active message box. The dialog is the timer's context.
    QTimer::singleShot(0, printDialog, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->button(QMessageBox::Yes)->click();
    });
    auto* buttons = printDialog->findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    // The dialog hides once it accepts. If it is still visible, the click was refused.
    EXPECT_FALSE(printDialog->isVisible()) << "the print dialog did not take the file";
}

void ClickPreviewButton(QDialog* preview, const char* text) {
    ASSERT_EQ(preview->objectName(), "PrintPreview");
    // The text is translated in the preview dialog's context, so it still matches when a
    // translation is loaded.
    const QString shown = QCoreApplication::translate("QPrintPreviewDialog", text);
    for (QAction* action : preview->findChildren<QAction*>()) {
        if (action->text() != shown) continue;
        for (QToolBar* bar : preview->findChildren<QToolBar*>()) {
            // The first toolbar widget of the first action with that text is clicked.
            if (QWidget* button = bar->widgetForAction(action)) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
    }
    ADD_FAILURE() << "the preview has no button \"" << text << "\"";
}

void ClickPreviewPrintButton(QDialog* preview) { ClickPreviewButton(preview, "Print"); }

std::string PdfText(const std::string& path) {
    QProcess reader;
    // "-" sends the text to stdout. A tool that does not start, runs past thirty seconds or exits
    // nonzero gives "".
    reader.start("pdftotext", {"-layout", QString::fromStdString(path), "-"});
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0) return {};
    return reader.readAllStandardOutput().toStdString();
}

std::vector<std::string> PdfPages(const std::string& path) {
    const std::string text = PdfText(path);
    std::vector<std::string> pages;
    std::size_t start = 0;
    // pdftotext ends each page with a form feed, so text after the last one is dropped. For
    // example, "a\fb\f" gives {"a", "b"}, and "" gives no pages.
    for (std::size_t end; (end = text.find('\f', start)) != std::string::npos; start = end + 1)
        pages.push_back(text.substr(start, end - start));
    return pages;
}

std::string PdfTitle(const std::string& path) {
    QProcess reader;
    reader.start("pdfinfo", {QString::fromStdString(path)});
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0) return {};
    for (const QString& line : QString::fromUtf8(reader.readAllStandardOutput()).split('\n'))
        if (line.startsWith("Title:")) return line.mid(6).trimmed().toStdString();
    return {};
}
