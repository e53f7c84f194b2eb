/*
 * Routes each filter to its test by tag and turns the test's answer into a pass or a fail for one
 * ticket. Simple tags (1 to 21 and 45 to 56) are tested on the ticket's numbers at the filter's
 * positions. Those numbers are either picked here through PickedNumbers or handed in by a caller
 * that picked them once. The compound and place tags read the whole ticket and the filter's term
 * lists. FilterPasses compares the answer with HoldRemove, and RunFilterStep adds each pass to the
 * filter's PassCount, the only state this dispatch changes.
 */
#include "filtering/FilterDispatch.h"

#include "filtering/CompoundConditions.h"
#include "filtering/FilterTests.h"
#include "filtering/PickedNumbers.h"

namespace {

// The tags whose test takes the ticket's numbers at the filter's positions and its values.
bool PickedTest(int tag, FilterNumbers picked, FilterNumbers allowed, const FilterGame& game) {
    // Every case hands on the picked numbers and the filter's allowed values; only tags 3 and 21
    // also read the game. Tags 46 to 55 have no case of their own and reach the default.
    switch (tag) {
        case 1:
            return TestOddCount(picked, allowed);
        case 2:
            return TestEvenCount(picked, allowed);
        case 3:
            return TestHighCount(picked, allowed, game.highest);
        case 4:
            return TestLowCount(picked, allowed);
        case 5:
            return TestPrimeCount(picked, allowed);
        case 6:
            return TestNumberSum(picked, allowed);
        case 7:
            return TestAverage(picked, allowed);
        case 8:
            return TestUnitSum(picked, allowed);
        case 9:
            return TestUnitDifferent(picked, allowed);
        case 10:
            return TestSuccessive(picked, allowed);
        case 11:
            return TestSuccessiveGroups(picked, allowed);
        case 12:
            return TestOddSuccessive(picked, allowed);
        case 13:
            return TestEvenSuccessive(picked, allowed);
        case 14:
            return TestMinNumber(picked, allowed);
        case 15:
            return TestMaxNumber(picked, allowed);
        case 16:
            return TestFirstLastDistance(picked, allowed);
        case 17:
            return TestMaxDistance(picked, allowed);
        case 18:
            return TestSmallestDistance(picked, allowed);
        case 19:
            return TestDifferentDistance(picked, allowed);
        case 20:
            return TestAC(picked, allowed);
        case 21:
            return TestSameLastDrawn(picked, allowed, game.currentDrawing);
        case 45:
            return TestDifferentNumbers(picked, allowed);
        case 56:
            return TestRootSum(picked, allowed);
        default:
            // Tag 46 gives digit 0 and tag 55 gives digit 9. The default sees only these tags,
            // since PickedTest is called only after IsPickedTag holds and 45 and 56 have their own
            // cases.
            return TestDigitCount(picked, allowed, tag - 46);  // 46 to 55
    }
}

// Decides both whether numbers are picked at the filter's positions and whether PickedTest
// answers.
bool IsPickedTag(int tag) { return (tag >= 1 && tag <= 21) || (tag >= 45 && tag <= 56); }

// Runs and distances of neighbours: the picked numbers' order matters.
bool ReadsOrder(int tag) { return (tag >= 10 && tag <= 13) || (tag >= 17 && tag <= 19); }

// Compound filters whose terms are groups of numbers, each looked for in the ticket.
bool IsGroupsTag(int tag) {
    // Tags 27, 28 and 38 read their term lists differently and are dispatched on their own.
    return tag == 25 || tag == 26 || (tag >= 29 && tag <= 37) || tag == 39;
}

// The terms of a compound filter whose every term counts, sums or looks up its numbers;
// none for the others.
std::optional<std::size_t> OrderFreeTerms(const TFilters_Structure& filter) {
    // Tag 24 is left out because its runs read order, and tag 38 because it compares whole
    // drawings place by place.
    if (filter.Tag == 22 || filter.Tag == 23 || filter.Tag == 28) return filter.TermKinds.size();
    if (filter.Tag == 27 || IsGroupsTag(filter.Tag)) return filter.TermNumbers.size();
    return std::nullopt;
}

}  // namespace

