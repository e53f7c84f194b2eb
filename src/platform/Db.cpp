#include "platform/Db.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <random>

#include "platform/DbLog.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace {

// SQLite's message for a failed step. A failure of the file itself (an I/O error, a full
// disk, a file that cannot be opened) also names the database and gives the system's
// reason (`error`, errno as the step returned), which SQLite's words ("disk I/O error")
// leave out. sqlite3_system_errno is no help: a write that fails as a write-ahead log
// commits leaves it unset.
std::string StepFailure(sqlite3* db, int rc, int error) {
    const std::string message = sqlite3_errmsg(db);
    const int primary = rc & 0xff;
    if (primary != SQLITE_IOERR && primary != SQLITE_FULL && primary != SQLITE_CANTOPEN)
        return message;
    const char* file = sqlite3_db_filename(db, "main");
    return WithSystemReason(message + ": " + (file != nullptr ? file : ""), error);
}

// A prepared statement that finalizes itself.
class Statement {
public:
    Statement(sqlite3* db, const std::string& sql) : db_(db) {
        if (db == nullptr) throw DbError("The database is not connected");
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &stmt_, &tail) !=
            SQLITE_OK)
            throw DbError(sqlite3_errmsg(db));
        if (stmt_ == nullptr) throw DbError("The statement is empty");
        for (; tail != nullptr && *tail != '\0'; ++tail) {
            if (!std::isspace(static_cast<unsigned char>(*tail)) && *tail != ';') {
                sqlite3_finalize(stmt_);
                throw DbError("Only one statement can run at a time");
            }
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* get() const { return stmt_; }

    void Bind(const std::vector<DbValue>& params) {
        sqlite3_reset(stmt_);
        if (static_cast<int>(params.size()) > sqlite3_bind_parameter_count(stmt_))
            throw DbError("The statement takes fewer parameters than were given");
        sqlite3_clear_bindings(stmt_);
        for (size_t i = 0; i < params.size(); ++i) BindOne(static_cast<int>(i) + 1, params[i]);
    }

    void BindOne(int index, const DbValue& value) {
        int rc = SQLITE_OK;
        if (const auto* n = std::get_if<long long>(&value)) {
            rc = sqlite3_bind_int64(stmt_, index, *n);
        } else if (const auto* d = std::get_if<double>(&value)) {
            rc = sqlite3_bind_double(stmt_, index, *d);
        } else if (const auto* s = std::get_if<std::string>(&value)) {
            rc = sqlite3_bind_text(stmt_, index, s->data(), static_cast<int>(s->size()),
                                   SQLITE_TRANSIENT);
        } else {
            rc = sqlite3_bind_null(stmt_, index);
        }
        if (rc != SQLITE_OK) throw DbError(sqlite3_errmsg(db_));
    }

    // True while a row is ready.
    bool Step() {
        const int rc = sqlite3_step(stmt_);
        const int error = errno;  // before any other call can change it
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw DbError(StepFailure(db_, rc, error), rc);
    }

    DbValue Column(int index) const {
        switch (sqlite3_column_type(stmt_, index)) {
            case SQLITE_INTEGER:
                return static_cast<long long>(sqlite3_column_int64(stmt_, index));
            case SQLITE_FLOAT:
                return sqlite3_column_double(stmt_, index);
            case SQLITE_NULL:
                return std::monostate{};
            default: {
                const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt_, index));
                return std::string(bytes ? bytes : "",
                                   static_cast<size_t>(sqlite3_column_bytes(stmt_, index)));
            }
        }
    }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// --- Recognising a select over one base table ---------------------------------------------

struct Token {
    enum Kind { Word, Quoted, Literal, Punct } kind;
    std::string text;  // a word lower-cased, a quoted identifier unquoted
    size_t end;        // offset just past the token
    int depth;         // parenthesis depth it stands at
};

