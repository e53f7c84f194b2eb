#pragma once

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <atomic>
#include <cstdint>
#include <deque>
#include <random>
#include <set>
#include <thread>
#include <vector>

class QUrl;
class QEventLoop;
class QWidget;

// A stream of random user input sent through Qt's event system to the visible windows:
// clicks anywhere, on buttons, tabs, grid cells and menus, right and double clicks, keys.
// Runs inside whatever event loop is running, modal ones included, and answers every modal
// window: file and print dialogs at once with Escape, the others once they have stayed open
// for a while. Every event is written to `logPath` before it is sent, so that a crash
// leaves the events that led to it.
class InputStorm : public QObject {
    Q_OBJECT
public:
    struct Options {
        std::uint64_t seed = 0;
        int events = 3000;
        QString logPath;
        double slowSeconds = 1.0;  // an event handled longer than this is reported
        int hangSeconds = 30;      // no event loop turn for this long aborts the run
    };

    InputStorm(QWidget* mainWindow, Options options);
    ~InputStorm() override;

    // A crash or a hang prints the stack of the event thread to stderr.
    static void PrintStackOnCrash();

    // Sends the events; returns when all were sent and every modal window was closed.
    void Run();

    QStringList failures() const { return failures_; }
    QStringList slowEvents() const { return slowEvents_; }
    std::set<QString> windowsReached() const { return windowsReached_; }
    std::set<QString> errorsShown() const { return errorsShown_; }  // error boxes' texts
    int eventsSent() const { return sent_; }
    // A hash of the events sent and the windows their presses reached: equal in two runs of
    // one seed that took the same course.
    QString trace() const { return QString::fromLatin1(trace_.result().toHex()); }

    // Ends the run at once: prints why, the last events, the windows shown and the stack.
    [[noreturn]] void Fail(const QString& why);

public slots:
    // Stands in for the desktop's opening of web, mail and file links.
    void OpenUrl(const QUrl& url);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Tick();
    void PostTick();
    void Step(QWidget* target);
    bool AnswerModal(QWidget* modal);
    QWidget* PickWindow();
    void Log(const QString& line);
    void Send(const QString& event);
    void Mark();
    QString Describe(QWidget* window, const QPoint& at) const;

    void ClickAt(QWidget* window, const QPoint& at, Qt::MouseButton button = Qt::LeftButton,
                 bool twice = false);
    void Key(QWidget* window, int key);
    void ClickButton(QWidget* window);
    void ClickTab(QWidget* window);
    void ClickInView(QWidget* window);
    void ClickMenuTitle(QWidget* window);
    void ClickMenuItem(QWidget* menu);
    void ClickAnywhere(QWidget* window, Qt::MouseButton button = Qt::LeftButton,
                       bool twice = false);
    template <typename T>
    T* Pick(const QList<T*>& items);
    int Random(int bound);

    QPointer<QWidget> main_;
    Options options_;
    std::mt19937_64 random_;
    QEventLoop* loop_ = nullptr;
    QTimer turn_;
    int logFile_ = -1;
    int sent_ = 0;
    int depth_ = 0;
    bool unwinding_ = false;
    QString current_;  // the event being handled
    std::deque<QString> lastEvents_;
    // The menu or modal window each open turn began in.
    std::vector<QPointer<QWidget>> contexts_;

    // Whether each click's press reached a widget of the window it was sent to, by the click's
    // number; a window that takes none of many clicks in a row is dead.
    QPointer<QWidget> aimedAt_;
    size_t aimedClick_ = 0;
    std::vector<bool> landed_;
    int missedInARow_ = 0;
    int menusShown_ = 0;
    int menuTitlesInARow_ = 0;  // menu titles clicked in a row that opened no menu

    QCryptographicHash trace_{QCryptographicHash::Sha1};
    bool reachPending_ = false;  // the event sent last has reached no widget yet

    QPointer<QWidget> modal_;  // the modal window seen last, and for how many turns
    int modalTurns_ = 0;

    QElapsedTimer clock_;
    qint64 lastMark_ = 0;
    qint64 lastSent_ = 0;
    bool progressShown_ = false;

    std::atomic<qint64> alive_{0};  // clock_ at the last turn, read by the watchdog
    std::atomic<bool> stop_{false};
    std::thread watchdog_;

    QStringList failures_;
    QStringList slowEvents_;
    std::set<QString> windowsReached_;
    std::set<QString> errorsShown_;
};
