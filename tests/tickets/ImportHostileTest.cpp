#include <gtest/gtest.h>

#include "platform/Error.h"
#include "platform/Text.h"
#include "support/TestProgramFolder.h"
#include "tickets/TicketsFile.h"
#include "tickets/TicketsTestData.h"

namespace {

struct HostileImport {
    const char* name;
    std::string text;
    // The test itself adds the prefix and the closing "No ticket was loaded." around this text.
    std::string message;  // after "Line N of "<file>" is not a ticket ("
};

std::ostream& operator<<(std::ostream& out, const HostileImport& c) { return out << c.name; }

class HostileTicketsText : public ::testing::TestWithParam<HostileImport> {};

// A game of 0 to 9; the bad line is always the second.
TEST_P(HostileTicketsText, IsRefusedWithItsLineAndNothingIsImported) {
    TempDir dir;
    // The first line is valid, so a refusal here shows that nothing from earlier lines is
    // imported.
    WriteBytes(dir.file("in.txt"), "1 2 3 4\r\n" + GetParam().text + "\r\n5 6 7 8\r\n");
    WriteBytes(dir.file("Tickets.Txt"), "9k9k9k9ktwp");
    try {
        ImportTicketsText(dir.file("in.txt"), dir.file("Tickets.Txt"), 9);
        // Reaching this line fails the test, because the import must throw.
        FAIL() << "imported";
    } catch (const ProgramError& error) {
        const std::string prefix = "Line 2 of \"" + dir.file("in.txt") + "\" is not a ticket (";
        EXPECT_EQ(error.what(), prefix + GetParam().message + "No ticket was loaded.");
    }
    EXPECT_EQ(ReadBytes(dir.file("Tickets.Txt")), "9k9k9k9ktwp");
}

// Huge and Negative show that a number that overflows or carries a sign is quoted as written
// rather than converted. ControlByte is built with an explicit length of 6 so the 0x01 byte is
// kept, and the message shows it escaped as \x01 in both the token and the line.
// TenThousandNumbers expects the line cut at kShownChars followed by "…".
INSTANTIATE_TEST_SUITE_P(
    Lines, HostileTicketsText,
    ::testing::Values(
        HostileImport{"Letters", "abc", "'a' is not a number from 0 to 9):\nabc\n"},
        HostileImport{"LetterAmongNumbers", "1 2 x 4",
                      "'x' is not a number from 0 to 9):\n1 2 x 4\n"},
        HostileImport{"Huge", "99999999999 1",
                      "'99999999999' is not a number from 0 to 9):\n99999999999 1\n"},
        HostileImport{"Negative", "-5 1", "'-5' is not a number from 0 to 9):\n-5 1\n"},
        HostileImport{"AboveTheGame", "1 2 3 10", "'10' is not a number from 0 to 9):\n1 2 3 10\n"},
        // The message shows the start of a long line, not all of it.
        HostileImport{"TenThousandNumbers", CountingTicketText(10'000),
                      "'10' is not a number from 0 to 9):\n" +
                          CountingTicketText(10'000).substr(0, kShownChars) + "…\n"},
        HostileImport{"ControlByte", std::string("1 2\x01 3", 6),
                      "'2\\x01' is not a number from 0 to 9):\n1 2\\x01 3\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