std::vector<Token> Tokenize(const std::string& sql) {
    std::vector<Token> tokens;
    int depth = 0;
    size_t i = 0;
    const size_t n = sql.size();
    auto quotedUntil = [&](char close) {
        std::string text;
        size_t j = i + 1;
        while (j < n) {
            if (sql[j] == close) {
                if (close != ']' && j + 1 < n && sql[j + 1] == close) {
                    text += close;
                    j += 2;
                    continue;
                }
                break;
            }
            text += sql[j++];
        }
        i = std::min(j + 1, n);
        return text;
    };
    while (i < n) {
        const char c = sql[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            while (i < n && sql[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            const size_t close = sql.find("*/", i + 2);
            i = close == std::string::npos ? n : close + 2;
        } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            const size_t start = i;
            while (i < n && (std::isalnum(static_cast<unsigned char>(sql[i])) || sql[i] == '_' ||
                             sql[i] == '$'))
                ++i;
            tokens.push_back({Token::Word, AsciiLower(sql.substr(start, i - start)), i, depth});
        } else if (c == '"' || c == '`' || c == '[') {
            std::string text = quotedUntil(c == '[' ? ']' : c);
            tokens.push_back({Token::Quoted, std::move(text), i, depth});
        } else if (c == '\'') {
            std::string text = quotedUntil('\'');
            tokens.push_back({Token::Literal, std::move(text), i, depth});
        } else {
            if (c == ')') --depth;
            tokens.push_back({Token::Punct, std::string(1, c), i + 1, depth});
            if (c == '(') ++depth;
            ++i;
        }
    }
    return tokens;
}

struct SingleTable {
    std::string table;       // empty: no single base table
    size_t afterSelect = 0;  // where the hidden rowid column goes into the text
};

// A plain "select ... from T [alias] [where ...] [order by ...] [limit ...]": no join,
// grouping, distinct or compound select, so each result row is one row of T.
SingleTable FindSingleTable(const std::string& sql) {
    const std::vector<Token> t = Tokenize(sql);
    auto isWord = [&](size_t i, const char* word) {
        return i < t.size() && t[i].kind == Token::Word && t[i].text == word;
    };
    if (!isWord(0, "select") || isWord(1, "distinct")) return {};
    size_t from = 1;
    while (from < t.size() && !(t[from].depth == 0 && isWord(from, "from"))) ++from;
    size_t i = from + 1;
    if (i >= t.size() || (t[i].kind != Token::Word && t[i].kind != Token::Quoted)) return {};
    SingleTable result{t[i].text, t[0].end};
    ++i;
    if (i < t.size() && t[i].kind == Token::Punct && t[i].text == ".") return {};
    static const char* const kAfterTable[] = {"where", "order", "limit"};
    auto endsTable = [&](size_t k) {
        return std::any_of(std::begin(kAfterTable), std::end(kAfterTable),
                           [&](const char* w) { return isWord(k, w); });
    };
    if (isWord(i, "as"))
        i += 2;
    else if (i < t.size() &&
             (t[i].kind == Token::Quoted || (t[i].kind == Token::Word && !endsTable(i))))
        ++i;
    if (i < t.size() && !endsTable(i)) return {};
    static const char* const kForbidden[] = {"group",  "having",    "union", "except",
                                             "window", "intersect", "join"};
    for (size_t k = i; k < t.size(); ++k) {
        if (t[k].depth != 0) continue;
        for (const char* w : kForbidden)
            if (isWord(k, w)) return {};
    }
    return result;
}

std::string FormatDouble(double value) {
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

const DbValue kNull{};

namespace fs = std::filesystem;

// The logs SQLite keeps beside a database: a write-ahead log, or the rollback journal of
// a write that did not finish.
constexpr std::array<const char*, 2> kLogSuffixes = {"-wal", "-journal"};

bool HasLogBeside(const std::string& path) {
    std::error_code error;
    return std::any_of(kLogSuffixes.begin(), kLogSuffixes.end(),
                       [&](const char* suffix) { return fs::exists(path + suffix, error); });
}

// Copies the database and its logs into a new scratch folder; returns the folder. DbError
// naming the user's file when the copy cannot be made (nothing is left behind).
std::string CopyWithLogs(const std::string& path) {
    std::error_code error;
    std::string pattern = (fs::temp_directory_path(error) / "ardeval-XXXXXX").string();
    if (error) throw DbError(error.message() + ": " + path);
    if (::mkdtemp(pattern.data()) == nullptr)
        throw DbError(std::string(std::strerror(errno)) + ": " + path);
    const fs::path copy = fs::path(pattern) / fs::path(path).filename();
    bool copied = fs::copy_file(path, copy, error);
    for (const char* suffix : kLogSuffixes) {
        if (!copied || !fs::exists(path + suffix, error)) continue;
        copied = fs::copy_file(path + suffix, copy.string() + suffix, error);
    }
    if (!copied) {
        const std::string message = error.message();
        fs::remove_all(pattern, error);
        throw DbError(message + ": " + path);
    }
    return pattern;
}

// A path as the path part of a file: URI ('%', '?' and '#' escaped, and every byte that
// is not plain printable ASCII).
std::string UriPath(const std::string& path) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string uri;
    for (const unsigned char c : path) {
        if (c <= 0x20 || c >= 0x7f || c == '%' || c == '?' || c == '#') {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri;
}

}  // namespace

// --- DbConnection ---------------------------------------------------------------------------

DbConnection::~DbConnection() { Close(); }

void DbConnection::Open(const std::string& path, DbFileMode mode) {
    Close();
    sqlite3* db = nullptr;
    // A connection is used by the thread that opened it only: without its mutex every
    // bind and step of a result-table fill costs less.
    int flags = SQLITE_OPEN_NOMUTEX;
    std::string name = path;
    std::string scratchFolder;
    // SQLite would take the log for the file's own and write its pages over the file.
    if (mode != DbFileMode::ReadOnly && HasLogBeside(path) &&
        InspectDatabaseFile(path) == DbFileKind::NotDatabase)
        throw DbError("file is not a database: " + path);
    if (mode == DbFileMode::ReadOnly && HasLogBeside(path)) {
        // Immutable would read the file without its log: rows still in a write-ahead log
        // missed, or the half-written pages of a killed write read as rows. The copy is
        // opened as any reader opens a file, which recovers it.
        scratchFolder = CopyWithLogs(path);
        name = (fs::path(scratchFolder) / fs::path(path).filename()).string();
        flags |= SQLITE_OPEN_READWRITE;
    } else if (mode == DbFileMode::ReadOnly) {
        // Immutable: no lock, no -wal or -shm beside the file, so a read-only folder reads
        // as well as any other.
        flags |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
        name = "file:" + UriPath(path) + "?immutable=1";
    } else {
        flags |= SQLITE_OPEN_READWRITE;
    }
    const auto fail = [&](const std::string& message) {
        sqlite3_close_v2(db);
        std::error_code error;
        if (!scratchFolder.empty()) fs::remove_all(scratchFolder, error);
        throw DbError(message + ": " + path);
    };
    const int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) fail(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    // Opening is lazy; reading the schema finds a file that is not a database (and
    // recovers a copy).
    if (sqlite3_exec(db, "select count(*) from sqlite_master", nullptr, nullptr, nullptr) !=
        SQLITE_OK)
        fail(sqlite3_errmsg(db));
    sqlite3_busy_timeout(db, 5000);
    if (mode == DbFileMode::Working) {
        // Result tables are written a row at a time; a write-ahead log without a sync per
        // commit keeps that fast and still survives a crash. Closing folds the log back
        // into the file, so a closed database is one file that can be copied.
        sqlite3_exec(db, "pragma journal_mode = wal; pragma synchronous = normal", nullptr, nullptr,
                     nullptr);
        // In place of SQLite's own checkpoints, which would start a log that tells nothing
        // of the file it belongs to.
        sqlite3_wal_hook(db, &DbConnection::LogCommitted, this);
    } else if (mode == DbFileMode::HandedOut) {
        // Only scratch copies are written this way: a journal in memory leaves nothing
        // beside them, and the file's header says rollback journal (not a log) to readers.
        if (sqlite3_exec(db, "pragma journal_mode = memory", nullptr, nullptr, nullptr) !=
            SQLITE_OK)
            fail(sqlite3_errmsg(db));
    }
    db_ = db;
    path_ = path;
    scratchFolder_ = std::move(scratchFolder);
    if (mode == DbFileMode::Working) BeginLogGeneration();
}

int DbConnection::LogCommitted(void* connection, sqlite3*, const char*, int pages) {
    // SQLite's own default: a log of about 4 MB is folded into the file.
    constexpr int kCheckpointPages = 1000;
    auto* self = static_cast<DbConnection*>(connection);
    if (pages >= kCheckpointPages)
        self->BeginLogGeneration();
    else if (self->LogSalts() != self->stampedLogSalts_)
        self->StampLogAgain();
    return SQLITE_OK;
}

// The salts in the log's header, which change whenever the log begins again; nullopt when
// they cannot be read.
std::optional<std::uint64_t> DbConnection::LogSalts() const {
    sqlite3_file* log = nullptr;
    if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log) != SQLITE_OK ||
        log == nullptr || log->pMethods == nullptr)
        return std::nullopt;
    unsigned char salts[8];
    if (log->pMethods->xRead(log, salts, sizeof salts, 16) != SQLITE_OK) return std::nullopt;
    std::uint64_t value = 0;
    for (const unsigned char byte : salts) value = value << 8 | byte;
    return value;
}

