#include "storm/InputStorm.h"

#include <execinfo.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractPrintDialog>
#include <QApplication>
#include <QColorDialog>
#include <QDateTimeEdit>
#include <QDesktopServices>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QFontDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintPreviewDialog>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kLastEventsKept = 30;
// Links of these kinds come to the storm instead of the desktop.
const char* const kUrlSchemes[] = {"http", "https", "mailto", "file", "ftp"};
// Error texts that tell of a fault of the program, not of the player's input or files: the
// dataset layer used wrongly, the database's and the C++ library's own texts. The others say
// what in a file or in a typed text cannot be used ("Cannot open file", "'a' is not a valid
// integer value", a malformed line, a missing printer).
const char* const kProgramFaults[] = {
    "does not fit table",
    "^The database is not connected",
    "^The statement (is empty|takes fewer|returns no rows)",
    "^Only one statement can run",
    "^No transaction is active",
    "^Record number -?\\d+ is out of range",
    "^Cannot [a-z ]+ (a closed|a read-only|an empty) dataset",
    "^Dataset not in edit or insert mode",
    "^The row cannot be found to be updated",
    "^Field index -?\\d+ out of range",
    "^Field '.*' not found",
    "^A value could not be bound",
    "^The rows are too large for one table fill",
    "^No column ",
    "no such (table|column)|syntax error|constraint failed|datatype mismatch|database is locked",
    "basic_string|vector::|std::|stoi|stol|out_of_range|bad_alloc|map::at",
};
// Turns a modal window may stay open before Escape answers it, before it is rejected, and
// before it counts as stuck.
constexpr int kModalEscapeTurns = 40;
constexpr int kModalRejectTurns = 60;
constexpr int kModalStuckTurns = 100;
// Clicks in a row that reach no widget of their window, and menu titles clicked in a row that
// open no menu, before the window counts as taking no input. A working window takes nearly
// every click and opens a menu at nearly every title.
constexpr int kMissedClicksInARow = 40;
constexpr int kDeadMenuTitlesInARow = 12;

// The day a date field showing today is set to when its window opens: a seed's run does not
// depend on the day it runs (a drawing inserted on today's date, its day moved by keys).
const QDate kStormToday(2026, 3, 14);

// Dialogs that could reach outside the program folder (files, printers): answered at once.
bool AnsweredAtOnce(QWidget* modal) {
    return qobject_cast<QFileDialog*>(modal) || qobject_cast<QAbstractPrintDialog*>(modal) ||
           qobject_cast<QPageSetupDialog*>(modal) || qobject_cast<QPrintPreviewDialog*>(modal) ||
           qobject_cast<QColorDialog*>(modal) || qobject_cast<QFontDialog*>(modal);
}

// The filtering dialog stays up for as long as its worker thread runs, and closes itself.
bool FilteringShown() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->inherits("TfilteringForm") && window->isVisible()) return true;
    return false;
}

bool IsProgressWindow(QObject* object) {
    return object->inherits("TprogresForm") || object->inherits("TfilteringForm") ||
           qobject_cast<QProgressDialog*>(object) != nullptr;
}

QString WindowName(QWidget* window) {
    QString name = QString::fromLatin1(window->metaObject()->className());
    if (!window->objectName().isEmpty()) name += " " + window->objectName();
    if (!window->windowTitle().isEmpty()) name += " \"" + window->windowTitle() + "\"";
    return name;
}

const int kKeys[] = {Qt::Key_Return, Qt::Key_Space,     Qt::Key_Tab,  Qt::Key_Backtab,
                     Qt::Key_Up,     Qt::Key_Down,      Qt::Key_Left, Qt::Key_Right,
                     Qt::Key_PageUp, Qt::Key_PageDown,  Qt::Key_Home, Qt::Key_End,
                     Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_F2,   Qt::Key_1,
                     Qt::Key_5,      Qt::Key_9,         Qt::Key_A,    Qt::Key_Minus};

}  // namespace

