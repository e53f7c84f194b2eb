/*
 * Checks that a FillProgress reports the rows FillResultTable has written while the fill runs,
 * only while the FillProgress exists, and from 0 again for each new one.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Db.h"
#include "platform/FillProgress.h"
#include "support/TestProgramFolder.h"

namespace {

TEST(FillProgressTest, ReportsTheRowsWrittenSoFar) {
    TempDir dir;
    const std::string path = dir.file("test.db");
    WriteBytes(path, "");  // an empty file is an empty database
    DbConnection connection;
    connection.Open(path);
    connection.Execute("create table Result (A text, B text, C integer)");
    // The old row shows that a fill replaces the table's rows: after the last fill of 3000 the
    // query counts exactly 3000.
    connection.Execute("insert into Result values ('old', 'x', 1)");
    DbQuery query(connection);
    const auto fill = [&](int count) {
        FillResultTable(query, "Result",
                        std::vector<std::vector<std::string>>(count, {"a", "b", "1"}));
    };
    std::vector<long long> reports;
    const auto report = [&](long long written) { reports.push_back(written); };
    {
        const FillProgress progress(connection, report);
        fill(5000);
    }
    // At least ten reports for 5000 rows, one strictly between 0 and 5000, shows reporting during
    // the fill and not only at its ends.
    EXPECT_GE(reports.size(), 10u);
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
    EXPECT_TRUE(
        std::any_of(reports.begin(), reports.end(), [](long long r) { return r > 0 && r < 5000; }));
    EXPECT_LE(reports.back(), 5000);

    // A shorter fill after it counts from 0, not on from the rows of the first.
    reports.clear();
    {
        const FillProgress progress(connection, report);
        fill(3000);
    }
    ASSERT_FALSE(reports.empty());
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
    EXPECT_LE(reports.back(), 3000);

    reports.clear();
    fill(3000);
    EXPECT_TRUE(reports.empty());  // nothing once it is gone
    EXPECT_EQ(query.RecordCount(), 3000);
}

}  // namespace