namespace {

bool Run(sqlite3* db, const std::string& sql) {
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::int64_t PragmaValue(sqlite3* db, const char* name) {
    Statement statement(db, std::string("pragma ") + name);
    return statement.Step() ? sqlite3_column_int64(statement.get(), 0) : 0;
}

// Writes the header page into the log as the file has it, the generation unchanged.
bool RewriteHeaderPage(sqlite3* db, std::int64_t generation) {
    return Run(db, "pragma user_version = " + std::to_string(generation));
}

}  // namespace

// Another connection's checkpoint lets the log begin again with whatever commit comes next,
// which need not hold the header page: the header page is written again, so that the log
// still tells which file it belongs to.
void DbConnection::StampLogAgain() {
    if (beginningGeneration_) return;
    beginningGeneration_ = true;
    try {
        if (RewriteHeaderPage(db_, PragmaValue(db_, "user_version"))) stampedLogSalts_ = LogSalts();
    } catch (const DbError&) {
    }
    beginningGeneration_ = false;
}

// The log must tell which file, and which state of it, it goes with (DbLog.h): the file's
// generation is counted up in the log, the log folded into the file, and the new log begins
// with the header page carrying the new generation. The log's first page carries the stamp
// the file has at every moment in between, so a kill anywhere leaves a log that fits. A step
// that fails leaves the log to grow until the next commit tries again.
void DbConnection::BeginLogGeneration() {
    if (beginningGeneration_) return;  // the stamps' own commits
    beginningGeneration_ = true;
    try {
        const std::int64_t generation = PragmaValue(db_, "user_version");
        std::int64_t id = PragmaValue(db_, "application_id");
        // Not the program's seeded generator: two databases must not draw the same name.
        std::random_device device;
        if (id == 0) id = std::uniform_int_distribution<std::int64_t>(1, INT32_MAX)(device);
        const std::int64_t next = generation % INT32_MAX + 1;
        // The first frame of a log just begun: the header as the file has it.
        if (RewriteHeaderPage(db_, generation)) {
            if (Run(db_, "begin; pragma application_id = " + std::to_string(id) +
                             "; pragma user_version = " + std::to_string(next) + "; commit")) {
                sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr,
                                          nullptr);
                RewriteHeaderPage(db_, next);
            } else if (!sqlite3_get_autocommit(db_)) {
                Run(db_, "rollback");
            }
        }
    } catch (const DbError&) {
    }
    stampedLogSalts_ = LogSalts();
    beginningGeneration_ = false;
}

void DbConnection::Close() {
    if (db_ == nullptr) return;
    if (transactionDepth_ > 0) sqlite3_exec(db_, "rollback", nullptr, nullptr, nullptr);
    transactionDepth_ = 0;
    sqlite3_close_v2(db_);
    db_ = nullptr;
    path_.clear();
    std::error_code error;
    if (!scratchFolder_.empty()) fs::remove_all(scratchFolder_, error);
    scratchFolder_.clear();
}

void DbConnection::AddTableReader(DbQuery* query) { tableReaders_.push_back(query); }

void DbConnection::RemoveTableReader(DbQuery* query) {
    tableReaders_.erase(std::remove(tableReaders_.begin(), tableReaders_.end(), query),
                        tableReaders_.end());
}

int DbConnection::Execute(const std::string& sql, const std::vector<DbValue>& params) {
    Statement statement(db_, sql);
    statement.Bind(params);
    while (statement.Step()) {
    }
    return sqlite3_changes(db_);
}

void DbConnection::BeginTransaction() {
    Execute("savepoint level" + std::to_string(transactionDepth_ + 1));
    ++transactionDepth_;
}

void DbConnection::Commit() {
    if (transactionDepth_ == 0) throw DbError("No transaction is active");
    Execute("release level" + std::to_string(transactionDepth_));
    --transactionDepth_;
}

void DbConnection::Rollback() {
    if (transactionDepth_ == 0) throw DbError("No transaction is active");
    const std::string name = "level" + std::to_string(transactionDepth_);
    --transactionDepth_;
    Execute("rollback to " + name);
    Execute("release " + name);
}

DbTransaction::DbTransaction(DbConnection& connection) : connection_(connection) {
    connection_.BeginTransaction();
}

DbTransaction::~DbTransaction() {
    if (done_) return;
    try {
        connection_.Rollback();
    } catch (const DbError&) {
        // The connection was closed under us: closing rolled it back already.
    }
}

void DbTransaction::Commit() {
    connection_.Commit();
    done_ = true;
}

bool DatabaseFileIsSound(const std::string& path) {
    sqlite3* db = nullptr;
    const std::string uri = "file:" + UriPath(path) + "?immutable=1";
    bool sound = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                 nullptr) == SQLITE_OK;
    if (sound) {
        try {
            Statement check(db, "pragma quick_check");
            const unsigned char* said =
                check.Step() ? sqlite3_column_text(check.get(), 0) : nullptr;
            sound =
                said != nullptr && std::string_view(reinterpret_cast<const char*>(said)) == "ok";
        } catch (const DbError&) {
            sound = false;
        }
    }
    sqlite3_close_v2(db);
    return sound;
}

bool DbError::DiskFull() const { return (code_ & 0xff) == SQLITE_FULL; }

// --- DbField --------------------------------------------------------------------------------

const DbValue& DbField::Value() const { return query_->currentValue(index_); }

bool DbField::IsNull() const { return std::holds_alternative<std::monostate>(Value()); }

std::string DbValueText(const DbValue& value) {
    if (const auto* n = std::get_if<long long>(&value)) return std::to_string(*n);
    if (const auto* d = std::get_if<double>(&value)) return FormatDouble(*d);
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    return {};
}

std::string DbField::AsString() const { return DbValueText(Value()); }

int DbField::AsInteger() const {
    const DbValue& value = Value();
    constexpr int kLeast = std::numeric_limits<int>::min();
    constexpr int kMost = std::numeric_limits<int>::max();
    if (const auto* n = std::get_if<long long>(&value)) {
        if (*n >= kLeast && *n <= kMost) return static_cast<int>(*n);
    } else if (const auto* d = std::get_if<double>(&value)) {
        // Infinity and NaN fail the range test too.
        if (*d >= kLeast && *d <= kMost && *d == std::trunc(*d)) return static_cast<int>(*d);
    } else if (const auto* s = std::get_if<std::string>(&value)) {
        const std::string text = Trim(*s);
        const char* begin = text.data() + (text.size() > 1 && text[0] == '+' ? 1 : 0);
        int result = 0;
        const auto [end, ec] = std::from_chars(begin, text.data() + text.size(), result);
        if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) return result;
    } else {
        return 0;
    }
    throw DbError("'" + AsString() + "' is not a valid integer value");
}

double DbField::AsFloat() const {
    const DbValue& value = Value();
    if (const auto* n = std::get_if<long long>(&value)) return static_cast<double>(*n);
    if (const auto* d = std::get_if<double>(&value)) return *d;
    if (const auto* s = std::get_if<std::string>(&value)) {
        const std::string text = Trim(*s);
        char* end = nullptr;
        const double result = std::strtod(text.c_str(), &end);
        if (!text.empty() && end == text.c_str() + text.size()) return result;
        throw DbError("'" + *s + "' is not a valid floating point value");
    }
    return 0.0;
}

void DbField::SetAsString(const std::string& value) { SetValue(value); }