namespace {

void PrintStackAndDie(int signal) {
    const char message[] = "\nInput storm: fatal signal, stack:\n";
    (void)!::write(STDERR_FILENO, message, sizeof message - 1);
    void* frames[256];
    backtrace_symbols_fd(frames, backtrace(frames, 256), STDERR_FILENO);
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

InputStorm* g_storm = nullptr;  // the storm that Qt's warnings go to
QtMessageHandler g_qtMessages = nullptr;

// A dialog run modally while it already runs so: Qt only warns, and the caller waiting for
// the inner run gets nothing the player chose.
void WatchQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (g_storm != nullptr && text.contains("QDialog::exec: Recursive call detected"))
        g_storm->Fail("a dialog was run modally while it already ran so");
    if (g_qtMessages != nullptr) g_qtMessages(type, context, text);
}

}  // namespace

void InputStorm::PrintStackOnCrash() {
    void* warmUp[1];
    backtrace(warmUp, 1);  // loads what backtrace needs now, not inside the handler
    ::signal(SIGABRT, PrintStackAndDie);
#ifndef __SANITIZE_ADDRESS__  // the sanitizer reports these itself
    ::signal(SIGSEGV, PrintStackAndDie);
    ::signal(SIGBUS, PrintStackAndDie);
    ::signal(SIGFPE, PrintStackAndDie);
#endif
}

InputStorm::InputStorm(QWidget* mainWindow, Options options)
    : main_(mainWindow), options_(std::move(options)), random_(options_.seed) {
    if (!options_.logPath.isEmpty()) {
        logFile_ = ::open(options_.logPath.toLocal8Bit().constData(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
    }
    for (const char* scheme : kUrlSchemes) QDesktopServices::setUrlHandler(scheme, this, "OpenUrl");
    qApp->installEventFilter(this);
    g_storm = this;
    g_qtMessages = qInstallMessageHandler(WatchQtMessages);
    turn_.setSingleShot(true);
    turn_.setInterval(0);
    connect(&turn_, &QTimer::timeout, this, &InputStorm::Tick);
    clock_.start();
}

InputStorm::~InputStorm() {
    qInstallMessageHandler(g_qtMessages);
    g_storm = nullptr;
    qApp->removeEventFilter(this);
    for (const char* scheme : kUrlSchemes) QDesktopServices::unsetUrlHandler(scheme);
    stop_ = true;
    if (watchdog_.joinable()) watchdog_.join();
    if (logFile_ >= 0) ::close(logFile_);
}

void InputStorm::Run() {
    // A turn of the event loop that does not come is a hang: the log holds its event.
    const pthread_t eventThread = pthread_self();
    watchdog_ = std::thread([this, eventThread] {
        while (!stop_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            const qint64 quiet = clock_.elapsed() - alive_;
            if (quiet > options_.hangSeconds * 1000LL) {
                const char message[] = "\nInput storm: no event loop turn for too long, hung\n";
                (void)!::write(STDERR_FILENO, message, sizeof message - 1);
                // Aborted where it hangs, so that the stack printed shows where.
                pthread_kill(eventThread, SIGABRT);
                return;
            }
        }
    });
    QEventLoop loop;
    loop_ = &loop;
    lastMark_ = clock_.elapsed();
    alive_ = lastMark_;
    lastSent_ = lastMark_;
    PostTick();
    loop.exec();
    loop_ = nullptr;
    Log("Input storm trace: " + trace());
    stop_ = true;
    watchdog_.join();
}

bool InputStorm::eventFilter(QObject* watched, QEvent* event) {
    if (reachPending_ && watched->isWidgetType() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)) {
        reachPending_ = false;
        trace_.addData(("reached " + WindowName(static_cast<QWidget*>(watched)->window())).toUtf8());
    }
    if (event->type() == QEvent::MouseButtonPress && aimedAt_ != nullptr &&
        watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == aimedAt_) {
        landed_[aimedClick_] = true;
    }
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (qobject_cast<QMenu*>(widget)) ++menusShown_;
        if (widget->isWindow() && !qobject_cast<QMenu*>(widget) &&
            widget->windowType() != Qt::ToolTip) {
            windowsReached_.insert(WindowName(widget));
        }
        if (IsProgressWindow(watched)) progressShown_ = true;
        if (auto* box = qobject_cast<QMessageBox*>(widget);
            box && box->icon() == QMessageBox::Critical) {
            errorsShown_.insert(box->windowTitle() + ": " + box->text().left(160));
            Log("    error box: " + box->text());
            for (const char* fault : kProgramFaults)
                if (box->text().contains(QRegularExpression(QString::fromLatin1(fault))))
                    Fail("the program showed a fault of its own: " + box->text());
        }
    }
    return false;
}

