#pragma once

// Filter databases as a writer killed half way leaves them, made with SQLite itself: the
// database file and its log are copied while the writer still has them open.

#include <optional>
#include <string>
#include <vector>

#include "support/TestProgramFolder.h"

using FilterRows = std::vector<std::vector<std::string>>;

enum class DatabaseLog {
    // Committed rows only in the write-ahead log beside the file (no checkpoint ran).
    WriteAheadLog,
    // A rollback journal beside a file that already holds pages of a write that never
    // committed.
    HotJournal,
};

// Writes `path` (and its log beside it) from a copy of `model`, a database with table
// Filters. Returns the rows the writer committed.
FilterRows LeaveWithLog(DatabaseLog log, const std::string& model, const std::string& path);

// The log's file beside `path`.
std::string LogOf(DatabaseLog log, const std::string& path);

// The rows of table Filters as an ordinary SQLite reader of `path` sees them: opened, with
// its log, on a copy, so that the file and its log stay as they are.
FilterRows OrdinaryRows(const std::string& path);

// Points TMPDIR, where scratch copies go, at a folder of its own while it lives.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    bool empty() const;

private:
    TempDir dir_;
    std::optional<std::string> old_;
};
