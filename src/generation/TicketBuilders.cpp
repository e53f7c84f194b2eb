/*
 * Builds tickets files in three ways: the product of the position lists filtered by box type,
 * every combination of the One Line pool, and the lines of a shipped list whose sums were checked.
 * It also provides the checks and counts shown before building. Each build adds tickets to a
 * TicketsWriter and ends in Commit, which reports the count and turns a failed commit into a
 * message.
 */
#include "generation/TicketBuilders.h"

#include <algorithm>
#include <array>
#include <climits>
#include <numeric>

#include "app/DrawingsFile.h"
#include "app/NumberList.h"
#include "platform/Files.h"
#include "tickets/TicketsWriter.h"

namespace {

constexpr int kMaxPositions = 4;

bool IsGameShape(int match) { return match == 3 || match == 4; }

BuildResult Commit(TicketsWriter& writer, const std::string& ticketsFile) {
    BuildResult result;
    // The count is taken before Commit.
    result.tickets = writer.Count();
    result.written = writer.Commit();
    if (!result.written) result.message = CannotCreateFileMessage(ticketsFile, writer.Error());
    return result;
}

}  // namespace

BoxType BoxTypeFromIndex(int index) {
    // Indices 0 to 4 map straight onto the enum values.
    return index >= 0 && index <= 4 ? static_cast<BoxType>(index) : BoxType::All;
}

BoxType TicketBoxType(const int* numbers, int count) {
    int different = 0;
    for (int i = 0; i < count; ++i) {
        // A number counts as different only when it does not occur earlier: 1 1 2 gives 2.
        if (std::find(numbers, numbers + i, numbers[i]) == numbers + i) ++different;
    }
    if (different == count) return BoxType::Single;
    if (different == 1) return count == 4 ? BoxType::Quads : BoxType::Triple;
    // Three numbers with two different, such as 1 1 2, and four with one pair, such as 1 1 2 3,
    // are Double.
    if (count == 3 || different == 3) return BoxType::Double;
    // Four numbers, two different: two pairs or three and one.
    const auto firstCount = std::count(numbers, numbers + count, numbers[0]);
    // 1 1 2 2 gives firstCount 2 and so Double; 1 1 1 2 (3) and 1 2 2 2 (1) give Triple.
    return firstCount == 2 ? BoxType::Double : BoxType::Triple;
}

std::string CheckPositionLists(int match, const PositionLists& lists) {
    for (int p = 0; p < std::min(match, kMaxPositions); ++p) {
        if (lists[p].empty()) return "Positon " + std::to_string(p + 1) + " can't empty.";
    }
    return {};
}

BuildResult BuildPositionTickets(int match, const PositionLists& lists,
                                 const std::string& ticketsFile, int boxType) {
    TicketsWriter writer(ticketsFile);
    // A zero product, from an empty list or a match other than 3 or 4, still goes through Commit
    // with no tickets added. This also keeps the odometer below away from empty lists.
    if (CountPositionTickets(match, lists) == 0) return Commit(writer, ticketsFile);

    std::array<std::vector<int>, kMaxPositions> numbers;
    // An entry that is not a number throws here, before anything is added.
    for (int p = 0; p < match; ++p) numbers[p] = TextNumbers(lists[p]);
    const BoxType wanted = BoxTypeFromIndex(boxType);
    std::array<std::size_t, kMaxPositions> index{};
    std::array<int, kMaxPositions> ticket{};
    for (;;) {
        for (int p = 0; p < match; ++p) ticket[p] = numbers[p][index[p]];
        if (wanted == BoxType::All || TicketBoxType(ticket.data(), match) == wanted) {
            writer.Add(ticket.data(), match);
        }
        int p = match - 1;
        while (p >= 0 && ++index[p] == numbers[p].size()) index[p--] = 0;
        if (p < 0) break;
    }
    return Commit(writer, ticketsFile);
}