// Logged before it is sent, so that a crash in its handling leaves it in the log.
void InputStorm::Send(const QString& event) {
    current_ = event;
    lastSent_ = clock_.elapsed();
    Log(event);
    trace_.addData(event.toUtf8());
    reachPending_ = true;
}

void InputStorm::OpenUrl(const QUrl& url) { Log("    not opened: " + url.toString()); }

int InputStorm::Random(int bound) {
    return bound <= 1 ? 0 : std::uniform_int_distribution<int>(0, bound - 1)(random_);
}

template <typename T>
T* InputStorm::Pick(const QList<T*>& items) {
    return items.isEmpty() ? nullptr : items[Random(static_cast<int>(items.size()))];
}

void InputStorm::Log(const QString& line) {
    lastEvents_.push_back(line);
    if (lastEvents_.size() > kLastEventsKept) lastEvents_.pop_front();
    if (logFile_ >= 0) {
        const QByteArray bytes = (line + '\n').toUtf8();
        (void)!::write(logFile_, bytes.constData(), bytes.size());
    }
}

// Called at every turn of the event loop that reaches the storm: the time since the last
// one was spent handling the event sent last.
void InputStorm::Mark() {
    const qint64 now = clock_.elapsed();
    const double seconds = (now - lastMark_) / 1000.0;
    if (seconds > options_.slowSeconds && !progressShown_ && !current_.isEmpty()) {
        slowEvents_ << QString("%1 s: %2").arg(seconds, 0, 'f', 2).arg(current_);
    }
    lastMark_ = now;
    alive_ = now;
    progressShown_ = false;
}

void InputStorm::Fail(const QString& why) {
    std::fprintf(stderr, "\nInput storm failure (seed %llu): %s\nLast events:\n",
                 static_cast<unsigned long long>(options_.seed), qPrintable(why));
    for (const QString& line : lastEvents_) std::fprintf(stderr, "  %s\n", qPrintable(line));
    std::fprintf(stderr, "Windows shown:\n");
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            std::fprintf(stderr, "  %s%s\n", qPrintable(WindowName(window)),
                         window->isModal() ? " (modal)" : "");
    }
    std::fflush(stderr);
    void* frames[256];
    backtrace_symbols_fd(frames, backtrace(frames, 256), STDERR_FILENO);
    std::_Exit(3);
}

void InputStorm::Tick() {
    Mark();
    if (clock_.elapsed() - lastSent_ > options_.hangSeconds * 1000LL)
        Fail("no input reached a window for too long: an event loop runs without its window");
    // Input sent while the filtering dialog is up would depend on the worker thread's speed:
    // how much of it comes before the dialog closes, and whether "Abort" finds the run going.
    // So a seed replays its run, the storm waits the run out.
    if (FilteringShown()) {
        QTimer::singleShot(1, this, &InputStorm::Tick);
        return;
    }
    QWidget* popup = QApplication::activePopupWidget();
    QWidget* modal = QApplication::activeModalWidget();
    QWidget* context = popup ? popup : modal;
    // Qt's test functions turn the event loop after each event; only a window that opened
    // meanwhile (a modal loop, a menu) takes input before the event's handling ended. A turn
    // with no such window (a menu's item handled after the menu closed, a dialog's loop
    // ending) waits: when such a turn comes depends on the clock.
    // Meanwhile the turn waits on a timer, which a modal loop that opens still serves.
    if (depth_ > 0 &&
        (context == nullptr || std::find(contexts_.begin(), contexts_.end(), context) !=
                                   contexts_.end())) {
        QTimer::singleShot(1, this, &InputStorm::Tick);
        return;
    }
    if (!unwinding_ && sent_ >= options_.events) unwinding_ = true;
    if (unwinding_ && popup == nullptr && modal == nullptr) {
        if (depth_ > 0) {
            QTimer::singleShot(1, this, &InputStorm::Tick);
        } else if (loop_) {
            loop_->quit();
        }
        return;
    }
    PostTick();
    if (modal != modal_) {
        modal_ = modal;
        modalTurns_ = 0;
        if (modal) {
            for (QDateTimeEdit* field : modal->findChildren<QDateTimeEdit*>())
                if (field->date() == QDate::currentDate()) field->setDate(kStormToday);
        }
    }
    ++modalTurns_;

    ++depth_;
    contexts_.push_back(context);
    if (popup) {
        if (unwinding_ || Random(6) == 0) {
            Key(popup, Qt::Key_Escape);
        } else if (qobject_cast<QMenu*>(popup)) {
            ClickMenuItem(popup);
        } else {
            ClickAnywhere(popup);
        }
    } else if (modal) {
        if (!AnswerModal(modal)) Step(modal);
    } else {
        if (main_ && !main_->isVisible()) {
            Log("main window closed: shown again");
            main_->show();
        }
        if (QWidget* window = PickWindow()) Step(window);
    }
    contexts_.pop_back();
    --depth_;
    Mark();
}

