/*
 * Checks two ways of working out the scroll positions where a row of columns may rest, from the
 * columns' widths, how many are frozen and how wide the view is. Each rule's stops then feed its
 * own settling function: stops beside frozen columns go through SettledAcross, which settles on a
 * stop passed or, for a drag, the nearer one; stops at column edges go through StopAfter, which
 * stops at the next stop in the step's direction.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ColumnStops.h"

namespace {

// Beside one frozen column of 90 the room is 210: the 400 wide column has two stops.
const ColumnRow kBesideFrozen{{90, 400, 60, 60}, 1, 300};
// Every column scrolls in a view of 120: the 150 wide one ends at the right edge at 130.
const ColumnRow kEveryColumn{{100, 150, 80}, 0, 120};

TEST(ColumnStops, StepsGoOnToTheNextStopAndSettleThere) {
    // The room is 300 - 90 = 210, so the 400 column starts at 0 and ends at 400 - 210 = 190; the
    // 60 columns that fit each give only their start, 400 and 460.
    EXPECT_EQ(StopsBesideFrozen(kBesideFrozen), (std::vector<int>{0, 190, 400, 460}));
    // With a view of 120, each column gives its start and its end minus 120: 100 gives 0 and -20,
    // 150 gives 100 and 130, 80 gives 250 and 210, listed in rising order.
    EXPECT_EQ(StopsAtEdges(kEveryColumn), (std::vector<int>{-20, 0, 100, 130, 210, 250}));
    // A hidden column has no stops; one that fits has one.
    EXPECT_EQ(StopsBesideFrozen({{90, 0, 100, 50}, 1, 150}), (std::vector<int>{0, 40, 100}));
    // A column's reach is its first and last stop; a column that fits has the same stop twice.
    EXPECT_EQ(ColumnReach(kBesideFrozen, 1), (std::pair{0, 190}));
    EXPECT_EQ(ColumnReach(kBesideFrozen, 2), (std::pair{400, 400}));

    enum Rule { besideFrozen, everyColumn };
    const struct {
        std::string what;
        Rule rule;
        int from, to;
        bool nearest;
        int settled;
    } cases[] = {
        {"an arrow step right shows the wide column's end", besideFrozen, 0, 20, false, 190},
        {"the next step goes on to the next column", besideFrozen, 190, 210, false, 400},
        {"a step left from a column comes to the wide one's end", besideFrozen, 400, 380, false,
         190},
        {"a step left from the wide one's end comes to its start", besideFrozen, 190, 170, false,
         0},
        {"a page settles on the last stop it passed", besideFrozen, 0, 420, false, 400},
        {"a drag settles on the nearer stop above", besideFrozen, 190, 300, true, 400},
        {"a drag settles on the nearer stop below", besideFrozen, 400, 290, true, 190},
        {"a stop stays", besideFrozen, 0, 460, false, 460},
        {"past the last stop stays on it", besideFrozen, 460, 500, false, 460},
        {"an arrow step stops where the next column starts", everyColumn, 0, 20, false, 100},
        {"a wheel notch stops where the wide column ends", everyColumn, 100, 220, false, 130},
        {"back by the arrow to the wide column's start", everyColumn, 130, 110, false, 100},
        {"back by the wheel to the first column's start", everyColumn, 100, -20, false, 0},
        {"past the last stop the step is kept", everyColumn, 250, 300, false, 300},
    };
    for (const auto& c : cases) {
        // Each case runs on the stops of its own rule's fixed row.
        const int settled =
            c.rule == besideFrozen
                ? SettledAcross(StopsBesideFrozen(kBesideFrozen), c.from, c.to, c.nearest)
                : StopAfter(StopsAtEdges(kEveryColumn), c.from, c.to);
        EXPECT_EQ(settled, c.settled) << c.what;
    }
}

}  // namespace
