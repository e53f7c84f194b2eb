#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <functional>
#include <map>
#include <vector>

#include "filters/Setup2Fixture.h"
#include "support/TestProgramFolder.h"
#include "support/WriteFailures.h"

namespace fs = std::filesystem;

namespace {

// A save of the main window or of a filter editor, run as the player runs it; `answers`
// scripts the save dialog and the question, once the save is about to show them.
using Save = std::function<void(class SaveQuestions&, const std::function<void()>& answers)>;

struct AskCase {
    const char* name;
    std::vector<const char*> existing;  // files there before the save, in the work folder
    const char* typed;                  // the name typed in the save dialog
    const char* asked;                  // the file the question names
    const char* written;                // the file a Yes writes
    Save save;
};
std::ostream& operator<<(std::ostream& out, const AskCase& c) { return out << c.name; }

class SaveQuestions : public Setup2, public ::testing::WithParamInterface<AskCase> {
public:
    void SaveTermsFrom(int tag, const std::function<void()>& answers) {
        Edit(tag, [&](QDialog* editor) {
            answers();
            QTest::mouseClick(editor->findChild<QPushButton*>("saveBitBtn"), Qt::LeftButton);
        });
    }
    void Trigger(const char* action, const std::function<void()>& answers) {
        answers();
        window->findChild<QAction*>(action)->trigger();
    }

protected:
    void SetUp() override {
        WriteHistory();
        for (const char* file : GetParam().existing) {
            fs::create_directories(fs::path(work.file(file)).parent_path());
            WriteBytes(work.file(file), kOldFileBytes);
        }
    }
    // The save run with `answer` to its question, and the dialogs it showed (the editor it
    // runs in left out).
    std::vector<ShownDialog> saveAnswering(MsgResult answer) {
        const std::size_t before = script.shown().size();
        GetParam().save(*this, [&] {
            script.chooseFile(QString::fromStdString(work.file(GetParam().typed))).answer(answer);
        });
        EXPECT_TRUE(script.allUsed());
        EXPECT_TRUE(script.unexpected().empty());
        std::vector<ShownDialog> shown;
        for (std::size_t i = before; i < script.shown().size(); ++i)
            if (script.shown()[i].kind != ShownDialog::Kind::Modal)
                shown.push_back(script.shown()[i]);
        return shown;
    }
    std::map<std::string, std::string> bytesUnderWork() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(work.path()))
            files[entry.path().string()] = entry.is_regular_file() ? ReadBytes(entry.path()) : "";
        return files;
    }

    TempDir work;
};

// The save dialog asks nothing itself: the one question, caption "Tip!", names the file that
// is there, whatever the extension added after the dialog or the letter case. No keeps every
// file byte for byte and adds none; Yes writes the file.
TEST_P(SaveQuestions, OneQuestionAboutTheFileThere) {
    const AskCase& c = GetParam();
    const auto before = bytesUnderWork();
    const std::vector<ShownDialog> shown = saveAnswering(MsgResult::No);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].kind, ShownDialog::Kind::SaveFile);
    EXPECT_FALSE(shown[0].asksReplace);
    EXPECT_EQ(shown[1].kind, ShownDialog::Kind::Message);
    EXPECT_EQ(shown[1].caption, "Tip!");
    EXPECT_EQ(shown[1].buttons, MsgButtons::YesNo);
    EXPECT_EQ(shown[1].text.toStdString(),
              "File\xEF\xBC\x9A" + work.file(c.asked) + "Exists Replace \xEF\xBC\x9F");
    EXPECT_TRUE(bytesUnderWork() == before);

    EXPECT_EQ(saveAnswering(MsgResult::Yes).size(), 2u);
    EXPECT_TRUE(fs::is_regular_file(work.file(c.written)));
    EXPECT_NE(ReadBytes(work.file(c.written)), kOldFileBytes);
}

const Save kSaveNumbers = [](SaveQuestions& t, const auto& answers) {
    t.Trigger("SaveSelectedNumbers1", answers);
};
const Save kSaveTerms = [](SaveQuestions& t, const auto& answers) { t.SaveTermsFrom(22, answers); };
const Save kSaveDrawingsTerms = [](SaveQuestions& t, const auto& answers) {
    t.SaveTermsFrom(38, answers);
};
const Save kSaveFilters = [](SaveQuestions& t, const auto& answers) {
    t.Trigger("SaveFilters1", answers);
};

INSTANTIATE_TEST_SUITE_P(
    Saves, SaveQuestions,
    ::testing::Values(
        AskCase{"Numbers", {"nums.Num"}, "nums", "nums.Num", "nums.Num", kSaveNumbers},
        AskCase{
            "NumbersInOtherCase", {"nums.NUM"}, "nums.num", "nums.NUM", "nums.num", kSaveNumbers},
        AskCase{"Terms", {"terms.Ffl"}, "terms", "terms.Ffl", "terms.Ffl", kSaveTerms},
        AskCase{
            "DrawingsTerms", {"terms.Ffl"}, "terms", "terms.Ffl", "terms.Ffl", kSaveDrawingsTerms},
        AskCase{"FilterSet",
                {"myset.FLT", "myset/Filters_Data.mdb"},
                "myset",
                "myset.FLT",
                "myset/Filters_Data.mdb",
                kSaveFilters},
        // Another letter case writes into the same folder, over the other set's rows.
        AskCase{"FilterSetInOtherCase",
                {"fs1.FLT", "fs1/Filters_Data.mdb"},
                "fs1.flt",
                "fs1.FLT",
                "fs1/Filters_Data.mdb",
                kSaveFilters},
        AskCase{"FilterSetFolderWithoutMarker",
                {"fs2/Filters_Data.mdb"},
                "fs2",
                "fs2/Filters_Data.mdb",
                "fs2/Filters_Data.mdb",
                kSaveFilters}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