long long CountPositionTickets(int match, const PositionLists& lists) {
    if (!IsGameShape(match)) return 0;
    long long count = 1;
    for (int p = 0; p < match; ++p) {
        const auto size = static_cast<long long>(lists[p].size());
        if (size == 0) return 0;
        // On overflow the count becomes LLONG_MAX. Every later factor is at least 1, so it stays
        // there.
        if (__builtin_mul_overflow(count, size, &count)) count = LLONG_MAX;
    }
    return count;
}

std::string CheckOneLinePool(int match, const std::vector<std::string>& pool) {
    if (pool.empty()) return "Generate by One Line can't empty.";
    if (static_cast<int>(pool.size()) < match) {
        return "Generate by One Line needs at least " + std::to_string(match) + " numbers.";
    }
    return {};
}

BuildResult WriteAllCombinations(int match, const std::vector<std::string>& pool,
                                 const std::string& ticketsFile) {
    BuildResult refused;
    refused.message = CheckOneLinePool(match, pool);
    if (!refused.message.empty()) return refused;

    TicketsWriter writer(ticketsFile);
    const std::vector<int> numbers = TextNumbers(pool);
    const int n = static_cast<int>(numbers.size());
    const int k = match;
    std::vector<int> index(k);
    // The indices start at 0, 1, ..., k-1, the first combination.
    std::iota(index.begin(), index.end(), 0);
    std::vector<int> ticket(k);
    for (;;) {
        for (int i = 0; i < k; ++i) ticket[i] = numbers[index[i]];
        writer.Add(ticket);
        int i = k - 1;
        while (i >= 0 && index[i] == n - k + i) --i;
        if (i < 0) break;
        ++index[i];
        for (int j = i + 1; j < k; ++j) index[j] = index[j - 1] + 1;
    }
    return Commit(writer, ticketsFile);
}

int CountCombinations(int match, const std::vector<std::string>& pool) {
    const int n = static_cast<int>(pool.size());
    if (!IsGameShape(match) || n < match) return 0;
    long long count = 1;
    // After step i the count is C(n, i + 1), so each division is exact. For n = 5 and match 3 it
    // runs 5, 10, 10.
    for (int i = 0; i < match; ++i) count = count * (n - i) / (i + 1);
    return static_cast<int>(count);
}

int HighestSumTag(int match) {
    if (match == 3) return 28;
    if (match == 4) return 37;
    return 0;
}

std::string SumListPath(const std::string& appDir, int match) {
    // Any match other than 3 takes the 10000 list.
    return appDir + (match == 3 ? "Data/1000.Txt" : "Data/10000.Txt");
}

std::vector<std::vector<int>> SumListTickets(const std::string& listPath,
                                             const std::vector<int>& sums) {
    std::vector<std::vector<int>> kept;
    for (const auto& line : SplitTextLines(ReadExistingFile(listPath))) {
        std::vector<int> numbers = ParseNumberList(Trim(line));
        // A line is kept once when its total is among the sums, even if that sum is listed twice.
        const int total = std::accumulate(numbers.begin(), numbers.end(), 0);
        if (std::find(sums.begin(), sums.end(), total) != sums.end()) {
            kept.push_back(std::move(numbers));
        }
    }
    return kept;
}

int CountSumTickets(const std::string& listPath, const std::vector<int>& sums) {
    return static_cast<int>(SumListTickets(listPath, sums).size());
}

BuildResult BuildSumTickets(const std::string& listPath, const std::vector<int>& sums,
                            const std::string& ticketsFile) {
    // No sums gives the default result: not written, no message, and no writer made.
    if (sums.empty()) return {};
    // The tickets are all read first, so a read or conversion error throws before the writer is
    // created.
    const auto tickets = SumListTickets(listPath, sums);
    TicketsWriter writer(ticketsFile);
    for (const auto& ticket : tickets) writer.Add(ticket);
    return Commit(writer, ticketsFile);
}
