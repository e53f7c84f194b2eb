// The drawings download against what a broken or hostile server can send.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest/QTest>
#include <filesystem>
#include <functional>

#include "ProgramFixture.h"
#include "app/DrawingsDownload.h"
#include "app/U_drawingsupdateform.h"
#include "platform/gui/Dialogs.h"

namespace {

namespace fs = std::filesystem;

// A server on 127.0.0.1 that answers every request in one of these ways.
enum class Answer {
    // The body goes out at once and the server then closes the connection.
    Whole,          // status, Content-Length and the body
    WithoutLength,  // the body until the connection closes, no Content-Length
    // The header promises 1000000 bytes, so at one byte per 20 ms the body would take about 20000
    // seconds to finish.
    Trickle,        // a promised body sent one byte every 20 ms, never finished
};

// Listens on port 0 so the system picks a free port, which port() reports; every accepted socket's
// readyRead feeds serve.
class HostileServer {
public:
    HostileServer(Answer answer, QByteArray body = {}) : answer_(answer), body_(std::move(body)) {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection())
                QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] { serve(socket); });
        });
        // The trickle writes only to the socket that was answered, and only after a Trickle answer
        // has started the timer.
        QObject::connect(&trickle_, &QTimer::timeout, [this] {
            if (client_ != nullptr) client_->write("1");
        });
    }
    quint16 port() const { return server_.serverPort(); }
    // Runs once the whole request has arrived, before the answer.
    std::function<void()> onRequest;

private:
    void serve(QTcpSocket* socket) {
        request_ += socket->readAll();
        // The request accumulates across readyRead calls until the blank line ends the headers;
        // once a socket has been answered, later data from any socket is ignored, so one server
        // answers one request.
        if (!request_.contains("\r\n\r\n") || client_ != nullptr) return;
        client_ = socket;
        // The callback runs before any answer bytes are written, so a test can act while the
        // client waits for the body.
        if (onRequest) onRequest();
        const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n";
        switch (answer_) {
            case Answer::Whole:
                socket->write(head + "Content-Length: " + QByteArray::number(body_.size()) +
                              "\r\nConnection: close\r\n\r\n" + body_);
                socket->disconnectFromHost();
                break;
            case Answer::WithoutLength:
                socket->write(head + "Connection: close\r\n\r\n" + body_);
                socket->disconnectFromHost();
                break;
            case Answer::Trickle:
                socket->write(head + "Content-Length: 1000000\r\n\r\n");
                trickle_.start(20);
                break;
        }
    }

    QTcpServer server_;
    QTimer trickle_;
    Answer answer_;
    QByteArray body_;
    QByteArray request_;
    QTcpSocket* client_ = nullptr;
};

// A pick-4 of 0 to 9 with one bonus number, and a history of three drawings.
const char* const kHistory = "1/1/2005 1 0 7 3\r\n1/2/2005 2 2 2 4\r\n1/3/2005 3 3 3 5\r\n";

class DownloadHardening : public ::testing::Test {
protected:
    ProgramFixture program;
    // Matches kHistory: four numbers up to 9 and up to one bonus, as the refusal messages state.
    GameShapeScope pick4{4, 9, 1};
    DialogScript script;

    DownloadHardening() { program.setDrawings(kHistory); }

    // Writes the [Update] section that ReadDrawingsServerSetting reads; the overload below gives a
    // bare host and port without a scheme.
    void useServer(const std::string& server, int timeoutMs = 5000) {
        program.folder.write("Lottery_Set.ini", "[Update]\r\nServer=" + server + "\r\nTimeout=" +
                                                    std::to_string(timeoutMs) + "\r\n");
    }
    void useServer(const HostileServer& server, int timeoutMs = 5000) {
        useServer("127.0.0.1:" + std::to_string(server.port()), timeoutMs);
    }
    // Runs the download as the Update button's timer does; `form` is set meanwhile.
    void update() {
        // Clicking the button and then calling Timer1Timer directly runs the download
        // synchronously; form is set meanwhile so an onRequest callback can reach the window.
        TupdateForm window(
            nullptr, [] { return 3; }, [] {});
        form = &window;
        window.show();
        QTest::mouseClick(window.RzBitBtn1, Qt::LeftButton);
        window.Timer1Timer();
        EXPECT_FALSE(window.isVisible());
        form = nullptr;
    }
    // The history and its folder as they were: no backup, no temporary file.
    void expectUntouched() const {
        EXPECT_EQ(program.drawings(), kHistory);
        std::vector<std::string> names;
        // Any .bak or .download. file left beside the history would add a name and fail the
        // comparison.
        for (const auto& entry : fs::directory_iterator(fs::path(g_sDrawingsFile).parent_path()))
            names.push_back(entry.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"Sample Midday39.dat"});
    }
    QString onlyMessage() const {
        EXPECT_EQ(script.messages().size(), 1);
        // value(0) returns an empty string when nothing was shown, so a missing message fails the
        // comparison instead of crashing.
        return script.messages().value(0);
    }

    TupdateForm* form = nullptr;
};

