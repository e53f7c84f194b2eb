/*
 * Downloads the played lottery's drawings file and installs it over the drawings history. The
 * download button shows Label1 and starts Timer1, which fires once after 3000 ms and stops itself.
 * That tick checks the server setting, makes a scratch file beside the drawings file and runs
 * Download, which fills the file inside a nested event loop. If the download succeeds, Replace
 * vets and installs it; the scratch file is then removed and the window closed either way. reply_
 * is shared with reject, so closing the window mid-download aborts the reply instead of closing
 * the window.
 */
#include "app/U_drawingsupdateform.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "app/DrawingsDownload.h"
#include "app/DrawingsEdits.h"
#include "app/DrawingsFile.h"
#include "app/Globals.h"
#include "platform/Files.h"
#include "platform/gui/Application.h"
#include "platform/gui/Dialogs.h"

namespace {

// kConnectError is shown when the server was not reached or the deadline hit; kFileError covers
// every other failed transfer.
const char* const kConnectError =
    "Unable to connect to remote server!\n\n Please try again later or check your Internet, "
    "ISP, Firewall or Proxy Server settings.";
const char* const kFileError = "Can't find the drawing file, please contact the developer.";

// Errors that mean the server was never reached or never answered.
bool IsConnectionFailure(QNetworkReply::NetworkError error) {
    // Aborts by the deadline, the size limit or a cancel also end in OperationCanceledError, but
    // Download settles those cases from its own flags before asking this.
    switch (error) {
        case QNetworkReply::ConnectionRefusedError:
        case QNetworkReply::HostNotFoundError:
        case QNetworkReply::TimeoutError:
        case QNetworkReply::OperationCanceledError:  // the transfer time-out
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::NetworkSessionFailedError:
        case QNetworkReply::UnknownNetworkError:
            return true;
        default:
            return false;
    }
}

}  // namespace

// drawingsCount and refillDrawings may be empty; Replace then takes 0 as the previous count and
// skips the refill.
TupdateForm::TupdateForm(QWidget* owner, std::function<int()> drawingsCount,
                         std::function<void()> refillDrawings)
    : QDialog(owner),
      Timer1(new QTimer(this)),
      drawingsCount_(std::move(drawingsCount)),
      refillDrawings_(std::move(refillDrawings)) {
    setupUi(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(3000);
    connect(Timer1, &QTimer::timeout, this, GuardedSlot(this, &TupdateForm::Timer1Timer));
    // A window closed before the download began starts none.
    connect(this, &QDialog::finished, Timer1, &QTimer::stop);
    connect(RzBitBtn1, &QPushButton::clicked, this,
            GuardedSlot(this, &TupdateForm::RzBitBtn1Click));
    connect(BitBtnOk, &QPushButton::clicked, this, GuardedSlot(this, &TupdateForm::BitBtnOkClick));
}

void TupdateForm::RzBitBtn1Click() {
    Label1->setVisible(true);
    // A second click while the timer waits does not restart its wait.
    if (!Timer1->isActive()) Timer1->start();
}

void TupdateForm::BitBtnOkClick() { close(); }

void TupdateForm::reject() {
    // Closing the window during a download cancels it; the window closes once it ended.
    if (reply_) {
        cancelled_ = true;
        // abort makes the reply finish, which quits Download's loop. Download then returns false
        // with no message, and Timer1Timer removes the scratch file and closes the window.
        reply_->abort();
        return;
    }
    QDialog::reject();
}

// Returns true only when the reply ended without error, every byte was written and flushed, and
// neither the deadline nor the size limit hit. Otherwise it sets message and caption, except after
// a cancel, which leaves both empty.
bool TupdateForm::Download(const QString& url, int timeoutMs, const QString& path, QString& message,
                           QString& caption) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        // The reason Qt took from the failing call: errno may have changed since.
        message = QString::fromStdString(CannotCreateFileMessage(path.toStdString(), 0)) + "\n" +
                  file.errorString();
        caption = "File Error";
        return false;
    }
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(url)};
    request.setRawHeader("Accept", "text/html, */*");
    request.setRawHeader("User-Agent", "Mozilla/3.0 (compatible; Indy Library)");
    request.setTransferTimeout(timeoutMs);
    QNetworkReply* reply = manager.get(request);
    // reply_ lets reject abort this reply while the loop below runs; cancelled_ is reset for each
    // download.
    reply_ = reply;
    cancelled_ = false;
    bool written = true;
    bool tooLarge = false;
    bool timedOut = false;
    qint64 received = 0;
    // Bytes are counted before they are written. For example, with received at the limit minus 10
    // and 20 bytes arriving, the total passes the limit and those 20 bytes are never written. One
    // short write clears written for good.
    const auto take = [&] {
        const QByteArray bytes = reply->readAll();
        received += bytes.size();
        if (received > kMaxDrawingsDownloadBytes) {
            tooLarge = true;
            reply->abort();
            return;
        }
        written = file.write(bytes) == bytes.size() && written;
    };
    // A declared Content-Length above the limit aborts before any body arrives. A reply without a
    // length is caught by take instead.
    connect(reply, &QNetworkReply::metaDataChanged, this, GuardedSlot(this, [&] {
                const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
                if (length.isValid() && length.toLongLong() > kMaxDrawingsDownloadBytes) {
                    tooLarge = true;
                    reply->abort();
                }
            }));
    connect(reply, &QNetworkReply::readyRead, this, GuardedSlot(this, take));
    // The transfer time-out above only ends a silence; this ends a trickle too.
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, this, GuardedSlot(this, [&] {
        timedOut = true;
        reply->abort();
    }));
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The nested loop keeps the window live so that reject can cancel. The button is disabled so
    // that no second download starts inside the loop.
    RzBitBtn1->setEnabled(false);
    deadline.start(timeoutMs);
    // A reply already finished would never emit finished into this loop, so the loop is skipped.
    if (!reply->isFinished()) loop.exec();
    deadline.stop();
    RzBitBtn1->setEnabled(true);
    // Reads what arrived after the last readyRead. It is skipped after an abort, whose bytes are
    // not kept.
    if (!tooLarge && !timedOut && !cancelled_) take();
    written = file.flush() && written;
    file.close();
    const QNetworkReply::NetworkError error = reply->error();
    reply_ = nullptr;
    reply->deleteLater();
    if (cancelled_) return false;
    if (tooLarge) {
        // For example, a limit of 20 × 1024 × 1024 bytes shows as 20 MB; integer division drops
        // any fraction.
        message = QString(
                      "The drawings file on the server is larger than %1 MB; it was not "
                      "used and the drawings are unchanged.")
                      .arg(kMaxDrawingsDownloadBytes / (1024 * 1024));
        caption = "File Error";
        return false;
    }
    if (error == QNetworkReply::NoError && written && !timedOut) return true;
    // Hitting this function's own deadline counts as unreachable, whatever error the abort left.
    const bool unreachable = timedOut || IsConnectionFailure(error);
    message = unreachable ? kConnectError : kFileError;
    caption = unreachable ? "Connect Error" : "File Error";
    return false;
}

