#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/Error.h"
#include "platform/gui/Application.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/TextPrint.h"
#include "support/LaidOut.h"
#include "support/TextRecorder.h"
#include "support/UserInput.h"

namespace {

// A small modal window: an edit and an OK button that accepts.
class NameForm : public QDialog {
public:
    NameForm() {
        setObjectName("nameForm");
        auto* layout = new QVBoxLayout(this);
        edit = new QLineEdit(this);
        edit->setObjectName("Edit1");
        ok = new QPushButton("Ok", this);
        ok->setObjectName("BitBtnOk");
        layout->addWidget(edit);
        layout->addWidget(ok);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    }
    QLineEdit* edit;
    QPushButton* ok;
};

TEST(DialogsTest, ScriptAnswersInOrderAndRecordsEveryDialog) {
    DialogScript script;
    script.answer(MsgResult::Yes).chooseFile("/tmp/a.Txt").answer(MsgResult::Ok);

    EXPECT_EQ(MessageBox(nullptr, "Delete?", "Confirm", MsgButtons::YesNo, MsgIcon::Question, true),
              MsgResult::Yes);
    EXPECT_EQ(GetSaveFileName(nullptr, "Save", "Txt File(*.txt)|*.txt"), "/tmp/a.Txt");
    ShowMessage("Formate error!");

    EXPECT_TRUE(script.allUsed());
    EXPECT_TRUE(script.unexpected().empty());
    EXPECT_EQ(script.messages(), (QStringList{"Delete?", "Formate error!"}));
    ASSERT_EQ(script.shown().size(), 3u);
    const ShownDialog& question = script.shown()[0];
    EXPECT_EQ(question.caption, "Confirm");
    EXPECT_EQ(question.buttons, MsgButtons::YesNo);
    EXPECT_EQ(question.icon, MsgIcon::Question);
    EXPECT_EQ(script.shown()[1].kind, ShownDialog::Kind::SaveFile);
    EXPECT_EQ(script.shown()[1].text, "Txt File(*.txt)|*.txt");
    EXPECT_EQ(script.shown()[2].caption, ApplicationTitle());
}

TEST(DialogsTest, DialogsWithoutTheirStepAreUnexpectedAndDismissed) {
    DialogScript script;
    script.chooseFile("/tmp/x");

    // The file step waits for its file dialog; the question before it is unexpected.
    EXPECT_EQ(MessageBox(nullptr, "Abort?", "", MsgButtons::YesNo), MsgResult::No);
    EXPECT_EQ(MessageBox(nullptr, "Save?", "", MsgButtons::YesNoCancel), MsgResult::Cancel);
    EXPECT_EQ(GetExistingDirectory(nullptr, "Folder"), "/tmp/x");
    EXPECT_EQ(GetOpenFileName(nullptr, "Open", "*.Tck|*.Tck"), "");
    NameForm form;
    EXPECT_EQ(ShowModal(&form), QDialog::Rejected);
    EXPECT_FALSE(form.isVisible());

    ASSERT_EQ(script.unexpected().size(), 4u);
    EXPECT_EQ(script.unexpected()[0].text, "Abort?");
    EXPECT_EQ(script.unexpected()[2].kind, ShownDialog::Kind::OpenFile);
    EXPECT_EQ(script.unexpected()[3].kind, ShownDialog::Kind::Modal);
    EXPECT_EQ(script.unexpected()[3].caption, "nameForm");
    EXPECT_TRUE(script.allUsed());
}

TEST(DialogsTest, OnModalFillsTheShownFormAndReturnsItsResult) {
    DialogScript script;
    bool wasVisible = false;
    script
        .onModal([&](QDialog* form) {
            wasVisible = form->isVisible();
            form->findChild<QLineEdit*>("Edit1")->setText("1 2 3");
            QTest::mouseClick(form->findChild<QPushButton*>("BitBtnOk"), Qt::LeftButton);
        })
        .onModal([](QDialog*) {});

    NameForm accepted;
    EXPECT_EQ(ShowModal(&accepted), QDialog::Accepted);
    EXPECT_TRUE(wasVisible);
    EXPECT_EQ(accepted.edit->text(), "1 2 3");
    EXPECT_FALSE(accepted.isVisible());

    // A form the step leaves open is rejected and hidden.
    NameForm left;
    EXPECT_EQ(ShowModal(&left), QDialog::Rejected);
    EXPECT_FALSE(left.isVisible());
    EXPECT_TRUE(script.allUsed());
    EXPECT_TRUE(script.unexpected().empty());
}

// A window whose opening fails: it tells so while it is being shown, and has a Close button.
class FailingOpenForm : public QDialog {
public:
    FailingOpenForm() : close(new QPushButton("Close", this)) {
        connect(close, &QPushButton::clicked, this, &QDialog::reject);
    }
    QPushButton* close;
    bool failing = true;

protected:
    void showEvent(QShowEvent* event) override {
        QDialog::showEvent(event);
        if (failing)
            MessageBox(this, "The drawings cannot be read.", "Error", MsgButtons::Ok,
                       MsgIcon::Error);
    }
};

// The user answers the message and closes the window at once, before the window's own modal
// loop began: the call returns instead of waiting for a window that is gone, and leaves no
// modal window behind that would hold the others.
TEST(DialogsTest, AWindowClosedWhileItOpensEndsItsModalRun) {
    QPushButton other("Other");
    int otherClicks = 0;
    QObject::connect(&other, &QPushButton::clicked, [&otherClicks] { ++otherClicks; });
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    FailingOpenForm form;
    QTimer stuck;  // only fires if a modal loop runs on without the window
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, [&] {
        ADD_FAILURE() << "a modal loop waits for a window that was closed";
        form.failing = false;
        form.show();
        form.reject();
    });
    QTimer::singleShot(0, &form, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        QTest::mouseClick(form.close, Qt::LeftButton);
        stuck.start(0);
    });
    EXPECT_EQ(ShowModal(&form), QDialog::Rejected);
    stuck.stop();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.windowHandle()->isVisible());
    EXPECT_EQ(QGuiApplication::modalWindow(), nullptr);
    user::Click(&other);
    EXPECT_EQ(otherClicks, 1);
}

