#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/LongWork.h"
#include "platform/gui/PrintJob.h"
#include "ui_U_progressform.h"

class DbQuery;
class ResultRows;

// The progress window of long computations on the user-interface thread: frameless,
// above every other window, stepped once per item. The computation is LongWork for as long
// as the window exists: its steps keep the windows painted, this one first, while input
// waits until the computation ends. It leaves the keyboard with its owner. A computation
// that can stop half way offers "Abort": that button and Escape make its next step raise
// SilentAbort, which the computation lets unwind it.
class TprogresForm : public QWidget, public Ui::TprogresForm {
    Q_OBJECT
public:
    explicit TprogresForm(QWidget* owner = nullptr);

    // Shows the window with the bar at 0 of `itemCount`, painted at once.
    void Start(int itemCount);
    // One item done: the bar moves on by one; it is repainted when its percentage changes,
    // so a long run costs about a hundred repaints.
    void Step();
    // Moves the bar on to `done` items, repainted as Step repaints; it never moves back.
    void MoveTo(int done);
    // `count` more items after those it was started with; the bar shows its place among all.
    void AddItems(int count);
    int Done() const { return done_; }
    // Shows the window as one panel with `text` in place of the bar, painted at once.
    void ShowPleaseWait(const QString& text);
    // Shows "Abort" beside the bar and lets it and Escape through to stop the computation;
    // from then on Step and MoveTo raise SilentAbort once either came.
    void OfferAbort();
    // MoveTo that never raises: for the bar's last moves, once nothing can be stopped.
    void Advance(int done);
    // Raises SilentAbort when the player asked to stop.
    void StopIfAsked() const;

private:
    // Paints the bar at once, and what else waits to be painted now and then.
    void ShowStep();

    LongWork work_;
    std::optional<StopOffer> stop_;
    int done_ = 0;
};

// Whether a run may be stopped half way by the player, with "Abort" or Escape.
enum class Abort { NotOffered, Offered };

extern TprogresForm* progresForm;

// The progress window for the length of one computation: created over `owner`, kept in
// progresForm and started at `itemCount`; freed and progresForm cleared on every way out.
class ProgressRun {
public:
    ProgressRun(QWidget* owner, int itemCount, Abort abort = Abort::NotOffered);
    // The window as a please-wait panel showing `text`, without a bar.
    ProgressRun(QWidget* owner, const QString& text);
    ~ProgressRun();
    ProgressRun(const ProgressRun&) = delete;
    ProgressRun& operator=(const ProgressRun&) = delete;
    void Step() { form_->Step(); }
    void AddItems(int count) { form_->AddItems(count); }
    // Paints the window again as it stands, for a piece of work without steps (WorkAside).
    void Redraw() { form_->repaint(); }
    // FillResultTable with the bar moving on by one item for each row written: the rows
    // must have been counted in (AddItems). Stopped while it writes, it leaves the table as
    // it was and raises SilentAbort.
    void FillResultTable(DbQuery& query, const std::string& table,
                         std::vector<std::vector<std::string>> rows);
    // The same from a block of rows, the query then selecting the `shown` columns (all
    // when none are named).
    void FillResultRows(DbQuery& query, const std::string& table, ResultRows rows,
                        const std::vector<std::string>& shown = {});
    // The same committed in blocks (FillResultRowsInBlocks), for a result so long that one
    // commit would stand the bar still.
    void FillResultRowsInBlocks(DbQuery& query, const std::string& table, ResultRows rows,
                                const std::vector<std::string>& shown = {});
    // Takes the window off the screen before the computation's end, for a message.
    void Close() { form_->close(); }

private:
    // Runs `fill`, a result-table fill of `count` rows, with the bar moving on as it writes.
    void FillWithBar(DbQuery& query, long long count, const std::function<void()>& fill);
    TprogresForm* form_;
};

// Over a long drawings history (`content`, the file's text) the progress window over
// `owner` shows in `progress`, started at `passes` passes over the lines, stepped a line at a
// time by the caller.
void ShowBarOverLines(QWidget* owner, std::string_view content, int passes,
                      std::optional<ProgressRun>& progress);

// The progress window over `owner` for the pages of a print-out, stepped once a page.
PrintProgress PageProgress(QWidget* owner);
