/*
 * A frameless, always-on-top progress window that never takes focus, and ProgressRun, which owns
 * one for a long task and publishes it through progresForm. A run either counts items, through
 * Start followed by Step, MoveTo or AddItems, or only shows a please-wait text. Advance resets the
 * bar only when the whole percentage changes. When abort is offered, the button's request becomes
 * a SilentAbort at the next StopIfAsked. The fill helpers feed a database fill's written-row count
 * into the same bar, and ShowBarOverLines and PageProgress create runs only for long texts or for
 * printed pages.
 */
#include "app/U_progressform.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "platform/Db.h"
#include "platform/Error.h"
#include "platform/FillProgress.h"
#include "platform/gui/Application.h"
#include "platform/gui/WindowPlacement.h"

// Points to the form of the newest ProgressRun; a run clears it on destruction only if it still
// points to its own form.
TprogresForm* progresForm = nullptr;

TprogresForm::TprogresForm(QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                         Qt::WindowDoesNotAcceptFocus) {
    setupUi(this);
    setFixedSize(401, 68);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(Label->text());  // a screen reader names the window by what it says
    CentreOnScreen(this);
    connect(AbortButton, &QPushButton::clicked, this, GuardedSlot(this, [this] {
                // The button only records the request; stop_ exists only after OfferAbort, and the
                // work notices the request at its next StopIfAsked.
                if (stop_) stop_->Ask();
            }));
}

void TprogresForm::Start(int itemCount) {
    ProgressBar->setRange(0, itemCount);
    ProgressBar->setValue(0);
    done_ = 0;
    show();
    PaintWhileWorkingNow();
    repaint();
}

void TprogresForm::Step() { MoveTo(done_ + 1); }

void TprogresForm::MoveTo(int done) {
    Advance(done);
    StopIfAsked();
}

void TprogresForm::Advance(int done) {
    const long long maximum = ProgressBar->maximum();
    // Moves backward or to the same count are ignored, as is any move once the bar is full, and
    // done is capped at the maximum.
    if (done <= done_ || done_ >= maximum) return;
    done_ = static_cast<int>(std::min<long long>(done, maximum));
    // With a maximum of 401, moving from 3 to 4 gives 0 percent both times, so only the event loop
    // is served. Reaching the maximum always sets the bar.
    if (done_ < maximum && done_ * 100LL / maximum == ProgressBar->value() * 100LL / maximum) {
        PaintWhileWorking();
        return;
    }
    ProgressBar->setValue(done_);
    ShowStep();
}

void TprogresForm::AddItems(int count) {
    ProgressBar->setMaximum(ProgressBar->maximum() + count);
    ProgressBar->setValue(done_);
    ShowStep();
}

void TprogresForm::ShowStep() {
    ProgressBar->repaint();
    PaintWhileWorking();
}

void TprogresForm::OfferAbort() {
    // Narrows the bar to end 8 pixels before the abort button.
    ProgressBar->resize(AbortButton->x() - 8 - ProgressBar->x(), ProgressBar->height());
    AbortButton->show();
    stop_.emplace(this);
}

void TprogresForm::StopIfAsked() const {
    if (stop_ && stop_->Asked()) throw SilentAbort();
}

void TprogresForm::ShowPleaseWait(const QString& text) {
    // The panel covers the whole window, hiding the bar behind the text.
    Panel->setGeometry(QRect(QPoint(0, 0), size()));  // the client panel fills the window
    Panel->setText(text);
    setAccessibleName(text);
    Panel->show();
    show();
    PaintWhileWorkingNow();
    repaint();
}

ProgressRun::ProgressRun(QWidget* owner, int itemCount, Abort abort)
    : form_(new TprogresForm(owner)) {
    progresForm = form_;
    if (abort == Abort::Offered) form_->OfferAbort();
    form_->Start(itemCount);
}

ProgressRun::ProgressRun(QWidget* owner, const QString& text) : form_(new TprogresForm(owner)) {
    progresForm = form_;
    form_->ShowPleaseWait(text);
}

ProgressRun::~ProgressRun() {
    if (progresForm == form_) progresForm = nullptr;
    delete form_;
}

void ProgressRun::FillResultTable(DbQuery& query, const std::string& table,
                                  std::vector<std::vector<std::string>> rows) {
    // The count is taken before the rows are moved into the fill.
    const auto count = static_cast<long long>(rows.size());
    FillWithBar(query, count, [&] { ::FillResultTable(query, table, std::move(rows)); });
}

void ProgressRun::FillResultRows(DbQuery& query, const std::string& table, ResultRows rows,
                                 const std::vector<std::string>& shown) {
    const auto count = static_cast<long long>(rows.RowCount());
    FillWithBar(query, count, [&] {
        if (shown.empty())
            ::FillResultRows(query, table, std::move(rows));
        else
            ::FillResultRows(query, table, std::move(rows), shown);
    });
}

void ProgressRun::FillResultRowsInBlocks(DbQuery& query, const std::string& table, ResultRows rows,
                                         const std::vector<std::string>& shown) {
    // A block's commit takes a few hundredths of a second.
    constexpr std::size_t kBlockRows = 10'000;
    const auto count = static_cast<long long>(rows.RowCount());
    FillWithBar(query, count, [&] {
        ::FillResultRowsInBlocks(query, table, std::move(rows), shown, kBlockRows);
    });
}

void ProgressRun::FillWithBar(DbQuery& query, long long count, const std::function<void()>& fill) {
    // The fill continues from the bar's current position, so several fills can share one bar; with
    // start 100, count 50 and 20 rows written, the bar shows 120.
    const int start = form_->Done();
    {
        // Once every row is written the fill commits and reopens the query: no more stopping.
        const FillProgress progress(query.Connection(), [this, start, count](long long written) {
            const long long rows = std::clamp(written, 0LL, count);
            form_->Advance(start + static_cast<int>(rows));
            if (rows < count) form_->StopIfAsked();
        });
        try {
            fill();
        } catch (...) {
            // An error raised because the user stopped the fill becomes a SilentAbort; any other
            // error passes on unchanged.
            if (progress.Stopped()) throw SilentAbort();
            throw;
        }
    }
    // The bar lands on start + count even if the last report counted fewer rows.
    form_->Advance(start + static_cast<int>(count));
}

void ShowBarOverLines(QWidget* owner, std::string_view content, int passes,
                      std::optional<ProgressRun>& progress) {
    // Fewer lines take less than a glance to read and list.
    constexpr long long kLinesWithoutBar = 50'000;
    const long long lineEnds = std::count(content.begin(), content.end(), '\n');
    // Only above 50,000 line ends is a run made, sized passes × line ends and capped at the int
    // maximum; 60,000 lines read in 2 passes give 120,000 items. Otherwise progress stays empty.
    if (lineEnds > kLinesWithoutBar)
        progress.emplace(owner, static_cast<int>(std::min<long long>(
                                    passes * lineEnds, std::numeric_limits<int>::max())));
}

PrintProgress PageProgress(QWidget* owner) {
    // Given the page count, makes a run and returns its step; the shared pointer keeps the window
    // open for as long as the step function is kept.
    return [owner](std::size_t pages) {
        const auto run = std::make_shared<ProgressRun>(
            owner, static_cast<int>(std::min<std::size_t>(pages, std::numeric_limits<int>::max())));
        return [run] { run->Step(); };
    };
}
