#pragma once

// A small dataset layer over SQLite with the calls the program's windows and computations
// use: a connection on a database file, and queries whose select results are read at once
// (a static cursor) and can be edited row by row. User values are always bound as
// parameters; they are never pasted into SQL text.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/Error.h"

struct sqlite3;
class DbQuery;

// A value of a field or parameter. Text is UTF-8.
using DbValue = std::variant<std::monostate, long long, double, std::string>;

// A value as text: "" for NULL, whole numbers without decimals.
std::string DbValueText(const DbValue& value);

// Raised for a failed connection or statement; the message is SQLite's (or ours).
class DbError : public ProgramError {
public:
    using ProgramError::ProgramError;
    // A failed statement, with SQLite's result code.
    DbError(const std::string& message, int code) : ProgramError(message), code_(code) {}
    // The write failed for want of room on the disk (SQLITE_FULL).
    bool DiskFull() const;

private:
    int code_ = 0;
};

// How a database file is opened.
enum class DbFileMode {
    Working,    // the program's own: a write-ahead log for fast row-by-row writes
    HandedOut,  // a file given to the user: a rollback-journal database, as any reader expects
    // A file of the user's: read without a byte or a time of it or its log changing. With
    // no log beside it, read in place, without a lock or log files of its own; with a
    // write-ahead log or a rollback journal beside it, a copy of the file and its log in a
    // scratch folder is opened instead, so that SQLite recovers the copy and the rows read
    // are those any ordinary reader of the file sees.
    ReadOnly,
};

class DbConnection {
public:
    DbConnection() = default;
    ~DbConnection();
    DbConnection(const DbConnection&) = delete;
    DbConnection& operator=(const DbConnection&) = delete;

    // Opens an existing database file. A missing file is a failure (DbError), never a
    // new empty database. Closes any database that was open before.
    void Open(const std::string& path, DbFileMode mode = DbFileMode::Working);
    void Close();
    bool Connected() const { return db_ != nullptr; }
    const std::string& Path() const { return path_; }

    // Runs one statement that returns no rows, with positional parameters (?1, ?2, ...).
    // Returns the number of rows changed.
    int Execute(const std::string& sql, const std::vector<DbValue>& params = {});

    // Transactions nest as savepoints: an inner Rollback undoes the inner work only, the
    // outermost Commit makes everything durable.
    void BeginTransaction();
    void Commit();
    void Rollback();

    sqlite3* Handle() const { return db_; }

    // The queries that read their rows from a table as they are shown (ResultTableStream):
    // before a result-table fill empties that table, each of the others reads its rows
    // into memory, so that it keeps showing them.
    void AddTableReader(DbQuery* query);
    void RemoveTableReader(DbQuery* query);
    void KeepRowsOf(const std::string& table, const DbQuery* except);

private:
    static int LogCommitted(void* connection, sqlite3* db, const char* name, int pages);
    void BeginLogGeneration();
    std::optional<std::uint64_t> LogSalts() const;
    void StampLogAgain();

    sqlite3* db_ = nullptr;
    std::string path_;
    std::string scratchFolder_;  // the copy a ReadOnly open reads, removed on Close
    int transactionDepth_ = 0;
    bool beginningGeneration_ = false;
    std::optional<std::uint64_t> stampedLogSalts_;  // the log's when it was last stamped
    std::vector<DbQuery*> tableReaders_;
};

// Whether SQLite's quick check finds the file sound as it lies, read without the log or
// journal beside it, which stay as they are; false when it cannot be read as a database.
bool DatabaseFileIsSound(const std::string& path);

// Commits on Commit(), rolls back when left without it (an exception went through).
class DbTransaction {
public:
    explicit DbTransaction(DbConnection& connection);
    ~DbTransaction();
    DbTransaction(const DbTransaction&) = delete;
    DbTransaction& operator=(const DbTransaction&) = delete;
    void Commit();

private:
    DbConnection& connection_;
    bool done_ = false;
};

// A cell of a result table that may stay NULL (std::nullopt), as a cell nobody wrote.
using ResultCell = std::optional<std::string>;

// The rows of a result-table fill in one block: the texts of every cell in one buffer and
// a small entry per cell, a null cell taking no text. Rows may be shorter than the table:
// the cells after a row's last stay NULL. Clear keeps the memory, so a block refilled
// for every refresh allocates nothing once it has grown.
class ResultRows {
public:
    ResultRows() = default;
    // Rows of texts, or of cells that may be null.
    explicit ResultRows(const std::vector<std::vector<std::string>>& rows);
    explicit ResultRows(const std::vector<std::vector<ResultCell>>& rows);

    void Clear();
    void Reserve(std::size_t rows, std::size_t cells, std::size_t textBytes = 0);
    // Starts a row; the cells added next belong to it.
    void AddRow();
    void Add(std::string_view text);
    void AddNull();

