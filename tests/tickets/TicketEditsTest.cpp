/*
 * Checks the passes that rewrite the tickets file in place. Each case writes the bytes before,
 * runs one edit on the file's path, compares every byte after, and then lists the folder to show
 * that no working copy is left beside the file. In these bytes, numbers are separated by 'k'. A
 * ticket ends in 'tw', or in 'yw' when it is tagged. A 'p' follows every hundredth ticket, and one
 * more closes the file when the count is not a multiple of 100. The failure cases put a folder
 * where the file should be, cap how large a write may grow, or take away the file's folder, and
 * each expects the pass's ProgramError with the old file left as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "app/Globals.h"
#include "app/NumberList.h"
#include "platform/Error.h"
#include "platform/Random.h"
#include "support/FileSizeLimit.h"
#include "tickets/BonusNumbers.h"
#include "tickets/DistinctTickets.h"
#include "tickets/DrawingsAsTickets.h"
#include "tickets/Optimization.h"
#include "tickets/TicketEdits.h"
#include "tickets/TicketsFile.h"
#include "tickets/TicketsTestData.h"

namespace {

using Edit = std::function<void(const std::string& ticketsFile)>;

// One rewrite: the file's bytes before, the edit run on its path, and the exact bytes expected
// after.
struct EditCase {
    const char* name;
    // With no value, the file is never created, so each pass's handling of a missing file gets a
    // case of its own.
    std::optional<std::string> before;  // none: no tickets file
    Edit edit;
    std::string after;
};

std::ostream& operator<<(std::ostream& out, const EditCase& c) { return out << c.name; }

// Each case gets its own TempDir, so no two cases share a file.
void ExpectRewrite(const EditCase& c) {
    TempDir dir;
    const std::string path = dir.file("Tickets.Txt");
    if (c.before) WriteBytes(path, *c.before);
    c.edit(path);
    EXPECT_EQ(ReadBytes(path), c.after);
    // The listing holds the tickets file alone, so whatever copy the pass wrote while rewriting
    // has been renamed or removed.
    EXPECT_EQ(FolderListing(dir.path()), "Tickets.Txt;");  // no temporary file left
}

// 250 numbered tickets without the one at `position`: the later ones move up and the page
// marks are recomputed.
std::string Without(int position) {
    // Worked example: Without(205) writes 249 tickets. A mark follows tickets 100 and 200, and
    // since 249 % 100 is 49, one more mark closes the file after ticket 250. Without(1) moves the
    // first mark to follow ticket 101, because that is the hundredth ticket written.
    std::string expected;
    int written = 0;
    for (int i = 1; i <= 250; ++i) {
        if (i == position) continue;
        expected += TicketBytes(i, true);
        if (++written % 100 == 0) expected += 'p';
    }
    if (written % 100 != 0) expected += 'p';
    return expected;
}

// The text goes through ParseNumberList, so "1-3" arrives as 1, 2 and 3, and "null" arrives as an
// empty list, which still adds a ticket that holds no numbers.
Edit Append(const std::string& text) {
    return [text](const std::string& f) { AppendTicket(f, ParseNumberList(text)); };
}
Edit DeleteAt(int position) {
    return [position](const std::string& f) { DeleteTicketAt(f, position); };
}

class AppendTicketTo : public ::testing::TestWithParam<EditCase> {};
TEST_P(AppendTicketTo, WritesTheFileAnew) { ExpectRewrite(GetParam()); }
// The cases show that the end mark of a file that is not a whole page moves to follow the new
// ticket, that the tags of the other tickets stay, and that CR LF breaks in the old file are
// dropped from the rewrite.
INSTANTIATE_TEST_SUITE_P(
    Files, AppendTicketTo,
    ::testing::Values(EditCase{"HundredTicketsGetASecondPage", NumberedTickets(100),
                               Append("5 6 7"), NumberedTickets(100) + "5k6k7ktwp"},
                      EditCase{"HundredFiftyTickets", NumberedTickets(150), Append("5 6 7"),
                               [] {
                                   std::string b = NumberedTickets(150);
                                   b.pop_back();  // no mark after the 150th any more
                                   return b + "5k6k7ktwp";
                               }()},
                      EditCase{"Range", "9ktwp", Append("1-3"), "9ktw1k2k3ktwp"},
                      EditCase{"NoNumbers", "9kywp", Append("null"),
                               "9kyw"
                               "twp"},
                      EditCase{"KeepsTagsOfTheOthers", "1kyw2ktwp", Append("3"), "1kyw2ktw3ktwp"},
                      EditCase{"NumberAboveNine", "1ktwp", Append("1 2 3 4 12"),
                               "1ktw1k2k3k4k12ktwp"},
                      // A cleared list is an empty list: the ticket is added.
                      EditCase{"MissingFile", std::nullopt, Append("1 2 3"), "1k2k3ktwp"},
                      EditCase{"EmptyFile", "", Append("1 2 3"), "1k2k3ktwp"},
                      EditCase{"FileWithLineBreaks", "1k2ktw\r\n3k4kyw\r\np\r\n", Append("5"),
                               "1k2ktw3k4kyw5ktwp"}),
    CaseName());

class DeleteTicketAtPosition : public ::testing::TestWithParam<EditCase> {};
TEST_P(DeleteTicketAtPosition, WritesTheFileAnew) { ExpectRewrite(GetParam()); }
// Positions count from 1. Position 0, and 3 in a file of two tickets, leave the bytes as they
// were. Deleting the only ticket leaves a file with no bytes at all, not even a mark.
INSTANTIATE_TEST_SUITE_P(
    Files, DeleteTicketAtPosition,
    ::testing::Values(EditCase{"Row5OfPage3", NumberedTickets(250), DeleteAt(205), Without(205)},
                      EditCase{"FirstMovesTheFirstPageMark", NumberedTickets(250), DeleteAt(1),
                               Without(1)},
                      EditCase{"Last", "1ktw2kywp", DeleteAt(2), "1ktwp"},
                      EditCase{"OnlyTicketLeavesAnEmptyFile", "1ktwp", DeleteAt(1), ""},
                      EditCase{"KeepsTags", "1kyw2ktw3kywp", DeleteAt(2), "1kyw3kywp"},
                      EditCase{"PositionZero", "1ktw2kywp", DeleteAt(0), "1ktw2kywp"},
                      EditCase{"PositionPastTheEnd", "1ktw2kywp", DeleteAt(3), "1ktw2kywp"},
                      EditCase{"MissingFile", std::nullopt, DeleteAt(1), ""}),
    CaseName());

class SortDigits : public ::testing::TestWithParam<EditCase> {};
TEST_P(SortDigits, WritesTheFileAnew) { ExpectRewrite(GetParam()); }
// The numbers inside each ticket are sorted by value, so 10 and 12 follow 9. The ticket keeps its
// tag and its place in the file.
INSTANTIATE_TEST_SUITE_P(
    Files, SortDigits,
    ::testing::Values(EditCase{"NumericOrderTagsKept", ReadFixture("tickets/unsorted.Txt"),
                               SortTicketDigits, "1k2k3ktw2k9k10kywp"},
                      EditCase{"AlreadySorted", "0k0k1ktwp", SortTicketDigits, "0k0k1ktwp"},
                      EditCase{"Bonus", "9k8k7k6k12kywp", SortTicketDigits, "6k7k8k9k12kywp"},
                      EditCase{"MissingFile", std::nullopt, SortTicketDigits, ""}),
    CaseName());

class DeleteByTag : public ::testing::TestWithParam<EditCase> {};
TEST_P(DeleteByTag, WritesTheFileAnew) { ExpectRewrite(GetParam()); }
// DeleteTaggedTickets drops the 'yw' tickets and DeleteUntaggedTickets drops the 'tw' ones. When
// every ticket goes, the file is left empty.
INSTANTIATE_TEST_SUITE_P(
    Files, DeleteByTag,
    ::testing::Values(EditCase{"FilteredOut", ReadFixture("tickets/mixed_tags.Txt"),
                               DeleteTaggedTickets, "1k2k3ktw7k8k9ktwp"},
                      EditCase{"Kept", ReadFixture("tickets/mixed_tags.Txt"), DeleteUntaggedTickets,
                               "4k5k6ktwp"},
                      EditCase{"EveryTicketFilteredOut", "1kyw2kywp", DeleteTaggedTickets, ""},
                      EditCase{"EveryTicketKept", "1ktw2ktwp", DeleteUntaggedTickets, ""},
                      EditCase{"PagesRecomputed", NumberedTickets(250, 2), DeleteTaggedTickets,
                               [] {
                                   // Worked example: the odd tickets 1 to 249 remain, which is 125
                                   // tickets. A mark follows the hundredth of them (ticket 199),
                                   // and a closing mark follows because 125 is not a multiple of
                                   // 100.
                                   std::string b;
                                   for (int i = 1, n = 0; i <= 250; i += 2)
                                       if (b += TicketBytes(i, true); ++n % 100 == 0) b += 'p';
                                   return b + 'p';
                               }()},
                      EditCase{"MissingFile", std::nullopt, DeleteTaggedTickets, ""}),
    CaseName());

// removed is the count that RemoveDuplicateTickets is expected to return.
struct DuplicatesCase {
    const char* name;
    std::string before;
    std::string after;
    int removed;
};
std::ostream& operator<<(std::ostream& out, const DuplicatesCase& c) { return out << c.name; }

class RemoveDuplicates : public ::testing::TestWithParam<DuplicatesCase> {};
TEST_P(RemoveDuplicates, KeepsTheFirstCopyInKeyOrder) {
    TempDir dir;
    const std::string path = dir.file("Tickets.Txt");
    WriteBytes(path, GetParam().before);
    EXPECT_EQ(RemoveDuplicateTickets(path), GetParam().removed);
    EXPECT_EQ(ReadBytes(path), GetParam().after);
    EXPECT_EQ(FolderListing(dir.path()), "Tickets.Txt;");
}
// The output comes back sorted by key even when nothing is removed: "1k0k0k" moves after "0k1k2k"
// and "0k1k3k". Two copies of 150 tickets lose 150 and read back as the one 150-ticket file.
INSTANTIATE_TEST_SUITE_P(
    Files, RemoveDuplicates,
    ::testing::Values(
        // The same numbers in another order are another ticket; the first copy keeps its tag.
        DuplicatesCase{"OrderMatters", ReadFixture("tickets/duplicates.Txt"), "1k2k3kyw3k2k1ktwp",
                       2},
        // Every number stays whole, bonus numbers and numbers above 9 included.
        DuplicatesCase{"BonusNumbers", ReadFixture("tickets/duplicates_bonus.Txt"),
                       "1k2k3k4k5kyw12k3k4k5ktwp", 1},
        DuplicatesCase{"AllDifferentStillSortedByKey", "1k0k0ktw0k1k3kyw0k1k2ktwp",
                       "0k1k2ktw0k1k3kyw1k0k0ktwp", 0},
        DuplicatesCase{"EmptyFile", "", "", 0},
        DuplicatesCase{"PagesRecomputed", NumberedTickets(150) + NumberedTickets(150),
                       NumberedTickets(150), 150}),
    CaseName());

// Tickets are the same only with the same numbers in the same order and the same count,
// and every entry keeps its numbers while the index grows past many thousands.
TEST(DistinctTickets, SameNumbersInOrderShareOneEntry) {
    // Add returns the entry's index and whether the entry was new. Indexes follow the order in
    // which lists first arrive.
    DistinctTickets distinct;
    using Numbers = std::vector<int>;
    // {1, 2, 3, 0} becomes entry 3 because its count differs from {1, 2, 3}. The empty list
    // becomes entry 4. Adding a list again returns its old index with false.
    const std::vector<std::pair<Numbers, std::pair<std::uint32_t, bool>>> cases = {
        {{1, 2, 3}, {0, true}},    {{3, 2, 1}, {1, true}}, {{1, 2}, {2, true}},
        {{1, 2, 3, 0}, {3, true}}, {{}, {4, true}},        {{1, 2, 3}, {0, false}},
        {{}, {4, false}},          {{1, 2}, {2, false}}};
    for (const auto& [numbers, expected] : cases)
        EXPECT_EQ(distinct.Add(numbers), expected) << ::testing::PrintToString(numbers);
    // Each {n, n % 7} starts with its own n and has two numbers, so none matches an earlier list:
    // 5 entries plus 50000 gives 50005, and the last index is 50004.
    for (int n = 0; n < 50'000; ++n) distinct.Add(Numbers{n, n % 7});
    EXPECT_EQ(distinct.size(), 50'005u);
    EXPECT_EQ(distinct.Add(Numbers{49'999, 49'999 % 7}), std::make_pair(50'004u, false));
    // NumbersOf gives back a ticket's numbers in the order they were added, and gives nothing for
    // the empty list.
    EXPECT_EQ(Numbers(distinct.NumbersOf(1).begin(), distinct.NumbersOf(1).end()),
              (Numbers{3, 2, 1}));
    EXPECT_TRUE(distinct.NumbersOf(4).empty());
}

TEST(RemoveDuplicates, MissingFileIsAnEmptyList) {
    // A missing file counts as no tickets: nothing is removed, and the file reads back empty
    // afterwards.
    TempDir dir;
    EXPECT_EQ(RemoveDuplicateTickets(dir.file("Tickets.Txt")), 0);
    EXPECT_EQ(ReadBytes(dir.file("Tickets.Txt")), "");
}

// The text sources the passes that read one take from "in.txt" beside the tickets.
void WriteSources(const std::filesystem::path& folder) {
    // Large enough that what the source passes write goes past the 30000-byte cap of the rewrite
    // failure test.
    std::string drawings;
    for (int i = 0; i < 6000; ++i) drawings += "7/4/2005 1 0 7 3 12\r\n";
    WriteBytes(folder / "drawings.txt", drawings);
    std::string tickets;
    for (int i = 0; i < 15000; ++i) tickets += "7777\n";
    WriteBytes(folder / "in.txt", tickets);
}

using Pass =
    std::function<void(const std::string& ticketsFile, const std::filesystem::path& sources)>;

// Turns an Edit into a Pass by ignoring the sources folder.
Pass OnTickets(Edit edit) {
    return [edit](const std::string& f, const std::filesystem::path&) { edit(f); };
}

struct FailureCase {
    const char* name;
    Pass pass;
    std::string message;  // raised on a tickets file that cannot be mapped
};
std::ostream& operator<<(std::ostream& out, const FailureCase& c) { return out << c.name; }

// Each case here is run both by UnmappableTickets and by RewriteFailure.
const auto kTicketPasses = ::testing::Values(
    FailureCase{"Append", OnTickets(Append("1 2 3")), "Read File Error!"},
    FailureCase{"DeleteAt", OnTickets(DeleteAt(3)), "Read File Error!"},
    FailureCase{"Sort", OnTickets(SortTicketDigits), "Read File Error!"},
    FailureCase{"DeleteTagged", OnTickets(DeleteTaggedTickets), "Read File Error!"},
    FailureCase{"DeleteUntagged", OnTickets(DeleteUntaggedTickets), "Read FileError!"},
    FailureCase{"RemoveDuplicates",
                OnTickets([](const std::string& f) { RemoveDuplicateTickets(f); }),
                "Read File Error!"},
    FailureCase{"SameNumberAmount",
                OnTickets([](const std::string& f) { OptimizeSameNumberAmount(f, 4, 4, 0); }),
                "Read File Error!"},
    FailureCase{"ReservedPerTen",
                OnTickets([](const std::string& f) { OptimizeReservedPerTen(f, "9"); }),
                "Read File Error!"},
    FailureCase{"ByPatterns", OnTickets([](const std::string& f) {
                    // Sets the global to four positions so that it agrees with the four-position
                    // patterns passed in.
                    g_iMatch = 4;
                    OptimizeByPatterns(f, AllPatterns(4, PatternKind::OddEven),
                                       AllPatterns(4, PatternKind::LowHigh));
                }),
                "Read File Error!"});

// The passes that replace the tickets by what a text source holds.
const auto kSourcePasses = ::testing::Values(
    FailureCase{"ImportText",
                [](const std::string& f, const std::filesystem::path& sources) {
                    ImportTicketsText((sources / "in.txt").string(), f, 9);
                },
                ""},
    FailureCase{"DrawingsAsTickets",
                [](const std::string& f, const std::filesystem::path& sources) {
                    LoadDrawingsAsTickets((sources / "drawings.txt").string(), f, kAllDrawings);
                },
                ""});

class UnmappableTickets : public ::testing::TestWithParam<FailureCase> {};

// A folder in the file's place exists but cannot be mapped.
TEST_P(UnmappableTickets, RaiseThePassMessage) {
    TempDir dir;
    const std::string path = dir.file("Tickets.Txt");
    // A folder at the file's path exists, but it cannot be opened as a file.
    std::filesystem::create_directory(path);
    try {
        GetParam().pass(path, dir.path());
        // Reached only when the pass returns without raising.
        FAIL() << "nothing raised";
    } catch (const ProgramError& e) {
        EXPECT_EQ(e.what(), GetParam().message);
    }
    // The pass leaves the folder where it was.
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

INSTANTIATE_TEST_SUITE_P(Passes, UnmappableTickets, kTicketPasses, CaseName());

class RewriteFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(RewriteFailure, WriteFailingHalfWayLeavesTheOldFileByteForByte) {
    TempDir dir;
    const std::string path = dir.file("Tickets.Txt");
    // About 120 KB, half of it filtered out: every new copy is written in several pieces.
    const std::string old = NumberedTickets(12000, 2);
    WriteBytes(path, old);
    WriteSources(dir.path());
    {
        // The braces end the cap's scope before the old file is read back and the folder is
        // listed.
        const FileSizeLimit limit(30000);
        try {
            GetParam().pass(path, dir.path());
            // ADD_FAILURE, unlike FAIL, lets the checks below still run on the file that was left.
            ADD_FAILURE() << "nothing raised";
        } catch (const ProgramError& e) {
            EXPECT_STREQ(e.what(), "Write File Error!\nFile too large");
        }
    }
    // Comparing with == inside EXPECT_TRUE keeps a failure from printing two strings of about 120
    // KB.
    EXPECT_TRUE(ReadBytes(path) == old);
    // The source files remain, and no partly written copy is left.
    EXPECT_EQ(FolderListing(dir.path()), "Tickets.Txt;drawings.txt;in.txt;");
}

TEST_P(RewriteFailure, MissingFolderRaisesAndCreatesNothing) {
    TempDir dir;
    // The Data folder does not exist.
    const std::string path = dir.file("Data/Tickets.Txt");
    WriteSources(dir.path());
    try {
        GetParam().pass(path, dir.path());
        FAIL() << "nothing raised";
    } catch (const ProgramError& e) {
        EXPECT_STREQ(e.what(), "Write File Error!\nNo such file or directory");
    }
    // The failing pass does not create the missing folder on its way.
    EXPECT_FALSE(std::filesystem::exists(dir.file("Data")));
}

INSTANTIATE_TEST_SUITE_P(TicketPasses, RewriteFailure, kTicketPasses, CaseName());
INSTANTIATE_TEST_SUITE_P(SourcePasses, RewriteFailure, kSourcePasses, CaseName());

// The bonus rewrite names the file it could not read, so only its write failures are here.
Pass Bonus(bool random) {
    // Each run seeds a new generator with 1. EnumerateBonusCombinations supplies the list that the
    // non-random rewrite walks.
    return OnTickets([random](const std::string& f) {
        Random generator(1);
        AppendBonusNumbers(f, {1, 2}, 1, random, EnumerateBonusCombinations({1, 2}, 1),
                           generator);
    });
}
INSTANTIATE_TEST_SUITE_P(BonusPasses, RewriteFailure,
                         ::testing::Values(FailureCase{"BonusRandom", Bonus(true), ""},
                                           FailureCase{"BonusEveryCombination", Bonus(false),
                                                       ""}),
                         CaseName());

}  // namespace
