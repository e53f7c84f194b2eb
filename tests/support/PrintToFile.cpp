#include "support/PrintToFile.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

void PrintToPdfFile(QDialog* printDialog, const std::string& path) {
    auto* printers = printDialog->findChild<QComboBox*>("printers");
    ASSERT_NE(printers, nullptr);
    const int toFile = printers->findText("Print to File (PDF)");
    ASSERT_GE(toFile, 0);
    printers->setCurrentIndex(toFile);
    auto* name = printDialog->findChild<QLineEdit*>("filename");
    ASSERT_NE(name, nullptr);
    name->setText(QString::fromStdString(path));
    QTimer::singleShot(0, printDialog, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->button(QMessageBox::Yes)->click();
    });
    auto* buttons = printDialog->findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_FALSE(printDialog->isVisible()) << "the print dialog did not take the file";
}

void ClickPreviewPrintButton(QDialog* preview) {
    ASSERT_EQ(preview->objectName(), "PrintPreview");
    const QString printText = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QAction* action : preview->findChildren<QAction*>()) {
        if (action->text() != printText) continue;
        for (QToolBar* bar : preview->findChildren<QToolBar*>()) {
            if (QWidget* button = bar->widgetForAction(action)) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
    }
    ADD_FAILURE() << "the preview has no printer button";
}

std::string PdfText(const std::string& path) {
    QProcess reader;
    reader.start("pdftotext", {"-layout", QString::fromStdString(path), "-"});
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0) return {};
    return reader.readAllStandardOutput().toStdString();
}
