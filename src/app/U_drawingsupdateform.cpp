#include "app/U_drawingsupdateform.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <cstdio>
#include <filesystem>

#include "app/DrawingsDownload.h"
#include "app/DrawingsEdits.h"
#include "app/DrawingsFile.h"
#include "app/Globals.h"
#include "platform/Files.h"
#include "platform/gui/Dialogs.h"

namespace {

const char* const kConnectError =
    "Unable to connect to remote server!\n\n Please try again later or check your Internet, "
    "ISP, Firewall or Proxy Server settings.";
const char* const kFileError = "Can't find the drawing file, please contact the developer.";

// Errors that mean the server was never reached or never answered.
bool IsConnectionFailure(QNetworkReply::NetworkError error) {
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

TupdateForm::TupdateForm(QWidget* owner, std::function<int()> drawingsCount,
                         std::function<void()> refillDrawings)
    : QDialog(owner),
      Timer1(new QTimer(this)),
      drawingsCount_(std::move(drawingsCount)),
      refillDrawings_(std::move(refillDrawings)) {
    setupUi(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(3000);
    connect(Timer1, &QTimer::timeout, this, &TupdateForm::Timer1Timer);
    // A window closed before the download began starts none.
    connect(this, &QDialog::finished, Timer1, &QTimer::stop);
    connect(RzBitBtn1, &QPushButton::clicked, this, &TupdateForm::RzBitBtn1Click);
    connect(BitBtnOk, &QPushButton::clicked, this, &TupdateForm::BitBtnOkClick);
}

void TupdateForm::RzBitBtn1Click() {
    Label1->setVisible(true);
    if (!Timer1->isActive()) Timer1->start();
}

void TupdateForm::BitBtnOkClick() { close(); }

void TupdateForm::reject() {
    // The window stays until the download it runs has ended.
    if (!downloading_) QDialog::reject();
}

bool TupdateForm::Download(const QString& url, int timeoutMs, const QString& path, QString& message,
                           QString& caption) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        message = "Cannot create file \"" + path + "\"";
        caption = "File Error";
        return false;
    }
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(url)};
    request.setRawHeader("Accept", "text/html, */*");
    request.setRawHeader("User-Agent", "Mozilla/3.0 (compatible; Indy Library)");
    request.setTransferTimeout(timeoutMs);
    QNetworkReply* reply = manager.get(request);
    bool written = true;
    connect(reply, &QNetworkReply::readyRead, this,
            [&] { written = file.write(reply->readAll()) >= 0 && written; });
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    downloading_ = true;
    setEnabled(false);
    if (!reply->isFinished()) loop.exec();
    setEnabled(true);
    downloading_ = false;
    written = file.write(reply->readAll()) >= 0 && written;
    written = file.flush() && written;
    file.close();
    const QNetworkReply::NetworkError error = reply->error();
    reply->deleteLater();
    if (error == QNetworkReply::NoError && written) return true;
    const bool unreachable = IsConnectionFailure(error);
    message = unreachable ? kConnectError : kFileError;
    caption = unreachable ? "Connect Error" : "File Error";
    return false;
}

void TupdateForm::Replace(const std::string& downloaded) {
    std::string content;
    ReadWholeFile(downloaded, content);
    const bool historyEmpty = ReadTextLines(g_sDrawingsFile).empty();
    const std::string problem = DrawingsTextProblem(content, historyEmpty);
    const std::string failure =
        problem.empty() ? InstallDrawingsFile(downloaded, g_sDrawingsFile) : problem;
    if (!failure.empty()) {
        MessageBox(this,
                   QString("The downloaded drawings file was not used; the drawings are "
                           "unchanged.\n") +
                       QString::fromStdString(failure),
                   "File Error", MsgButtons::Ok, MsgIcon::Information);
        return;
    }
    PreviousDrawingsCount = drawingsCount_ ? drawingsCount_() : 0;
    const int count = static_cast<int>(ReadTextLines(g_sDrawingsFile).size());
    const DownloadReport report = ReportDownload(PreviousDrawingsCount, count);
    if (!report.message.empty())
        MessageBox(this, QString::fromStdString(report.message), "Tip!", MsgButtons::Ok,
                   MsgIcon::Information);
    if (report.refillList && refillDrawings_) refillDrawings_();
}

void TupdateForm::Timer1Timer() {
    Timer1->stop();
    const DrawingsServerSetting setting = ReadDrawingsServerSetting(g_sAppDir);
    if (setting.server.empty()) {
        MessageBox(this,
                   "No drawings server is set: the address goes to the key Server of the "
                   "section [Update] of Lottery_Set.ini.",
                   "Connect Error", MsgButtons::Ok, MsgIcon::Information);
        close();
        return;
    }
    const std::string folder = std::filesystem::path(g_sDrawingsFile).parent_path().string();
    const std::string temp = MakeUniqueTempPath(folder, ".download", ".Txt");
    if (temp.empty()) {
        MessageBox(this, "Cannot create file in \"" + QString::fromStdString(folder) + "\"",
                   "File Error", MsgButtons::Ok, MsgIcon::Information);
        close();
        return;
    }
    QString message;
    QString caption;
    const QString url = QString::fromStdString(DrawingsDownloadUrl(setting.server, g_sLotteryName));
    if (Download(url, setting.timeoutMs, QString::fromStdString(temp), message, caption))
        Replace(temp);
    else
        MessageBox(this, message, caption, MsgButtons::Ok, MsgIcon::Information);
    std::remove(temp.c_str());
    close();
}