// A window the player opened modeless and that is then run modally (a report that a finished
// run shows over the one opened from a menu) holds every other window while it runs.
TEST(DialogsTest, AWindowShownModelessBecomesModalWhenRunModally) {
    QPushButton other("Other");
    int otherClicks = 0;
    QObject::connect(&other, &QPushButton::clicked, [&otherClicks] { ++otherClicks; });
    other.show();
    NameForm form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    QWidget* modal = nullptr;
    QTimer::singleShot(0, &form, [&] {
        modal = QApplication::activeModalWidget();
        user::Click(&other);
        user::Click(form.ok);
    });
    EXPECT_EQ(ShowModal(&form), QDialog::Accepted);
    EXPECT_EQ(modal, &form);
    EXPECT_EQ(otherClicks, 0);
}

// A window run modally again while it runs (from a handler that its own loop served) is
// brought to the front: the inner call answers at once, the outer run goes on to its answer.
TEST(DialogsTest, AWindowRunModallyAgainWhileItRunsKeepsItsFirstRun) {
    NameForm form;
    int inner = -2;
    bool stillModal = false;
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
            EXPECT_FALSE(text.contains("Recursive call")) << text.toStdString();
        });
    QTimer::singleShot(0, &form, [&] {
        inner = ShowModal(&form);
        stillModal = QApplication::activeModalWidget() == &form;
        form.edit->setText("outer");
        user::Click(form.ok);
    });
    EXPECT_EQ(ShowModal(&form), QDialog::Accepted);
    qInstallMessageHandler(previous);
    EXPECT_EQ(inner, QDialog::Rejected);
    EXPECT_TRUE(stillModal);
    EXPECT_EQ(form.edit->text(), "outer");
}