const std::vector<int>* OrderFreePositions(const TFilters_Structure& filter) {
    // Even an empty Positions list is returned for an order-free simple tag.
    if (IsPickedTag(filter.Tag)) return ReadsOrder(filter.Tag) ? nullptr : &filter.Positions;
    const auto terms = OrderFreeTerms(filter);
    const auto& positions = filter.TermPositions;
    // A term count, at least one term and one positions list per term are all required; three
    // terms with two positions lists give none.
    if (!terms || *terms == 0 || positions.size() != *terms) return nullptr;
    for (const auto& termPositions : positions) {
        // Lists are compared in order, so {1,2} and {2,1} count as different positions.
        if (termPositions != positions.front()) return nullptr;
    }
    // Points into the filter, so it stays valid only while the filter and its TermPositions are
    // unchanged.
    return &positions.front();
}

std::optional<bool> FilterTestAnswer(const TFilters_Structure& filter, std::span<const int> ticket,
                                     const FilterGame& game) {
    // Tests other than the simple ones never read the picked numbers, so an empty span is passed.
    if (!IsPickedTag(filter.Tag)) return FilterTestAnswer(filter, ticket, {}, game);
    // The picked numbers belong to this local object, so its view is only passed down and never
    // kept.
    const PickedNumbers picked(ticket, filter.Positions);
    return FilterTestAnswer(filter, ticket, picked.view(), game);
}

std::optional<bool> FilterTestAnswer(const TFilters_Structure& filter, std::span<const int> ticket,
                                     std::span<const int> picked, const FilterGame& game) {
    const int tag = filter.Tag;
    // The caller's picked numbers are used as given and must be the ticket's numbers at
    // filter.Positions.
    if (IsPickedTag(tag)) return PickedTest(tag, picked, filter.Values, game);
    if (IsGroupsTag(tag))
        return EvalGroups(ticket, filter.TermNumbers, filter.TermPositions, filter.TermValues,
                          filter.TermLogic);
    // Tag 40 and tags outside 1 to 56 reach the default and give no answer.
    switch (tag) {
        case 22:
            return EvalAdvCount(ticket, filter.TermKinds, filter.TermPositions, filter.TermValues,
                                filter.TermLogic, game.highest);
        case 23:
            return EvalAdvSum(ticket, filter.TermKinds, filter.TermPositions, filter.TermValues,
                              filter.TermLogic, game.highest);
        case 24:
            return EvalAdvSuccessive(ticket, filter.TermKinds, filter.TermPositions,
                                     filter.TermValues, filter.TermLogic);
        case 27:
            return EvalMustContain(ticket, filter.TermNumbers, filter.TermPositions,
                                   filter.TermLogic);
        case 28:
            return EvalLockedNumbers(ticket, filter.TermKinds, filter.TermPositions,
                                     filter.TermNumbers, filter.TermValues, filter.TermLogic);
        case 38:
            // The history parser fills the filter's Positions rather than TermPositions, so those
            // are what is passed.
            return EvalDeleteHistory(ticket, filter.TermNumbers, filter.Positions);
        case 41:
            // The thousand digit is always place 1; tags 42 to 44 find their place from
            // game.match.
            return TestThousandDigit(ticket, filter.Values);
        case 42:
            return TestHundredDigit(ticket, filter.Values, game.match);
        case 43:
            return TestTenDigit(ticket, filter.Values, game.match);
        case 44:
            return TestUnitsDigit(ticket, filter.Values, game.match);
        default:
            return std::nullopt;
    }
}

bool FilterPasses(const TFilters_Structure& filter, std::span<const int> ticket,
                  std::span<const int> picked, const FilterGame& game) {
    const auto answer = FilterTestAnswer(filter, ticket, picked, game);
    // A hold filter (HoldRemove true) passes on a true answer and a remove filter on a false one;
    // no answer fails both.
    return answer.has_value() && *answer == filter.HoldRemove;
}

namespace {

bool CountPass(TFilters_Structure& filter, bool passes) {
    // Only a pass touches the count; a fail leaves it as it was.
    if (passes) ++filter.PassCount;
    return passes;
}

}  // namespace

bool RunFilterStep(TFilters_Structure& filter, std::span<const int> ticket,
                   const FilterGame& game) {
    // This overload picks the numbers anew on every call.
    const auto answer = FilterTestAnswer(filter, ticket, game);
    return CountPass(filter, answer.has_value() && *answer == filter.HoldRemove);
}

bool RunFilterStep(TFilters_Structure& filter, std::span<const int> ticket,
                   std::span<const int> picked, const FilterGame& game) {
    // Going through FilterPasses makes both overloads judge a ticket alike.
    return CountPass(filter, FilterPasses(filter, ticket, picked, game));
}