    std::size_t RowCount() const { return rows_.size(); }
    std::size_t TextBytes() const { return text_.size(); }
    std::size_t Width(std::size_t row) const;  // the cells given for the row
    // The text of a cell; std::nullopt for a null cell or one past the row's last.
    std::optional<std::string_view> Cell(std::size_t row, std::size_t column) const;

private:
    friend class ResultTableFill;
    friend class ResultTableInserter;

    // A cell's text follows the one before it in the row: a row keeps where its texts start
    // and a cell only its size, one byte; a longer size is kept aside. Over a million rows of
    // forty cells, four bytes a cell were the largest part of a fill.
    struct RowStart {
        std::size_t cell = 0;  // index in sizes_ of the row's first cell
        std::size_t text = 0;  // where its first text starts in text_
    };
    static constexpr std::uint32_t kNullSize = 0xffffffffu;
    static constexpr std::uint8_t kNullMark = 0xff;
    static constexpr std::uint8_t kLongMark = 0xfe;  // the size is in longSizes_
    // The size of cell `cell`, kNullSize for a null cell.
    std::uint32_t SizeOf(std::size_t cell) const;
    std::string text_;
    std::vector<std::uint8_t> sizes_;  // of each cell, or one of the marks
    std::vector<std::pair<std::size_t, std::uint32_t>> longSizes_;  // by cell, ascending
    std::vector<RowStart> rows_;
};

// One field of the current row of a query.
class DbField {
public:
    const std::string& FieldName() const { return name_; }
    bool IsNull() const;
    std::string AsString() const;  // "" for NULL; whole numbers without decimals
    int AsInteger() const;         // 0 for NULL; text read as a whole number (DbError if not)
    double AsFloat() const;
    const DbValue& Value() const;

    // Setting a field needs the query in Edit or Append state (DbError otherwise).
    void SetAsString(const std::string& value);
    void SetAsInteger(long long value);
    void SetValue(const DbValue& value);

private:
    friend class DbQuery;
    DbField(DbQuery* query, int index, std::string name)
        : query_(query), index_(index), name_(std::move(name)) {}
    DbQuery* query_;
    int index_;
    std::string name_;
};

// What a query tells the controls bound to it.
enum class DbEvent {
    Opened,      // new rows were read
    Closed,      // the rows are gone
    RowChanged,  // a row was posted (edited or appended) or deleted
    Moved,       // the current row changed
    Refresh,     // EnableControls after DisableControls: show everything again
};

class DbQuery {
public:
    enum class State { Inactive, Browse, Edit, Insert };

    explicit DbQuery(DbConnection& connection, std::string sql = {});
    ~DbQuery();
    DbQuery(const DbQuery&) = delete;
    DbQuery& operator=(const DbQuery&) = delete;

    // The statement. Setting it closes nothing by itself; callers Close first, as usual.
    // It clears the parameters: they belong to the statement they were given for.
    void SetSQL(const std::string& sql);
    const std::string& SQL() const { return sql_; }
    // Positional parameters (?1, ?2, ... or ?) for the next Open or ExecSQL.
    void SetParams(std::vector<DbValue> params);

    DbConnection& Connection() const { return connection_; }

    // Runs a select and reads every row (static cursor); the current row is the first.
    // Opening an open query reads it again. A statement that returns no rows is refused.
    void Open();
    void Close();
    bool Active() const { return state_ != State::Inactive; }
    State GetState() const { return state_; }
    // Runs a statement that returns no rows; returns the rows changed.
    int ExecSQL();

    // Navigation over the rows read.
    void First();
    void Last();
    void Next();
    void Prior();
    void MoveBy(int distance);
    bool Eof() const;  // past the last row, or no rows
    bool Bof() const;
    int RecordCount() const;
    int RecNo() const;         // 1-based current row, 0 when there is none
    void SetRecNo(int recNo);  // 1-based

    // Editing. Edit/Post write the current row back through its table's rowid; Append
    // adds a new row at the end, Post inserts it. Delete removes the current row.
    // A result without a single base table is read-only (DbError on edit).
    void Edit();
    void Append();
    void Post();
    void Cancel();
    void Delete();
    // False for a result without a single base table (a join, a grouping, an aggregate).
    bool CanModify() const;

    int FieldCount() const;
    DbField& Fields(int index);                     // 0-based, in select order
    DbField& FieldByName(const std::string& name);  // case-insensitive; DbError if unknown
    DbField* FindField(const std::string& name);    // nullptr if unknown
    std::vector<std::string> FieldNames() const;

    // The value of any row without moving (for grids): row 0-based, column 0-based.
    // Outside the rows read it is NULL, so a grid painting stale indexes reads nothing.
    // Over rows a result-table fill kept, or rows read from their table as shown, the value
    // is made at the read and stays valid for the next 64 reads of the query: use it at
    // once, do not hold it.
    const DbValue& ValueAt(int row, int column) const;
    // Calls `take` for every row in order with the values of `columns`: over rows read from
    // their table as shown, one walk of the table that reads those columns only.
    void ReadColumns(const std::vector<int>& columns,
                     const std::function<void(int row, const DbValue* values)>& take) const;

