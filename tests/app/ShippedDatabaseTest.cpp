/*
 * Checks the database files shipped in the program folder against what the program expects.
 * kTables is the single list of main-database tables: each entry drives one ShippedTable case on
 * that table's column count, leading names and unique names, and together they must be exactly the
 * tables present. SetUp opens the main database before every test; TableNames lists tables from
 * the SQLite catalogue, and Columns reads a table's field names by selecting from it. Further
 * tests compare the filter transfer database's Filters table with the main one, check every
 * lottery catalogue row and check that Filter IDs sort as numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/Db.h"
#include "support/TestProgramFolder.h"

namespace {

using Names = std::vector<std::string>;

// A table of the main database: its number of columns and how the program names its first
// columns (a name, a name's beginning, or "" where it goes by position only).
struct TableCase {
    const char* table;
    int columns;
    // Checked as prefixes, and only for as many columns as are listed; later columns go unchecked
    // by name.
    Names named;  // names of the first columns, "" where any name will do
};

std::ostream& operator<<(std::ostream& out, const TableCase& c) { return out << c.table; }

const Names kFilters = {"ID",
                        "Checked",
                        "Condition_Caption",
                        "Condition_Name",
                        "Condition_Type",
                        "Condition_Tag",
                        "Condition",
                        "Condition_Memo",
                        "IncludePos",
                        "HoldRemove"};

// Lists every table the main database must hold; HoldsExactlyTheProgramsTables also treats it as
// the complete set.
const TableCase kTables[] = {
    {"lottery",
     7,
     {"Groups", "Country_State", "Lottery_Name", "From", "Match", "Bouns", "Lottery_File"}},
    {"Filters", 11, kFilters},
    {"Tickets",
     16,
     {"ID", "Tickets", "Tag", "OE Pattern", "LH Pattern", "Odd", "Even", "Sum", "Root Sum",
      "Average", "AC", "Prime", "Low", "High", "Max Distance", "Average Distance"}},
    {"FilterReport", 3, {}},
    {"CheckWinning", 3, {}},
    {"nsStat", 4, {"", "", "AppearCount"}},
    {"nsSearch", 6, {"ID", "Search", "AppearCount", "", "", "NowSkips"}},
    {"nsSearchDetails", 4, {"Search"}},
    {"Validation",
     8,
     {"Verification", "Drawings", "PerdictionPos1", "PerdictionPos2", "PerdictionPos3",
      "PerdictionPos4", "CorrectNumbers", "CorrectCount"}},
    {"perdiction", 2, {}},
    {"tmp", 7, {}},
    {"tmpDrawings", 2, {}},
    {"ComprehensiveAnalyze", 33, {}},
    {"DrawingsDistributing", 82, {}},
    {"DrawingsNumber", 17, {}},
    {"hotcold", 8, {}},
    {"OddEven", 9, {}},
    {"BigSmall", 9, {}},
    {"BeJoined", 6, {}},
    {"SumA", 9, {}},
    {"Apart", 6, {}},
    {"IntervalA", 6, {"", "", "Tmp", "Tmp", "Tmp", "Tmp"}},  // a "Tmp" prefix hides a group
    {"ACA", 3, {}},
    {"Residue", 13, {}},
    {"Multiple", 8, {}},
    {"AppearCount", 9, {}},
    {"BeforeDrawings", 10, {}},
};

class ShippedDatabase : public ::testing::Test {
protected:
    void SetUp() override { main.Open(folder.file("Data/Morvethian_data.mdb").string()); }

    static Names TableNames(DbConnection& connection) {
        // Only tables are listed, not indexes or views, and the names are sorted so comparison
        // does not depend on creation order.
        DbQuery query(connection, "select name from sqlite_master where type = 'table'");
        query.Open();
        Names names;
        for (query.First(); !query.Eof(); query.Next()) names.push_back(query.Fields(0).AsString());
        std::sort(names.begin(), names.end());
        return names;
    }

    static Names Columns(DbConnection& connection, const std::string& table) {
        // The table name is quoted so it is read as an identifier in the statement.
        DbQuery query(connection, "select * from " + QuoteIdentifier(table));
        query.Open();
        // Field names come in select order, which for "select *" is the table's declared column
        // order.
        return query.FieldNames();
    }

    TestProgramFolder folder;
    DbConnection main;
};

class ShippedTable : public ShippedDatabase, public ::testing::WithParamInterface<TableCase> {};

TEST_P(ShippedTable, HasItsColumnsInOrder) {
    const TableCase& c = GetParam();
    const Names columns = Columns(main, c.table);
    ASSERT_EQ(static_cast<int>(columns.size()), c.columns);
    for (size_t i = 0; i < c.named.size(); ++i) {
        const std::string& want = c.named[i];
        if (!want.empty()) {
            // A prefix match: a column "TmpX" satisfies "Tmp", while a column shorter than the
            // wanted name fails because substr returns the whole shorter string.
            EXPECT_EQ(columns[i].substr(0, want.size()), want) << "column " << i;
        }
    }
    // Column names must be unique, since the program looks some of them up by name.
    EXPECT_EQ(std::set<std::string>(columns.begin(), columns.end()).size(), columns.size());
}

INSTANTIATE_TEST_SUITE_P(Main, ShippedTable, ::testing::ValuesIn(kTables),
                         [](const auto& info) { return std::string(info.param.table); });

TEST_F(ShippedDatabase, HoldsExactlyTheProgramsTables) {
    Names expected;
    // Built from kTables and sorted like TableNames, so a missing or extra table in the file
    // fails.
    for (const TableCase& c : kTables) expected.push_back(c.table);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(TableNames(main), expected);
}

TEST_F(ShippedDatabase, FilterTransferDatabaseHoldsTheSameFiltersTable) {
    DbConnection filters;
    filters.Open(folder.file("Data/Filters_Data.mdb").string());
    // The transfer database holds the Filters table and nothing else.
    EXPECT_EQ(TableNames(filters), Names{"Filters"});
    // Same column names in the same order as the main database, so filters can be copied between
    // them by position.
    EXPECT_EQ(Columns(filters, "Filters"), Columns(main, "Filters"));
}

TEST_F(ShippedDatabase, DefaultLotteryIsInTheCatalogue) {
    DbQuery query(main, "select * from lottery where Lottery_Name = ?1");
    // ?1 is a positional parameter bound from SetParams.
    query.SetParams({std::string("Delaware Midday Pick-4")});
    query.Open();
    ASSERT_EQ(query.RecordCount(), 1);
    EXPECT_EQ(query.FieldByName("Groups").AsString(), "United States");
    EXPECT_EQ(query.FieldByName("Country_State").AsString(), "Delaware");
    EXPECT_EQ(query.FieldByName("From").AsInteger(), 9);
    EXPECT_EQ(query.FieldByName("Match").AsInteger(), 4);
    EXPECT_EQ(query.FieldByName("Bouns").AsInteger(), 1);
    EXPECT_EQ(query.FieldByName("Lottery_File").AsString(), "Delaware_Midday_Pick-4.dat");
}

TEST_F(ShippedDatabase, CatalogueRowsAreWellFormed) {
    DbQuery query(main, "select * from lottery");
    query.Open();
    std::set<std::string> names, groups;
    for (query.First(); !query.Eof(); query.Next()) {
        const std::string name = query.FieldByName("Lottery_Name").AsString();
        const int from = query.FieldByName("From").AsInteger();
        const int match = query.FieldByName("Match").AsInteger();
        SCOPED_TRACE(name);
        // insert returns false in .second when the name was seen before.
        EXPECT_TRUE(names.insert(name).second) << "name repeated";
        groups.insert(query.FieldByName("Groups").AsString());
        EXPECT_FALSE(query.FieldByName("Country_State").AsString().empty());
        EXPECT_EQ(from, 9);
        EXPECT_TRUE(match == 3 || match == 4);
        EXPECT_GE(query.FieldByName("Bouns").AsInteger(), 0);
        if (name != "Delaware Midday Pick-4") {
            // File names are built from name, Match and From: a name "X" with Match 3 and From 9
            // needs "X39.dat"; the default lottery has its own file name and is skipped.
            EXPECT_EQ(query.FieldByName("Lottery_File").AsString(),
                      name + std::to_string(match) + std::to_string(from) + ".dat");
        }
    }
    // Exactly these three groups, each appearing at least once.
    EXPECT_EQ(groups, (std::set<std::string>{"United States", "Canada", "Other"}));
}

TEST_F(ShippedDatabase, FilterIdsSortAsNumbers) {
    // All rows are removed first so only the three inserted ones are ordered.
    main.Execute("delete from Filters");
    // The IDs go in as text; text order would give "10", "2", "9", so the expected "2", "9", "10"
    // needs the ID column to store them as numbers.
    main.Execute("insert into Filters (ID, Checked) values ('10', '0'), ('9', '0'), ('2', '1')");
    DbQuery query(main, "select ID from Filters order by ID asc");
    query.Open();
    Names ids;
    for (query.First(); !query.Eof(); query.Next()) ids.push_back(query.Fields(0).AsString());
    EXPECT_EQ(ids, (Names{"2", "9", "10"}));
}

}  // namespace