struct RefusedBody {
    const char* name;
    QByteArray body;
    const char* reason;  // what follows the refusal's first line
};

// Gives gtest the case name in failure output.
std::ostream& operator<<(std::ostream& out, const RefusedBody& c) { return out << c.name; }

class RefusedDownload : public DownloadHardening,
                        public ::testing::WithParamInterface<RefusedBody> {};

TEST_P(RefusedDownload, TouchesNeitherHistoryNorBackupAndNamesTheFirstBadLine) {
    HostileServer server(Answer::Whole, GetParam().body);
    useServer(server);
    script.answer(MsgResult::Ok);
    update();
    EXPECT_EQ(onlyMessage(),
              QString("The downloaded drawings file was not used; the drawings are unchanged.\n") +
                  GetParam().reason);
    EXPECT_EQ(script.shown()[0].caption, "File Error");
    expectUntouched();
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, RefusedDownload,
    ::testing::Values(
        RefusedBody{"ShortLine", "1/1/2005 1 0 7 3\r\n1/1/2020 1 2\r\n1/3/2005 3 3 3 5\r\n",
                    "Line 2 is not a drawing of this lottery: \"1/1/2020 1 2\" (2 numbers where "
                    "the lottery draws 4 (and up to 1 bonus))."},
        RefusedBody{"OnlyShortLines", "1/1/2020 1 2\r\n",
                    "Line 1 is not a drawing of this lottery: \"1/1/2020 1 2\" (2 numbers where "
                    "the lottery draws 4 (and up to 1 bonus))."},
        RefusedBody{"DigitOutOfRange", "1/1/2005 1 0 7 3\n1/2/2005 1 12 7 3\n",
                    "Line 2 is not a drawing of this lottery: \"1/2/2005 1 12 7 3\" (the number "
                    "12 is above the highest number 9)."},
        RefusedBody{"ImpossibleDate", "2/30/2005 1 0 7 3\r\n",
                    "Line 1 is not a drawing of this lottery: \"2/30/2005 1 0 7 3\" ('2/30/2005' "
                    "is not a date)."},
        RefusedBody{"Range", "1/1/2005 0-999999\r\n",
                    "Line 1 is not a drawing of this lottery: \"1/1/2005 0-999999\" ('0-999999' "
                    "is not a single drawn number)."},
        RefusedBody{"Html", "<html><body>Service unavailable</body></html>\r\n",
                    "Line 1 is not a drawing of this lottery: \"<html><body>Service "
                    "unavailable</body></html>\" ('<html><body>Service' is not a date)."}),
    [](const auto& info) { return std::string(info.param.name); });

// The good download backs up kHistory and becomes the history; two bad downloads afterwards must
// change neither file.
TEST_F(DownloadHardening, ASecondBadDownloadLeavesTheBackupOfTheFirstGoodOne) {
    const QByteArray good = QByteArray(kHistory) + "1/4/2005 4 4 4 6\r\n";
    {
        HostileServer server(Answer::Whole, good);
        useServer(server);
        script.answer(MsgResult::Ok);
        update();
    }
    ASSERT_EQ(program.drawings(), good.toStdString());
    // A new server each round, because each one answers a single request.
    for (int i = 0; i < 2; ++i) {
        HostileServer server(Answer::Whole, "1/1/2020 1 2\r\n");
        useServer(server);
        script.answer(MsgResult::Ok);
        update();
    }
    EXPECT_EQ(program.drawings(), good.toStdString());
    EXPECT_EQ(ReadBytes(g_sDrawingsFile + ".bak"), kHistory);
}