// A window closed while its print preview is up takes the preview along: neither a real
// modal run nor a scripted one touches the preview again.
TEST(DialogsTest, AnOwnerDeletedWhileItsPreviewIsUpEndsThePreview) {
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    auto* owner = new QWidget;
    owner->show();
    QTimer::singleShot(0, owner, [owner] {
        ASSERT_NE(qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget()), nullptr);
        delete owner;
    });
    PreviewTextLines(owner, {"1 2 3 4"}, "Text", printer);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    DialogScript script;
    owner = new QWidget;
    script.onModal([&owner](QDialog* preview) {
        EXPECT_EQ(preview->objectName(), "PrintPreview");
        delete owner;
    });
    PreviewTextLines(owner, {"1 2 3 4"}, "Text", printer);
    EXPECT_TRUE(script.allUsed());
}

TEST(DialogsTest, ExceptionBoxShowsTheMessageOfWhatReachedIt) {
    struct Case {
        std::function<void()> raise;
        QStringList shown;
    };
    const std::vector<Case> cases = {
        {[] { throw ProgramError("Cannot create/tmp/x/"); }, {"Cannot create/tmp/x/"}},
        {[] { throw std::runtime_error("bad"); }, {"bad"}},
        {[] { throw SilentAbort(); }, {}},
        {[] { throw 42; }, {""}},
    };
    for (const Case& c : cases) {
        DialogScript script;
        script.answer(MsgResult::Ok);
        try {
            c.raise();
        } catch (...) {
            ShowCurrentException();
        }
        EXPECT_EQ(script.messages(), c.shown);
        if (!c.shown.isEmpty()) {
            EXPECT_EQ(script.shown()[0].icon, MsgIcon::Error);
        }
    }
}

TEST(DialogsTest, FileFiltersTakeQtForm) {
    const std::vector<std::pair<QString, QString>> cases = {
        {"Txt File(*.txt)|*.txt|All(*.*)|*.*", "Txt File (*.txt);;All (*)"},
        {"Tickets (*.Tck)|*.Tck", "Tickets (*.Tck)"},
        {"Pictures|*.bmp;*.jpg", "Pictures (*.bmp *.jpg)"},
        {"Filter set(*.FLT)", "Filter set (*.FLT)"},
        {"Any", "Any (*)"},
        {"", ""},
    };
    for (const auto& [vcl, qt] : cases) EXPECT_EQ(ToQtFileFilter(vcl), qt) << vcl.toStdString();
}

// The lines of a message start where the box's layout starts: at the left laid out left to
// right, at the right laid out right to left, where the icon stands.
TEST(DialogsTest, TheLinesOfAMessageStartAtTheSideItsBoxStartsFrom) {
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(direction == Qt::RightToLeft ? "right to left" : "left to right");
        const LaidOut laidOut(direction);
        QList<QRectF> lines;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            auto* message = box->findChild<QLabel*>("qt_msgbox_label");
            ASSERT_NE(message, nullptr);
            RecordedTexts device(message->size());
            {
                QPainter painter(&device);
                painter.setLayoutDirection(direction);
                message->render(&painter);
            }
            for (const QRectF& run : device.rects())
                if (run.width() > 0) lines << run;
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        MessageBox(nullptr, "Delete all Filtered out lines ?\nLines: 12", "Tip!");
        ASSERT_EQ(lines.size(), 2);
        if (direction == Qt::RightToLeft)
            EXPECT_NEAR(lines[1].right(), lines[0].right(), 1);
        else
            EXPECT_NEAR(lines[1].left(), lines[0].left(), 1);
        EXPECT_LT(lines[1].width(), lines[0].width() - 20);
    }
}

}  // namespace
