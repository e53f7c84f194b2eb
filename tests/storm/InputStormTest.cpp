#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QNetworkProxy>
#include <QProcess>
#include <QRegularExpression>
#include <cstdlib>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/DataMod.h"
#include "app/Globals.h"
#include "platform/Random.h"
#include "platform/gui/Application.h"
#include "storm/InputStorm.h"
#include "support/StartedMainWindow.h"
#include "support/TestProgramFolder.h"
#include "tickets/TicketsTestData.h"

// A long stream of random clicks, keys and menu choices over every window of the program,
// run in a child process so that a crash or a sanitizer report still names the seed and the
// last events. STORM_SEED=<n> replays a run, STORM_EVENTS=<n> sets its length. Beside the
// fresh seed, every seed that ever failed is replayed, each a test case of its own.

namespace {

constexpr int kDrawings = 1000;
constexpr int kTickets = 10000;

std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 10) : fallback;
}

// Nothing the storm clicks reaches beyond this process and its program folder: no program
// is found to start, the network and the printers are out of reach (links go to the storm).
void KeepTheStormInside(const TempDir& noPrograms) {
    setenv("PATH", noPrograms.path().c_str(), 1);
    setenv("CUPS_SERVER", noPrograms.file("no-cups.sock").c_str(), 1);
    QNetworkProxy::setApplicationProxy(
        QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), 1));
}

// A pick-4 lottery played for a while: a long history, a full tickets file, filters ticked.
void LayPlayedLottery() {
    Started firstStart;  // lays the lottery's folder and files
    ASSERT_EQ(g_iMatch, 4);
    std::mt19937 digits(2024);
    std::string history;
    const QDate first(2021, 1, 1);
    for (int i = 0; i < kDrawings; ++i) {
        history += first.addDays(i).toString("MM/dd/yyyy").toStdString();
        for (int p = 0; p < 4; ++p) history += " " + std::to_string(digits() % 10);
        history += "\r\n";
    }
    WriteBytes(g_sDrawingsFile, history);
    WriteBytes(g_sTicketsFile, NumberedTickets(kTickets));
    for (const char* assignments :
         {"Checked='1', Condition='1-2', IncludePos='1 2 3 4' where ID=1",
          "Checked='1', Condition='0-3', HoldRemove='0' where ID=6",
          "Checked='1', Condition='......', Condition_Memo='Even[3 4 ][1-2]|$1AND' where ID=22"})
        DataMod->daConnect.Execute(std::string("update Filters set ") + assignments);
}

// The fresh seed's case alone with `seed`, not the kept seeds beside it.
std::string ReplayCommand(std::uint64_t seed, int events) {
    return "STORM_SEED=" + std::to_string(seed) + " STORM_EVENTS=" + std::to_string(events) + " " +
           QCoreApplication::applicationFilePath().toStdString() +
           " --gtest_filter='InputStorm.RandomInput*'";
}

std::string LastLines(const std::string& text, size_t count) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::string last;
    for (size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i)
        last += "  " + lines[i] + "\n";
    return last;
}

}  // namespace

// The run itself, started by the test below in a child process.
TEST(InputStorm, DISABLED_Child) {
    InputStorm::Options options;
    options.seed = EnvNumber("STORM_SEED", 1);
    options.events = static_cast<int>(EnvNumber("STORM_EVENTS", 3000));
    options.logPath = QString::fromLocal8Bit(std::getenv("STORM_LOG"));
    InputStorm::PrintStackOnCrash();
    TestProgramFolder folder;
    ASSERT_NO_FATAL_FAILURE(LayPlayedLottery());
    TempDir noPrograms;
    KeepTheStormInside(noPrograms);
    Started window;
    // The program's own draws (random tickets) repeat with the seed.
    ProgramRandom().Seed(static_cast<std::uint32_t>(options.seed));
    QApplication::setQuitOnLastWindowClosed(false);
    InputStorm storm(frmMaim, options);
    storm.Run();

    std::cout << "Input storm trace: " << qPrintable(storm.trace()) << "\n";
    std::cout << "Input storm: " << storm.eventsSent() << " events, windows reached:\n";
    for (const QString& name : storm.windowsReached())
        std::cout << "  " << qPrintable(name) << "\n";
    std::cout << "Error messages shown:\n";
    for (const QString& text : storm.errorsShown()) std::cout << "  " << qPrintable(text) << "\n";
    std::cout << "Events handled in more than " << options.slowSeconds
              << " s without a progress window: " << storm.slowEvents().size() << "\n";
    for (const QString& slow : storm.slowEvents()) std::cout << "  " << qPrintable(slow) << "\n";
    std::cout.flush();
    // Each unwound through Qt's own code, skipping its clean-up: a slot let it out.
    EXPECT_EQ(ExceptionsThatReachedTheEventLoop(), 0)
        << "exceptions reached the event loop instead of the slot or handler that raised them";
}

