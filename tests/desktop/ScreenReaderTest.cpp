#include <gmock/gmock.h>

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QTimer>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/U_editdrawings.h"
#include "app/U_main.h"
#include "platform/gui/Dialogs.h"
#include "desktop/Desktop.h"
#include "support/LongHistory.h"
#include "support/StartedMainWindow.h"
#include "support/TestProgramFolder.h"

namespace {

// What the screen reader speaks from the moment this is made.
class Speech {
public:
    Speech() : path_(LogPath()), from_(LogSize()) {}

    // The phrases spoken since then, in order.
    std::vector<std::string> phrases() const {
        std::vector<std::string> spoken;
        const std::string mark = "SPEECH OUTPUT: '";
        for (const std::string& line : linesWith(mark)) {
            // The phrase is quoted; the voice follows it: "'Next(E) push button.'{...}".
            const auto start = line.find(mark) + mark.size();
            const auto end = line.rfind('\'', line.rfind('{'));
            if (end != std::string::npos && end > start)
                spoken.push_back(line.substr(start, end - start));
        }
        return spoken;
    }

    // The list items that each search below `object` ("[dialog | Edit Drawings]") asked about
    // since then, as tests/desktop/run_orca.py has Orca log them.
    std::vector<int> listItemsSearched(const std::string& object) const {
        std::vector<int> counts;
        const std::string mark = "SEARCH BELOW " + object + ": ";
        for (const std::string& line : linesWith(mark))
            counts.push_back(std::atoi(line.c_str() + line.find(mark) + mark.size()));
        return counts;
    }

    // Runs the event loop until a phrase holding `text` has been spoken; false when none was
    // within the bound. The screen reader asks the program about each object it speaks of, and
    // a loop that slept between its turns would keep it waiting at every question.
    bool heard(const std::string& text) const {
        const auto spoken = [&] {
            for (const std::string& phrase : phrases())
                if (phrase.find(text) != std::string::npos) return true;
            return false;
        };
        QEventLoop loop;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            if (spoken()) loop.quit();
        });
        look.start(50);
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        if (!spoken()) loop.exec();
        return spoken();
    }

    // What was spoken, for a failure's message.
    std::string all() const {
        std::string text;
        for (const std::string& phrase : phrases()) text += "\n  " + phrase;
        return text;
    }

private:
    std::vector<std::string> linesWith(const std::string& mark) const {
        std::ifstream log(path_, std::ios::binary);
        log.seekg(from_);
        std::vector<std::string> found;
        for (std::string line; std::getline(log, line);)
            if (line.find(mark) != std::string::npos) found.push_back(line);
        return found;
    }
    static std::string LogPath() {
        const char* path = std::getenv("ARDEVAL_SPEECH_LOG");
        if (path == nullptr) throw std::runtime_error("ARDEVAL_SPEECH_LOG names no log");
        return path;
    }
    std::streamoff LogSize() const {
        std::ifstream log(path_, std::ios::binary | std::ios::ate);
        return log ? static_cast<std::streamoff>(log.tellg()) : 0;
    }

    std::string path_;
    std::streamoff from_;
};

}  // namespace

// Run with the Orca screen reader beside the program (scripts/desktop-tests.sh), which writes
// what it speaks to its debug log, named in ARDEVAL_SPEECH_LOG: a line "SPEECH OUTPUT: '…'" a
// phrase. The program is started over a pick-3 history of 2,000 drawings.
class WithScreenReader : public DesktopTest {
protected:
    TestProgramFolder folder;
    bool written = (folder.write("Lottery_Set.ini",
                                 "[PlayLottery]\r\nLotteryName=Delaware Midday Pick-3\r\n"
                                 "LotteryFile=Delaware Midday Pick-339.dat\r\n"
                                 "From=9\r\nMatch=3\r\nBouns=0\r\n"),
                    folder.write("Drawings/Delaware Midday Pick-339.dat",
                                 DrawingLines(DriftingHistory(2000, 3, 9))),
                    true);
    Started window;
};

// The drawings editor is spoken with its total as it opens, and each focus move with what the
// focus moved to: the drawing in the list, a button, the list again. To find the labels it
// speaks with the editor's title, the screen reader asks about none of the 2,000 drawings.
TEST_F(WithScreenReader, TheDrawingsEditorSpeaksWhereTheFocusMoves) {
    const Speech opening;
    TDrawingsForm form(frmMaim);
    form.show();
    ASSERT_TRUE(opening.heard("Edit Drawings dialog Total Drawings: 2000.")) << opening.all();
    const std::vector<int> searched = opening.listItemsSearched("[dialog | Edit Drawings]");
    EXPECT_FALSE(searched.empty());
    EXPECT_THAT(searched, testing::Each(0));
    ASSERT_TRUE(opening.heard("List with 2000 items")) << opening.all();

    const Speech up;
    desktop::PressKeys("Up");
    ASSERT_TRUE(desktop::WaitFor([&] { return form.drawsListBox->currentRow() == 1998; }));
    EXPECT_TRUE(up.heard(form.drawsListBox->text(1998).toStdString())) << up.all();

    const Speech tab;
    desktop::PressKeys("Tab");
    EXPECT_TRUE(tab.heard("Previous(P) push button")) << tab.all();

    const Speech back;
    desktop::PressKeys("shift+Tab");
    EXPECT_TRUE(back.heard("Drawings:")) << back.all();
    EXPECT_TRUE(back.heard("List with 2000 items")) << back.all();
}

// A list that takes no typing is heard with its value as the focus comes to it, and again with
// each value the arrow keys choose in it.
TEST_F(WithScreenReader, AListIsHeardWithItsValueAsItChanges) {
    ASSERT_TRUE(desktop::WaitFor([] { return desktop::ActiveWindow() == frmMaim->winId(); }));
    auto* drawing = Child<QComboBox>("ComboDrawndata");
    ASSERT_GT(drawing->currentIndex(), 0);
    const Speech arriving;
    drawing->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(arriving.heard(drawing->currentText().toStdString())) << arriving.all();

    const Speech changing;
    const int before = drawing->currentIndex();
    desktop::PressKeys("Up");
    ASSERT_TRUE(desktop::WaitFor([&] { return drawing->currentIndex() == before - 1; }));
    EXPECT_TRUE(changing.heard(drawing->currentText().toStdString())) << changing.all();
}

// Check Winning, opened as the player opens it, is heard on its date list by the list's label,
// as the label reads.
TEST_F(WithScreenReader, CheckWinningIsHeardOnItsDateList) {
    const Speech opening;
    DialogScript script;
    bool heard = false;
    script.onModal([&](QDialog* dialog) {
        heard = opening.heard("Check: combo box");
        dialog->reject();
    });
    Child<QAction>("CheckWinning1")->trigger();
    EXPECT_TRUE(script.allUsed());
    EXPECT_TRUE(heard) << opening.all();
}
