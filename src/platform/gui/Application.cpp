#include "platform/gui/Application.h"

#include <malloc.h>

#include <QPointer>
#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

#include "platform/Error.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/WindowPlacement.h"

ArdevalApplication::ArdevalApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // Every refresh of a result window frees and takes again tens of megabytes of rows; the
    // allocator keeps them for the next refresh instead of handing them back to the system
    // each time, which costs more than building the rows. Setting one threshold stops the
    // allocator from raising the other itself, so both are set.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
}

namespace {

// The receivers of the events being handled on this thread, outermost first. They are only
// compared, never followed: one may have been deleted by its own handler.
thread_local std::vector<QObject*> t_handling;

// A deletion that came while an event of the object or of one of its children was being
// handled, held until the outermost of those handlers has returned.
struct HeldDeletion {
    QPointer<QObject> object;
    size_t outermostHandler;
};
thread_local std::vector<HeldDeletion> t_heldDeletions;

// Where the outermost handler of an event of `object` or of one of its children lies in
// t_handling, or nothing.
std::optional<size_t> OutermostHandlerOf(QObject* object) {
    if (t_handling.empty()) return std::nullopt;
    QList<QObject*> family = object->findChildren<QObject*>();
    family << object;
    for (size_t i = 0; i < t_handling.size(); ++i)
        if (family.contains(t_handling[i])) return i;
    return std::nullopt;
}

// Asks again for the deletions whose handlers have returned; a handler of the object that
// runs again by then holds it again.
void ReleaseDeletions() {
    const auto released = std::stable_partition(
        t_heldDeletions.begin(), t_heldDeletions.end(),
        [](const HeldDeletion& held) { return held.outermostHandler < t_handling.size(); });
    std::vector<HeldDeletion> toPost(std::make_move_iterator(released),
                                     std::make_move_iterator(t_heldDeletions.end()));
    t_heldDeletions.erase(released, t_heldDeletions.end());
    for (const HeldDeletion& held : toPost)
        if (!held.object.isNull())
            QCoreApplication::postEvent(held.object, new QDeferredDeleteEvent());
}

}  // namespace

bool ArdevalApplication::notify(QObject* receiver, QEvent* event) {
    if (event->type() == QEvent::DeferredDelete) {
        if (const auto handler = OutermostHandlerOf(receiver)) {
            t_heldDeletions.push_back({receiver, *handler});
            return true;
        }
    }
    t_handling.push_back(receiver);
    bool handled = false;
    try {
        handled = QApplication::notify(receiver, event);
        PlaceOnFirstShow(receiver, event);
    } catch (...) {
        ShowCurrentException();
    }
    t_handling.pop_back();
    if (!t_heldDeletions.empty()) ReleaseDeletions();
    return handled;
}

void ShowCurrentException() {
    try {
        throw;
    } catch (const SilentAbort&) {
    } catch (const std::exception& error) {
        ShowExceptionBox(QString::fromStdString(error.what()));
    } catch (...) {
        ShowExceptionBox(QString());
    }
}
