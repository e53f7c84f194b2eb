#pragma once

#include <QApplication>
#include <QSet>
#include <utility>

// The application object: an exception that reaches the event loop is shown in the
// exception box and the program goes on. That is a last resort: on its way the exception
// has unwound through Qt's own code, which is built without exception support and skips its
// clean-up (the copies of a click, the guards of its handlers), so every slot of ours catches
// its own (GuardedSlot). A window closed while one of its own handlers still
// runs (one that opened a dialog, whose event loop delivered the click on "Exit") is deleted
// only once that handler has returned: Qt's widgets go on using themselves after a handler.
// Every window is placed on the screen when first shown (WindowPlacement.h), and every text
// field follows the program's one rule for text fields (TextFields.h). Every window carries
// the program's icon, and the desktop knows the program by its entry's name. Once a window is
// gone and the event that closed it has been handled, the memory it freed goes back to the system.
class ArdevalApplication : public QApplication {
public:
    ArdevalApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    // The windows holding results that are watched for their end, each once.
    QSet<QObject*> watchedWindows_;
    bool windowGone_ = false;
};

// Shows the exception being handled in the exception box: the message of ours or of
// any standard exception, nothing for SilentAbort, an empty message for anything else.
// Call it only inside a catch block.
void ShowCurrentException();

// Runs a command; what it raises goes to the exception box.
template <class Command>
void Guarded(Command&& command) {
    try {
        command();
    } catch (...) {
        ShowCurrentException();
    }
}

// How many exceptions have reached the event loop since the start (see ArdevalApplication).
int ExceptionsThatReachedTheEventLoop();

// The size from which the allocator maps a block on its own (see ArdevalApplication).
inline constexpr int kProgramMmapThreshold = 32 << 20;

// Hands what the allocator holds free back to the system once more than `keptFreeBytes` is.
void GiveBackFreedMemory(std::size_t keptFreeBytes);

namespace guarded_slot {

template <class Functor, class Class, class Result, class... Args>
auto Wrap(Functor functor, Result (Class::*)(Args...) const) {
    return [functor](Args... args) { Guarded([&] { functor(std::forward<Args>(args)...); }); };
}

}  // namespace guarded_slot

// A slot for connect() that shows what `slot`, a member of `receiver`, raises in the exception
// box itself, before the exception could unwind through the Qt code that emitted the signal.
// It takes the arguments `slot` takes, so a signal connects to it as to `slot`.
template <class Receiver, class Owner, class Result, class... Args>
auto GuardedSlot(Receiver* receiver, Result (Owner::*slot)(Args...)) {
    return [receiver, slot](Args... args) {
        Guarded([&] { (receiver->*slot)(std::forward<Args>(args)...); });
    };
}

// The same for a function object: `slot` is called with the arguments it takes.
template <class Context, class Functor>
auto GuardedSlot(Context*, Functor slot)
    -> decltype(guarded_slot::Wrap(slot, &Functor::operator())) {
    return guarded_slot::Wrap(std::move(slot), &Functor::operator());
}
