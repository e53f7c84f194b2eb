#include "platform/gui/Application.h"

#include <malloc.h>

#include <QAccessible>
#include <QIcon>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>
#include <QStyleOptionTab>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QToolButton>
#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

#include "platform/Error.h"
#include "platform/gui/AccessibleComboBox.h"
#include "platform/gui/AccessibleMenuItem.h"
#include "platform/gui/AccessibleTabBar.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/LongWork.h"
#include "platform/gui/TextFields.h"
#include "platform/gui/WindowPlacement.h"

namespace {

// The part of a tab bar that shows its tabs, across: not under its scroll arrows, nor under
// the fade the style draws over the left edge once the tabs are scrolled.
std::pair<int, int> TabsInSight(const QTabBar* bar) {
    int left = 0, right = bar->width();
    for (const QToolButton* arrow : bar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        if (!arrow->isVisible()) continue;
        if (arrow->geometry().center().x() > bar->width() / 2)
            right = std::min(right, arrow->x());
        else
            left = std::max(left, arrow->geometry().right() + 1);
    }
    // The fade stands where the tabs start: at the right laid out right to left.
    const bool mirrored = bar->isRightToLeft();
    for (int i = 0; i < bar->count(); ++i) {
        const QRect tab = bar->tabRect(i);
        if (!bar->isTabVisible(i) || (mirrored ? tab.right() < bar->width() : tab.left() >= 0))
            continue;
        QStyleOptionTab edge;
        edge.initFrom(bar);
        edge.shape = bar->shape();
        const QRect fade =
            bar->style()->subElementRect(QStyle::SE_TabBarTearIndicatorLeft, &edge, bar);
        if (!fade.isValid()) break;
        if (mirrored)
            right = std::min(right, fade.left());
        else
            left = std::max(left, fade.right() + 1);
        break;
    }
    return {left, right};
}

// Laid out right to left, a text written left to right falls apart at its numbers and
// punctuation: "12-Way Box" reads "Way Box-12", "Lines:" ":Lines", "0 1 2 3" "3 2 1 0". Each line
// (and a menu item's caption and its shortcut, apart at a tab) is isolated: it reads in the
// direction of its own first letter, left to right where it has none, and stands whole where
// the layout puts it. A line of signs alone ("<", ">") is an arrow, not writing: it takes the
// layout's direction and turns with it, as the buttons it stands on do.
QString InReadingOrder(const QString& text) {
    constexpr QChar kFirstStrongIsolate(0x2068), kPopIsolate(0x2069);
    QString isolated;
    isolated.reserve(text.size() + 8);
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\n' && text[end] != u'\t') ++end;
        const QStringView line = QStringView(text).mid(start, end - start);
        const bool writing =
            std::any_of(line.begin(), line.end(), [](QChar c) { return c.isLetterOrNumber(); });
        if (writing) isolated += kFirstStrongIsolate;
        isolated += line;
        if (writing) isolated += kPopIsolate;
        if (end < text.size()) isolated += text[end];
        start = end + 1;
    }
    return isolated;
}

// A label places its text by the direction of the text, not of the label: laid out right to
// left, "Drawings:" would keep to the left while the list under it and the buttons beside it
// turn around. A label says so by forcing its text left to right; its alignment is turned.
int AlignedAsLaidOut(int flags) {
    if (!(flags & Qt::TextForceLeftToRight) || !(flags & (Qt::AlignLeft | Qt::AlignRight)))
        return flags;
    return flags ^ (Qt::AlignLeft | Qt::AlignRight);
}

