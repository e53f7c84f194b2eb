#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <vector>

#include "filters/Setup2Fixture.h"
#include "platform/Files.h"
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
    std::vector<const char*> after;  // every file there after Yes: none beside the old one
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
    std::vector<std::string> filesUnderWork() const {
        std::vector<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(work.path()))
            if (entry.is_regular_file())
                files.push_back(entry.path().lexically_relative(work.path()).string());
        std::sort(files.begin(), files.end());
        return files;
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
// file byte for byte and adds none; Yes replaces the file named, and no second one is written
// beside it in another letter case.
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
    EXPECT_EQ(filesUnderWork(), std::vector<std::string>(c.after.begin(), c.after.end()));
}

// A name longer than its folder takes is refused with the program's own message before the
// question, and nothing is written.
TEST_P(SaveQuestions, ANameLongerThanTheFolderTakesIsToldPlainly) {
    const std::size_t longest = LongestNameIn(work.path().string());
    const std::string typed(longest - 2, 'n');  // its extension makes it too long
    const auto before = bytesUnderWork();
    const std::size_t shownBefore = script.shown().size();
    GetParam().save(*this, [&] {
        script.chooseFile(QString::fromStdString(work.file(typed))).answer(MsgResult::Ok);
    });
    EXPECT_TRUE(script.unexpected().empty());
    std::vector<ShownDialog> shown;
    for (std::size_t i = shownBefore; i < script.shown().size(); ++i)
        if (script.shown()[i].kind != ShownDialog::Kind::Modal) shown.push_back(script.shown()[i]);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].kind, ShownDialog::Kind::SaveFile);
    const std::string said = shown[1].text.toStdString();
    EXPECT_TRUE(said.starts_with("The name \"" + std::string(40, 'n') +
                                 "…\" is too long: a file "
                                 "name here holds at most " +
                                 std::to_string(longest) + " bytes, this one has "))
        << said;
    EXPECT_TRUE(bytesUnderWork() == before);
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
        AskCase{
            "Numbers", {"nums.Num"}, "nums", "nums.Num", "nums.Num", kSaveNumbers, {"nums.Num"}},
        AskCase{"NumbersInOtherCase",
                {"nums.NUM"},
                "nums.num",
                "nums.NUM",
                "nums.NUM",
                kSaveNumbers,
                {"nums.NUM"}},
        AskCase{"NumbersTypedInOtherCase",
                {"MyFile.nUM"},
                "myfile",
                "MyFile.nUM",
                "MyFile.nUM",
                kSaveNumbers,
                {"MyFile.nUM"}},
        AskCase{
            "Terms", {"terms.Ffl"}, "terms", "terms.Ffl", "terms.Ffl", kSaveTerms, {"terms.Ffl"}},
        AskCase{"TermsInOtherCase",
                {"TERMS.fFL"},
                "Terms",
                "TERMS.fFL",
                "TERMS.fFL",
                kSaveTerms,
                {"TERMS.fFL"}},
        AskCase{"DrawingsTerms",
                {"terms.Ffl"},
                "terms",
                "terms.Ffl",
                "terms.Ffl",
                kSaveDrawingsTerms,
                {"terms.Ffl"}},
        AskCase{"FilterSet",
                {"myset.FLT", "myset/Filters_Data.mdb"},
                "myset",
                "myset.FLT",
                "myset/Filters_Data.mdb",
                kSaveFilters,
                {"myset.FLT", "myset/Filters_Data.mdb"}},
        // Another letter case replaces that set: its marker and its folder's rows.
        AskCase{"FilterSetInOtherCase",
                {"fs1.FLT", "fs1/Filters_Data.mdb"},
                "fs1.flt",
                "fs1.FLT",
                "fs1/Filters_Data.mdb",
                kSaveFilters,
                {"fs1.FLT", "fs1/Filters_Data.mdb"}},
        AskCase{"FilterSetTypedInOtherCase",
                {"Set.FLT", "Set/Filters_Data.mdb"},
                "sET.flt",
                "Set.FLT",
                "Set/Filters_Data.mdb",
                kSaveFilters,
                {"Set.FLT", "Set/Filters_Data.mdb"}},
        AskCase{"FilterSetFolderInOtherCase",
                {"fs3.FLT", "FS3/Filters_Data.mdb"},
                "fs3",
                "fs3.FLT",
                "FS3/Filters_Data.mdb",
                kSaveFilters,
                {"FS3/Filters_Data.mdb", "fs3.FLT"}},
        AskCase{"FilterSetFolderWithoutMarker",
                {"fs2/Filters_Data.mdb"},
                "fs2",
                "fs2/Filters_Data.mdb",
                "fs2/Filters_Data.mdb",
                kSaveFilters,
                {"fs2.FLT", "fs2/Filters_Data.mdb"}},
        AskCase{"FilterSetFolderWithoutMarkerInOtherCase",
                {"FS4/Filters_Data.mdb"},
                "fs4",
                "FS4/Filters_Data.mdb",
                "FS4/Filters_Data.mdb",
                kSaveFilters,
                {"FS4/Filters_Data.mdb", "fs4.FLT"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