void DbField::SetAsInteger(long long value) { SetValue(value); }

void DbField::SetValue(const DbValue& value) { query_->setBufferValue(index_, value); }

// --- DbQuery --------------------------------------------------------------------------------

struct DbQuery::Impl {
    std::vector<std::string> names;
    std::vector<std::string> columns;  // base table column of each field
    std::vector<DbField> fields;
    // The rows in one block, names.size() values after another, and the rowid of each:
    // one allocation for a whole result instead of one per row.
    std::vector<DbValue> values;
    std::vector<long long> rowids;
    // Or, for rows a result-table fill kept, the block they were written from: a few bytes
    // a cell instead of a value each. They become values when an edit needs them; until
    // then a read makes its value in a small ring, where it stays for kRecentValues reads.
    ResultRows kept;
    bool compact = false;
    // The cell of the kept rows behind each field, when the query shows some of the
    // table's columns only; empty: field i is cell i.
    std::vector<std::size_t> keptCells;
    std::size_t keptCell(std::size_t field) const {
        return keptCells.empty() ? field : keptCells[field];
    }
    static constexpr std::size_t kRecentValues = 64;
    mutable std::array<DbValue, kRecentValues> recent;
    mutable std::size_t nextRecent = 0;
    // Or, for rows read from their table as shown (ResultTableStream), only their rowids: a
    // read outside the pages cached reads the page of rows around it.
    bool paged = false;
    const DbConnection* connection = nullptr;
    static constexpr int kPageRows = 256;
    struct CachedPage {
        int page = -1;
        unsigned used = 0;
        std::vector<DbValue> values;
    };
    mutable std::array<CachedPage, 4> pages;
    mutable unsigned pageClock = 0;
    std::string table;  // empty: read-only result
    int current = 0;
    bool eof = true;
    bool bof = true;
    std::vector<DbValue> buffer;  // the row being edited or appended
    std::vector<bool> modified;

    int rowCount() const { return static_cast<int>(rowids.size()); }
    bool hasRow() const { return current >= 0 && current < rowCount(); }
    DbValue* row(int index) { return values.data() + static_cast<size_t>(index) * names.size(); }
    const DbValue* row(int index) const {
        return values.data() + static_cast<size_t>(index) * names.size();
    }
    const DbValue& value(int index, int column) const {
        if (!compact && !paged) return row(index)[column];
        DbValue& made = recent[nextRecent++ % kRecentValues];
        if (paged) {
            made = pagedRow(index)[column];
            return made;
        }
        if (const auto cell = kept.Cell(static_cast<std::size_t>(index),
                                        keptCell(static_cast<std::size_t>(column))))
            made.emplace<std::string>(*cell);
        else
            made = std::monostate{};
        return made;
    }
    // The row's values, its page read from the table when not cached. A row the table no
    // longer holds reads as NULLs: a read for painting must not fail.
    const DbValue* pagedRow(int index) const {
        const int page = index / kPageRows;
        const std::size_t width = names.size();
        const std::size_t offset = static_cast<std::size_t>(index % kPageRows) * width;
        CachedPage* slot = &pages[0];
        for (CachedPage& cached : pages) {
            if (cached.page == page) {
                cached.used = ++pageClock;
                return cached.values.data() + offset;
            }
            if (cached.used < slot->used) slot = &cached;
        }
        const int first = page * kPageRows;
        const int last = std::min(rowCount(), first + kPageRows) - 1;
        slot->values.clear();
        try {
            ReadTableRows({}, rowids[first], rowids[last],
                          [slot](const DbValue* values, std::size_t n) {
                              slot->values.insert(slot->values.end(), values, values + n);
                          });
        } catch (const DbError&) {
        }
        slot->values.resize(static_cast<std::size_t>(last - first + 1) * width);
        slot->page = page;
        slot->used = ++pageClock;
        return slot->values.data() + offset;
    }
    // Reads the `fields` (every field when none) of the table's rows from rowid `first` to
    // `last` in order, handing each row's values to `take`.
    void ReadTableRows(const std::vector<int>& fields, long long first, long long last,
                       const std::function<void(const DbValue*, std::size_t)>& take) const {
        std::string list;
        for (const int field : fields)
            list += (list.empty() ? "" : ", ") + QuoteIdentifier(names.at(field));
        Statement read(connection->Handle(), "select " + (list.empty() ? "*" : list) + " from " +
                                                 QuoteIdentifier(table) +
                                                 " where rowid between ?1 and ?2 order by rowid");
        read.Bind({first, last});
        const std::size_t width = fields.empty() ? names.size() : fields.size();
        std::vector<DbValue> values(width);
        while (read.Step()) {
            for (std::size_t c = 0; c < width; ++c) values[c] = read.Column(static_cast<int>(c));
            take(values.data(), width);
        }
    }
    // The kept rows as values, for an edit.
    void materialize() {
        if (!compact) return;
        const std::size_t width = names.size();
        values.assign(rowids.size() * width, DbValue{});
        for (std::size_t r = 0; r < rowids.size(); ++r)
            for (std::size_t c = 0; c < width; ++c)
                if (const auto cell = kept.Cell(r, keptCell(c)))
                    values[r * width + c].emplace<std::string>(*cell);
        kept.Clear();
        keptCells.clear();
        compact = false;
    }
};

DbQuery::DbQuery(DbConnection& connection, std::string sql)
    : connection_(connection), sql_(std::move(sql)), impl_(std::make_unique<Impl>()) {}

DbQuery::~DbQuery() {
    if (impl_->paged) connection_.RemoveTableReader(this);
}

void DbQuery::SetSQL(const std::string& sql) {
    sql_ = sql;
    params_.clear();
}

void DbQuery::SetParams(std::vector<DbValue> params) { params_ = std::move(params); }

void DbQuery::Open() {
    if (Active()) Close();
    sqlite3* db = connection_.Handle();
    const SingleTable single = FindSingleTable(sql_);
    std::unique_ptr<Statement> statement;
    int firstField = 0;
    if (!single.table.empty()) {
        try {
            statement =
                std::make_unique<Statement>(db, sql_.substr(0, single.afterSelect) + " rowid," +
                                                    sql_.substr(single.afterSelect));
            firstField = 1;
        } catch (const DbError&) {
            // A view or a table without rowid: read it as it is, read-only.
        }
    }
    if (!statement) statement = std::make_unique<Statement>(db, sql_);
    sqlite3_stmt* stmt = statement->get();
    const int count = sqlite3_column_count(stmt);
    if (count == 0) throw DbError("The statement returns no rows: " + sql_);
    statement->Bind(params_);

    Impl fresh;
    takeBlocks(fresh);
    fresh.table = firstField == 1 ? single.table : std::string();
    for (int i = firstField; i < count; ++i) {
        fresh.names.emplace_back(sqlite3_column_name(stmt, i));
        const char* table = sqlite3_column_table_name(stmt, i);
        const char* origin = sqlite3_column_origin_name(stmt, i);
        // A computed column (an aggregate, an expression) cannot be written back.
        if (table == nullptr || origin == nullptr || !SameIgnoringAsciiCase(table, single.table))
            fresh.table.clear();
        fresh.columns.emplace_back(origin ? origin : "");
    }
    while (statement->Step()) {
        fresh.rowids.push_back(firstField == 1 ? sqlite3_column_int64(stmt, 0) : 0);
        for (int i = firstField; i < count; ++i) fresh.values.push_back(statement->Column(i));
    }
    *impl_ = std::move(fresh);
    impl_->fields.reserve(impl_->names.size());
    for (size_t i = 0; i < impl_->names.size(); ++i)
        impl_->fields.push_back(DbField(this, static_cast<int>(i), impl_->names[i]));
    impl_->eof = impl_->rowids.empty();
    state_ = State::Browse;
    notify(DbEvent::Opened);
}