void TupdateForm::Replace(const std::string& downloaded) {
    const auto refuse = [this](const std::string& why) {
        MessageBox(this,
                   QString("The downloaded drawings file was not used; the drawings are "
                           "unchanged.\n") +
                       QString::fromStdString(why),
                   "File Error", MsgButtons::Ok, MsgIcon::Information);
    };
    std::string content;
    ReadWholeFile(downloaded, content);
    const std::vector<std::string> history = ReadTextLines(g_sDrawingsFile);
    // The check is given whether the history is empty and the lottery's g_iMatch, g_iBouns and
    // g_iFrom. Any non-empty reason refuses the file, and the drawings stay untouched.
    if (const std::string problem =
            DownloadedDrawingsProblem(content, history.empty(), g_iMatch, g_iBouns, g_iFrom);
        !problem.empty())
        return refuse(problem);
    const std::size_t downloadedCount = SplitTextLines(content).size();
    // Counts are lines as SplitTextLines splits them. For example, 480 downloaded lines against a
    // history of 500 asks first, and No leaves the drawings as they were.
    if (downloadedCount < history.size() &&
        MessageBox(this,
                   QString("The downloaded file holds %1 drawings, fewer than the %2 of your "
                           "history.\nReplace your drawings with it?")
                       .arg(downloadedCount)
                       .arg(history.size()),
                   "Replace?", MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes)
        return;
    if (const std::string failure = InstallDrawingsFile(downloaded, g_sDrawingsFile);
        !failure.empty())
        return refuse(failure);
    // Read after the file is installed but before the list is refilled. ReportDownload compares it
    // with the downloaded line count to word the tip and to decide whether to refill.
    PreviousDrawingsCount = drawingsCount_ ? drawingsCount_() : 0;
    const DownloadReport report =
        ReportDownload(PreviousDrawingsCount, static_cast<int>(downloadedCount));
    if (!report.message.empty())
        MessageBox(this, QString::fromStdString(report.message), "Tip!", MsgButtons::Ok,
                   MsgIcon::Information);
    if (report.refillList && refillDrawings_) refillDrawings_();
}

void TupdateForm::Timer1Timer() {
    // Stopped first, because the modal message boxes below run event loops in which a running
    // timer would fire again.
    Timer1->stop();
    const DrawingsServerSetting setting = ReadDrawingsServerSetting(g_sAppDir);
    std::string serverProblem =
        setting.server.empty()
            ? "No drawings server is set: the address goes to the key Server of the section "
              "[Update] of Lottery_Set.ini."
            : DrawingsServerProblem(setting.server);
    // An unset server, or one that DrawingsServerProblem rejects, ends the tick with nothing
    // downloaded.
    if (!serverProblem.empty()) {
        MessageBox(this, QString::fromStdString(serverProblem), "Connect Error", MsgButtons::Ok,
                   MsgIcon::Information);
        close();
        return;
    }
    const std::string folder = std::filesystem::path(g_sDrawingsFile).parent_path().string();
    const std::string temp = MakeUniqueTempPath(folder, "download", ".Txt");
    // An empty path means no scratch file could be made, and errno is shown as the reason.
    if (temp.empty()) {
        MessageBox(this,
                   QString::fromStdString(
                       WithSystemReason("Cannot create file in \"" + folder + "\"", errno)),
                   "File Error", MsgButtons::Ok, MsgIcon::Information);
        close();
        return;
    }
    QString message;
    QString caption;
    const QString url = QString::fromStdString(DrawingsDownloadUrl(setting.server, g_sLotteryName));
    if (Download(url, setting.timeoutMs, QString::fromStdString(temp), message, caption))
        Replace(temp);
    else if (!message.isEmpty())
        MessageBox(this, message, caption, MsgButtons::Ok, MsgIcon::Information);
    // Every path past the scratch file's creation removes it here, whatever Download or Replace
    // did.
    std::remove(temp.c_str());
    close();
}
