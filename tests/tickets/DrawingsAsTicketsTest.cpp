/*
 * Tests LoadDrawingsAsTickets, which reads a drawings history file and replaces a tickets file
 * with the last `count` drawings written as tickets. History builds a generated history text, and
 * HistoryTickets builds the ticket bytes expected for a range of its drawings, so the large cases
 * need no fixture. The parameterized test seeds the tickets file with other content and then
 * checks the exact bytes that replace it, and that no extra file is left in the folder. Separate
 * tests cover a missing drawings file and the page and ticket counts.
 */
#include <gtest/gtest.h>

#include "platform/Error.h"
#include "tickets/DrawingsAsTickets.h"
#include "tickets/TicketsFile.h"
#include "tickets/TicketsTestData.h"

namespace {

// Drawing i (from 1) of a generated history: the digits of i % 1000, oldest first.
std::string History(int lines) {
    std::string text;
    for (int i = 1; i <= lines; ++i) {
        // Only the last three digits are written, one per place. For example, i = 1234 gives v =
        // 234 and the line "1/1/2005 2 3 4\r\n".
        const int v = i % 1000;
        text += "1/1/2005 " + std::to_string(v / 100) + " " + std::to_string(v / 10 % 10) + " " +
                std::to_string(v % 10) + "\r\n";
    }
    return text;
}

// Each number is followed by 'k' and each ticket ends in "tw". A 'p' is added after every 100th
// ticket, and once more at the end if the last run is short. For example, 901..1000 gives 100
// tickets and a single trailing 'p'. An empty range gives "", because 0 % 100 is 0.
std::string HistoryTickets(int from, int to) {
    std::string bytes;
    int written = 0;
    for (int i = from; i <= to; ++i) {
        const int v = i % 1000;
        bytes += std::to_string(v / 100) + "k" + std::to_string(v / 10 % 10) + "k" +
                 std::to_string(v % 10) + "ktw";
        // This counts tickets written rather than using i, so page marks fall after every 100
        // tickets whatever `from` is.
        if (++written % 100 == 0) bytes += 'p';
    }
    if (written % 100 != 0) bytes += 'p';
    return bytes;
}

struct DrawingsCase {
    const char* name;
    std::string drawings;
    int count;
    std::string tickets;
};

std::ostream& operator<<(std::ostream& out, const DrawingsCase& c) { return out << c.name; }

class DrawingsAsTickets : public ::testing::TestWithParam<DrawingsCase> {};

TEST_P(DrawingsAsTickets, ReplaceTheTickets) {
    TempDir dir;
    WriteBytes(dir.file("Drawings.txt"), GetParam().drawings);
    // The tickets file starts with an unrelated ticket, so the byte check below proves it was
    // replaced and not appended to.
    WriteBytes(dir.file("Tickets.Txt"), "9k9k9kywp");
    EXPECT_TRUE(
        LoadDrawingsAsTickets(dir.file("Drawings.txt"), dir.file("Tickets.Txt"), GetParam().count));
    EXPECT_TRUE(ReadBytes(dir.file("Tickets.Txt")) == GetParam().tickets)
        << ReadBytes(dir.file("Tickets.Txt")).substr(0, 200);
    EXPECT_EQ(FolderListing(dir.path()), "Drawings.txt;Tickets.Txt;");  // no scratch file left
}

// LineWithoutLabel expects a line holding only "107" to load as the drawing 1 0 7, like the dated
// line after it. Both lines are kept because the file holds fewer than ten drawings.
INSTANTIATE_TEST_SUITE_P(
    Histories, DrawingsAsTickets,
    ::testing::Values(
        // Bonus numbers and numbers above 9 stay whole.
        DrawingsCase{"Last10OfFive", ReadFixture("tickets/drawings5.txt"), 10,
                     "1k2k3k4k5ktw9k8k7k6k10ktw0k0k1k2k11ktw1k0k7k3k12ktw4k4k4k4k4ktwp"},
        DrawingsCase{"LastTwo", ReadFixture("tickets/drawings5.txt"), 2,
                     "1k0k7k3k12ktw4k4k4k4k4ktwp"},
        DrawingsCase{"Last100Of1000", History(1000), 100, HistoryTickets(901, 1000)},
        DrawingsCase{"AllOf10000", History(10000), kAllDrawings, HistoryTickets(1, 10000)},
        DrawingsCase{"Last500Of10000", History(10000), 500, HistoryTickets(9501, 10000)},
        DrawingsCase{"LineWithoutLabel", "107\r\n7/4/2005  1 0 7 \r\n", 10, "1k0k7ktw1k0k7ktwp"},
        DrawingsCase{"EmptyFile", "", 10, ""}),
    CaseName());

// A drawings file that does not exist makes the call return false and leaves the existing tickets
// untouched.
TEST(DrawingsAsTickets, MissingDrawingsFileChangesNothing) {
    TempDir dir;
    WriteBytes(dir.file("Tickets.Txt"), "9k9k9kywp");
    EXPECT_FALSE(LoadDrawingsAsTickets(dir.file("none.txt"), dir.file("Tickets.Txt"), 10));
    EXPECT_EQ(ReadBytes(dir.file("Tickets.Txt")), "9k9k9kywp");
}

// No tickets file exists beforehand here. A hundred tickets fill exactly one page, matching the
// single 'p' that HistoryTickets(901, 1000) ends with.
TEST(DrawingsAsTickets, Last100Of1000IsOnePage) {
    TempDir dir;
    WriteBytes(dir.file("Drawings.txt"), History(1000));
    LoadDrawingsAsTickets(dir.file("Drawings.txt"), dir.file("Tickets.Txt"), 100);
    EXPECT_EQ(CountTicketPages(dir.file("Tickets.Txt")), 1);
    EXPECT_EQ(CountTickets(dir.file("Tickets.Txt")), 100);
}

}  // namespace