// One turn is pending at any time: a timer, so that it comes in whatever event loop runs then,
// a modal window's or a menu's too, but not while long work paints its windows (a posted call
// would come there, as often as 50 ms of the work's time allow).
void InputStorm::PostTick() { turn_.start(); }

// Answers a modal window that is not to be used or has been open long enough; false when
// it is left to the random input.
bool InputStorm::AnswerModal(QWidget* modal) {
    const bool atOnce = AnsweredAtOnce(modal);
    if (!unwinding_ && !atOnce && modalTurns_ < kModalEscapeTurns) return false;
    const int patience = atOnce || unwinding_ ? 3 : kModalRejectTurns;
    if (modalTurns_ > kModalStuckTurns + patience) {
        Fail("the modal window " + WindowName(modal) + " stays open");
    }
    if (modalTurns_ > patience) {
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            current_ = QString("#%1 reject %2").arg(sent_).arg(WindowName(modal));
            Log(current_);
            trace_.addData(current_.toUtf8());
            dialog->reject();
            return true;
        }
    }
    Key(modal, Qt::Key_Escape);
    return true;
}

QWidget* InputStorm::PickWindow() {
    QList<QWidget*> windows;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && !window->isMinimized() && window->windowHandle() &&
            window->windowType() != Qt::ToolTip && window->windowType() != Qt::Popup &&
            window->width() > 1 && window->height() > 1) {
            windows << window;
        }
    }
    // Qt keeps its windows in a hash of their addresses: in name order a seed replays the same
    // choices from run to run.
    std::stable_sort(windows.begin(), windows.end(),
                     [](QWidget* a, QWidget* b) { return WindowName(a) < WindowName(b); });
    // The main window gets most of the input, as it would from a player.
    if (main_ && main_->isVisible() && Random(3) == 0) return main_;
    return Pick(windows);
}

void InputStorm::Step(QWidget* window) {
    const int roll = Random(100);
    if (roll < 25) {
        ClickAnywhere(window);
    } else if (roll < 45) {
        ClickButton(window);
    } else if (roll < 55) {
        ClickTab(window);
    } else if (roll < 70) {
        ClickInView(window);
    } else if (roll < 78) {
        ClickMenuTitle(window);
    } else if (roll < 83) {
        ClickAnywhere(window, Qt::RightButton);
    } else if (roll < 87) {
        ClickAnywhere(window, Qt::LeftButton, true);
    } else if (roll < 97) {
        Key(window, kKeys[Random(std::size(kKeys))]);
    } else {
        Key(window, Qt::Key_Escape);
    }
}

QString InputStorm::Describe(QWidget* window, const QPoint& at) const {
    QString text = WindowName(window) + QString(" at (%1,%2)").arg(at.x()).arg(at.y());
    if (QWidget* child = window->childAt(at)) {
        text += QString(" on ") + child->metaObject()->className();
        if (!child->objectName().isEmpty()) text += " " + child->objectName();
        if (auto* button = qobject_cast<QAbstractButton*>(child);
            button && !button->text().isEmpty())
            text += " \"" + button->text() + "\"";
    }
    return text;
}