void DbQuery::takeBlocks(Impl& into) {
    if (impl_->paged) {
        connection_.RemoveTableReader(this);
        impl_->paged = false;
        impl_->pages = {};
    }
    into.values = std::move(impl_->values);
    into.rowids = std::move(impl_->rowids);
    into.kept = std::move(impl_->kept);
    into.values.clear();
    into.rowids.clear();
    into.kept.Clear();
    into.compact = false;
    impl_->values.clear();
    impl_->rowids.clear();
    impl_->kept.Clear();
    impl_->keptCells.clear();
    impl_->compact = false;
}

void DbQuery::adopt(Impl&& rows, const std::string& table) {
    *impl_ = std::move(rows);
    impl_->table = table;
    impl_->fields.reserve(impl_->names.size());
    for (size_t i = 0; i < impl_->names.size(); ++i)
        impl_->fields.push_back(DbField(this, static_cast<int>(i), impl_->names[i]));
    impl_->eof = impl_->rowids.empty();
    state_ = State::Browse;
    notify(DbEvent::Opened);
}

void DbQuery::Close() {
    if (!Active()) return;
    // The memory of the value block stays for the next rows: a large result read again
    // and again (a result table refilled) then neither maps nor faults in fresh pages.
    Impl emptied;
    takeBlocks(emptied);
    *impl_ = std::move(emptied);
    state_ = State::Inactive;
    notify(DbEvent::Closed);
}

int DbQuery::ExecSQL() { return connection_.Execute(sql_, params_); }

void DbQuery::checkBrowseMode() {
    if (state_ == State::Inactive)
        throw DbError("Cannot perform this operation on a closed dataset");
    if (state_ == State::Edit || state_ == State::Insert) {
        if (std::find(impl_->modified.begin(), impl_->modified.end(), true) !=
            impl_->modified.end())
            Post();
        else
            Cancel();
    }
}

void DbQuery::First() {
    checkBrowseMode();
    impl_->current = 0;
    impl_->bof = true;
    impl_->eof = impl_->rowids.empty();
    notify(DbEvent::Moved);
}

void DbQuery::Last() {
    checkBrowseMode();
    impl_->current = std::max(0, RecordCount() - 1);
    impl_->eof = true;
    impl_->bof = impl_->rowids.empty();
    notify(DbEvent::Moved);
}

void DbQuery::Next() { MoveBy(1); }

void DbQuery::Prior() { MoveBy(-1); }

void DbQuery::MoveBy(int distance) {
    checkBrowseMode();
    if (distance == 0) return;
    const int target = impl_->current + distance;
    impl_->eof = impl_->bof = false;
    if (target >= RecordCount()) {
        impl_->current = std::max(0, RecordCount() - 1);
        impl_->eof = true;
    } else if (target < 0) {
        impl_->current = 0;
        impl_->bof = true;
    } else {
        impl_->current = target;
    }
    if (impl_->rowids.empty()) impl_->eof = impl_->bof = true;
    notify(DbEvent::Moved);
}

bool DbQuery::Eof() const { return !Active() || impl_->eof; }

bool DbQuery::Bof() const { return !Active() || impl_->bof; }

int DbQuery::RecordCount() const { return impl_->rowCount(); }

int DbQuery::RecNo() const { return impl_->hasRow() ? impl_->current + 1 : 0; }

void DbQuery::SetRecNo(int recNo) {
    checkBrowseMode();
    if (recNo < 1 || recNo > RecordCount())
        throw DbError("Record number " + std::to_string(recNo) + " is out of range");
    impl_->current = recNo - 1;
    impl_->eof = impl_->bof = false;
    notify(DbEvent::Moved);
}

bool DbQuery::CanModify() const { return Active() && !impl_->table.empty(); }

void DbQuery::requireModifiable(const char* what) const {
    if (!Active()) throw DbError(std::string("Cannot ") + what + " a closed dataset");
    if (impl_->table.empty())
        throw DbError(std::string("Cannot ") + what + " a read-only dataset: " + sql_);
}

void DbQuery::Edit() {
    if (state_ == State::Edit || state_ == State::Insert) return;
    requireModifiable("modify");
    if (!impl_->hasRow()) {
        Append();
        return;
    }
    keepTableRows();
    impl_->materialize();
    const DbValue* row = impl_->row(impl_->current);
    impl_->buffer.assign(row, row + impl_->names.size());
    impl_->modified.assign(impl_->buffer.size(), false);
    state_ = State::Edit;
}

void DbQuery::Append() {
    requireModifiable("modify");
    checkBrowseMode();
    keepTableRows();
    impl_->materialize();
    impl_->buffer.assign(impl_->names.size(), DbValue{});
    impl_->modified.assign(impl_->names.size(), false);
    state_ = State::Insert;
}

void DbQuery::Post() {
    if (state_ != State::Edit && state_ != State::Insert)
        throw DbError("Dataset not in edit or insert mode");
    Impl& d = *impl_;
    const std::string table = QuoteIdentifier(d.table);
    std::vector<DbValue> values;
    std::string assignments, columns, marks;
    for (size_t i = 0; i < d.buffer.size(); ++i) {
        if (!d.modified[i]) continue;
        values.push_back(d.buffer[i]);
        const std::string column = QuoteIdentifier(d.columns[i]);
        const std::string mark = "?" + std::to_string(values.size());
        assignments += (assignments.empty() ? "" : ", ") + column + " = " + mark;
        columns += (columns.empty() ? "" : ", ") + column;
        marks += (marks.empty() ? "" : ", ") + mark;
    }
    long long rowid = 0;
    if (state_ == State::Edit) {
        rowid = d.rowids[d.current];
        if (!values.empty()) {
            values.emplace_back(rowid);
            const std::string sql = "update " + table + " set " + assignments + " where rowid = ?" +
                                    std::to_string(values.size());
            if (connection_.Execute(sql, values) != 1)
                throw DbError("The row cannot be found to be updated; it was deleted");
        }
    } else {
        connection_.Execute(
            values.empty() ? "insert into " + table + " default values"
                           : "insert into " + table + " (" + columns + ") values (" + marks + ")",
            values);
        rowid = sqlite3_last_insert_rowid(connection_.Handle());
    }
    // Read the row back, so the cursor shows what the table holds (affinity applied).
    std::string list;
    for (const std::string& column : d.columns)
        list += (list.empty() ? "" : ", ") + QuoteIdentifier(column);
    Statement reread(connection_.Handle(),
                     "select " + list + " from " + table + " where rowid = ?1");
    reread.Bind({rowid});
    if (reread.Step())
        for (size_t i = 0; i < d.columns.size(); ++i)
            d.buffer[i] = reread.Column(static_cast<int>(i));
    if (state_ == State::Insert) {
        d.rowids.push_back(rowid);
        d.values.resize(d.values.size() + d.names.size());
        d.current = RecordCount() - 1;
        d.eof = d.bof = false;
    }
    std::move(d.buffer.begin(), d.buffer.end(), d.row(d.current));
    d.buffer.clear();
    d.modified.clear();
    state_ = State::Browse;
    notify(DbEvent::RowChanged);
}

