#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "filtering/FilteringPass.h"

// Everything a filtering run reads, taken on the user-interface thread before it starts:
// the worker reads nothing else but the stop request g_bAbortFiltering.
struct FilteringRun {
    std::string ticketsFile;
    std::vector<TFilters_Structure> filters;
    std::vector<int> logic;
    FilterGame game;
};

// The filtering worker: runs the pass on a thread of its own from construction on. The
// owner joins it (Join, or the destructor), so no worker outlives its owner.
class TBeginFiltering {
public:
    // `onDone` is called on the worker's thread as its last step, after Finished is set.
    explicit TBeginFiltering(FilteringRun run, std::function<void()> onDone = {});
    ~TBeginFiltering();
    TBeginFiltering(const TBeginFiltering&) = delete;
    TBeginFiltering& operator=(const TBeginFiltering&) = delete;

    // Waits until the run has ended. A stop request is honoured at the next ticket.
    void Join();
    // What the run did; read it after Join.
    const FilteringResult& Result() const { return result_; }

    // The done flag of the latest worker: cleared when one is created, set when its run
    // has ended, however it ended, with its files closed.
    static std::atomic<bool> Finished;

    // Called at every ticket boundary, before the stop request is read, by runs started
    // while it is set: a test holds a run there to act while it is under way.
    static std::function<void()> AtTicketBoundary;

private:
    void Execute();

    FilteringRun run_;
    std::function<void()> onDone_;
    FilteringResult result_;
    std::thread thread_;
};
