/*
 * Tests the download's pure helpers: the remote file name and URL built from a lottery name, the
 * report made from the drawing counts before and after a download, and the server and timeout read
 * from Lottery_Set.ini in a program folder.
 */
#include <gtest/gtest.h>

#include "app/DrawingsDownload.h"
#include "support/TestProgramFolder.h"

namespace {

TEST(DrawingsDownloadUrl, BlanksBecomeUnderscoresAndTheRestStays) {
    EXPECT_EQ(RemoteDrawingsFileName("Sample Midday Pick-4"), "Sample_Midday_Pick-4.Txt");
    // Only the part after the last backslash is kept, and each blank becomes its own underscore
    // before ".Txt" is added.
    EXPECT_EQ(RemoteDrawingsFileName("C:\\x\\Two  Blanks"), "Two__Blanks.Txt");
    EXPECT_EQ(DrawingsDownloadUrl("127.0.0.1:8080/", "A B"), "http://127.0.0.1:8080/da/A_B.Txt");
    EXPECT_EQ(DrawingsDownloadUrl("https://h", "A"), "https://h/da/A.Txt");
    // After blanks become underscores, '#', '?' and '%' are percent-encoded.
    EXPECT_EQ(DrawingsDownloadUrl("h", "Pick #3? 100%"), "http://h/da/Pick_%233%3F_100%25.Txt");
}

struct ReportCase {
    int previous;
    int now;
    const char* message;
    bool refill;
};
std::ostream& operator<<(std::ostream& out, const ReportCase& c) {
    return out << c.previous << "_to_" << c.now;
}
class ReportDownloadOf : public ::testing::TestWithParam<ReportCase> {};
TEST_P(ReportDownloadOf, MessageAndList) {
    const DownloadReport report = ReportDownload(GetParam().previous, GetParam().now);
    EXPECT_EQ(report.message, GetParam().message);
    EXPECT_EQ(report.refillList, GetParam().refill);
}
const char* const kAdvice =
    "You will need either enter past drawings manually or import \npast drawings to bring the "
    "lottery database up-to-date.";
// More drawings give a count and a refill; equal counts give the advice without a refill; fewer
// give no message but still a refill.
INSTANTIATE_TEST_SUITE_P(Counts, ReportDownloadOf,
                         ::testing::Values(ReportCase{500, 503, "Total added: 3 drawings.", true},
                                           ReportCase{0, 1000, "Total added: 1000 drawings.", true},
                                           ReportCase{500, 500, kAdvice, false},
                                           ReportCase{0, 0, kAdvice, false},
                                           ReportCase{500, 400, "", true}));

TEST(DrawingsServerSetting, EmptyByDefaultAndReadFromLotterySet) {
    TestProgramFolder folder;
    EXPECT_EQ(ReadDrawingsServerSetting(folder.appDir()).server, "");
    folder.write("Lottery_Set.ini", "[Update]\r\nServer=127.0.0.1:81\r\nTimeout=250\r\n");
    const DrawingsServerSetting setting = ReadDrawingsServerSetting(folder.appDir());
    EXPECT_EQ(setting.server, "127.0.0.1:81");
    EXPECT_EQ(setting.timeoutMs, 250);
}

TEST(DrawingsServerSetting, TimeoutOutsideItsRangeKeepsTheDefault) {
    TestProgramFolder folder;
    // Zero, a negative value and 86400000 ms, one day, all fall back to the default of 30000.
    for (const char* timeout : {"0", "-5", "86400000"}) {
        folder.write("Lottery_Set.ini", std::string("[Update]\r\nTimeout=") + timeout + "\r\n");
        EXPECT_EQ(ReadDrawingsServerSetting(folder.appDir()).timeoutMs, 30000) << timeout;
    }
}

}  // namespace