void DbQuery::Cancel() {
    if (state_ != State::Edit && state_ != State::Insert) return;
    impl_->buffer.clear();
    impl_->modified.clear();
    state_ = State::Browse;
}

void DbQuery::Delete() {
    requireModifiable("delete from");
    if (state_ == State::Insert) {
        Cancel();
        return;
    }
    Cancel();
    if (!impl_->hasRow()) throw DbError("Cannot delete from an empty dataset");
    keepTableRows();
    impl_->materialize();
    Impl& d = *impl_;
    connection_.Execute("delete from " + QuoteIdentifier(d.table) + " where rowid = ?1",
                        {d.rowids[d.current]});
    d.values.erase(d.values.begin() + (d.row(d.current) - d.values.data()),
                   d.values.begin() + (d.row(d.current + 1) - d.values.data()));
    d.rowids.erase(d.rowids.begin() + d.current);
    d.current = std::min(d.current, std::max(0, RecordCount() - 1));
    d.eof = d.bof = d.rowids.empty();
    notify(DbEvent::RowChanged);
}

int DbQuery::FieldCount() const { return static_cast<int>(impl_->fields.size()); }

DbField& DbQuery::Fields(int index) {
    if (index < 0 || index >= FieldCount())
        throw DbError("Field index " + std::to_string(index) + " out of range");
    return impl_->fields[index];
}

DbField* DbQuery::FindField(const std::string& name) {
    for (DbField& field : impl_->fields)
        if (SameIgnoringAsciiCase(field.FieldName(), name)) return &field;
    return nullptr;
}

DbField& DbQuery::FieldByName(const std::string& name) {
    if (DbField* field = FindField(name)) return *field;
    throw DbError("Field '" + name + "' not found");
}

std::vector<std::string> DbQuery::FieldNames() const { return impl_->names; }

const DbValue& DbQuery::ValueAt(int row, int column) const {
    if (row < 0 || row >= RecordCount() || column < 0 || column >= FieldCount()) return kNull;
    return impl_->value(row, column);
}

void DbQuery::ReadColumns(const std::vector<int>& columns,
                          const std::function<void(int row, const DbValue* values)>& take) const {
    for (const int column : columns)
        if (column < 0 || column >= FieldCount())
            throw DbError("Field index " + std::to_string(column) + " out of range");
    const int count = RecordCount();
    if (impl_->paged) {
        if (count == 0) return;
        int row = 0;
        impl_->ReadTableRows(columns, impl_->rowids.front(), impl_->rowids.back(),
                             [&](const DbValue* values, std::size_t) {
                                 if (row < count) take(row++, values);
                             });
        return;
    }
    std::vector<DbValue> values(columns.size());
    for (int row = 0; row < count; ++row) {
        for (std::size_t c = 0; c < columns.size(); ++c) values[c] = ValueAt(row, columns[c]);
        take(row, values.data());
    }
}

void DbQuery::keepTableRows() {
    Impl& d = *impl_;
    if (!d.paged) return;
    ResultRows kept;
    kept.Reserve(d.rowids.size(), d.rowids.size() * d.names.size());
    if (!d.rowids.empty())
        d.ReadTableRows({}, d.rowids.front(), d.rowids.back(),
                        [&kept](const DbValue* values, std::size_t width) {
                            kept.AddRow();
                            for (std::size_t c = 0; c < width; ++c) {
                                if (std::holds_alternative<std::monostate>(values[c]))
                                    kept.AddNull();
                                else
                                    kept.Add(DbValueText(values[c]));
                            }
                        });
    connection_.RemoveTableReader(this);
    d.paged = false;
    d.pages = {};
    d.kept = std::move(kept);
    d.compact = true;
}

void DbConnection::KeepRowsOf(const std::string& table, const DbQuery* except) {
    const std::vector<DbQuery*> readers = tableReaders_;  // each leaves the list
    for (DbQuery* query : readers)
        if (query != except && SameIgnoringAsciiCase(query->impl_->table, table))
            query->keepTableRows();
}

const DbValue& DbQuery::currentValue(int index) const {
    if (state_ == State::Edit || state_ == State::Insert) return impl_->buffer[index];
    return impl_->hasRow() ? impl_->value(impl_->current, index) : kNull;
}

void DbQuery::setBufferValue(int index, const DbValue& value) {
    if (state_ != State::Edit && state_ != State::Insert)
        throw DbError("Dataset not in edit or insert mode");
    impl_->buffer[index] = value;
    impl_->modified[index] = true;
}

void DbQuery::DisableControls() { ++disableCount_; }

void DbQuery::EnableControls() {
    if (disableCount_ == 0) return;
    if (--disableCount_ == 0) notify(DbEvent::Refresh);
}

int DbQuery::AddListener(Listener listener) {
    listeners_[nextListenerId_] = std::move(listener);
    return nextListenerId_++;
}

void DbQuery::RemoveListener(int id) { listeners_.erase(id); }

void DbQuery::notify(DbEvent event) {
    if (disableCount_ > 0 && event != DbEvent::Closed && event != DbEvent::Refresh) return;
    // A listener may remove itself (or others) while being told.
    const auto listeners = listeners_;
    for (const auto& [id, listener] : listeners)
        if (listeners_.count(id)) listener(event);
}

// --- Result tables --------------------------------------------------------------------------