    // While controls are disabled, no RowChanged/Moved/Opened events go out (Closed always
    // does, so nobody reads rows that are gone); enabling them again sends one Refresh.
    // Listeners are called on the thread that changes the query.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return disableCount_ > 0; }

    using Listener = std::function<void(DbEvent)>;
    int AddListener(Listener listener);
    void RemoveListener(int id);

private:
    friend class DbField;
    friend class DbConnection;
    friend class ResultTableFill;
    friend class ResultTableStream;
    struct Impl;
    // Rows read from their table as shown are read into memory.
    void keepTableRows();
    // Takes rows just written to `table` as the result of the current statement.
    void adopt(Impl&& rows, const std::string& table);
    // The closed query's value and rowid blocks, emptied, with their memory.
    void takeBlocks(Impl& into);
    void notify(DbEvent event);
    void checkBrowseMode();
    void requireModifiable(const char* what) const;
    const DbValue& currentValue(int index) const;
    void setBufferValue(int index, const DbValue& value);

    DbConnection& connection_;
    std::string sql_;
    std::vector<DbValue> params_;
    State state_ = State::Inactive;
    int disableCount_ = 0;
    std::unique_ptr<Impl> impl_;
    std::map<int, Listener> listeners_;
    int nextListenerId_ = 1;
    // Kept from one result-table fill to the next, so a refill allocates nothing new:
    // a block for the rows handed over as vectors, and the rowids written.
    ResultRows fillRows_;
    std::vector<long long> fillRowids_;
};

// The result-table fill: empties `table` and inserts `rows`, each row's values by column
// position, in one transaction; a failure leaves the table as it was. Then reopens
// `query` on "select * from <table>" (controls disabled during the fill, enabled after)
// positioned on the first row. A table whose columns all take text as it is given keeps
// the rows just written in the query instead of reading them back. `table` must be one
// of the program's own table names.
void FillResultRows(DbQuery& query, const std::string& table, ResultRows rows);
// The same, the query then selecting only the `shown` columns of the table, in that order:
// the rows are still written whole, and kept without being read back.
void FillResultRows(DbQuery& query, const std::string& table, ResultRows rows,
                    const std::vector<std::string>& shown);
// The same with the table emptied, then the rows written `blockRows` at a time, each block
// committed on its own: a commit copies what it wrote from the log into the database, and
// one over a long result stands the program still. A failure leaves the blocks written
// before it in the table and the query closed.
void FillResultRowsInBlocks(DbQuery& query, const std::string& table, ResultRows rows,
                            const std::vector<std::string>& shown, std::size_t blockRows);
// The same from rows of texts, or of cells that may stay NULL.
void FillResultTable(DbQuery& query, const std::string& table,
                     const std::vector<std::vector<std::string>>& rows);
void FillResultTableCells(DbQuery& query, const std::string& table,
                          const std::vector<std::vector<ResultCell>>& rows);

class ResultTableInserter;

// A result table written in blocks, for results too large to hold at once: the table is
// emptied, then each block is inserted and committed on its own, so neither the memory nor
// the write-ahead log grows with the rows. A failure leaves the blocks written before it.
// No query is reopened: the caller opens what it shows. `table` must be one of the
// program's own table names.
class ResultTableWriter {
public:
    // `except`: a query about to show the table anew, which needs not keep the rows it shows.
    ResultTableWriter(DbConnection& connection, const std::string& table,
                      const DbQuery* except = nullptr);
    ~ResultTableWriter();
    ResultTableWriter(const ResultTableWriter&) = delete;
    ResultTableWriter& operator=(const ResultTableWriter&) = delete;

    // With `rowids`, the rowid of each row written goes there.
    void Write(const ResultRows& rows, std::vector<long long>* rowids = nullptr);
    long long RowsWritten() const { return written_; }
    const std::vector<std::string>& Names() const;
    const std::string& QuotedName() const;

private:
    DbConnection& connection_;
    std::unique_ptr<ResultTableInserter> inserter_;
    long long written_ = 0;
};

// A result-table fill whose rows come in blocks as they are made, for a result too long to
// hold: `query` is closed, `table` emptied, and each block inserted and committed on its own,
// so that neither the memory nor the write-ahead log grows with the rows; Finish opens
// `query` on "select * from <table>" at its first row. A table whose columns all take text
// as it is given is not read back: the query reads its rows from the table as they are
// shown, a few hundred at a time, and holds only their rowids. Left without Finish (a
// failure), the table keeps the blocks written and the query stays closed. `table` must be
// one of the program's own table names.
class ResultTableStream {
public:
    ResultTableStream(DbQuery& query, const std::string& table);
    ~ResultTableStream();
    ResultTableStream(const ResultTableStream&) = delete;
    ResultTableStream& operator=(const ResultTableStream&) = delete;

    void Write(const ResultRows& rows);
    void Finish();

private:
    DbQuery& query_;
    std::string table_;
    std::unique_ptr<ResultTableWriter> writer_;
    std::vector<long long> rowids_;
};


// Quotes an identifier (table or column) for SQL text: "name" with inner quotes doubled.
std::string QuoteIdentifier(const std::string& name);