// Two drawings against three makes the program ask; No leaves the history and writes no backup.
TEST_F(DownloadHardening, AShrinkingHistoryAnsweredNoIsKept) {
    HostileServer server(Answer::Whole, "1/1/2005 1 0 7 3\r\n1/2/2005 2 2 2 4\r\n");
    useServer(server);
    script.answer(MsgResult::No);
    update();
    EXPECT_EQ(onlyMessage(),
              "The downloaded file holds 2 drawings, fewer than the 3 of your history.\nReplace "
              "your drawings with it?");
    EXPECT_EQ(script.shown()[0].caption, "Replace?");
    expectUntouched();
}

TEST_F(DownloadHardening, AShrinkingHistoryAnsweredYesIsReplacedWithABackup) {
    const QByteArray shorter = "1/1/2005 1 0 7 3\r\n";
    HostileServer server(Answer::Whole, shorter);
    useServer(server);
    script.answer(MsgResult::Yes);
    update();
    EXPECT_EQ(program.drawings(), shorter.toStdString());
    EXPECT_EQ(ReadBytes(g_sDrawingsFile + ".bak"), kHistory);
}

struct OversizedCase {
    const char* name;
    Answer answer;
};

class OversizedDownload : public DownloadHardening,
                          public ::testing::WithParamInterface<OversizedCase> {};

// Announced (Content-Length) or not, a body past the cap is dropped when it passes it.
TEST_P(OversizedDownload, IsRefused) {
    QByteArray body;
    const QByteArray line = "1/1/2005 1 0 7 3\r\n";
    while (body.size() <= kMaxDrawingsDownloadBytes) body += line.repeated(4096);
    HostileServer server(GetParam().answer, body);
    useServer(server);
    script.answer(MsgResult::Ok);
    update();
    EXPECT_EQ(onlyMessage(),
              "The drawings file on the server is larger than 16 MB; it was not used and the "
              "drawings are unchanged.");
    expectUntouched();
}

INSTANTIATE_TEST_SUITE_P(Bodies, OversizedDownload,
                         ::testing::Values(OversizedCase{"Announced", Answer::Whole},
                                           OversizedCase{"Unannounced", Answer::WithoutLength}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DownloadHardening, ATrickleEndsAtTheTimeout) {
    HostileServer server(Answer::Trickle);
    // With a 300 ms timeout, a byte still arrives every 20 ms, yet the download is expected to end
    // with a Connect Error.
    useServer(server, 300);
    script.answer(MsgResult::Ok);
    update();
    EXPECT_TRUE(onlyMessage().startsWith("Unable to connect to remote server!"));
    EXPECT_EQ(script.shown()[0].caption, "Connect Error");
    expectUntouched();
}

TEST_F(DownloadHardening, ClosingTheWindowCancelsTheDownloadAndRemovesItsFile) {
    HostileServer server(Answer::Trickle);
    // A 60-second timeout means only closing the window can end this download.
    useServer(server, 60000);
    server.onRequest = [this] {
        // The temporary file is there while the download runs.
        int temporary = 0;
        for (const auto& entry : fs::directory_iterator(fs::path(g_sDrawingsFile).parent_path()))
            temporary += entry.path().filename().string().starts_with(".download.");
        EXPECT_EQ(temporary, 1);
        form->close();
    };
    update();
    EXPECT_TRUE(script.messages().isEmpty());
    expectUntouched();
}

// Each non-web server is refused before anything is asked, one Connect Error per server in order;
// the checks below show that http and https in any letter case and a bare host are all accepted.
TEST_F(DownloadHardening, OnlyWebServersAreAsked) {
    const char* servers[] = {"file:///etc/passwd", "ftp://127.0.0.1/", "FILE://x"};
    for (const char* server : servers) {
        script.answer(MsgResult::Ok);
        useServer(server);
        update();
        expectUntouched();
    }
    ASSERT_EQ(script.messages().size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(script.messages()[i], QString("The drawings server \"") + servers[i] +
                                            "\" is not an http or https address: the drawings "
                                            "are asked of web servers only.");
        EXPECT_EQ(script.shown()[i].caption, "Connect Error");
    }
    EXPECT_EQ(DrawingsServerProblem("https://example.com"), "");
    EXPECT_EQ(DrawingsServerProblem("HTTP://example.com:8080"), "");
    EXPECT_EQ(DrawingsServerProblem("example.com"), "");
}

}  // namespace
