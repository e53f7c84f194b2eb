/*
 * Checks how one page of the tickets file is loaded into a database table, and how number hits are
 * counted over the whole file. The fixture opens the program folder's database and sets g_iMatch
 * to 4. LoadTicketPage then fills the query with one row per ticket of the page asked for,
 * carrying an ID, the numbers, the tag and statistic columns. The hit tests count each of the
 * numbers 0 to 9 into HitPair entries and turn those counts into report lines, hottest number
 * first.
 */
#include <gtest/gtest.h>

#include "app/Globals.h"
#include "measures/Frequency.h"
#include "platform/Db.h"
#include "platform/Error.h"
#include "tickets/TicketEdits.h"
#include "tickets/TicketPage.h"
#include "tickets/TicketsTestData.h"

namespace {

class TicketPageInTable : public ::testing::Test {
protected:
    void SetUp() override {
        connection.Open(folder.file("Data/Morvethian_data.mdb").string());
        // g_iMatch is a program global, so a test that changes it sets it back to 4.
        g_iMatch = 4;
    }
    std::string ticketsFile() const { return folder.file("Data/Tickets.Txt").string(); }

    TestProgramFolder folder;
    DbConnection connection;
    DbQuery query{connection};
};

TEST_F(TicketPageInTable, RowsCarryIdTicketTagAndStatistics) {
    // With its closing mark removed, the 250 tickets run straight on into the 251st, whose own 'p'
    // ends the third page.
    std::string bytes = NumberedTickets(250, 7);
    bytes.pop_back();  // the 251st ticket closes the third page
    WriteBytes(ticketsFile(), bytes + "1k2k3k4k12kywp");
    LoadTicketPage(3, query, ticketsFile(), "Tickets");
    // Page 3 holds tickets 201 to 251, which makes 51 rows.
    ASSERT_EQ(query.RecordCount(), 51);
    EXPECT_EQ(query.FieldCount(), 16);
    EXPECT_EQ(query.FieldByName("ID").AsInteger(), 201);
    // Ticket 201 appears as its four positions, "0 2 0 1".
    EXPECT_EQ(query.FieldByName("Tickets").AsString(), "0 2 0 1");
    EXPECT_EQ(query.FieldByName("Tag").AsString(), " ");
    query.SetRecNo(3);  // ticket 203 = 7 * 29
    EXPECT_EQ(query.FieldByName("Tag").AsString(), "x");
    query.Last();
    // Bonus numbers show in the ticket but stay out of the statistics.
    EXPECT_EQ(query.FieldByName("ID").AsInteger(), 251);
    EXPECT_EQ(query.FieldByName("Tickets").AsString(), "1 2 3 4 12");
    // The statistics use only the first four numbers: the sum is 1+2+3+4 = 10, the largest
    // distance is 4-1 = 3, and the odd and even pattern is OEOE. The bonus 12 plays no part.
    EXPECT_EQ(query.FieldByName("Sum").AsString(), "10");
    EXPECT_EQ(query.FieldByName("Max Distance").AsString(), "3");
    EXPECT_EQ(query.FieldByName("OE Pattern").AsString(), "OEOE");
}

TEST_F(TicketPageInTable, ThreePositionsCountThreeNumbers) {
    // With three positions, only 1, 2 and 3 are summed, which gives 6; the fourth number is left
    // out.
    g_iMatch = 3;
    WriteBytes(ticketsFile(), "1k2k3k4ktwp");
    LoadTicketPage(1, query, ticketsFile(), "Tickets");
    EXPECT_EQ(query.FieldByName("Sum").AsString(), "6");
    g_iMatch = 4;
}

TEST_F(TicketPageInTable, MissingFileEmptiesTheTable) {
    WriteBytes(ticketsFile(), NumberedTickets(5));
    LoadTicketPage(1, query, ticketsFile(), "Tickets");
    ASSERT_EQ(query.RecordCount(), 5);
    std::filesystem::remove(ticketsFile());
    // Once the file is gone, reloading empties the table while the query stays open.
    LoadTicketPage(1, query, ticketsFile(), "Tickets");
    EXPECT_EQ(query.RecordCount(), 0);
    EXPECT_TRUE(query.Active());
}

TEST_F(TicketPageInTable, UnmappableFileRaisesAndKeepsThePage) {
    WriteBytes(ticketsFile(), NumberedTickets(5));
    LoadTicketPage(1, query, ticketsFile(), "Tickets");
    std::filesystem::remove(ticketsFile());
    std::filesystem::create_directory(ticketsFile());
    try {
        // Loading fails and raises, and the five rows from the last load stay in the table.
        LoadTicketPage(1, query, ticketsFile(), "Tickets");
        FAIL() << "nothing raised";
    } catch (const ProgramError& e) {
        EXPECT_STREQ(e.what(), "File error!");
    }
    EXPECT_EQ(query.RecordCount(), 5);
}

// Writes the bytes to a file of its own, counts the hits in it and returns the report lines.
std::vector<std::string> HitsLines(const std::string& bytes) {
    TempDir dir;
    WriteBytes(dir.file("Tickets.Txt"), bytes);
    HitPair hits[kNumberHitsEntries];
    CountNumberHits(dir.file("Tickets.Txt"), hits);
    return NumberHitsLines(hits);
}

// 1 appears twice and 2 once. The numbers with no hits follow in number order: 0, then 3 to 9.
TEST(NumberHits, HotToColdWithEqualHitsInNumberOrder) {
    const std::vector<std::string> expected{"Tickets Store Numbers Hits: ",
                                            "",
                                            "Numbers (Hot->Cold): 1 2 0 3 4 5 6 7 8 9 ",
                                            std::string(77, '='),
                                            "1: 2 times ",
                                            "2: 1 times ",
                                            "0: 0 times ",
                                            "3: 0 times ",
                                            "4: 0 times ",
                                            "5: 0 times ",
                                            "6: 0 times ",
                                            "7: 0 times ",
                                            "8: 0 times ",
                                            "9: 0 times "};
    EXPECT_EQ(HitsLines("1k1k2ktwp"), expected);
}

TEST(NumberHits, FilteredOutCountAndNumbersAboveNineDoNot) {
    // The 5 in the 'yw' ticket is counted too, so 5 has two hits. The number 12 is counted
    // nowhere.
    const auto lines = HitsLines("12k5kyw5k9ktwp");
    EXPECT_EQ(lines[2], "Numbers (Hot->Cold): 5 9 0 1 2 3 4 6 7 8 ");
    EXPECT_EQ(lines[4], "5: 2 times ");
    EXPECT_EQ(lines[5], "9: 1 times ");
}

TEST(NumberHits, UnreadableFileCountsNothing) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("Tickets.Txt"));
    HitPair hits[kNumberHitsEntries];
    CountNumberHits(dir.file("Tickets.Txt"), hits);
    // A file that cannot be read leaves every entry with zero hits, paired with its own index as
    // the number.
    for (int i = 0; i < kNumberHitsEntries; ++i) EXPECT_EQ(hits[i], (HitPair{0, i}));
}

}  // namespace
