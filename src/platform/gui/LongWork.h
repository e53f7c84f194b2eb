#pragma once

#include <cstddef>
#include <functional>

class QEvent;
class QObject;
class QWidget;

// Long work on the user-interface thread. It does not go back to the event loop, so that no
// click, key, timer or close request runs a handler of the program in its middle; but at its
// steps the window system's expose requests and the windows' paint requests are handled, so
// that its windows, the progress window first, are drawn and stay drawn while it runs.

// The length of one piece of long work. Input that comes meanwhile waits, in its order,
// until the outermost piece ends.
class LongWork {
public:
    LongWork();
    ~LongWork();
    LongWork(const LongWork&) = delete;
    LongWork& operator=(const LongWork&) = delete;
};

// The player's way to stop the long work under way, for as long as it lives: at the work's
// steps the mouse reaches `window` (the one holding the stop button), and a press of Escape,
// meant for whatever window has the keyboard, asks to stop instead; every other input waits
// as before. The work looks at Asked() at its steps and stops there. The offer made last holds.
class StopOffer {
public:
    explicit StopOffer(QWidget* window);
    ~StopOffer();
    StopOffer(const StopOffer&) = delete;
    StopOffer& operator=(const StopOffer&) = delete;
    void Ask() { asked_ = true; }
    bool Asked() const { return asked_; }
    QWidget* Window() const { return window_; }

private:
    QWidget* window_;
    StopOffer* outer_;
    bool asked_ = false;
};

// Handles what waits to be painted, at most every 50 ms; does nothing outside LongWork.
void PaintWhileWorking();
// The same at once: for the work's first and last steps.
void PaintWhileWorkingNow();
// Waits `milliseconds`, painting meanwhile as PaintWhileWorking does.
void WaitPainting(int milliseconds);

// Runs `work`, which touches no widget and nothing else this thread uses meanwhile, on a
// thread of its own, while this thread paints as PaintWhileWorking does and calls `meanwhile`
// every 100 ms; returns when the work is done, passing on what it threw. For a computation
// without steps over a long history.
void WorkAside(const std::function<void()>& work, const std::function<void()>& meanwhile);

// LongWork that shows the busy cursor over the program's windows, for work without the
// progress window; the cursor is put back on every way out.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    LongWork work_;
};

// Whether `event` for `receiver` waits until the long work ends: while the work's windows are
// being painted, only painting (and what a StopOffer takes) goes through, and no object is
// deleted. The application object asks for every event, with the count of events being
// handled around it; a waiting event is kept and posted again once the work is over.
bool HeldUntilWorkEnds(QObject* receiver, QEvent* event, std::size_t handling);
