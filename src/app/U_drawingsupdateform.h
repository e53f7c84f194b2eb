#pragma once

#include <QDialog>
#include <QPointer>
#include <functional>

#include "ui_U_drawingsupdateform.h"

class QNetworkReply;
class QTimer;

// The drawings download: replaces g_sDrawingsFile with the drawings server's copy of the
// played lottery's history. `drawingsCount` gives the number of drawings the main
// window lists; `refillDrawings` fills that list again from the file.
class TupdateForm : public QDialog, public Ui::TupdateForm {
    Q_OBJECT
public:
    TupdateForm(QWidget* owner, std::function<int()> drawingsCount,
                std::function<void()> refillDrawings);

    int PreviousDrawingsCount = 0;
    QTimer* Timer1;

public slots:
    void RzBitBtn1Click();
    void Timer1Timer();
    void BitBtnOkClick();

    void reject() override;

private:
    // Fetches `url` into `path`, within `timeoutMs` for the whole transfer and at most
    // kMaxDrawingsDownloadBytes. False on failure with the message and its caption to
    // show; a download the user cancelled fails with an empty message.
    bool Download(const QString& url, int timeoutMs, const QString& path, QString& message,
                  QString& caption);
    void Replace(const std::string& downloaded);

    std::function<int()> drawingsCount_;
    std::function<void()> refillDrawings_;
    QPointer<QNetworkReply> reply_;  // the download under way, if any
    bool cancelled_ = false;
};
