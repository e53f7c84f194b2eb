/*
 * Exercises DbConnection, DbQuery, DbTransaction and the result-table helpers against small SQLite
 * files built through the raw C API. The DbTest fixture builds a fresh file holding People, Pets
 * and Result before each test and opens the shared connection on it. Column reads a statement's
 * first column through a separate query on that connection, so checks see what the table holds
 * rather than what the query under test keeps. Tests cover refusing files, navigation, edits with
 * posting, listener events, which statements can be written, nested transactions, value
 * conversions, and filling or streaming result rows.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <limits>

#include "platform/Db.h"
#include "support/LoggedDatabase.h"
#include "support/ScopedLocale.h"
#include "support/TestProgramFolder.h"

namespace {

// Creates a database file with `schema` run in it.
void CreateDatabase(const std::string& path, const std::string& schema) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // sqlite3_exec runs every statement in the string in turn, so a schema with several creates
    // and inserts lands in one call.
    ASSERT_EQ(sqlite3_exec(db, schema.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Name's not null and C's check against 'bad' give tests a way to make an insert, update or fill
// fail partway; Pets' owners 1 and 2 match People IDs for the join cases.
const char* const kSchema = R"(
    create table People (ID integer, Name text not null, Note text);
    insert into People values (1, 'Ann', 'a'), (2, 'Bob', 'b'), (3, 'Cy', 'c');
    create table Pets (Owner integer, Pet text);
    insert into Pets values (1, 'cat'), (2, 'dog');
    create table Result (A text, B text, C text check (C <> 'bad'));
    insert into Result values ('old', '1', 'x');
)";

class DbTest : public ::testing::Test {
protected:
    // The order matters: the file must exist with its schema before Open, since Open refuses a
    // missing file.
    void SetUp() override {
        path = dir.file("test.db");
        CreateDatabase(path, kSchema);
        connection.Open(path);
    }

    // What the table holds, read through a query of its own.
    std::vector<std::string> Column(const std::string& sql) {
        // The helper's own query reads afresh each call, independent of any query the test holds
        // open.
        DbQuery query(connection, sql);
        query.Open();
        std::vector<std::string> values;
        for (query.First(); !query.Eof(); query.Next())
            values.push_back(query.Fields(0).AsString());
        return values;
    }

    TempDir dir;
    std::string path;
    // Declared after dir, so it is destroyed first and the connection closes before the temporary
    // folder is removed.
    DbConnection connection;
};

using Names = std::vector<std::string>;

TEST(DbConnectionTest, MissingFileFailsAndCreatesNothing) {
    TempDir dir;
    DbConnection connection;
    // Unlike a plain sqlite3_open, Open must fail on a missing path and leave no empty file
    // behind.
    EXPECT_THROW(connection.Open(dir.file("none.mdb")), DbError);
    EXPECT_FALSE(connection.Connected());
    EXPECT_FALSE(std::filesystem::exists(dir.file("none.mdb")));
}

TEST(DbConnectionTest, FileThatIsNotADatabaseFails) {
    TempDir dir;
    WriteBytes(dir.file("text.mdb"), "just some text, not a database at all\n");
    DbConnection connection;
    EXPECT_THROW(connection.Open(dir.file("text.mdb")), DbError);
    EXPECT_FALSE(connection.Connected());
}

// A file of the user's with a log beside it is read from a copy in a scratch folder, which
// goes with the connection, and at once when the copy is no database.
TEST(DbConnectionTest, TheCopyOfAFileWithALogGoesWithTheConnection) {
    TempDir dir;
    const std::string path = dir.file("user.mdb");
    CreateDatabase(path, kSchema);
    // An empty journal beside the file is enough for the read-only open to go through a copy, as
    // the non-empty scratch folder shows.
    WriteBytes(path + "-journal", "");
    ScratchFolder scratch;
    DbConnection connection;
    connection.Open(path, DbFileMode::ReadOnly);
    EXPECT_FALSE(scratch.empty());
    // Path reports the user's file, not the copy's.
    EXPECT_EQ(connection.Path(), path);
    DbQuery query(connection, "select count(*) from People");
    query.Open();
    EXPECT_EQ(query.Fields(0).AsInteger(), 3);
    query.Close();
    connection.Close();
    // Closing the connection removes its copy.
    EXPECT_TRUE(scratch.empty());

    WriteBytes(path, "just some text, not a database at all\n");
    try {
        connection.Open(path, DbFileMode::ReadOnly);
        ADD_FAILURE() << "opened";
    } catch (const DbError& error) {
        // The error names the user's path, and the scratch folder is already empty when the open
        // fails.
        EXPECT_EQ(std::string(error.what()), "file is not a database: " + path);
    }
    EXPECT_TRUE(scratch.empty());
}

TEST(DbConnectionTest, PathWithBlanksWorks) {
    TempDir dir;
    // Blanks in both folder and file names must pass through Open unchanged.
    const auto folder = dir.path() / "Program Files" / "My Lottery";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "Morvethian data.mdb").string();
    CreateDatabase(path, kSchema);
    DbConnection connection;
    connection.Open(path);
    EXPECT_TRUE(connection.Connected());
    EXPECT_EQ(connection.Path(), path);
    DbQuery query(connection, "select * from People");
    query.Open();
    EXPECT_EQ(query.RecordCount(), 3);
}

TEST_F(DbTest, ClosedDatabaseIsOneFileHoldingEveryChange) {
    connection.Execute("delete from Pets");
    connection.Close();
    // No -wal remains after Close, so copying the main file alone carries the deletion.
    EXPECT_FALSE(std::filesystem::exists(path + "-wal"));
    const std::string copy = dir.file("copy.db");
    std::filesystem::copy_file(path, copy);
    connection.Open(copy);
    EXPECT_TRUE(Column("select Pet from Pets").empty());
}

TEST_F(DbTest, OpenReadsEveryRowAtOnce) {
    DbQuery query(connection, "select * from People order by ID");
    query.Open();
    // The query keeps the three rows read at Open; deleting them in the table changes nothing
    // until it is opened again.
    connection.Execute("delete from People");
    EXPECT_EQ(query.RecordCount(), 3);
    EXPECT_EQ(query.FieldNames(), (Names{"ID", "Name", "Note"}));
    EXPECT_EQ(query.ValueAt(2, 1), DbValue(std::string("Cy")));
    query.Open();  // reading again shows the table as it is now
    EXPECT_EQ(query.RecordCount(), 0);
    EXPECT_TRUE(query.Eof());
    EXPECT_TRUE(query.Bof());
    // An empty result is both Eof and Bof with RecNo 0, so 1-based row numbers start at the first
    // row read.
    EXPECT_EQ(query.RecNo(), 0);
}

TEST_F(DbTest, NavigationFollowsTheRows) {
    DbQuery query(connection, "select * from People order by ID");
    query.Open();
    EXPECT_TRUE(query.Bof());
    EXPECT_FALSE(query.Eof());
    EXPECT_EQ(query.RecNo(), 1);
    query.Next();
    query.Next();
    EXPECT_EQ(query.FieldByName("name").AsString(), "Cy");
    EXPECT_FALSE(query.Eof());
    // Moving past either end clamps to the end row and sets Eof or Bof instead of throwing.
    query.Next();  // past the last row: Eof, still on the last row
    EXPECT_TRUE(query.Eof());
    EXPECT_EQ(query.RecNo(), 3);
    query.Prior();
    EXPECT_EQ(query.RecNo(), 2);
    // MoveBy(-5) from row 2 clamps to row 1, not below it.
    query.MoveBy(-5);
    EXPECT_TRUE(query.Bof());
    EXPECT_EQ(query.RecNo(), 1);
    query.Last();
    EXPECT_EQ(query.Fields(1).AsString(), "Cy");
    query.SetRecNo(2);
    EXPECT_EQ(query.Fields(1).AsString(), "Bob");
    // Row numbers run 1 to 3 here, so 4 is out of range; SetRecNo throws rather than clamping.
    EXPECT_THROW(query.SetRecNo(4), DbError);
    int seen = 0;
    for (query.First(); !query.Eof(); query.Next()) ++seen;
    EXPECT_EQ(seen, 3);
}

TEST_F(DbTest, FieldsByPositionAndByName) {
    DbQuery query(connection, "select Name, ID from People where ID = ?1");
    // ?1 is bound to the integer 2, so only Bob's row is read.
    query.SetParams({2LL});
    query.Open();
    EXPECT_EQ(query.FieldCount(), 2);
    EXPECT_EQ(query.Fields(0).AsString(), "Bob");
    EXPECT_EQ(query.Fields(1).AsInteger(), 2);
    // An integer field reads back as text, but a text field that is no number throws on AsInteger.
    EXPECT_EQ(query.Fields(1).AsString(), "2");
    // Name lookup ignores case and returns the very field object Fields(0) returns.
    EXPECT_EQ(&query.FieldByName("NAME"), &query.Fields(0));
    // FindField returns null for an absent name, where FieldByName throws.
    EXPECT_EQ(query.FindField("Note"), nullptr);
    EXPECT_THROW(query.FieldByName("Note"), DbError);
    EXPECT_THROW(query.Fields(2), DbError);
    EXPECT_THROW(query.Fields(0).AsInteger(), DbError);
}

// Field names match whatever their letter case, in every locale: "ID" is "id" in Turkish too.
TEST_F(DbTest, FieldNamesMatchInEveryLocale) {
    DbQuery query(connection, "select Name, ID from People");
    query.Open();
    for (const char* locale : kTestedLocales) {
        ScopedLocale under(locale);
        EXPECT_EQ(query.FindField("id"), &query.Fields(1)) << locale;
        EXPECT_EQ(query.FindField("Id"), &query.Fields(1)) << locale;
        // A non-ASCII capital must never fold to a match, even under a locale whose case rules
        // pair it with i.
        EXPECT_EQ(query.FindField("İD"), nullptr) << locale;
    }
}

TEST_F(DbTest, SetSqlForgetsTheParametersOfTheLastStatement) {
    DbQuery query(connection, "select * from People where ID = ?1");
    // The first statement's ?1 binding must not carry over to the second, parameterless statement,
    // which returns all three rows.
    query.SetParams({1LL});
    query.Open();
    query.Close();
    query.SetSQL("select * from People");
    query.Open();
    EXPECT_EQ(query.RecordCount(), 3);
}

TEST_F(DbTest, EditPostWritesTheRowBack) {
    DbQuery query(connection, "select * from People where ID >= 2 order by ID");
    query.Open();
    query.Edit();
    query.FieldByName("Name").SetAsString("O'Brien \"Bo\"");
    // The quotes and semicolon are stored character for character, and People still exists
    // afterwards.
    query.Fields(2).SetAsString("1; drop table People");
    EXPECT_EQ(query.GetState(), DbQuery::State::Edit);
    EXPECT_EQ(query.Fields(0 + 1).AsString(), "O'Brien \"Bo\"");  // the edit buffer shows
    query.Post();
    EXPECT_EQ(query.GetState(), DbQuery::State::Browse);
    EXPECT_EQ(Column("select Name from People order by ID"),
              (Names{"Ann", "O'Brien \"Bo\"", "Cy"}));
    EXPECT_EQ(Column("select Note from People where Name = 'O''Brien \"Bo\"'"),
              (Names{"1; drop table People"}));
}

TEST_F(DbTest, TextIntoANumberColumnReadsBackAsANumber) {
    DbQuery query(connection, "select * from People order by ID");
    query.Open();
    query.Edit();
    // ID has integer affinity, so the text "17" is stored as an integer; the field reads it back
    // as 17, and it sorts after 3 rather than before it.
    query.Fields(0).SetAsString("17");
    query.Post();
    EXPECT_EQ(query.Fields(0).Value(), DbValue(17LL));
    EXPECT_EQ(Column("select ID from People order by ID"), (Names{"2", "3", "17"}));
}

TEST_F(DbTest, MovingPostsARowLeftInEdit) {
    DbQuery query(connection, "select * from People order by ID");
    query.Open();
    for (query.First(); !query.Eof(); query.Next()) {
        query.Edit();
        // No Post is called: each Next posts the row left in Edit, including the last, whose Next
        // only sets Eof.
        query.Fields(2).SetAsString("n" + query.Fields(0).AsString());
    }
    EXPECT_EQ(Column("select Note from People order by ID"), (Names{"n1", "n2", "n3"}));
}

TEST_F(DbTest, CancelDiscardsTheEdit) {
    DbQuery query(connection, "select * from People order by ID");
    query.Open();
    query.Edit();
    query.Fields(1).SetAsString("Zed");
    // Cancel restores the row's fields and returns to Browse, so the later Next has nothing to
    // post.
    query.Cancel();
    EXPECT_EQ(query.Fields(1).AsString(), "Ann");
    query.Next();
    EXPECT_EQ(Column("select Name from People order by ID"), (Names{"Ann", "Bob", "Cy"}));
    EXPECT_THROW(query.Fields(1).SetAsString("x"), DbError);  // not in edit mode
}

TEST_F(DbTest, AppendPostAddsARowAndDeleteRemovesOne) {
    DbQuery query(connection, "select * from People order by ID");
    query.Open();
    query.Append();
    query.Fields(0).SetAsInteger(4);
    query.Fields(1).SetAsString("Dee");
    query.Post();
    // The appended row becomes row 4, and its Note, never set, reads as null.
    EXPECT_EQ(query.RecordCount(), 4);
    EXPECT_EQ(query.RecNo(), 4);
    EXPECT_TRUE(query.Fields(2).IsNull());
    query.SetRecNo(2);
    // Deleting row 2 makes the row after it current; deleting the last row, below, makes the one
    // before it current.
    query.Delete();
    EXPECT_EQ(query.RecordCount(), 3);
    EXPECT_EQ(query.Fields(1).AsString(), "Cy");  // the next row becomes current
    EXPECT_EQ(Column("select Name from People order by ID"), (Names{"Ann", "Cy", "Dee"}));
    query.Last();
    query.Delete();
    EXPECT_EQ(query.Fields(1).AsString(), "Cy");
}

TEST_F(DbTest, DeletingEveryRowLeavesAnEmptyCursor) {
    DbQuery query(connection, "select * from Pets");
    query.Open();
    query.Delete();
    query.Delete();
    EXPECT_EQ(query.RecordCount(), 0);
    EXPECT_TRUE(query.Eof());
    // Deleting on an empty cursor throws rather than doing nothing.
    EXPECT_THROW(query.Delete(), DbError);
    EXPECT_TRUE(Column("select Pet from Pets").empty());
    // Edit on an empty cursor starts a new row in Insert state instead of failing.
    query.Edit();  // nothing to edit: a new row instead
    EXPECT_EQ(query.GetState(), DbQuery::State::Insert);
    query.Fields(1).SetAsString("fish");
    query.Next();  // moving posts it
    EXPECT_EQ(Column("select Pet from Pets"), (Names{"fish"}));
}

TEST_F(DbTest, FailedStatementsLeaveTheTableAsItWas) {
    // Null into the not-null Name fails for insert and update alike.
    EXPECT_THROW(connection.Execute("insert into People values (9, null, 'x')"), DbError);
    EXPECT_THROW(connection.Execute("update People set Name = null"), DbError);
    EXPECT_THROW(connection.Execute("delete from Nowhere"), DbError);
    // A string of two statements throws, and neither delete takes effect: People keeps three rows
    // and Pets keeps two.
    EXPECT_THROW(connection.Execute("delete from People; delete from Pets"), DbError);
    EXPECT_EQ(Column("select Name from People order by ID"), (Names{"Ann", "Bob", "Cy"}));
    EXPECT_EQ(Column("select Pet from Pets").size(), 2u);

    DbQuery query(connection, "select * from People order by ID");
    query.Open();
    query.Edit();
    query.Fields(1).SetValue(DbValue{});
    // A failed Post leaves the query in Edit with the bad value still in the buffer.
    EXPECT_THROW(query.Post(), DbError);
    EXPECT_EQ(query.GetState(), DbQuery::State::Edit);  // the edit can be mended or cancelled
    query.Cancel();
    EXPECT_EQ(Column("select Name from People order by ID"), (Names{"Ann", "Bob", "Cy"}));
}

TEST_F(DbTest, OpenRefusesAStatementWithoutRows) {
    DbQuery query(connection, "delete from People");
    // Open accepts only statements that return rows and stays inactive otherwise; ExecSQL runs
    // such a statement and returns the count of changed rows.
    EXPECT_THROW(query.Open(), DbError);
    EXPECT_FALSE(query.Active());
    EXPECT_EQ(Column("select Name from People").size(), 3u);
    EXPECT_EQ(query.ExecSQL(), 3);
}

struct ModifiableCase {
    const char* sql;
    bool modifiable;
};

// Lets gtest print a case by its SQL in failure messages.
std::ostream& operator<<(std::ostream& out, const ModifiableCase& c) { return out << c.sql; }

class DbModifiable : public DbTest, public ::testing::WithParamInterface<ModifiableCase> {};

// In every locale: SQL words are ASCII, and "LIMIT" lowered the Turkish way is no word.
TEST_P(DbModifiable, OnlyRowsOfOneBaseTableCanBeWritten) {
    // Each statement is checked under every tested locale, because keywords such as LIMIT must be
    // recognised with ASCII case rules.
    for (const char* locale : kTestedLocales) {
        ScopedLocale under(locale);
        SCOPED_TRACE(locale);
        DbQuery query(connection, GetParam().sql);
        query.Open();
        ASSERT_GT(query.RecordCount(), 0);
        EXPECT_EQ(query.CanModify(), GetParam().modifiable);
        // Writable cases need only CanModify; the others must also refuse every change.
        if (GetParam().modifiable) continue;
        EXPECT_THROW(query.Edit(), DbError);
        EXPECT_THROW(query.Append(), DbError);
        EXPECT_THROW(query.Delete(), DbError);
        // Refused calls leave the query in Browse.
        EXPECT_EQ(query.GetState(), DbQuery::State::Browse);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Statements, DbModifiable,
    ::testing::Values(
        ModifiableCase{"select * from People", true},
        ModifiableCase{"Select Name, ID from People where Name = 'Bob' order by ID", true},
        ModifiableCase{"select p.Name from People as p where p.ID in (select Owner from Pets)",
                       true},
        ModifiableCase{"select * from People, Pets where ID = Owner", false},
        ModifiableCase{"select * from People join Pets on ID = Owner", false},
        ModifiableCase{"select Name from People group by Name", false},
        ModifiableCase{"select distinct Name from People", false},
        ModifiableCase{"select count(*) from People", false},
        ModifiableCase{"select Name || '!' from People", false},
        ModifiableCase{"select Name from People union select Pet from Pets", false},
        ModifiableCase{"SELECT * FROM PEOPLE LIMIT 2", true}));

TEST_F(DbTest, EditThroughAnAliasWritesTheBaseColumn) {
    // The column is shown as Who but belongs to People.Name through the alias p.
    DbQuery query(connection, "select p.Name as Who from People p where p.ID = ?1");
    query.SetParams({3LL});
    query.Open();
    query.Edit();
    // Setting Who writes People.Name, found through the alias.
    query.FieldByName("Who").SetAsString("Cyrus");
    query.Post();
    EXPECT_EQ(Column("select Name from People where ID = 3"), (Names{"Cyrus"}));
}

TEST_F(DbTest, ListenersHearOpenMovePostDeleteAndClose) {
    DbQuery query(connection, "select * from People");
    std::vector<DbEvent> events;
    // AddListener returns the id that RemoveListener takes.
    const int id = query.AddListener([&](DbEvent e) { events.push_back(e); });
    query.Open();
    query.Next();
    query.Edit();
    query.Fields(2).SetAsString("z");
    query.Post();
    query.Delete();
    query.Close();
    // Edit and setting a field are silent; Post and Delete each report RowChanged, and Next
    // reports Moved.
    EXPECT_EQ(events, (std::vector<DbEvent>{DbEvent::Opened, DbEvent::Moved, DbEvent::RowChanged,
                                            DbEvent::RowChanged, DbEvent::Closed}));
    query.RemoveListener(id);
    events.clear();
    query.Open();
    // Once removed, a listener hears nothing, not even Opened.
    EXPECT_TRUE(events.empty());
}

TEST_F(DbTest, DisabledControlsHearOneRefreshAtTheEnd) {
    DbQuery query(connection, "select * from People");
    std::vector<DbEvent> events;
    query.AddListener([&](DbEvent e) { events.push_back(e); });
    query.DisableControls();
    // Disabling counts up, so two DisableControls calls need two EnableControls.
    query.DisableControls();
    query.Open();
    for (query.First(); !query.Eof(); query.Next()) {
        query.Edit();
        query.Fields(2).SetAsString("q");
        query.Post();
    }
    query.EnableControls();
    // Nothing done while disabled is reported, not even Opened.
    EXPECT_TRUE(events.empty());  // still disabled once
    query.EnableControls();
    // When the count reaches zero, listeners get a single Refresh in place of every suppressed
    // event.
    EXPECT_EQ(events, (std::vector<DbEvent>{DbEvent::Refresh}));
    // The count does not go below zero, so an extra enable neither emits nor needs matching later.
    query.EnableControls();  // one too many changes nothing
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(DbTest, ClosingIsHeardEvenWithControlsDisabled) {
    DbQuery query(connection, "select * from People");
    query.Open();
    std::vector<DbEvent> events;
    query.AddListener([&](DbEvent e) { events.push_back(e); });
    query.DisableControls();
    query.Close();
    // Closed is delivered despite the disabled controls, so listeners can drop what they show.
    EXPECT_EQ(events, (std::vector<DbEvent>{DbEvent::Closed}));
    // ValueAt on a closed query returns null rather than throwing.
    EXPECT_EQ(query.ValueAt(0, 0), DbValue{});  // a stale grid index reads nothing
}

TEST_F(DbTest, FillResultTableReplacesTheRowsAndReopens) {
    DbQuery query(connection, "select * from People");
    query.Open();
    std::vector<DbEvent> events;
    query.AddListener([&](DbEvent e) { events.push_back(e); });
    // The second row has two cells for three columns; "it's" checks that quotes in values survive.
    FillResultTable(query, "Result", {{"1", "it's", "x"}, {"2", "b"}, {"3", "c", ""}});
    // The query is repointed at the filled table with its name quoted.
    EXPECT_EQ(query.SQL(), "select * from \"Result\"");
    EXPECT_EQ(query.RecordCount(), 3);
    EXPECT_EQ(query.RecNo(), 1);
    EXPECT_EQ(query.Fields(1).AsString(), "it's");
    EXPECT_TRUE(query.ValueAt(1, 2) == DbValue{});  // a short row leaves the rest empty
    // Closed comes from the query closing for the fill, and one Refresh from its reopening, with
    // controls enabled again after.
    EXPECT_EQ(events, (std::vector<DbEvent>{DbEvent::Closed, DbEvent::Refresh}));
    EXPECT_FALSE(query.ControlsDisabled());
}

TEST_F(DbTest, FillResultTableThatFailsLeavesTheTableAsItWas) {
    DbQuery query(connection, "select * from Result");
    query.Open();
    // The second row's C is 'bad', so the check constraint fails after the first row was written.
    EXPECT_THROW(FillResultTable(query, "Result", {{"1", "a", "ok"}, {"2", "b", "bad"}}), DbError);
    // A four-cell row does not fit three columns.
    EXPECT_THROW(FillResultTable(query, "Result", {{"1", "a", "ok"}, {"2", "b", "c", "d"}}),
                 DbError);
    // Both failures roll back to the single 'old' row, the query still shows it, and controls are
    // enabled again.
    EXPECT_EQ(Column("select A from Result"), (Names{"old"}));
    EXPECT_EQ(query.RecordCount(), 1);
    EXPECT_FALSE(query.ControlsDisabled());
}

TEST(ResultRowsTest, CellsRowsAndNullsInOneBlock) {
    ResultRows rows;
    EXPECT_EQ(rows.RowCount(), 0u);
    rows.AddRow();
    // Rows are filled cell by cell after AddRow; this row gets a text cell, a null and an empty
    // string.
    rows.Add("label");
    rows.AddNull();
    rows.Add("");
    rows.AddRow();  // a row without cells
    rows.AddRow();
    rows.Add("last");
    ASSERT_EQ(rows.RowCount(), 3u);
    EXPECT_EQ(rows.Width(0), 3u);
    // A row may have no cells; asking for any of its cells gives nullopt.
    EXPECT_EQ(rows.Width(1), 0u);
    EXPECT_EQ(rows.Width(2), 1u);
    EXPECT_EQ(rows.Cell(0, 0), std::optional<std::string_view>("label"));
    EXPECT_EQ(rows.Cell(0, 1), std::nullopt);                         // null
    EXPECT_EQ(rows.Cell(0, 2), std::optional<std::string_view>(""));  // empty, not null
    // Reading past a row's width or past the last row gives nullopt, as a stored null does.
    EXPECT_EQ(rows.Cell(0, 3), std::nullopt);                         // past the row
    EXPECT_EQ(rows.Cell(1, 0), std::nullopt);
    EXPECT_EQ(rows.Cell(2, 0), std::optional<std::string_view>("last"));
    EXPECT_EQ(rows.Cell(3, 0), std::nullopt);  // past the rows

    rows.Clear();
    EXPECT_EQ(rows.RowCount(), 0u);
    // Add with no row open starts one, so a first AddRow is not required.
    rows.Add("again");  // a cell before any row starts one
    EXPECT_EQ(rows.RowCount(), 1u);
    EXPECT_EQ(rows.Cell(0, 0), std::optional<std::string_view>("again"));

    // Built from nested vectors, a nullopt cell becomes a null and an empty vector becomes an
    // empty row.
    const ResultRows cells(std::vector<std::vector<ResultCell>>{{"a", std::nullopt}, {}});
    EXPECT_EQ(cells.RowCount(), 2u);
    EXPECT_EQ(cells.Width(0), 2u);
    EXPECT_EQ(cells.Cell(0, 1), std::nullopt);
}

// Cells of every length, short ones around the longer sizes kept aside, read back whole from
// the block, from the query that keeps it and from the table.
TEST_F(DbTest, FillResultRowsKeepsCellsOfEveryLength) {
    std::vector<std::vector<ResultCell>> cells;
    // Row first cells are the length in a letter chosen by length mod 26: 3 gives "ddd" and 256
    // gives 256 'w's. Third cells are length mod 7 'z's, so 70'000 gives an empty string.
    for (const std::size_t length : {0, 1, 253, 254, 255, 256, 70'000, 3})
        cells.push_back({std::string(length, 'a' + static_cast<char>(length % 26)), std::nullopt,
                         std::string(length % 7, 'z')});
    const ResultRows rows(cells);
    for (std::size_t r = 0; r < cells.size(); ++r)
        for (std::size_t c = 0; c < 3; ++c)
            EXPECT_EQ(rows.Cell(r, c),
                      cells[r][c] ? std::optional<std::string_view>(*cells[r][c]) : std::nullopt)
                << r << "," << c;
    // A query with no SQL yet; the fill points it at the table and opens it.
    DbQuery query(connection);
    FillResultRows(query, "Result", rows);
    ASSERT_EQ(query.RecordCount(), static_cast<int>(cells.size()));
    DbQuery read(connection, "select A, B, C from Result");
    read.Open();
    for (int r = 0; r < static_cast<int>(cells.size()); ++r)
        for (int c = 0; c < 3; ++c) {
            const DbValue expected = cells[r][c] ? DbValue{*cells[r][c]} : DbValue{};
            // Each cell must match both in the filled query and in a fresh read of the table.
            EXPECT_EQ(query.ValueAt(r, c), expected) << r << "," << c;
            EXPECT_EQ(read.ValueAt(r, c), expected) << r << "," << c;
        }
}

TEST_F(DbTest, FillResultRowsWritesNullsAndKeepsThem) {
    DbQuery query(connection, "select * from Result");
    query.Open();
    ResultRows rows;
    rows.AddRow();
    rows.AddNull();
    rows.Add("");
    rows.Add("x");
    rows.AddRow();
    rows.Add("2");
    FillResultRows(query, "Result", rows);
    // typeof separates a null from an empty text; the second row's missing B and C are stored as
    // nulls.
    EXPECT_EQ(Column("select typeof(A) || typeof(B) || typeof(C) from Result"),
              (Names{"nulltexttext", "textnullnull"}));
    ASSERT_EQ(query.RecordCount(), 2);
    EXPECT_EQ(query.ValueAt(0, 0), DbValue{});
    EXPECT_EQ(query.ValueAt(0, 1), DbValue{std::string()});
    EXPECT_EQ(query.ValueAt(1, 2), DbValue{});

    // The kept rows are edited, appended and deleted as read ones.
    query.SetRecNo(2);
    query.Edit();
    query.Fields(1).SetAsString("b");
    query.Post();
    query.Append();
    query.Fields(0).SetAsString("3");
    query.Post();
    query.First();
    query.Delete();
    // Row 2 got B = 'b', the appended row 3 kept a null B, and the first row was deleted.
    EXPECT_EQ(Column("select A || '.' || coalesce(B, '-') from Result"), (Names{"2.b", "3.-"}));
    ASSERT_EQ(query.RecordCount(), 2);
    EXPECT_EQ(query.ValueAt(0, 1), DbValue{std::string("b")});
    EXPECT_EQ(query.ValueAt(1, 0), DbValue{std::string("3")});

    // Refilled from the same block once cleared.
    rows.Clear();
    FillResultRows(query, "Result", rows);
    // Filling from a cleared block empties the table but leaves the query open on it with its
    // columns and no rows.
    EXPECT_TRUE(Column("select A from Result").empty());
    EXPECT_EQ(query.RecordCount(), 0);
    EXPECT_TRUE(query.Active());
    EXPECT_EQ(query.FieldNames(), (Names{"A", "B", "C"}));
    EXPECT_TRUE(query.Eof());
}

// A fill that shows some columns writes every cell and keeps its rows for the columns
// shown, in the order asked; they are edited as rows read.
TEST_F(DbTest, FillResultRowsShowingSomeColumns) {
    DbQuery query(connection);
    const ResultRows rows(
        std::vector<std::vector<ResultCell>>{{"1", "x", "p"}, {"2", std::nullopt, "q"}});
    // Shown columns are matched by name whatever their case and shown in the order given, C before
    // A, while every cell is written to the table.
    FillResultRows(query, "Result", rows, {"c", "A"});
    EXPECT_EQ(Column("select A || coalesce(B, '-') || C from Result"), (Names{"1xp", "2-q"}));
    EXPECT_EQ(query.FieldNames(), (Names{"C", "A"}));
    ASSERT_EQ(query.RecordCount(), 2);
    EXPECT_EQ(query.ValueAt(0, 0), DbValue{std::string("p")});
    EXPECT_EQ(query.ValueAt(0, 1), DbValue{std::string("1")});
    EXPECT_EQ(query.ValueAt(1, 0), DbValue{std::string("q")});
    // Asking past the two shown columns gives null.
    EXPECT_EQ(query.ValueAt(1, 2), DbValue{});

    query.SetRecNo(2);
    query.Edit();
    query.Fields(0).SetAsString("r");
    query.Post();
    // The edit of shown column 0 reaches C of the table's second row.
    EXPECT_EQ(Column("select A || C from Result"), (Names{"1p", "2r"}));
    EXPECT_EQ(query.ValueAt(0, 0), DbValue{std::string("p")});
    EXPECT_EQ(query.ValueAt(1, 0), DbValue{std::string("r")});
    EXPECT_EQ(query.ValueAt(1, 1), DbValue{std::string("2")});

    // A column the table lacks is refused, and the table keeps its rows.
    EXPECT_THROW(FillResultRows(query, "Result", rows, {"A", "D"}), DbError);
    // The unknown column is refused before anything is written, so the rows stay as they were.
    EXPECT_EQ(Column("select A || C from Result"), (Names{"1p", "2r"}));
}

// Written a block at a time, the rows land and are kept as one transaction's would. A block
// that fails leaves those before it and closes the query: the rows it showed are no longer
// the table's, and an edit of one would reach another row.
TEST_F(DbTest, FillResultRowsInBlocks) {
    DbQuery query(connection);
    const ResultRows rows(std::vector<std::vector<ResultCell>>{
        {"1", "a", "p"}, {"2", std::nullopt, "q"}, {"3", "c", "r"}});
    // With a block size of 2, the three rows go in as a block of two and a block of one.
    FillResultRowsInBlocks(query, "Result", rows, {"C", "A"}, 2);
    EXPECT_EQ(Column("select A || coalesce(B, '-') || C from Result"),
              (Names{"1ap", "2-q", "3cr"}));
    EXPECT_EQ(query.FieldNames(), (Names{"C", "A"}));
    ASSERT_EQ(query.RecordCount(), 3);
    EXPECT_EQ(query.ValueAt(2, 0), DbValue{std::string("r")});
    query.SetRecNo(3);
    query.Edit();
    query.Fields(0).SetAsString("s");
    query.Post();
    EXPECT_EQ(Column("select A || C from Result"), (Names{"1p", "2q", "3s"}));

    const ResultRows failing(
        std::vector<std::vector<ResultCell>>{{"4", "d", "t"}, {"5", "e", "u"}, {"6", "f", "bad"}});
    // Row 6's 'bad' fails the second block; the first block's rows 4 and 5 stay, and the earlier
    // rows are already gone from the table.
    EXPECT_THROW(FillResultRowsInBlocks(query, "Result", failing, {}, 2), DbError);
    EXPECT_EQ(Column("select A from Result"), (Names{"4", "5"}));
    // The query is left closed, so its old rows can no longer be shown or edited.
    EXPECT_FALSE(query.Active());
}

// A fill empties its table its own way; the connection keeps its secure-delete setting for
// every other table.
TEST_F(DbTest, FillsLeaveTheConnectionsSecureDeleteAsItWas) {
    DbQuery query(connection);
    for (const char* setting : {"1", "0"}) {
        // Each setting is checked after two fills and while a writer is open on the table.
        connection.Execute(std::string("pragma secure_delete = ") + setting);
        FillResultTable(query, "Result", {{"1", "a"}});
        FillResultTable(query, "Result", {{"2", "b"}});
        ResultTableWriter writer(connection, "Result");
        EXPECT_EQ(Column("pragma secure_delete"), (Names{setting}));
    }
    // The last writer wrote nothing, yet the table is empty after it.
    EXPECT_TRUE(Column("select A from Result").empty());
}

TEST_F(DbTest, FillResultRowsOverAWideTable) {
    std::string columns;
    // Builds columns F0 to F81, 82 in all.
    for (int c = 0; c < 82; ++c) columns += (c ? ", F" : "F") + std::to_string(c) + " text";
    connection.Execute("create table Wide (" + columns + ")");
    DbQuery query(connection);
    ResultRows rows;
    for (int r = 0; r < 300; ++r) {
        rows.AddRow();
        // Each row as long as it needs to be, with nulls between the cells it writes.
        for (int c = 0; c <= r % 82; ++c)
            c % 3 == 0 ? rows.Add(std::to_string(r * 100 + c)) : rows.AddNull();
    }
    FillResultRows(query, "Wide", rows);
    ASSERT_EQ(query.RecordCount(), 300);
    ASSERT_EQ(query.FieldCount(), 82);
    EXPECT_EQ(query.ValueAt(81, 0), DbValue{std::string("8100")});
    EXPECT_EQ(query.ValueAt(81, 81), DbValue{std::string("8181")});
    EXPECT_EQ(query.ValueAt(80, 81), DbValue{});
    EXPECT_EQ(query.ValueAt(299, 1), DbValue{});
    // Rows 81, 163 and 245 are the only ones reaching F81, which holds a value in each since 81 is
    // a multiple of 3.
    EXPECT_EQ(Column("select count(*) from Wide where F81 is not null"), (Names{"3"}));
    // rowid 80 is row 79, whose cells stop at F79; F78 holds 7978.
    EXPECT_EQ(Column("select F78 from Wide where rowid = 80"), (Names{"7978"}));

    // A row wider than the table is refused and the table keeps its rows.
    rows.AddRow();
    // 83 cells against 82 columns.
    for (int c = 0; c < 83; ++c) rows.Add("w");
    EXPECT_THROW(FillResultRows(query, "Wide", rows), DbError);
    EXPECT_EQ(Column("select count(*) from Wide"), (Names{"300"}));
}

TEST_F(DbTest, InnerRollbackUndoesOnlyTheInnerWork) {
    {
        DbTransaction outer(connection);
        connection.Execute("delete from Pets where Owner = 1");
        {
            DbTransaction inner(connection);
            connection.Execute("delete from Pets");
        }  // left without Commit: rolled back
        EXPECT_EQ(Column("select Pet from Pets"), (Names{"dog"}));
        outer.Commit();
    }
    {
        DbTransaction abandoned(connection);
        connection.Execute("delete from People");
    }
    EXPECT_EQ(Column("select Pet from Pets"), (Names{"dog"}));
    EXPECT_EQ(Column("select Name from People").size(), 3u);
}

TEST_F(DbTest, ValuesConvertAsTheProgramReadsThem) {
    // A is a text column, so 2.5 is stored as the text "2.5". The spaces in " 42 " must not stop B
    // reading as an integer.
    connection.Execute("insert into Result values (?1, ?2, ?3)", {2.5, std::string(" 42 "), 1e20});
    DbQuery query(connection, "select * from Result where A <> 'old'");
    query.Open();
    EXPECT_EQ(query.Fields(0).AsString(), "2.5");
    EXPECT_DOUBLE_EQ(query.Fields(0).AsFloat(), 2.5);
    // "2.5" is a number but no integer, so AsInteger throws rather than truncating.
    EXPECT_THROW(query.Fields(0).AsInteger(), DbError);
    EXPECT_EQ(query.Fields(1).AsInteger(), 42);
    connection.Execute("update Result set A = null");
    query.Open();
    EXPECT_EQ(query.Fields(0).AsString(), "");
    // A null reads as an empty text and as 0.
    EXPECT_EQ(query.Fields(0).AsInteger(), 0);
}

// A number that is no int is a conversion error, as a text that is no number is: it never
// wraps into another int.
TEST_F(DbTest, NumbersOutsideTheIntRangeAreNoInteger) {
    const DbValue cases[] = {
        4294967318LL, -2147483649LL, 1e300, -1e300, std::numeric_limits<double>::infinity(),
        2147483648.0};
    connection.Execute("create table Numbers (N)");  // no affinity: values stay as stored
    for (const DbValue& number : cases) {
        connection.Execute("delete from Numbers");
        connection.Execute("insert into Numbers values (?1)", {number});
        DbQuery query(connection, "select N from Numbers");
        query.Open();
        EXPECT_THROW(query.Fields(0).AsInteger(), DbError) << query.Fields(0).AsString();
    }
    // Exactly the int minimum as a double is still accepted.
    connection.Execute("update Numbers set N = ?1", {-2147483648.0});
    DbQuery query(connection, "select N from Numbers");
    query.Open();
    EXPECT_EQ(query.Fields(0).AsInteger(), std::numeric_limits<int>::min());
}

TEST(QuoteIdentifierTest, DoublesInnerQuotes) {
    EXPECT_EQ(QuoteIdentifier("OE Pattern"), "\"OE Pattern\"");
    // An inner double quote is doubled, and the whole name is wrapped in double quotes.
    EXPECT_EQ(QuoteIdentifier("a\"b"), "\"a\"\"b\"");
}

}  // namespace

// Streamed rows are read back from their table a page at a time: read out of order over more
// pages than are kept, each cell is its own row's, NULLs included, and an edit writes back.
TEST_F(DbTest, StreamedRowsReadFromTheirTableAsShown) {
    DbQuery query(connection);
    FillResultTable(query, "Result", {{"old", "1"}});
    // While the stream writes, the query stays inactive.
    ResultTableStream stream(query, "Result");
    EXPECT_FALSE(query.Active());
    constexpr int kRows = 1300;
    // 1300 rows go in blocks of 500, 500 and 300. Odd rows get two cells, so their C is null.
    for (int first = 0; first < kRows; first += 500) {
        ResultRows block;
        for (int row = first; row < std::min(kRows, first + 500); ++row) {
            block.AddRow();
            block.Add("a" + std::to_string(row));
            block.Add(std::to_string(row));
            if (row % 2 == 0) block.Add("c");
        }
        stream.Write(block);
    }
    stream.Finish();
    ASSERT_EQ(query.RecordCount(), kRows);
    EXPECT_EQ(query.RecNo(), 1);
    // Rows are read out of order and across the whole range, including revisits of row 0.
    for (const int row : {0, 1299, 256, 1024, 513, 767, 1, 1298, 255, 0}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(query.ValueAt(row, 0), DbValue{"a" + std::to_string(row)});
        EXPECT_EQ(query.ValueAt(row, 1), DbValue{std::to_string(row)});
        EXPECT_EQ(query.ValueAt(row, 2), row % 2 == 0 ? DbValue{std::string("c")} : DbValue{});
    }
    Names walked;
    // Columns are passed in the order asked: values[0] is B, which holds the row number, and
    // values[1] is A.
    query.ReadColumns({1, 0}, [&walked](int row, const DbValue* values) {
        EXPECT_EQ(DbValueText(values[0]), std::to_string(row));
        walked.push_back(DbValueText(values[1]));
    });
    ASSERT_EQ(walked.size(), static_cast<std::size_t>(kRows));
    EXPECT_EQ(walked[700], "a700");

    // RecNo 701 is row index 700, so the edit writes B of the row whose A is 'a700' and leaves its
    // neighbours as they were.
    query.SetRecNo(701);
    query.Edit();
    query.Fields(1).SetAsString("edited");
    query.Post();
    EXPECT_EQ(query.ValueAt(700, 1), DbValue{std::string("edited")});
    EXPECT_EQ(query.ValueAt(701, 0), DbValue{std::string("a701")});
    EXPECT_EQ(Column("select B from Result where A = 'a700'"), Names{"edited"});
}

// Another fill of the same table, or a writer, does not take the streamed rows from the
// query showing them.
TEST_F(DbTest, StreamedRowsStayWhenTheirTableIsFilledAgain) {
    DbQuery shown(connection);
    {
        // The stream ends with its scope, after Finish has opened the query on the rows.
        ResultTableStream stream(shown, "Result");
        stream.Write(ResultRows(std::vector<std::vector<std::string>>{{"1", "a"}, {"2", "b"}}));
        stream.Finish();
    }
    DbQuery other(connection);
    FillResultTable(other, "Result", {{"9", "z"}});
    // A temporary writer replaces the table's rows with the single row 8.
    ResultTableWriter(connection, "Result")
        .Write(ResultRows(std::vector<std::vector<std::string>>{{"8", "y"}}));
    EXPECT_EQ(Column("select A from Result"), Names{"8"});
    ASSERT_EQ(shown.RecordCount(), 2);
    EXPECT_EQ(shown.ValueAt(0, 0), DbValue{std::string("1")});
    EXPECT_EQ(shown.ValueAt(1, 1), DbValue{std::string("b")});
    // The shown rows outlive both refills, and B's absent third cell still reads as null.
    EXPECT_EQ(shown.ValueAt(1, 2), DbValue{});
}