namespace {

// The block outlives the step, so SQLite need not copy the text.
void BindCell(Statement& statement, int index, std::optional<std::string_view> cell) {
    const int rc = !cell ? sqlite3_bind_null(statement.get(), index)
                         : sqlite3_bind_text(statement.get(), index, cell->data(),
                                             static_cast<int>(cell->size()), SQLITE_STATIC);
    if (rc != SQLITE_OK) throw DbError("A value could not be bound");
}

// True when every column stores a text as it is given: text affinity and no default that
// an unwritten cell would take.
bool StoresTextAsGiven(DbConnection& connection, const std::string& name) {
    Statement info(connection.Handle(), "pragma table_info(" + name + ")");
    bool any = false;
    while (info.Step()) {
        any = true;
        std::string type = AsciiLower(DbValueText(info.Column(2)));
        const bool text = type.find("char") != std::string::npos ||
                          type.find("clob") != std::string::npos ||
                          type.find("text") != std::string::npos;
        if (!text || type.find("int") != std::string::npos ||
            !std::holds_alternative<std::monostate>(info.Column(4)))
            return false;
    }
    return any;
}

}  // namespace

namespace {

// Empties a result table. Result tables hold what the program worked out from the user's
// files, and this SQLite is built to overwrite every freed page with zeros: for a long
// result that took longer than writing the rows again, and grew faster than the rows. The
// fast setting still zeroes what costs no extra writes; the connection's own is kept.
void EmptyResultTable(DbConnection& connection, const std::string& quotedName) {
    Statement setting(connection.Handle(), "pragma secure_delete");
    const long long previous = setting.Step() ? std::get<long long>(setting.Column(0)) : 1;
    connection.Execute("pragma secure_delete = fast");
    try {
        connection.Execute("delete from " + quotedName);
    } catch (...) {
        connection.Execute("pragma secure_delete = " + std::to_string(previous));
        throw;
    }
    connection.Execute("pragma secure_delete = " + std::to_string(previous));
}

}  // namespace

// --- ResultRows -----------------------------------------------------------------------------

namespace {

void AddCell(ResultRows& rows, const std::string& cell) { rows.Add(cell); }
void AddCell(ResultRows& rows, const ResultCell& cell) { cell ? rows.Add(*cell) : rows.AddNull(); }

template <class Cell>
void AddRows(ResultRows& block, const std::vector<std::vector<Cell>>& rows) {
    std::size_t cells = 0;
    for (const auto& row : rows) cells += row.size();
    block.Reserve(block.RowCount() + rows.size(), cells);
    for (const auto& row : rows) {
        block.AddRow();
        for (const Cell& cell : row) AddCell(block, cell);
    }
}

}  // namespace

ResultRows::ResultRows(const std::vector<std::vector<std::string>>& rows) { AddRows(*this, rows); }

ResultRows::ResultRows(const std::vector<std::vector<ResultCell>>& rows) { AddRows(*this, rows); }

void ResultRows::Clear() {
    text_.clear();
    sizes_.clear();
    longSizes_.clear();
    rows_.clear();
}

void ResultRows::Reserve(std::size_t rows, std::size_t cells, std::size_t textBytes) {
    rows_.reserve(rows);
    sizes_.reserve(cells);
    text_.reserve(textBytes);
}

void ResultRows::AddRow() { rows_.push_back({sizes_.size(), text_.size()}); }

void ResultRows::Add(std::string_view text) {
    if (rows_.empty()) AddRow();
    if (text.size() >= kNullSize) throw DbError("The rows are too large for one table fill");
    if (text.size() < kLongMark) {
        sizes_.push_back(static_cast<std::uint8_t>(text.size()));
    } else {
        longSizes_.emplace_back(sizes_.size(), static_cast<std::uint32_t>(text.size()));
        sizes_.push_back(kLongMark);
    }
    text_.append(text);
}

void ResultRows::AddNull() {
    if (rows_.empty()) AddRow();
    sizes_.push_back(kNullMark);
}

std::uint32_t ResultRows::SizeOf(std::size_t cell) const {
    const std::uint8_t size = sizes_[cell];
    if (size == kNullMark) return kNullSize;
    if (size != kLongMark) return size;
    return std::lower_bound(longSizes_.begin(), longSizes_.end(),
                            std::pair<std::size_t, std::uint32_t>(cell, 0))
        ->second;
}

std::size_t ResultRows::Width(std::size_t row) const {
    if (row >= rows_.size()) return 0;
    const std::size_t end = row + 1 < rows_.size() ? rows_[row + 1].cell : sizes_.size();
    return end - rows_[row].cell;
}

std::optional<std::string_view> ResultRows::Cell(std::size_t row, std::size_t column) const {
    if (column >= Width(row)) return std::nullopt;
    const std::size_t first = rows_[row].cell;
    const std::uint32_t size = SizeOf(first + column);
    if (size == kNullSize) return std::nullopt;
    std::size_t begin = rows_[row].text;
    for (std::size_t c = first; c < first + column; ++c)
        if (const std::uint32_t before = SizeOf(c); before != kNullSize) begin += before;
    return std::string_view(text_.data() + begin, size);
}

// --- Result tables --------------------------------------------------------------------------

// Inserts rows into one of the program's result tables, each row's values by column
// position, one statement for each row width, prepared at its first use.
class ResultTableInserter {
public:
    ResultTableInserter(DbConnection& connection, const std::string& table)
        : connection_(connection), table_(table), name_(QuoteIdentifier(table)) {
        Statement columns(connection.Handle(), "select * from " + name_);
        const int count = sqlite3_column_count(columns.get());
        for (int i = 0; i < count; ++i) names_.emplace_back(sqlite3_column_name(columns.get(), i));
        inserts_.resize(names_.size() + 1);
    }

    const std::vector<std::string>& Names() const { return names_; }
    const std::string& QuotedName() const { return name_; }

    // Rows `first` to `end` (all when not named); with `rowids`, the rowid of each row
    // inserted goes there.
    void Insert(const ResultRows& rows, std::vector<long long>* rowids, std::size_t first = 0,
                std::size_t end = std::numeric_limits<std::size_t>::max()) {
        const int columnCount = static_cast<int>(names_.size());
        for (std::size_t r = first; r < std::min(end, rows.RowCount()); ++r) {
            const std::size_t first = rows.rows_[r].cell;
            // Trailing NULL cells are left to the insert: fewer values to bind.
            int width = static_cast<int>(rows.Width(r));
            while (width > 0 && rows.sizes_[first + width - 1] == ResultRows::kNullMark) --width;
            if (width > columnCount)
                throw DbError("A row of " + std::to_string(width) + " values does not fit table " +
                              table_ + " of " + std::to_string(columnCount) + " columns");
            Statement& insert = statementFor(width);
            sqlite3_reset(insert.get());
            const char* text = rows.text_.data() + rows.rows_[r].text;
            for (int i = 0; i < width; ++i) {
                const std::uint32_t size = rows.SizeOf(first + i);
                if (size == ResultRows::kNullSize) {
                    BindCell(insert, i + 1, std::nullopt);
                } else {
                    BindCell(insert, i + 1, std::string_view(text, size));
                    text += size;
                }
            }
            insert.Step();
            if (rowids) rowids->push_back(sqlite3_last_insert_rowid(connection_.Handle()));
        }
    }

private:
    Statement& statementFor(int width) {
        auto& insert = inserts_[width];
        if (!insert) {
            std::string list, marks;
            for (int i = 0; i < width; ++i) {
                list += (i ? ", " : "") + QuoteIdentifier(names_[i]);
                marks += (i ? ", ?" : "?");
            }
            insert = std::make_unique<Statement>(
                connection_.Handle(),
                width == 0 ? "insert into " + name_ + " default values"
                           : "insert into " + name_ + " (" + list + ") values (" + marks + ")");
        }
        return *insert;
    }