namespace {

// Runs the storm in a child process and fails when it crashes, reports or hangs; returns the
// trace of the run (empty when it did not end).
std::string RunStorm(std::uint64_t seed, int events) {
    TempDir dir;
    const std::string log = dir.file("events.log");
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("STORM_SEED", QString::number(seed));
    environment.insert("STORM_EVENTS", QString::number(events));
    environment.insert("STORM_LOG", QString::fromStdString(log));
    // Qt's hashes (its list of windows among them) iterate in the same order in every run.
    environment.insert("QT_HASH_SEED", "0");
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_also_run_disabled_tests", "--gtest_filter=InputStorm.DISABLED_Child"});
    EXPECT_TRUE(child.waitForStarted());
    const bool ended = child.waitForFinished(-1);
    const bool passed =
        ended && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    const std::string text = ReadBytes(log);
    EXPECT_TRUE(passed) << "The input storm with seed " << seed << " failed ("
                        << (child.exitStatus() == QProcess::CrashExit
                                ? "crashed"
                                : "exit code " + std::to_string(child.exitCode()))
                        << "); replay with " << ReplayCommand(seed, events) << "\nLast events:\n"
                        << LastLines(text, 30);
    const std::string mark = "Input storm trace: ";
    const size_t at = text.rfind(mark);
    return at == std::string::npos ? std::string() : text.substr(at + mark.size(), 40);
}

}  // namespace

TEST(InputStorm, RandomInputNeverCrashesOrHangsAWindow) {
    const std::uint64_t seed = EnvNumber("STORM_SEED", std::random_device{}());
    const int events = static_cast<int>(EnvNumber("STORM_EVENTS", 3000));
    std::cout << "Input storm seed " << seed << ", " << events
              << " events (replay: " << ReplayCommand(seed, events) << ")" << std::endl;
    RunStorm(seed, events);
}

// Two runs of one seed send the same events to the same windows, however long the filtering
// worker, the timers and the window system take. Each seed opens the filtering dialog.
TEST(InputStorm, SeedReplaysItsRun) {
    for (const std::uint64_t seed : {77, 3, 16}) {
        const std::string first = RunStorm(seed, 300);
        ASSERT_FALSE(first.empty());
        EXPECT_EQ(RunStorm(seed, 300), first) << "seed " << seed << " took another course";
    }
}

// Every seed that ever made the storm fail (all at the 3000 events a run has by default),
// replayed on every run.
constexpr std::uint64_t kKeptSeeds[] = {
    // a window deleted while its long work painted
    729259611, 3353973635, 1552531821, 143642688, 77466159, 1254684549,
    // a window shown modeless, then run modally
    848596694,
    // a statistics page changed while another page was computed
    1672323095, 2350809645, 2792518765, 311505484, 3551656565, 3618594396, 150271807, 321236752};

class KeptStormSeed : public testing::TestWithParam<std::uint64_t> {};

TEST_P(KeptStormSeed, NeverCrashesOrHangsAWindow) { RunStorm(GetParam(), 3000); }

INSTANTIATE_TEST_SUITE_P(InputStorm, KeptStormSeed, testing::ValuesIn(kKeptSeeds),
                         [](const testing::TestParamInfo<std::uint64_t>& info) {
                             return std::to_string(info.param);
                         });