// The palette of each look once, as long as the style lives: the first palette seen with
// those colours and set roles (a style may ask which roles were set). The kMostLooks looks
// drawn last are kept (a player may try colour after colour).
class Looks {
public:
    QPalette Shared(const QPalette& palette) {
        constexpr size_t kMostLooks = 64;
        auto look = std::find_if(looks_.begin(), looks_.end(), [&palette](const QPalette& p) {
            return p == palette && p.resolveMask() == palette.resolveMask();
        });
        if (look == looks_.end()) {
            if (looks_.size() == kMostLooks) looks_.erase(looks_.begin());
            looks_.push_back(palette);
        } else {
            std::rotate(look, look + 1, looks_.end());  // now the last drawn
        }
        QPalette shared = looks_.back();
        shared.setCurrentColorGroup(palette.currentColorGroup());
        return shared;
    }

private:
    std::vector<QPalette> looks_;  // the last drawn at the back
};

// Draws with the look's one palette in place of the option's own. The style names the pixmaps
// it keeps in Qt's pixmap cache after the palette's cache key, and every palette a widget
// sets or inherits from its parent has a new key: each window opened again would add names
// that the cache never forgets, even for the pixmaps it throws out.
class LookPalette {
public:
    LookPalette(const QStyleOption* option, Looks& looks)
        // The option is the caller's own, only handed on as const: its palette is put back.
        : option_(const_cast<QStyleOption*>(option)) {
        if (option_ == nullptr) return;
        own_ = option_->palette;
        option_->palette = looks.Shared(own_);
    }
    ~LookPalette() {
        if (option_ != nullptr) option_->palette = own_;
    }
    LookPalette(const LookPalette&) = delete;
    LookPalette& operator=(const LookPalette&) = delete;

private:
    QStyleOption* option_;
    QPalette own_;
};

// A tab that the tab bar's edge or its scroll arrows cut shows its caption in the part in
// sight, from its start, with "…" where it is cut: cut there unmarked, "Drawings" would read
// "rawings" and "Distance" "D". Laid out right to left, every text reads in order
// (InReadingOrder). Everything is drawn with the look's one palette (LookPalette).
class ArdevalStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        const LookPalette look(option, looks_);
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        const LookPalette look(option, looks_);
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                      bool enabled, const QString& text, QPalette::ColorRole role) const override {
        if (painter->layoutDirection() != Qt::RightToLeft) {
            QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, role);
            return;
        }
        QProxyStyle::drawItemText(painter, rect, AlignedAsLaidOut(flags), palette, enabled,
                                  InReadingOrder(text), role);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const LookPalette look(option, looks_);
        // Views and menus draw their texts themselves, not through drawItemText.
        if (option->direction == Qt::RightToLeft) {
            if (const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
                item != nullptr && element == CE_ItemViewItem)
                return drawInReadingOrder(element, *item, painter, widget);
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
                item != nullptr && element == CE_MenuItem)
                return drawInReadingOrder(element, *item, painter, widget);
        }
        const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
        const auto* bar = qobject_cast<const QTabBar*>(widget);
        if (element != CE_TabBarTabLabel || tab == nullptr || bar == nullptr ||
            (tab->shape != QTabBar::RoundedNorth && tab->shape != QTabBar::RoundedSouth &&
             tab->shape != QTabBar::TriangularNorth && tab->shape != QTabBar::TriangularSouth)) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        const auto [left, right] = TabsInSight(bar);
        if (tab->rect.left() >= left && tab->rect.right() < right) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        QStyleOptionTab part = *tab;
        part.rect.setLeft(std::max(tab->rect.left(), left));
        part.rect.setRight(std::min(tab->rect.right(), right - 1));
        if (part.rect.width() <= 0) return;
        // The caption takes all of the part but the tab's edges, not the tab's padding too: a
        // sliver of a tab still shows its "…". The style lays the caption out and clips it in
        // the part less the padding, so the part it is given is widened by that much.
        constexpr int kEdges = 4;
        const int padding =
            part.rect.width() - subElementRect(SE_TabBarTabText, &part, widget).width() - kEdges;
        if (padding > 0) part.rect.adjust(-padding / 2, 0, padding - padding / 2, 0);
        const QRect text = subElementRect(SE_TabBarTabText, &part, widget);
        part.text = tab->fontMetrics.elidedText(tab->text, Qt::ElideRight, text.width(),
                                                Qt::TextShowMnemonic);
        QProxyStyle::drawControl(element, &part, painter, widget);
    }

