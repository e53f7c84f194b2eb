/*
 * Checks the filter catalogue that ships in the program folder's main database against the rules
 * the rest of the program relies on. The fixture reads the whole Filters table before each test
 * into a map keyed by Condition_Tag, and records the order in which the tags arrive. Each test
 * then checks one property: the tag sequence and fixed flags, the type by tag range, the captions
 * of compound and base filters, and that each base condition admits the measure of every ticket in
 * the default 10000-line game. A last test checks that the transfer database ships with no rows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "app/DrawingsFile.h"
#include "app/NumberList.h"
#include "measures/TagCatalogue.h"
#include "platform/Db.h"
#include "support/TestProgramFolder.h"

namespace {

// Every column is read as text through AsString except the ID, which is read as an integer. The
// brace initialiser at the query loop fills the fields in this declaration order, so the two must
// stay in step.
struct Row {
    std::string caption, name, type, condition, memo, includePos, holdRemove, checked;
    int id = 0;
};

// The catalogue as the program folder ships it, by tag.
std::map<int, Row> ShippedCatalogue(const TestProgramFolder& folder, std::vector<int>* tagOrder) {
    DbConnection main;
    main.Open(folder.file("Data/Morvethian_data.mdb").string());
    DbQuery query(main, "select * from Filters");
    query.Open();
    std::map<int, Row> rows;
    for (query.First(); !query.Eof(); query.Next()) {
        const int tag = query.FieldByName("Condition_Tag").AsInteger();
        // A repeated tag fails the test but the loop goes on. The later row replaces the earlier
        // one in the map, while the order vector keeps both, so the tag-order test fails as well.
        EXPECT_FALSE(rows.count(tag)) << "tag " << tag << " twice";
        // The map sorts by tag, so this vector is the only record of the order the query returned.
        tagOrder->push_back(tag);
        rows[tag] = {query.FieldByName("Condition_Caption").AsString(),
                     query.FieldByName("Condition_Name").AsString(),
                     query.FieldByName("Condition_Type").AsString(),
                     query.FieldByName("Condition").AsString(),
                     query.FieldByName("Condition_Memo").AsString(),
                     query.FieldByName("IncludePos").AsString(),
                     query.FieldByName("HoldRemove").AsString(),
                     query.FieldByName("Checked").AsString(),
                     query.FieldByName("ID").AsInteger()};
    }
    return rows;
}

class ShippedCatalogueTest : public ::testing::Test {
protected:
    TestProgramFolder folder;
    std::vector<int> order;
    // Members are initialised in declaration order, so folder and order must stay declared above
    // rows for this initialiser to see them.
    std::map<int, Row> rows = ShippedCatalogue(folder, &order);
};

TEST_F(ShippedCatalogueTest, OneRowPerTagInTagOrderWithoutForty) {
    // 55 tags are expected, 1 to 56 without 40, in ascending order.
    std::vector<int> expected;
    for (int tag = 1; tag <= 56; ++tag)
        if (tag != 40) expected.push_back(tag);
    EXPECT_EQ(order, expected);
    for (const auto& [tag, row] : rows) {
        EXPECT_EQ(row.id, tag);
        EXPECT_EQ(row.checked, "0") << tag;
        EXPECT_EQ(row.holdRemove, "1") << tag;
        EXPECT_EQ(row.name, row.caption) << tag;
    }
}

TEST_F(ShippedCatalogueTest, TypesFollowTheTags) {
    for (const auto& [tag, row] : rows) {
        // For example, tags 22 to 24 give "2", 25 to 39 give "3", and 1 to 21 and 41 to 56 give
        // "1".
        const char* type = tag >= 22 && tag <= 24 ? "2" : tag >= 25 && tag <= 39 ? "3" : "1";
        EXPECT_EQ(row.type, type) << tag;
    }
}

TEST_F(ShippedCatalogueTest, CompoundCaptionsAreTheEditorTitles) {
    const std::map<int, std::string> titles = {{22, "Adv Number Count"},
                                               {23, "Adv Number Sum"},
                                               {24, "Successive Number Filter"},
                                               {25, "Range Filter"},
                                               {26, "Number Groups Filter"},
                                               {27, "Must Contain the Numbers"},
                                               {28, "Locked Numbers"},
                                               {29, "Divided by 3"},
                                               {30, "Divided by 4"},
                                               {31, "Divided by 5"},
                                               {32, "Divided by 6"},
                                               {33, "Divided by 7"},
                                               {34, "Divided by 8"},
                                               {35, "Divided by 9"},
                                               {36, "Divided by 10"},
                                               {37, "Multiple Filter"},
                                               {38, "Delete History Drawings"},
                                               {39, "Hot-Cold Filter"}};
    // Each compound row must also ship with an empty condition, memo and positions text.
    for (const auto& [tag, title] : titles) {
        EXPECT_EQ(rows.at(tag).caption, title);
        EXPECT_EQ(rows.at(tag).condition, "") << tag;
        EXPECT_EQ(rows.at(tag).memo, "") << tag;
        EXPECT_EQ(rows.at(tag).includePos, "") << tag;
    }
}

TEST_F(ShippedCatalogueTest, BaseCaptionsNameTheirMeasures) {
    EXPECT_EQ(rows.at(1).caption, "Odd");
    EXPECT_EQ(rows.at(21).caption, "Same Last Drawn");
    EXPECT_EQ(rows.at(41).caption, "Thousand Place Number");
    EXPECT_EQ(rows.at(44).caption, "Units Place Number");
    EXPECT_EQ(rows.at(46).caption, "Units (0) number count");
    EXPECT_EQ(rows.at(56).caption, "Root Sum");
    // Only tags 1 to 20 and 45 to 56 are compared with the measure name for a four-position game;
    // 41 and 44 are pinned literally above.
    for (int tag = 1; tag <= 56; ++tag) {
        if (tag <= 20 || tag >= 45) {
            EXPECT_EQ(rows.at(tag).caption, MeasureNameOfTag(tag, 4)) << tag;
        }
    }
}

// A ticked shipped filter keeps every ticket of the default game.
TEST_F(ShippedCatalogueTest, EveryBaseConditionAdmitsEveryValueOverAllTickets) {
    const std::vector<std::string> tickets = ReadTextLines(folder.file("Data/10000.Txt").string());
    ASSERT_EQ(tickets.size(), 10000u);
    for (const auto& [tag, row] : rows) {
        // Per TypesFollowTheTags, this leaves tags 1 to 21 and 41 to 56.
        if (row.type != "1") continue;
        EXPECT_EQ(row.includePos, "1 2 3 4") << tag;
        const std::vector<int> allowed = ParseNumberList(row.condition);
        const std::vector<int> positions = ParseNumberList(row.includePos);
        // No measure is computed for tag 21, so only its literal condition is checked.
        if (tag == 21) {  // numbers shared with a drawing: at most the four of a ticket
            EXPECT_EQ(row.condition, "0-5");
            continue;
        }
        const auto measure = MeasureOfTag(tag, 4);
        ASSERT_TRUE(measure) << tag;
        const MeasureTexts values = ComputeMeasure(*measure, tickets, positions, 4);
        ASSERT_EQ(values.size(), tickets.size()) << tag;
        // The sentinels make the first value set both bounds.
        int smallest = 1 << 30, largest = -1;
        for (const std::string& value : values) {
            const int v = std::stoi(value);
            smallest = std::min(smallest, v);
            largest = std::max(largest, v);
            // The test stops at the first value that the shipped list does not admit.
            ASSERT_NE(std::find(allowed.begin(), allowed.end(), v), allowed.end())
                << "tag " << tag << " value " << v;
        }
        // The range is the tightest that keeps every ticket.
        EXPECT_EQ(row.condition, std::to_string(smallest) + "-" + std::to_string(largest)) << tag;
    }
}

TEST_F(ShippedCatalogueTest, TransferDatabaseShipsEmpty) {
    DbConnection transfer;
    transfer.Open(folder.file("Data/Filters_Data.mdb").string());
    DbQuery query(transfer, "select * from Filters");
    query.Open();
    // The transfer database must hold no rows as shipped.
    EXPECT_EQ(query.RecordCount(), 0);
}

}  // namespace
