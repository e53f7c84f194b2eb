/*
 * Checks the ticket file format through its readers and writers. Each number is followed by k, a t
 * or y tag marks a ticket kept or filtered out, w ends a ticket and p marks a page. ScanTickets is
 * checked against byte strings and fixtures, and SeekTicketPage against a scan from the start.
 * CountByte, the page and ticket counters, ReadTicketPage and the text import and export are
 * checked on files written into a TempDir. TicketsWriter's output pins where page marks fall, and
 * a folder standing in for the file pins each reader's error text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/Error.h"
#include "tickets/TicketsFile.h"
#include "tickets/TicketsTestData.h"
#include "tickets/TicketsWriter.h"

namespace {

// Holds its own copy of one scanned ticket and compares with ==, so a whole scan can be matched
// against an expected list.
struct Scanned {
    std::vector<int> numbers;
    bool kept;
    int page;
    bool operator==(const Scanned&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Scanned& s) {
    out << "{";
    for (const int n : s.numbers) out << n << " ";
    // Prints the tag as the file's own byte, t for kept and y for filtered out, so failure output
    // reads like the input bytes.
    return out << (s.kept ? "t" : "y") << " p" << s.page << "}";
}

// Runs ScanTickets with its default start and limit, copying each ticket's numbers into a vector
// so the results can be compared once the scan is done.
std::vector<Scanned> Scan(std::string_view bytes) {
    std::vector<Scanned> tickets;
    ScanTickets(bytes, [&](const ScannedTicket& t) {
        tickets.push_back({{t.numbers.begin(), t.numbers.end()}, t.kept, t.page});
    });
    return tickets;
}

struct ScanCase {
    const char* name;
    std::string bytes;
    std::vector<Scanned> expected;
};

// Gives the case its name in gtest's parameter output.
std::ostream& operator<<(std::ostream& out, const ScanCase& c) { return out << c.name; }

class TicketsScan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(TicketsScan, ReadsTheTickets) { EXPECT_EQ(Scan(GetParam().bytes), GetParam().expected); }

// In these cases a ticket is kept unless its tag byte is y, and a ticket with no tag takes the tag
// before it, or filtered out if none came before. A digit run with no k before w is lost, and NUL
// bytes are skipped, so 1, NUL, 2k reads as the single number 12. A ticket's page is one more than
// the p marks before it.
INSTANTIATE_TEST_SUITE_P(
    Bytes, TicketsScan,
    ::testing::Values(
        ScanCase{
            "KeptAndFiltered", "1k2k3ktw1k2k3kywp", {{{1, 2, 3}, true, 1}, {{1, 2, 3}, false, 1}}},
        ScanCase{"NumbersAboveNine", "10k5k7ktwp", {{{10, 5, 7}, true, 1}}},
        ScanCase{"LeadingZero", "05k12k5ktw", {{{5, 12, 5}, true, 1}}},
        ScanCase{"CrLfAfterEveryTicket",
                 ReadFixture("tickets/crlf.Txt"),
                 {{{1, 2, 3}, true, 1}, {{4, 5, 6}, false, 1}}},
        ScanCase{"BlanksInPlaceOfK",
                 ReadFixture("tickets/blanks.Txt"),
                 {{{1, 2, 3}, true, 1}, {{4, 5, 6}, false, 1}}},
        ScanCase{"NulBytesPassedOver",
                 std::string("1\0"
                             "2k\0tw",
                             7),
                 {{{12}, true, 1}}},
        ScanCase{"TagStartsFilteredOut", "1kw", {{{1}, false, 1}}},
        ScanCase{"TagCarriesToTheNextTicket", "1ktw2kw", {{{1}, true, 1}, {{2}, true, 1}}},
        ScanCase{"TicketWithoutNumbers", "tw", {{{}, true, 1}}},
        ScanCase{"SignAndStrayCharacters", "-5k1a2k+3kx7ktw", {{{-5, 1, 3, 0}, true, 1}}},
        ScanCase{"UnendedNumberDropped", "1k2tw3ktw", {{{1}, true, 1}, {{3}, true, 1}}},
        ScanCase{"PageOfATicketCountsMarksBeforeIt",
                 "1ktwp2ktwp3ktw",
                 {{{1}, true, 1}, {{2}, true, 2}, {{3}, true, 3}}},
        ScanCase{"Empty", "", {}}),
    CaseName());

// A scan that keeps few numbers passes over the others and says where each ticket ends.
TEST(TicketsScan, KeepsTheFirstNumbersAndTellsWhereEachTicketEnds) {
    const std::string bytes = "1k2k3ktw4k5k6k7k8kywp9tw";
    std::vector<std::vector<int>> kept;
    std::vector<std::size_t> ends;
    // The last argument caps the numbers kept per ticket at 2, so 4 5 6 7 8 comes through as 4 5.
    // The third ticket is empty because its 9 has no k.
    ScanTickets(
        bytes,
        [&](const ScannedTicket& t) {
            kept.emplace_back(t.numbers.begin(), t.numbers.end());
            ends.push_back(t.end);
        },
        {}, 2);
    EXPECT_EQ(kept, (std::vector<std::vector<int>>{{1, 2}, {4, 5}, {}}));
    // Each end is the index of the ticket's closing w: 7, 19 and 23 in these bytes.
    EXPECT_EQ(ends, (std::vector<std::size_t>{7, 19, 23}));
}

// Reading a page from its start must see exactly what a scan from the file's start sees.
TEST(SeekTicketPage, AgreesWithAScanFromTheStart) {
    // CR LF and a bare LF sit between tickets and marks, so the seek must step over the same bytes
    // a full scan does.
    const std::string bytes = "1ktw2kywp\r\n3k4kw5tw\r\np6kp7kyw8\0kp\r\n9ktw10k\n11ktwp";
    for (int page = 1; page <= 5; ++page) {
        std::vector<Scanned> expected;
        for (const Scanned& s : Scan(bytes))
            if (s.page == page) expected.push_back(s);
        // SeekTicketPage fills start, which is handed on to ScanTickets, so the scan resumes from
        // the state the seek found rather than from a fresh one.
        TicketScanStart start;
        std::vector<Scanned> seen;
        ScanTickets(
            SeekTicketPage(bytes, page, start),
            [&](const ScannedTicket& t) {
                // A scan from the seek point may run on past the page, so only tickets of the
                // asked page are kept for the comparison.
                if (t.page == page)
                    seen.push_back({{t.numbers.begin(), t.numbers.end()}, t.kept, t.page});
            },
            start);
        EXPECT_EQ(seen, expected) << "page " << page;
    }
}

TEST(CountByte, CountsAcrossWordsAndTheTail) {
    // Ten w and one p in the first twelve bytes, then thirteen more w and a final p, give 23 and
    // 2. The length is not a multiple of a word, which leaves a tail to count.
    const std::string bytes = "wpwwwwwwwwxw" + std::string(13, 'w') + "p";
    EXPECT_EQ(CountByte(bytes, 'w'), 23u);
    EXPECT_EQ(CountByte(bytes, 'p'), 2u);
    EXPECT_EQ(CountByte("", 'p'), 0u);
    EXPECT_EQ(CountByte(std::string(5003, 'w'), 'w'), 5003u);  // lanes summed many times
    // Seven 0xff bytes must not count as 0x7f, so a count that ignored the top bit would give 8
    // instead of 1.
    EXPECT_EQ(CountByte(std::string(7, '\xff') + "\x7f", '\x7f'), 1u);
}

struct CountCase {
    const char* name;
    std::string bytes;
    int pages;
    int tickets;
};

std::ostream& operator<<(std::ostream& out, const CountCase& c) { return out << c.name; }

class TicketsCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(TicketsCount, PagesAndTickets) {
    TempDir dir;
    const std::string path = dir.file("Tickets.Txt");
    WriteBytes(path, GetParam().bytes);
    EXPECT_EQ(CountTicketPages(path), GetParam().pages);
    EXPECT_EQ(CountTickets(path), GetParam().tickets);
}

// Pages follow p marks and tickets follow w ends. So 101 numbered tickets give 2 pages, and
// NoPageMarks has 2 tickets on 0 pages.
INSTANTIATE_TEST_SUITE_P(
    Files, TicketsCount,
    ::testing::Values(CountCase{"Empty", "", 0, 0}, CountCase{"OneTicket", "1k2k3ktwp", 1, 1},
                      CountCase{"Hundred", NumberedTickets(100), 1, 100},
                      CountCase{"HundredAndOne", NumberedTickets(101), 2, 101},
                      CountCase{"TwoHundredFifty", NumberedTickets(250), 3, 250},
                      CountCase{"NoPageMarks", "1ktw2ktw", 0, 2}),
    CaseName());

TEST(TicketsFileLayout, PageMarksFollowEveryHundredthTicketAndTheLastPartialPage) {
    const auto repeat = [](const std::string& bytes, int times) {
        std::string repeated;
        for (int i = 0; i < times; ++i) repeated += bytes;
        return repeated;
    };
    // Writes keptTickets copies of the ticket 7, then optionally one filtered-out ticket, commits,
    // and returns the file's bytes.
    const auto write = [](int keptTickets, bool lastFilteredOut) {
        TempDir dir;
        TicketsWriter writer(dir.file("Tickets.Txt"));
        for (int i = 0; i < keptTickets; ++i) writer.Add({7});
        if (lastFilteredOut) writer.Add({10, 0, 3}, false);
        EXPECT_TRUE(writer.Commit());
        return ReadBytes(dir.file("Tickets.Txt"));
    };
    // A p follows each hundredth ticket and the last partial page but is never doubled. Exactly
    // 100 tickets end in one p, and a 101st ticket opens a page that gets its own p.
    EXPECT_EQ(write(1, false), "7ktwp");
    EXPECT_EQ(write(99, true), repeat("7ktw", 99) + "10k0k3kywp");
    EXPECT_EQ(write(100, false), repeat("7ktw", 100) + "p");
    EXPECT_EQ(write(100, true), repeat("7ktw", 100) + "p10k0k3kywp");
    EXPECT_EQ(write(200, false), repeat("7ktw", 100) + "p" + repeat("7ktw", 100) + "p");
    // Past the writer's buffer, which goes to the file in pieces.
    EXPECT_EQ(write(20000, false), repeat(repeat("7ktw", 100) + "p", 200));
}

// A missing file counts as zero rather than raising, unlike the folder case below.
TEST(TicketsCount, MissingFileIsNoTickets) {
    TempDir dir;
    EXPECT_EQ(CountTicketPages(dir.file("Tickets.Txt")), 0);
    EXPECT_EQ(CountTickets(dir.file("Tickets.Txt")), 0);
}

// A folder in the file's place exists but cannot be mapped: every reader raises its own text.
TEST(TicketsFileReaders, UnmappableFileRaisesTheReadersMessage) {
    TempDir dir;
    const std::string path = dir.file("Tickets.Txt");
    std::filesystem::create_directory(path);
    // Returns the ProgramError text the call raised, or a marker that matches none of the expected
    // messages.
    const auto messageOf = [](auto&& call) -> std::string {
        try {
            call();
        } catch (const ProgramError& e) {
            return e.what();
        }
        return "(nothing raised)";
    };
    EXPECT_EQ(messageOf([&] { CountTicketPages(path); }), "Failed to create a mapping file!");
    EXPECT_EQ(messageOf([&] { CountTickets(path); }), "File read error!");
    EXPECT_EQ(messageOf([&] { ReadTicketPage(path, 1); }), "File error!");
    EXPECT_EQ(messageOf([&] { ExportTicketsText(path, dir.file("out.Txt")); }), "Read File Error!");
}

// NumberedTickets writes each id's four digits as its numbers. With 7 as second argument, 203 = 7
// * 29 is filtered out while 201 is kept.
TEST(ReadTicketPage, ThirdPageOfTwoHundredFiftyHoldsIds201To250) {
    TempDir dir;
    const std::string path = dir.file("Tickets.Txt");
    WriteBytes(path, NumberedTickets(250, 7));
    // Page 3 starts after two p marks and holds the last 50 tickets, and ids keep counting across
    // pages, so its first row is 201. The tag is a blank for kept and x for filtered out.
    const auto rows = ReadTicketPage(path, 3);
    ASSERT_EQ(rows.size(), 50u);
    EXPECT_EQ(rows.front().id, 201);
    EXPECT_EQ(rows.front().numbersText, "0 2 0 1");
    EXPECT_EQ(rows.front().tag, " ");
    EXPECT_EQ(rows.back().id, 250);
    EXPECT_EQ(rows.back().numbersText, "0 2 5 0");
    EXPECT_EQ(rows[2].numbersText, "0 2 0 3");  // 203 = 7 * 29: filtered out
    EXPECT_EQ(rows[2].tag, "x");
    EXPECT_EQ(ReadTicketPage(path, 1).size(), 100u);
    // A page past the last one holds no rows and raises nothing.
    EXPECT_TRUE(ReadTicketPage(path, 4).empty());
}

TEST(ReadTicketPage, RowShowsEveryNumberWithoutLeadingZeros) {
    TempDir dir;
    const std::string path = dir.file("Tickets.Txt");
    // The y tag shows as x, and leading zeros drop from both numbersText and numbers.
    WriteBytes(path, "01k02k03k04k12kyw");
    const auto rows = ReadTicketPage(path, 1);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].id, 1);
    EXPECT_EQ(rows[0].numbersText, "1 2 3 4 12");
    EXPECT_EQ(rows[0].numbers, (std::vector<int>{1, 2, 3, 4, 12}));
    EXPECT_EQ(rows[0].tag, "x");
}

TEST(ReadTicketPage, FileWithoutPageMarksIsAllOnPageOne) {
    TempDir dir;
    const std::string path = dir.file("Tickets.Txt");
    std::string bytes = NumberedTickets(150);
    // With every p removed, all 150 tickets land on page one; the hundred-ticket page size does
    // not cut them.
    std::erase(bytes, 'p');
    WriteBytes(path, bytes);
    EXPECT_EQ(ReadTicketPage(path, 1).size(), 150u);
}

TEST(ReadTicketPage, MissingOrEmptyFileHasNoRows) {
    TempDir dir;
    // A missing file and an empty one both give no rows, unlike the folder case, which raises.
    EXPECT_TRUE(ReadTicketPage(dir.file("Tickets.Txt"), 1).empty());
    WriteBytes(dir.file("Tickets.Txt"), "");
    EXPECT_TRUE(ReadTicketPage(dir.file("Tickets.Txt"), 1).empty());
}

// text is the source, tickets the expected file bytes and widest the value ImportTicketsText
// returns. The cases keep highest at 9 unless a number above 9 appears.
struct ImportCase {
    const char* name;
    std::string text;
    std::string tickets;
    int widest;
    int highest = 9;
};

std::ostream& operator<<(std::ostream& out, const ImportCase& c) { return out << c.name; }

class ImportText : public ::testing::TestWithParam<ImportCase> {};

TEST_P(ImportText, WritesOneKeptTicketPerLine) {
    TempDir dir;
    WriteBytes(dir.file("in.txt"), GetParam().text);
    // The tickets file already holds a ticket, so the expected bytes show that the import replaces
    // it rather than appending.
    WriteBytes(dir.file("Tickets.Txt"), "9k9ktwp");
    EXPECT_EQ(ImportTicketsText(dir.file("in.txt"), dir.file("Tickets.Txt"), GetParam().highest),
              GetParam().widest);
    EXPECT_EQ(ReadBytes(dir.file("Tickets.Txt")), GetParam().tickets);
    // The listing shows the import leaves no other file in the folder.
    EXPECT_EQ(FolderListing(dir.path()), "Tickets.Txt;in.txt;");
}

// In the cases written out here, widest is half the longest line's length without outer blanks,
// rounded up. "1 2 3 4" has 7 characters and gives 4, and "12345678901" has 11 and gives 6. Each
// line becomes one kept ticket with a p after the last, and no lines give an empty file.
INSTANTIATE_TEST_SUITE_P(
    Lines, ImportText,
    ::testing::Values(
        ImportCase{"BlankSeparated", "1 2 3 4", "1k2k3k4ktwp", 4},
        ImportCase{"OneNumberPerCharacter", "1234\r\n", "1k2k3k4ktwp", 2},
        ImportCase{"BlanksAround", "  1 2 3 4  \n", "1k2k3k4ktwp", 4},
        // Numbers above 9 stay whole when the line separates them by blanks.
        ImportCase{"NumberAboveNine", "12 3", "12k3ktwp", 2, 12},
        ImportCase{"BonusNumber", "1 2 3 4 12", "1k2k3k4k12ktwp", 5, 12},
        // Tickets may hold more numbers than any game, bonus numbers and all.
        ImportCase{"ManyNumbers", "1 2 3 4 5 6 7 8", "1k2k3k4k5k6k7k8ktwp", 8},
        ImportCase{"ManyPackedNumbers", "12345678901", "1k2k3k4k5k6k7k8k9k0k1ktwp", 6},
        ImportCase{"SeveralBlanksBetween", "1  2   3", "1k2k3ktwp", 4},
        ImportCase{"EmptyLineIsTicketWithoutNumbers", "1 2\r\n\r\n3 4\r\n", "1k2ktwtw3k4ktwp", 2},
        ImportCase{"NoLines", "", "", 0},
        ImportCase{"Fixture", ReadFixture("tickets/import.txt"),
                   "1k2k3k4ktw1k2k3k4ktw1k2k3k4ktw12k3ktwtw1k2k3k4k12ktwp", 5, 12}),
    CaseName());

TEST(ImportText, TwoHundredFiftyLinesGetThreePageMarks) {
    TempDir dir;
    std::string text;
    // i % 10000 + 10000 with its first digit cut gives four zero-padded digits, so 7 becomes 0007.
    // With highest 9 each digit reads as its own number, matching NumberedTickets(250).
    for (int i = 1; i <= 250; ++i) text += std::to_string(i % 10000 + 10000).substr(1) + "\r\n";
    WriteBytes(dir.file("in.txt"), text);
    ImportTicketsText(dir.file("in.txt"), dir.file("Tickets.Txt"), 9);
    EXPECT_EQ(ReadBytes(dir.file("Tickets.Txt")), NumberedTickets(250));
}

TEST(ImportText, MissingSourceRaisesAndKeepsTheTickets) {
    TempDir dir;
    WriteBytes(dir.file("Tickets.Txt"), "1k2k3ktwp");
    // A source that cannot be read raises, and the tickets file keeps its bytes.
    EXPECT_THROW(ImportTicketsText(dir.file("none.txt"), dir.file("Tickets.Txt"), 9), ProgramError);
    EXPECT_EQ(ReadBytes(dir.file("Tickets.Txt")), "1k2k3ktwp");
}

TEST(ExportText, OneLinePerTicketEachNumberFollowedByABlank) {
    TempDir dir;
    // The filtered-out 4 5 6 is exported like the others and 05 loses its zero. Each line ends in
    // CR LF.
    WriteBytes(dir.file("Tickets.Txt"), "1k2k3ktw4k5k6kywp10k05ktwp");
    ExportTicketsText(dir.file("Tickets.Txt"), dir.file("out.Txt"));
    EXPECT_EQ(ReadBytes(dir.file("out.Txt")), "1 2 3 \r\n4 5 6 \r\n10 5 \r\n");
    EXPECT_EQ(FolderListing(dir.path()), "Tickets.Txt;out.Txt;");
}

TEST(ExportText, ThenImportGivesTheSameNumbers) {
    TempDir dir;
    WriteBytes(dir.file("Tickets.Txt"), "1k2k3k4k12ktw9k0k0k0kywp");
    ExportTicketsText(dir.file("Tickets.Txt"), dir.file("out.Txt"));
    // The round trip keeps the numbers but not the tag: import writes every line as kept, so 9 0 0
    // 0 comes back with t.
    ImportTicketsText(dir.file("out.Txt"), dir.file("Tickets.Txt"), 12);
    EXPECT_EQ(ReadBytes(dir.file("Tickets.Txt")), "1k2k3k4k12ktw9k0k0k0ktwp");
}

// An empty list has nothing to export; the text file the user chose is left as it was.
TEST(ExportText, MissingOrEmptyTicketsFileRaisesAndKeepsTheTextFile) {
    TempDir dir;
    WriteBytes(dir.file("out.Txt"), "keep me");
    // The missing file raises here, and the empty file below raises Read File Error!. Neither
    // writes to out.Txt.
    EXPECT_THROW(ExportTicketsText(dir.file("Tickets.Txt"), dir.file("out.Txt")), ProgramError);
    WriteBytes(dir.file("Tickets.Txt"), "");
    try {
        ExportTicketsText(dir.file("Tickets.Txt"), dir.file("out.Txt"));
        FAIL() << "nothing raised";
    } catch (const ProgramError& e) {
        EXPECT_STREQ(e.what(), "Read File Error!");
    }
    EXPECT_EQ(ReadBytes(dir.file("out.Txt")), "keep me");
}

}  // namespace
