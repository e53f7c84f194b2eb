/*
 * Parameterized tests of IniFile against awkward input: section and key names padded with blanks
 * or tabs, and files whose lines end in a bare CR, in CRLF or in a mix. Each case writes or plants
 * a file in a fresh TempDir. It then checks both what reading returns and the exact bytes left on
 * disk, so trimming and the keeping of line endings are checked byte for byte.
 */
#include <gtest/gtest.h>

#include "platform/Ini.h"
#include "support/TestProgramFolder.h"

namespace {

struct NamesCase {
    const char* name;
    const char* writtenSection;
    const char* writtenKey;
    const char* expectedFile;
};

// Prints only the case name, so a gtest failure message names the case instead of dumping the
// struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const NamesCase& c) { return out << c.name; }

class IniNamesWithBlanks : public ::testing::TestWithParam<NamesCase> {};

// Written twice, read under every spelling: one section, one key, the last value.
TEST_P(IniNamesWithBlanks, AreTheSameNamesOnWriteAndRead) {
    TempDir dir;
    IniFile ini(dir.file("Set.ini"));
    ASSERT_TRUE(ini.WriteString(GetParam().writtenSection, GetParam().writtenKey, "1"));
    ASSERT_TRUE(ini.WriteString(GetParam().writtenSection, GetParam().writtenKey, "2"));
    // Both writes land on one trimmed line, so the blanks given in the names never reach the file.
    EXPECT_EQ(ReadBytes(dir.file("Set.ini")), GetParam().expectedFile);
    for (const char* section : {"Sec", " Sec", "Sec ", GetParam().writtenSection})
        for (const char* key : {"Key", "Key ", GetParam().writtenKey})
            EXPECT_EQ(ini.ReadInteger(section, key, 0), 2) << '[' << section << "] " << key;
}

// The lambda turns each case's name into the test's suffix, so a failing case shows up as, for
// example, Names/IniNamesWithBlanks.AreTheSameNamesOnWriteAndRead/TrailingBlankSection.
INSTANTIATE_TEST_SUITE_P(
    Names, IniNamesWithBlanks,
    ::testing::Values(NamesCase{"TrailingBlankSection", "Sec ", "Key", "[Sec]\nKey=2\n"},
                      NamesCase{"LeadingBlankSection", "  Sec", "Key", "[Sec]\nKey=2\n"},
                      NamesCase{"BlanksAroundKey", "Sec", " Key\t", "[Sec]\nKey=2\n"}),
    [](const auto& info) { return std::string(info.param.name); });

struct EndingCase {
    const char* name;
    const char* content;
    const char* afterWrite;
};

std::ostream& operator<<(std::ostream& out, const EndingCase& c) { return out << c.name; }

class IniLineEnds : public ::testing::TestWithParam<EndingCase> {};

TEST_P(IniLineEnds, EndAValueAndSurviveAWrite) {
    TempDir dir;
    WriteBytes(dir.file("Set.ini"), GetParam().content);
    IniFile ini(dir.file("Set.ini"));
    // The value before a final bare CR must read as 3, both as an integer and as text, so a lone
    // CR ends a value as CRLF does.
    EXPECT_EQ(ini.ReadInteger("PlayLottery", "Match", 0), 3);
    EXPECT_EQ(ini.ReadString("PlayLottery", "Match", ""), "3");
    ASSERT_TRUE(ini.WriteInteger("PlayLottery", "From", 9));
    EXPECT_EQ(ReadBytes(dir.file("Set.ini")), GetParam().afterWrite);
}

// In every case From=9 goes right after the section's last key and before any trailing blank line.
// It ends as the file's first line does: CRLF in BareCrAtTheEnd, CR in BareCrOnly and LF in
// MixedEnds.
INSTANTIATE_TEST_SUITE_P(Files, IniLineEnds,
                         ::testing::Values(EndingCase{"BareCrAtTheEnd",
                                                      "[PlayLottery]\r\nMatch=3\r",
                                                      "[PlayLottery]\r\nMatch=3\rFrom=9\r\n"},
                                           EndingCase{"BareCrOnly", "[PlayLottery]\rMatch=3\r",
                                                      "[PlayLottery]\rMatch=3\rFrom=9\r"},
                                           EndingCase{"MixedEnds", "[PlayLottery]\nMatch=3\r\n\r",
                                                      "[PlayLottery]\nMatch=3\r\nFrom=9\n\r"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
