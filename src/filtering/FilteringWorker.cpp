/*
 * Runs one filtering pass on a thread of its own. The constructor clears the shared done flag and
 * starts Execute, which stores the pass's result, sets the flag and then calls the owner's
 * callback. Join and the destructor wait for that thread.
 */
#include "filtering/FilteringWorker.h"

#include "app/Globals.h"

std::atomic<bool> TBeginFiltering::Finished{false};
std::function<void()> TBeginFiltering::AtTicketBoundary;

TBeginFiltering::TBeginFiltering(FilteringRun run, std::function<void()> onDone)
    : run_(std::move(run)), onDone_(std::move(onDone)) {
    // The flag is cleared before the thread starts, so a poller never sees an earlier run's true
    // for this one.
    Finished = false;
    // The thread starts in the body, after every member is built, because Execute reads run_ and
    // onDone_ and writes result_.
    thread_ = std::thread([this] { Execute(); });
}

TBeginFiltering::~TBeginFiltering() { Join(); }

void TBeginFiltering::Join() {
    if (thread_.joinable()) thread_.join();
}

void TBeginFiltering::Execute() {
    // The pass turns every failure into its result, so the done flag is always reached.
    result_ = RunFilteringPass(run_.ticketsFile, std::move(run_.filters), run_.logic, run_.game,
                               [boundary = AtTicketBoundary] {
                                   if (boundary) boundary();
                                   return g_bAbortFiltering.load();
                               });
    Finished = true;
    if (onDone_) onDone_();
}