    DbConnection& connection_;
    std::string table_, name_;
    std::vector<std::string> names_;
    std::vector<std::unique_ptr<Statement>> inserts_;
};

ResultTableWriter::ResultTableWriter(DbConnection& connection, const std::string& table,
                                     const DbQuery* except)
    : connection_(connection) {
    connection.KeepRowsOf(table, except);
    DbTransaction transaction(connection);
    inserter_ = std::make_unique<ResultTableInserter>(connection, table);
    EmptyResultTable(connection, inserter_->QuotedName());
    transaction.Commit();
}

ResultTableWriter::~ResultTableWriter() = default;

void ResultTableWriter::Write(const ResultRows& rows, std::vector<long long>* rowids) {
    if (rows.RowCount() == 0) return;
    DbTransaction transaction(connection_);
    inserter_->Insert(rows, rowids);
    transaction.Commit();
    written_ += static_cast<long long>(rows.RowCount());
}

const std::vector<std::string>& ResultTableWriter::Names() const { return inserter_->Names(); }

const std::string& ResultTableWriter::QuotedName() const { return inserter_->QuotedName(); }

class ResultTableFill {
public:
    // `blockRows` 0 writes the rows in one transaction.
    static void Fill(DbQuery& query, const std::string& table, ResultRows rows,
                     const std::vector<std::string>& shown = {}, std::size_t blockRows = 0) {
        DbConnection& connection = query.Connection();
        const std::string name = QuoteIdentifier(table);
        const bool keepRows = StoresTextAsGiven(connection, name);
        DbQuery::Impl kept;
        std::string select = "select * from " + name;
        connection.KeepRowsOf(table, &query);
        {
            DbTransaction transaction(connection);
            EmptyResultTable(connection, name);
            ResultTableInserter inserter(connection, table);
            kept.names = inserter.Names();
            if (!shown.empty()) {
                std::vector<std::string> names;
                std::string list;
                for (const std::string& field : shown) {
                    const auto found = std::find_if(
                        kept.names.begin(), kept.names.end(),
                        [&field](const std::string& n) { return SameIgnoringAsciiCase(n, field); });
                    if (found == kept.names.end())
                        throw DbError("No column " + field + " in " + table);
                    kept.keptCells.push_back(static_cast<std::size_t>(found - kept.names.begin()));
                    names.push_back(*found);
                    list += (list.empty() ? "" : ",") + QuoteIdentifier(*found);
                }
                kept.names = std::move(names);
                select = "select " + list + " from " + name;
            }
            kept.columns = kept.names;
            std::vector<long long>& rowids = query.fillRowids_;
            rowids.clear();
            if (blockRows == 0) {
                inserter.Insert(rows, keepRows ? &rowids : nullptr);
                transaction.Commit();
            } else {
                transaction.Commit();
                try {
                    for (std::size_t first = 0; first < rows.RowCount(); first += blockRows) {
                        DbTransaction block(connection);
                        inserter.Insert(rows, keepRows ? &rowids : nullptr, first,
                                        first + blockRows);
                        block.Commit();
                    }
                } catch (...) {
                    // The rows shown are no longer the table's: their rowids name others.
                    query.Close();
                    throw;
                }
            }
        }
        query.DisableControls();
        try {
            query.Close();
            query.SetSQL(select);
            if (keepRows) {
                // The query keeps the rows' own block; the closed rows' blocks are the next
                // fill's.
                query.takeBlocks(kept);
                std::swap(kept.rowids, query.fillRowids_);
                std::swap(kept.kept, query.fillRows_);
                kept.kept = std::move(rows);
                kept.compact = true;
                query.adopt(std::move(kept), table);
            } else {
                query.Open();
            }
            query.First();
        } catch (...) {
            query.EnableControls();
            throw;
        }
        query.EnableControls();
    }

    // Rows handed over as vectors go into a block the query keeps for its next fill.
    template <class Cell>
    static void FillFrom(DbQuery& query, const std::string& table,
                         const std::vector<std::vector<Cell>>& rows) {
        ResultRows block = std::move(query.fillRows_);
        block.Clear();
        AddRows(block, rows);
        Fill(query, table, std::move(block));
    }
};

ResultTableStream::ResultTableStream(DbQuery& query, const std::string& table)
    : query_(query), table_(table) {
    query.Close();
    writer_ = std::make_unique<ResultTableWriter>(query.Connection(), table, &query);
}

ResultTableStream::~ResultTableStream() = default;

void ResultTableStream::Write(const ResultRows& rows) { writer_->Write(rows, &rowids_); }

void ResultTableStream::Finish() {
    DbConnection& connection = query_.Connection();
    const std::vector<std::string> names = writer_->Names();
    const std::string name = writer_->QuotedName();
    writer_.reset();
    query_.DisableControls();
    try {
        query_.SetSQL("select * from " + name);
        if (StoresTextAsGiven(connection, name)) {
            DbQuery::Impl rows;
            rows.names = names;
            rows.columns = names;
            rows.rowids = std::move(rowids_);
            rows.paged = true;
            rows.connection = &connection;
            query_.adopt(std::move(rows), table_);
            connection.AddTableReader(&query_);
        } else {
            query_.Open();
        }
        query_.First();
    } catch (...) {
        query_.EnableControls();
        throw;
    }
    query_.EnableControls();
}

void FillResultRows(DbQuery& query, const std::string& table, ResultRows rows) {
    ResultTableFill::Fill(query, table, std::move(rows));
}

void FillResultRows(DbQuery& query, const std::string& table, ResultRows rows,
                    const std::vector<std::string>& shown) {
    ResultTableFill::Fill(query, table, std::move(rows), shown);
}

void FillResultRowsInBlocks(DbQuery& query, const std::string& table, ResultRows rows,
                            const std::vector<std::string>& shown, std::size_t blockRows) {
    ResultTableFill::Fill(query, table, std::move(rows), shown,
                          std::max<std::size_t>(blockRows, 1));
}

void FillResultTable(DbQuery& query, const std::string& table,
                     const std::vector<std::vector<std::string>>& rows) {
    ResultTableFill::FillFrom(query, table, rows);
}

void FillResultTableCells(DbQuery& query, const std::string& table,
                          const std::vector<std::vector<ResultCell>>& rows) {
    ResultTableFill::FillFrom(query, table, rows);
}

std::string QuoteIdentifier(const std::string& name) {
    std::string quoted = "\"";
    for (char c : name) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}
