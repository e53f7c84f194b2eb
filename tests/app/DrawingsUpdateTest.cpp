/*
 * Drives the drawings update form end to end against a local HTTP server built on QTcpServer. The
 * tests check what a download does to the history file, its .bak backup and the messages shown.
 * Each test writes the server address and time-out into Lottery_Set.ini through useServer, presses
 * the form's button and runs the timer's handler directly. It then reads the dialogs recorded by
 * DialogScript, the refill count and the request the server got. Good downloads replace the file
 * and keep a backup; failures leave the history as it was, with no backup and no temporary file in
 * its folder.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest/QTest>
#include <filesystem>

#include "ProgramFixture.h"
#include "app/U_drawingsupdateform.h"
#include "platform/gui/Dialogs.h"

namespace {

// A drawings server on 127.0.0.1: answers every request with one status and body, or
// never answers at all.
class DrawingsServer {
public:
    DrawingsServer(QByteArray status, QByteArray body, bool answers = true)
        : status_(std::move(status)), body_(std::move(body)), answers_(answers) {
        // Port 0 lets the system pick a free port, which port() reads back for useServer.
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection())
                QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] { serve(socket); });
        });
    }
    quint16 port() const { return server_.serverPort(); }
    const QByteArray& request() const { return request_; }

private:
    void serve(QTcpSocket* socket) {
        request_ += socket->readAll();
        // The request may arrive in pieces, so it is answered only once the blank line ending the
        // headers has come. With answers false, the bytes are recorded but nothing is written, so
        // the client can only time out.
        if (!answers_ || !request_.contains("\r\n\r\n")) return;
        // Content-Length and "Connection: close" tell the client where the body ends;
        // disconnecting after the write ends the exchange.
        socket->write("HTTP/1.1 " + status_ + "\r\nContent-Type: text/plain\r\nContent-Length: " +
                      QByteArray::number(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_);
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    QByteArray status_;
    QByteArray body_;
    bool answers_;
    QByteArray request_;
};

// Two CRLF-ended drawings, matching listed = 2.
const char* const kHistory = "1/1/2005 1 0 7\r\n1/2/2005 2 2 2\r\n";
const char* const kConnectError =
    "Unable to connect to remote server!\n\n Please try again later or check your Internet, "
    "ISP, Firewall or Proxy Server settings.";

class DrawingsUpdate : public ::testing::Test {
protected:
    ProgramFixture program;
    GameShapeScope pick3{3, 9, 0};
    int listed = 2;  // the drawings the main window lists
    // Counts calls of the refill callback given to the form; a download that adds drawings calls
    // it once.
    int refills = 0;

    // This overwrites Lottery_Set.ini in the program folder. The 5000 ms default is cut only for a
    // server that never answers.
    void useServer(quint16 port, int timeoutMs = 5000) {
        program.folder.write("Lottery_Set.ini",
                             "[Update]\r\nServer=127.0.0.1:" + std::to_string(port) +
                                 "\r\nTimeout=" + std::to_string(timeoutMs) + "\r\n");
    }
    // Presses Update and runs the download the timer would start.
    void update() {
        // The first callback returns listed, which sets the count reported as added: 3 served
        // minus 2 listed gives "Total added: 1 drawings."
        TupdateForm form(
            nullptr, [this] { return listed; }, [this] { ++refills; });
        form.show();
        QTest::mouseClick(form.RzBitBtn1, Qt::LeftButton);
        EXPECT_TRUE(form.Label1->isVisible());
        EXPECT_TRUE(form.Timer1->isActive());
        // Pressing the button only shows Label1 and arms a 3000 ms timer. Calling Timer1Timer here
        // runs the download at once, and the form hides itself when done.
        EXPECT_EQ(form.Timer1->interval(), 3000);
        form.Timer1Timer();
        EXPECT_FALSE(form.isVisible());
    }
    // The backup is the history's own name plus ".bak".
    bool backupExists() const { return std::filesystem::exists(g_sDrawingsFile + ".bak"); }
    // Nothing but the history (and its backup) is left in the drawings folder.
    void expectNoTemporaryFile() const {
        for (const auto& entry : std::filesystem::directory_iterator(
                 std::filesystem::path(g_sDrawingsFile).parent_path())) {
            const std::string name = entry.path().filename().string();
            // The history here is Sample Midday39.dat, so any other file, such as a leftover
            // download, fails the test.
            EXPECT_TRUE(name == "Sample Midday39.dat" || name == "Sample Midday39.dat.bak") << name;
        }
    }
};

TEST_F(DrawingsUpdate, AGoodFileReplacesTheHistoryKeepsABackupAndReportsTheNewDrawings) {
    program.setDrawings(kHistory);
    const QByteArray served = "1/1/2005 1 0 7\r\n1/2/2005 2 2 2\r\n1/3/2005 3 3 3\r\n";
    DrawingsServer server("200 OK", served);
    useServer(server.port());
    DialogScript script;
    script.answer(MsgResult::Ok);
    update();
    // The served text replaces the history byte for byte, and the old text is kept in .bak.
    EXPECT_EQ(program.drawings(), served.toStdString());
    EXPECT_EQ(ReadBytes(g_sDrawingsFile + ".bak"), kHistory);
    EXPECT_EQ(script.messages(), QStringList{"Total added: 1 drawings."});
    EXPECT_EQ(script.shown()[0].caption, "Tip!");
    EXPECT_EQ(refills, 1);
    // The request line fixes the path asked for and HTTP/1.1, and the User-Agent header is checked
    // word for word.
    EXPECT_TRUE(server.request().startsWith("GET /da/Sample_Midday.Txt HTTP/1.1\r\n"))
        << server.request().toStdString();
    EXPECT_TRUE(server.request().contains("User-Agent: Mozilla/3.0 (compatible; Indy Library)"));
    expectNoTemporaryFile();
}

// The served file holds as many drawings as are listed (2). It still replaces the history with its
// LF-ended text, but the message is the advice rather than a count, and the list is not refilled.
TEST_F(DrawingsUpdate, AFileOfAsManyDrawingsGivesTheAdviceAndKeepsTheList) {
    program.setDrawings(kHistory);
    DrawingsServer server("200 OK", "1/1/2005 1 0 7\n1/2/2005 2 2 9\n");
    useServer(server.port());
    DialogScript script;
    script.answer(MsgResult::Ok);
    update();
    EXPECT_EQ(program.drawings(), "1/1/2005 1 0 7\n1/2/2005 2 2 9\n");
    EXPECT_EQ(script.messages(),
              QStringList{"You will need either enter past drawings manually or import \npast "
                          "drawings to bring the lottery database up-to-date."});
    EXPECT_EQ(refills, 0);
}

// messageStart is matched with startsWith, because a message may go on with details. answers false
// makes the server silent.
struct FailureCase {
    const char* name;
    QByteArray status;
    QByteArray body;
    bool answers;
    const char* caption;
    const char* messageStart;
};
std::ostream& operator<<(std::ostream& out, const FailureCase& c) { return out << c.name; }

class DrawingsUpdateFailure : public DrawingsUpdate,
                              public ::testing::WithParamInterface<FailureCase> {};

TEST_P(DrawingsUpdateFailure, LeavesTheHistoryUntouchedAndSaysWhy) {
    program.setDrawings(kHistory);
    DrawingsServer server(GetParam().status, GetParam().body, GetParam().answers);
    // A short time-out only where the server stays silent: a loaded machine can take
    // longer than that to answer.
    useServer(server.port(), GetParam().answers ? 5000 : 200);
    DialogScript script;
    script.answer(MsgResult::Ok);
    update();
    EXPECT_EQ(program.drawings(), kHistory);
    // No backup shows the history was never moved aside.
    EXPECT_FALSE(backupExists());
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.messages()[0].startsWith(GetParam().messageStart))
        << script.messages()[0].toStdString();
    EXPECT_EQ(script.shown()[0].caption, GetParam().caption);
    EXPECT_EQ(refills, 0);
    expectNoTemporaryFile();
}

// A 404 is reported as a missing file even though a body came with it. A 200 body with a bad line,
// or an empty body over a non-empty history, is refused. Silence past the 200 ms time-out is a
// connect error.
INSTANTIATE_TEST_SUITE_P(
    Servers, DrawingsUpdateFailure,
    ::testing::Values(FailureCase{"not_found", "404 Not Found", "<html>no such file</html>", true,
                                  "File Error",
                                  "Can't find the drawing file, please contact the developer."},
                      FailureCase{"bad_line", "200 OK", "1/1/2005 1 0 7\r\n1/2/2005 2 x 2\r\n",
                                  true, "File Error", "The downloaded drawings file was not used"},
                      FailureCase{"empty_over_a_history", "200 OK", "", true, "File Error",
                                  "The downloaded drawings file was not used"},
                      FailureCase{"never_answers", "", "", false, "Connect Error", kConnectError}));

// With 0 listed and an empty download, nothing is added, so the advice is given and the empty
// history stays.
TEST_F(DrawingsUpdate, AnEmptyFileForAnEmptyHistoryGivesTheAdvice) {
    DrawingsServer server("200 OK", "");
    useServer(server.port());
    listed = 0;
    DialogScript script;
    script.answer(MsgResult::Ok);
    update();
    EXPECT_EQ(program.drawings(), "");
    EXPECT_TRUE(script.messages()[0].startsWith("You will need either enter past drawings"));
}

TEST_F(DrawingsUpdate, AClosedPortIsAConnectError) {
    program.setDrawings(kHistory);
    // Bound but not listening: connections are refused, and no other test can take the port.
    QTcpSocket closedPort;
    ASSERT_TRUE(closedPort.bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress));
    useServer(closedPort.localPort());
    DialogScript script;
    script.answer(MsgResult::Ok);
    update();
    EXPECT_EQ(script.messages(), QStringList{kConnectError});
    EXPECT_EQ(program.drawings(), kHistory);
}

// No useServer call, so Lottery_Set.ini names no server.
TEST_F(DrawingsUpdate, WithoutAServerSetItSaysSoAndChangesNothing) {
    program.setDrawings(kHistory);
    DialogScript script;
    script.answer(MsgResult::Ok);
    update();
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.messages()[0].startsWith("No drawings server is set"));
    EXPECT_EQ(program.drawings(), kHistory);
}

TEST_F(DrawingsUpdate, AMissingDrawingsFolderIsReportedBeforeAnythingIsAsked) {
    DrawingsServer server("200 OK", "1/1/2005 1 0 7\r\n");
    useServer(server.port());
    const std::string folder = std::filesystem::path(g_sDrawingsFile).parent_path().string();
    // With the drawings folder removed, the form reports that it cannot create a file there, sends
    // no request, and does not make the folder again.
    std::filesystem::remove_all(folder);
    DialogScript script;
    script.answer(MsgResult::Ok);
    update();
    EXPECT_EQ(script.messages(),
              QStringList{"Cannot create file in \"" + QString::fromStdString(folder) +
                          "\"\nNo such file or directory"});
    EXPECT_EQ(script.shown()[0].caption, "File Error");
    EXPECT_TRUE(server.request().isEmpty());
    EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST_F(DrawingsUpdate, ClosingBeforeTheTimerFiresSendsNothing) {
    DrawingsServer server("200 OK", "1/1/2005 1 0 7\r\n");
    useServer(server.port());
    TupdateForm form(
        nullptr, [] { return 0; }, [] {});
    DialogScript script;
    // The modal form is driven from inside ShowModal: Update arms the timer, then OK closes the
    // form while the timer still runs.
    script.onModal([](QDialog* shown) {
        auto* update = static_cast<TupdateForm*>(shown);
        QTest::mouseClick(update->RzBitBtn1, Qt::LeftButton);
        QTest::mouseClick(update->BitBtnOk, Qt::LeftButton);
    });
    ShowModal(&form);
    EXPECT_FALSE(form.isVisible());
    // The timer's time runs out at once: a timer still running fires on the next pass of the
    // event loop and starts the download.
    form.Timer1->setInterval(0);
    // Two passes give a zero-interval timer its chance to fire. The checks that follow show the
    // close stopped it: no unexpected dialog, no request and no drawings file.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(form.Timer1->isActive());
    EXPECT_TRUE(script.unexpected().empty());
    EXPECT_TRUE(server.request().isEmpty());
    EXPECT_FALSE(std::filesystem::exists(g_sDrawingsFile));
}

}  // namespace
