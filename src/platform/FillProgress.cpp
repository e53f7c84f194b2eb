#include "platform/FillProgress.h"

#include <sqlite3.h>

#include "platform/Db.h"
#include "platform/Error.h"

namespace {

// About one report for every few dozen rows: cheap beside the inserts themselves.
constexpr int kInstructionsPerReport = 1000;

}  // namespace

FillProgress::FillProgress(DbConnection& connection,
                           std::function<void(long long rowsWritten)> report)
    : connection_(connection), report_(std::move(report)) {
    // A table emptied by the fill numbers its new rows from 1, so the last row id is the
    // count written; it starts from 0, not from the rows of an earlier fill.
    sqlite3_set_last_insert_rowid(connection_.Handle(), 0);
    sqlite3_progress_handler(connection_.Handle(), kInstructionsPerReport, &Handler, this);
}

FillProgress::~FillProgress() {
    sqlite3_progress_handler(connection_.Handle(), 0, nullptr, nullptr);
}

int FillProgress::Handler(void* self) noexcept {
    auto* progress = static_cast<FillProgress*>(self);
    if (progress->stopped_) return 0;  // the rollback that follows runs whole
    try {
        progress->report_(sqlite3_last_insert_rowid(progress->connection_.Handle()));
    } catch (const SilentAbort&) {
        progress->stopped_ = true;
        return 1;  // SQLite interrupts the statement under way
    } catch (...) {
        // A report that fails only loses a bar step; the fill goes on.
    }
    return 0;
}