void InputStorm::ClickAt(QWidget* window, const QPoint& at, Qt::MouseButton button, bool twice) {
    const QString kind = button == Qt::RightButton ? "right click"
                         : twice                   ? "double click"
                                                   : "click";
    Send(QString("#%1 %2 %3").arg(++sent_).arg(kind, Describe(window, at)));
    QPointer<QWindow> handle = window->windowHandle();
    if (!handle) return;
    // The press comes before anything its handling opens, so before any click sent from there.
    const size_t click = landed_.size();
    landed_.push_back(false);
    aimedAt_ = window;
    aimedClick_ = click;
    if (twice) {
        QTest::mouseDClick(handle, button, {}, at);
    } else {
        QTest::mouseClick(handle, button, {}, at);
    }
    aimedAt_ = nullptr;
    missedInARow_ = landed_[click] ? 0 : missedInARow_ + 1;
    if (missedInARow_ >= kMissedClicksInARow)
        Fail(QString("%1 clicks in a row reached no widget of the window they were sent to: "
                     "it takes no input")
                 .arg(missedInARow_));
}

void InputStorm::ClickAnywhere(QWidget* window, Qt::MouseButton button, bool twice) {
    const QPoint at(1 + Random(window->width() - 1), 1 + Random(window->height() - 1));
    ClickAt(window, at, button, twice);
}

void InputStorm::Key(QWidget* window, int key) {
    Send(QString("#%1 key %2 to %3")
             .arg(++sent_)
             .arg(QKeySequence(key).toString(), WindowName(window)));
    QPointer<QWindow> handle = window->windowHandle();
    if (handle) QTest::keyClick(handle, static_cast<Qt::Key>(key));
}

void InputStorm::ClickButton(QWidget* window) {
    QList<QAbstractButton*> buttons;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->isVisible() && button->isEnabled() && button->window() == window)
            buttons << button;
    }
    QAbstractButton* button = Pick(buttons);
    if (button == nullptr) return ClickAnywhere(window);
    ClickAt(window, button->mapTo(window, button->rect().center()));
}

void InputStorm::ClickTab(QWidget* window) {
    QList<QTabBar*> bars;
    for (QTabBar* bar : window->findChildren<QTabBar*>())
        if (bar->isVisible() && bar->window() == window && bar->count() > 0) bars << bar;
    QTabBar* bar = Pick(bars);
    if (bar == nullptr) return ClickAnywhere(window);
    const int tab = Random(bar->count());
    if (!bar->isTabVisible(tab)) return ClickAnywhere(window);
    ClickAt(window, bar->mapTo(window, bar->tabRect(tab).center()));
}

void InputStorm::ClickInView(QWidget* window) {
    QList<QAbstractItemView*> views;
    for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
        if (view->isVisible() && view->window() == window && view->viewport()->width() > 1 &&
            view->viewport()->height() > 1) {
            views << view;
        }
    }
    QAbstractItemView* view = Pick(views);
    if (view == nullptr) return ClickAnywhere(window);
    QWidget* port = view->viewport();
    const QPoint at(Random(port->width()), Random(port->height()));
    ClickAt(window, port->mapTo(window, at), Qt::LeftButton, Random(4) == 0);
}

void InputStorm::ClickMenuTitle(QWidget* window) {
    QMenuBar* bar = window->findChild<QMenuBar*>();
    if (bar == nullptr || !bar->isVisible()) return ClickAnywhere(window);
    QList<QAction*> titles;
    for (QAction* action : bar->actions())
        if (action->isVisible() && !bar->actionGeometry(action).isEmpty()) titles << action;
    QAction* title = Pick(titles);
    if (title == nullptr) return ClickAnywhere(window);
    const int menus = menusShown_;
    ClickAt(window, bar->mapTo(window, bar->actionGeometry(title).center()));
    // The menu may be closed again by the time the click returns: a turn served the menu.
    const bool opened = !title->isEnabled() || menusShown_ > menus;
    menuTitlesInARow_ = opened ? 0 : menuTitlesInARow_ + 1;
    if (menuTitlesInARow_ >= kDeadMenuTitlesInARow)
        Fail(QString("%1 menu titles clicked in a row opened no menu: the window takes no input")
                 .arg(menuTitlesInARow_));
}

void InputStorm::ClickMenuItem(QWidget* popup) {
    auto* menu = static_cast<QMenu*>(popup);
    QList<QAction*> items;
    for (QAction* action : menu->actions())
        if (action->isVisible() && !action->isSeparator() && action->isEnabled()) items << action;
    QAction* item = Pick(items);
    if (item == nullptr) return Key(popup, Qt::Key_Escape);
    ClickAt(popup, menu->actionGeometry(item).center());
}
