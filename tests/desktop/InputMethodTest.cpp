// Text typed through a real input method (ibus, with an engine that gives full-width digits,
// as Chinese and Japanese input methods do): it reaches the fields it is typed into, digits
// are read as digits, and a read-only field takes none of it.
#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/Globals.h"
#include "app/U_editdrawings.h"
#include "app/U_main.h"
#include "desktop/Desktop.h"
#include "platform/gui/Dialogs.h"
#include "support/StartedMainWindow.h"
#include "support/TestProgramFolder.h"

namespace {

using desktop::WaitFor;

const char* const kDrawings = "1/1/2020 4 6 8 4\r\n1/2/2020 1 5 4 0\r\n1/3/2020 5 3 3 3\r\n";

class WithHistory {
public:
    WithHistory() { folder.write("Drawings/Delaware_Midday_Pick-4.dat", kDrawings); }
    TestProgramFolder folder;
};

class StartedWithHistory : public WithHistory {
public:
    StartedWithHistory() {
        EXPECT_TRUE(WaitFor([] { return desktop::ActiveWindow() == frmMaim->winId(); }))
            << "the main window is not active";
    }
    Started window;
};

// Keys for xdotool that type `text` (digits, "/" and blanks).
std::string KeysFor(const std::string& text) {
    std::string keys;
    for (const char c : text) {
        if (!keys.empty()) keys += ' ';
        keys += c == '/'   ? std::string("slash")
                : c == ' ' ? std::string("space")
                           : std::string(1, c);
    }
    return keys;
}

void TypeByKeys(const std::string& text) { desktop::PressKeys(KeysFor(text).c_str()); }

// Types `text` into `field` a key at a time, each once the one before has come: the input
// method gives a digit back on its own while the keys it lets pass come straight, so on a busy
// machine a slash typed after a digit may come before it, as it would for a fast typist.
void TypeInto(const QLineEdit* field, const std::string& text) {
    for (const char c : text) {
        const qsizetype before = field->text().size();
        TypeByKeys(std::string(1, c));
        EXPECT_TRUE(WaitFor([&] { return field->text().size() > before; }))
            << "'" << c << "' did not come";
    }
}

}  // namespace

// A drawing typed over in Edit Drawings comes in as full-width digits, which Modify writes
// into the history as the digits they are.
TEST_F(WithInputMethod, FullWidthDigitsTypedInEditDrawingsAreWrittenAsDigits) {
    StartedWithHistory program;
    DialogScript script;
    script.onModal([](QDialog* dialog) {
        auto* form = qobject_cast<TDrawingsForm*>(dialog);
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(WaitFor([form] { return desktop::ActiveWindow() == form->winId(); }));
        form->drawsListBox->setCurrentRow(1);
        desktop::Click(form->RzEdit1);
        ASSERT_TRUE(WaitFor([form] { return form->RzEdit1->hasFocus(); }));
        desktop::PressKeys("ctrl+a BackSpace");
        ASSERT_TRUE(WaitFor([form] { return form->RzEdit1->text().isEmpty(); }));
        TypeInto(form->RzEdit1, "1/2/2020 7 8 9 0");
        EXPECT_TRUE(WaitFor([form] {
            return form->RzEdit1->text() == "１/２/２０２０ ７ ８ ９ ０";
        })) << "the input method's text: "
            << form->RzEdit1->text().toStdString();
        desktop::Click(form->RzBitBtn1);
        EXPECT_TRUE(WaitFor([] {
            return ReadBytes(g_sDrawingsFile) ==
                   "1/1/2020 4 6 8 4\r\n1/2/2020 7 8 9 0\r\n1/3/2020 5 3 3 3\r\n";
        })) << ReadBytes(g_sDrawingsFile);
        form->close();
    });
    program.window->ui->EditDraings->trigger();
    EXPECT_TRUE(script.allUsed());
}

// What the input method gives to a read-only field is dropped: the player could not delete
// it again. Keys typed into an editable field after it show that it came.
TEST_F(WithInputMethod, AReadOnlyFieldTakesNothingFromIt) {
    StartedWithHistory program;
    auto* readOnly = Child<QPlainTextEdit>("MemInfo");
    ASSERT_TRUE(readOnly != nullptr && readOnly->isReadOnly());
    const QString before = readOnly->toPlainText();
    auto* editable = new QLineEdit(frmMaim);
    editable->setGeometry(0, 0, 200, 30);
    editable->show();

    desktop::Click(readOnly);
    ASSERT_TRUE(WaitFor([readOnly] { return readOnly->hasFocus(); }));
    TypeByKeys("1 2 3");
    desktop::Click(editable);
    ASSERT_TRUE(WaitFor([editable] { return editable->hasFocus(); }));
    TypeByKeys("4");
    ASSERT_TRUE(WaitFor([editable] { return editable->text() == "４"; }))
        << "the input method's text: " << editable->text().toStdString();
    EXPECT_EQ(readOnly->toPlainText().toStdString(), before.toStdString());
    delete editable;
}
