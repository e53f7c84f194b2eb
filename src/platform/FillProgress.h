#pragma once

#include <functional>

class DbConnection;

// Progress of a result-table fill while it runs, for a progress bar: the fill writes every
// row without a call-back of its own, so SQLite's progress handler reports, every few
// hundred instructions, the rows written so far into the table the fill has emptied.
// One fill at a time on the connection, from the thread that runs it. A report that raises
// SilentAbort stops the fill there: its transaction is rolled back, and Stopped() tells why
// the fill failed.
class FillProgress {
public:
    FillProgress(DbConnection& connection, std::function<void(long long rowsWritten)> report);
    ~FillProgress();
    FillProgress(const FillProgress&) = delete;
    FillProgress& operator=(const FillProgress&) = delete;
    bool Stopped() const { return stopped_; }

private:
    static int Handler(void* self) noexcept;

    DbConnection& connection_;
    std::function<void(long long)> report_;
    bool stopped_ = false;
};
