/*
 * Builds SQLite filter databases that are stuck in the middle of a write, and reads them back as a
 * plain reader would. LeaveWithLog fills a writer's copy of the model, then copies the file
 * together with its -wal or -journal file while its connection is still open, so the copy keeps
 * the log as a crash would leave it. OrdinaryRows opens yet another copy, so that the file under
 * test is never recovered by the reading. ScratchFolder points TMPDIR elsewhere for as long as it
 * lives.
 */
#include "support/LoggedDatabase.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>

#include "support/TestProgramFolder.h"

namespace fs = std::filesystem;

namespace {

// Records a non-fatal failure with SQLite's message, so the test carries on, and frees the message
// SQLite allocated.
void Run(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << (error ? error : "?");
        sqlite3_free(error);
    }
}

// Inserts rows first..first+count-1 of table Filters; the memo makes each row take room.
FilterRows Insert(sqlite3* db, int first, int count, std::size_t memoBytes) {
    FilterRows rows;
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "insert into Filters values (?,?,?,?,?,?,?,?,?,?,?)", -1, &insert,
                       nullptr);
    for (int id = first; id < first + count; ++id) {
        // The eleven values match the eleven placeholders. For id 7 they start "7", "1", "Filter
        // 7", "Name 7", "1", "7", "7-9".
        const FilterRows::value_type row = {std::to_string(id),
                                            id % 2 ? "1" : "0",
                                            "Filter " + std::to_string(id),
                                            "Name " + std::to_string(id),
                                            "1",
                                            std::to_string(id % 30),
                                            std::to_string(id % 10) + "-9",
                                            std::string(memoBytes, 'm'),
                                            "1 2 3",
                                            "0",
                                            ""};
        // A reset is needed before the stepped statement can be bound and run again.
        sqlite3_reset(insert);
        for (int i = 0; i < static_cast<int>(row.size()); ++i)
            sqlite3_bind_text(insert, i + 1, row[i].c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE) << sqlite3_errmsg(db);
        rows.push_back(row);
    }
    sqlite3_finalize(insert);
    return rows;
}

void CopyWithLog(DatabaseLog log, const std::string& from, const std::string& to) {
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    // A fatal assertion, so a missing log ends the helper before the database file is left without
    // its log.
    ASSERT_TRUE(fs::exists(LogOf(log, from))) << LogOf(log, from);
    fs::copy_file(LogOf(log, from), LogOf(log, to), fs::copy_options::overwrite_existing);
}

}  // namespace

std::string LogOf(DatabaseLog log, const std::string& path) {
    // For example, a.mdb gives a.mdb-wal or a.mdb-journal.
    return path + (log == DatabaseLog::WriteAheadLog ? "-wal" : "-journal");
}

FilterRows LeaveWithLog(DatabaseLog log, const std::string& model, const std::string& path) {
    TempDir writerFolder;
    const std::string writerFile = writerFolder.file("writer.mdb");
    fs::copy_file(model, writerFile);
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(writerFile.c_str(), &db), SQLITE_OK);
    // Empties the model's rows, so the returned rows are all that the committed data holds.
    Run(db, "delete from Filters");
    FilterRows committed;
    if (log == DatabaseLog::WriteAheadLog) {
        Run(db, "pragma journal_mode = wal");
        // Turning off automatic checkpoints keeps the 300 committed rows in the WAL instead of
        // moving them into the main file.
        Run(db, "pragma wal_autocheckpoint = 0");
        Run(db, "begin");
        committed = Insert(db, 1, 300, 10);
        Run(db, "commit");
    } else {
        Run(db, "pragma journal_mode = delete");
        Run(db, "begin");
        // Many rows with 200-byte memos make a table of many pages for the small cache to spill.
        committed = Insert(db, 1, 3000, 200);
        Run(db, "commit");
        // A small cache spills the pages of the write into the file before it commits;
        // values of the same length change no page but the leaves.
        Run(db, "pragma cache_size = 10");
        Run(db, "begin");
        // '1'/'0' become 'U', which has the same length; the transaction stays open, so the
        // journal is hot when it is copied.
        Run(db, "update Filters set Checked = 'U'");
    }
    // The copy has to come before the close: closing the last connection would checkpoint and
    // remove the WAL, and would end the open transaction.
    CopyWithLog(log, writerFile, path);
    // The rollback runs only after the copy, so the copy keeps the hot journal while the writer's
    // own file is undone.
    if (log == DatabaseLog::HotJournal) Run(db, "rollback");
    sqlite3_close(db);
    return committed;
}

FilterRows OrdinaryRows(const std::string& path) {
    TempDir readerFolder;
    const std::string copy = readerFolder.file("reader.mdb");
    fs::copy_file(path, copy);
    // Copies whichever log exists, because opening the original would roll back its hot journal or
    // checkpoint its WAL, and so change `path`.
    for (const char* suffix : {"-wal", "-journal"})
        if (fs::exists(path + suffix)) fs::copy_file(path + suffix, copy + suffix);
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(copy.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* select = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "select * from Filters", -1, &select, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    FilterRows rows;
    while (sqlite3_step(select) == SQLITE_ROW) {
        rows.emplace_back();
        for (int i = 0; i < sqlite3_column_count(select); ++i) {
            const auto* text = sqlite3_column_text(select, i);
            // A NULL column is read as an empty string.
            rows.back().emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        }
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    return rows;
}

ScratchFolder::ScratchFolder() {
    // Keeps the earlier value so the destructor can restore it.
    if (const char* old = std::getenv("TMPDIR")) old_ = old;
    setenv("TMPDIR", dir_.path().c_str(), 1);
}

ScratchFolder::~ScratchFolder() {
    // Unsets TMPDIR when there was none before, rather than leaving it set to this folder.
    if (old_)
        setenv("TMPDIR", old_->c_str(), 1);
    else
        unsetenv("TMPDIR");
}

// True when nothing was written into the scratch folder.
bool ScratchFolder::empty() const { return fs::is_empty(dir_.path()); }
