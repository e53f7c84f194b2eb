#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QIntValidator>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include "platform/gui/Dialogs.h"
#include "platform/gui/TextFields.h"
#include "support/UserInput.h"

namespace {

const QString kRefused =
    "This field holds one line: a text with a line break or another control character cannot "
    "go into it. The field was left as it was.";

QString TextOf(QWidget* field) {
    if (auto* line = qobject_cast<QLineEdit*>(field)) return line->text();
    if (auto* box = qobject_cast<QTextEdit*>(field)) return box->toPlainText();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(field)) return plain->toPlainText();
    ADD_FAILURE() << "no text field";
    return {};
}

// A shown window with every kind of text field the program's windows hold.
class TextFields : public ::testing::Test {
protected:
    void SetUp() override {
        combo->setEditable(true);
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* field : std::initializer_list<QWidget*>{line, combo, box, plain})
            layout->addWidget(field);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QDialog window;
    QLineEdit* line = new QLineEdit(&window);
    QComboBox* combo = new QComboBox(&window);
    QTextEdit* box = new QTextEdit(&window);
    QPlainTextEdit* plain = new QPlainTextEdit(&window);
};

// An input method's text reaches the fields that can be edited, and none of the read-only
// ones, whose text the player could not delete again.
TEST_F(TextFields, AReadOnlyFieldTakesNoInputMethodText) {
    DialogScript script;
    line->setText("6 5 6");
    box->setPlainText("6 5 6");
    plain->setPlainText("6 5 6");
    for (const bool readOnly : {true, false}) {
        line->setReadOnly(readOnly);
        box->setReadOnly(readOnly);
        plain->setReadOnly(readOnly);
        for (QWidget* field : std::initializer_list<QWidget*>{line, box, plain}) {
            SCOPED_TRACE(field->metaObject()->className());
            user::Click(field);
            user::CommitFromInputMethod("测试");
            EXPECT_EQ(TextOf(field).contains("测试"), !readOnly);
        }
    }
    EXPECT_TRUE(script.shown().empty());
}

class OneLineFieldRefuses : public TextFields, public ::testing::WithParamInterface<const char*> {};

// A pasted text that would break a line-based file is refused whole, the field keeps what it
// had, and the player is told once.
TEST_P(OneLineFieldRefuses, ALineBreakOrControlCharacterAndSaysSo) {
    for (QLineEdit* field : {line, combo->lineEdit()}) {
        SCOPED_TRACE(field->parentWidget()->metaObject()->className());
        field->setText("1 2 3");
        DialogScript told;
        told.answer(MsgResult::Ok);
        user::PasteInto(field, QString::fromUtf8(GetParam()));
        EXPECT_EQ(field->text(), "1 2 3");
        EXPECT_EQ(told.messages(), QStringList{kRefused});
        EXPECT_EQ(told.shown().at(0).caption, "Tip!");
        EXPECT_TRUE(told.unexpected().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Pasted, OneLineFieldRefuses,
                         ::testing::Values("10/26/2025 7 0 5\n8 8 8", "7 0 5\r\n8 8 8", "7 0 5\r",
                                           "7\t0 5", "7 0\u2028 5", "7\x7f"));

// What fits one line goes in as pasted, Chinese and full-width digits included, and a text
// the program itself puts in is no edit of the player's: nothing is said of either.
TEST_F(TextFields, AOneLineTextIsTakenAsPastedWithoutAWord) {
    DialogScript script;
    user::PasteInto(line, "１ ２ ３ 测试 a|b");
    EXPECT_EQ(line->text(), "１ ２ ３ 测试 a|b");
    line->setText("read\tfrom a file");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    EXPECT_EQ(line->text(), "read\tfrom a file");
    EXPECT_TRUE(script.shown().empty());
}

TEST_F(TextFields, AFieldThatCutsAPasteSaysHowMuchItTook) {
    for (QLineEdit* field : {line, combo->lineEdit()}) {
        SCOPED_TRACE(field->parentWidget()->metaObject()->className());
        DialogScript told;
        told.answer(MsgResult::Ok);
        user::PasteInto(field, QString(50'000, '7'));
        EXPECT_EQ(field->text(), QString(field->maxLength(), '7'));
        EXPECT_EQ(told.messages(),
                  QStringList{"This field holds at most 32767 characters: only the first 32767 "
                              "were taken."});
        EXPECT_TRUE(told.unexpected().empty());
    }
}

// A field with a validator of its own keeps it: a spin box takes no letters, a field made
// for a number no more than it allows, typed or pasted.
TEST_F(TextFields, AFieldWithAValidatorOfItsOwnKeepsIt) {
    auto* spin = new QSpinBox(&window);
    spin->setRange(0, 99);
    auto* number = new QLineEdit(&window);
    auto* ownRule = new QIntValidator(0, 999, number);
    number->setValidator(ownRule);
    window.layout()->addWidget(spin);
    window.layout()->addWidget(number);
    QCoreApplication::sendPostedEvents();
    DialogScript script;
    user::PasteInto(spin, "4x2");
    EXPECT_EQ(spin->findChild<QLineEdit*>()->text(), "0");
    user::PasteInto(spin, "42");
    EXPECT_EQ(spin->value(), 42);
    user::TypeInto(number, "12a3");
    EXPECT_EQ(number->text(), "123");
    user::PasteInto(number, "7 7");
    EXPECT_EQ(number->text(), "123");
    EXPECT_EQ(number->validator(), ownRule);
    EXPECT_TRUE(script.shown().empty());
}

TEST(OneLineText, HoldsNoLineBreakNorControlCharacter) {
    EXPECT_TRUE(FitsOneLineField("7/4/2005 1 0 7 福彩３Ｄ"));
    for (const QString& text : {QString("a\nb"), QString("a\r"), QString("\t"), QString(QChar(0)),
                                QString(QChar(0x85)), QString(QChar(0x2029))})
        EXPECT_FALSE(FitsOneLineField(text)) << text.toStdString();
}

}  // namespace