private:
    template <class Option>
    void drawInReadingOrder(ControlElement element, const Option& option, QPainter* painter,
                            const QWidget* widget) const {
        Option isolated = option;
        isolated.text = InReadingOrder(option.text);
        QProxyStyle::drawControl(element, &isolated, painter, widget);
    }

    mutable Looks looks_;
};

}  // namespace

ArdevalApplication::ArdevalApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setStyle(new ArdevalStyle(style()->name()));
    SetApplicationTitle("Ardeval");
    // The desktop finds the program's entry, and so its name and icon, by this name: the
    // Wayland app id; on X11 by the window class, "Ardeval", the application's name.
    setDesktopFileName("org.ardeval.Ardeval");
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QString(":/icon/ardeval-%1.png").arg(size));
    setWindowIcon(icon);
    QAccessible::installFactory(AccessibleTabBarFactory);
    QAccessible::installFactory(AccessibleMenuItemFactory);
    QAccessible::installFactory(AccessibleComboBoxFactory);
    installEventFilter(NewHiddenTabsKeyFilter(this));
    // Every refresh of a result window frees and takes again tens of megabytes of rows; the
    // allocator keeps them for the next refresh instead of handing them back to the system
    // each time, which costs more than building the rows. Setting one threshold stops the
    // allocator from raising the other itself, so both are set.
    mallopt(M_MMAP_THRESHOLD, kProgramMmapThreshold);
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

int g_exceptionsThatReachedTheEventLoop = 0;

// A window that may hold results: not a menu, a tool tip or the progress window (the one that
// never takes the keyboard), which goes at the end of every refresh whose memory is to stay.
bool HoldsResults(const QWidget* widget) {
    const Qt::WindowType type = widget->windowType();
    return (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool) &&
           !(widget->windowFlags() & Qt::WindowDoesNotAcceptFocus);
}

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
    if (HeldUntilWorkEnds(receiver, event, t_handling.size())) return true;
    if (event->type() == QEvent::DeferredDelete) {
        if (const auto handler = OutermostHandlerOf(receiver)) {
            t_heldDeletions.push_back({receiver, *handler});
            return true;
        }
    }
    if (RefusedByTextFieldRule(receiver, event)) return true;
    if (event->type() == QEvent::Show && receiver->isWidgetType() &&
        HoldsResults(static_cast<QWidget*>(receiver)) && !watchedWindows_.contains(receiver)) {
        watchedWindows_.insert(receiver);
        connect(receiver, &QObject::destroyed, this, GuardedSlot(this, [this, receiver] {
                    watchedWindows_.remove(receiver);
                    windowGone_ = true;
                }));
    }
    t_handling.push_back(receiver);
    bool handled = false;
    const bool spontaneous = event->spontaneous();  // Qt clears it once the event is handled
    try {
        handled = QApplication::notify(receiver, event);
        PlaceOnShow(receiver, event, spontaneous);
        KeepInsideWhenRestored(receiver, event);
    } catch (...) {
        ++g_exceptionsThatReachedTheEventLoop;
        ShowCurrentException();
    }
    t_handling.pop_back();
    if (!t_heldDeletions.empty()) ReleaseDeletions();
    if (windowGone_ && t_handling.empty()) {
        windowGone_ = false;
        // The allocator keeps what a refresh frees for the next one (see the constructor);
        // what a closed window freed would stay with the process for good, so past a few
        // megabytes it goes back. A progress window leaves less than that free between two
        // refreshes of a usual history, whose rows stay with the allocator then.
        GiveBackFreedMemory(32 << 20);
    }
    return handled;
}

int ExceptionsThatReachedTheEventLoop() { return g_exceptionsThatReachedTheEventLoop; }

void GiveBackFreedMemory(std::size_t keptFreeBytes) {
    if (mallinfo2().fordblks > keptFreeBytes) malloc_trim(0);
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
