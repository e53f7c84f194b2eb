#include "filtering/FilteringPass.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <string_view>

#include "platform/Error.h"
#include "platform/Files.h"
#include "tickets/TicketsFile.h"
#include "tickets/TicketsWriter.h"

namespace {

constexpr const char* kReadError = "File read error!";

// Collects the new file's bytes in a fixed buffer and hands them on in large pieces.
class BufferedOutput {
public:
    explicit BufferedOutput(AtomicFileWriter& file) : file_(file) {}
    void Put(char c) {
        if (used_ == buffer_.size()) Flush();
        buffer_[used_++] = c;
    }
    // The bytes of tickets' numbers as they stand, without tags and page marks.
    void PutNumbersText(std::string_view bytes) {
        for (const char c : bytes) {
            if (c != 't' && c != 'y' && c != 'p' && c != 'w') Put(c);
        }
    }
    void Flush() {
        file_.write(std::string_view(buffer_.data(), used_));
        used_ = 0;
    }

private:
    AtomicFileWriter& file_;
    std::array<char, 1 << 15> buffer_;
    std::size_t used_ = 0;
};

// The ticket's numbers at each filter's list of positions, picked once per ticket for every
// distinct list: in a run most filters look at the same positions. A filter without a list
// picks nothing.
class PositionSlots {
public:
    static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);

    explicit PositionSlots(const std::vector<const std::vector<int>*>& positionsOfFilter) {
        std::size_t size = 0;
        for (const std::vector<int>* positions : positionsOfFilter) {
            if (positions == nullptr) {
                slotOfFilter_.push_back(kNoSlot);
                continue;
            }
            std::size_t slot = 0;
            while (slot < slots_.size() && *slots_[slot].positions != *positions) ++slot;
            if (slot == slots_.size()) {
                slots_.push_back({positions, size, 0});
                size += positions->size();
            }
            slotOfFilter_.push_back(slot);
        }
        picked_.resize(size);
    }

    void Pick(std::span<const int> ticket) {
        const auto length = static_cast<long long>(ticket.size());
        for (auto& slot : slots_) {
            int* out = picked_.data() + slot.offset;
            std::size_t count = 0;
            for (const int position : *slot.positions) {
                if (position >= 1 && position <= length) out[count++] = ticket[position - 1];
            }
            slot.count = count;
        }
    }

    std::size_t SlotCount() const { return slots_.size(); }
    std::size_t SlotOf(std::size_t filter) const { return slotOfFilter_[filter]; }
    std::size_t SlotPositions(std::size_t slot) const { return slots_[slot].positions->size(); }
    std::span<int> Picked(std::size_t slot) {
        return {picked_.data() + slots_[slot].offset, slots_[slot].count};
    }
    std::span<const int> ForFilter(std::size_t filter) const {
        const std::size_t slot = slotOfFilter_[filter];
        if (slot == kNoSlot) return {};
        return {picked_.data() + slots_[slot].offset, slots_[slot].count};
    }

private:
    struct Slot {
        const std::vector<int>* positions;
        std::size_t offset;
        std::size_t count;
    };
    std::vector<Slot> slots_;
    std::vector<std::size_t> slotOfFilter_;
    std::vector<int> picked_;
};

std::vector<const std::vector<int>*> FilterPositions(
    const std::vector<TFilters_Structure>& filters) {
    std::vector<const std::vector<int>*> positions;
    for (const auto& filter : filters) positions.push_back(&filter.Positions);
    return positions;
}

// The place of a sorted list of `count` numbers of 0 to base - 1 among all such lists, in
// the combinatorial number system: the sorted numbers plus their index rise strictly, and
// their place is the sum of binomials C(number + index, index + 1).
class MultisetRanks {
public:
    // Lists of up to `longest` numbers; no table when they are more than `maxLists`.
    MultisetRanks(int base, std::size_t longest, std::size_t maxLists)
        : base_(base), longest_(longest) {
        if (base <= 0 || base > kMaxBase || longest > kMaxLongest) return;
        const std::size_t rows = static_cast<std::size_t>(base) + longest;
        binomial_.assign(rows * (longest + 2), 0);
        for (std::size_t n = 0; n < rows; ++n) {
            Binomial(n, 0) = 1;
            for (std::size_t r = 1; r <= longest + 1 && r <= n; ++r) {
                Binomial(n, r) = std::min(Binomial(n - 1, r - 1) + Binomial(n - 1, r), kSaturated);
            }
        }
        // Lists of `count` numbers start at firstOfCount_[count]: C(base + count - 1, count).
        std::size_t lists = 0;
        for (std::size_t count = 0; count <= longest; ++count) {
            firstOfCount_.push_back(lists);
            lists += count == 0 ? 1 : Binomial(static_cast<std::size_t>(base) + count - 1, count);
            if (lists > maxLists) {
                firstOfCount_.clear();
                return;
            }
        }
        lists_ = lists;
    }

    // How many places there are; 0 when the lists are too many to number.
    std::size_t Lists() const { return lists_; }

    // The place of the numbers, sorted in place, or -1 for a number outside the game.
    long Rank(std::span<int> numbers) const {
        if (lists_ == 0 || numbers.size() > longest_) return -1;
        std::sort(numbers.begin(), numbers.end());
        std::size_t rank = firstOfCount_[numbers.size()];
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            if (numbers[i] < 0 || numbers[i] >= base_) return -1;
            rank += Binomial(static_cast<std::size_t>(numbers[i]) + i, i + 1);
        }
        return static_cast<long>(rank);
    }

private:
    static constexpr int kMaxBase = 1 << 10;
    static constexpr std::size_t kMaxLongest = 16;
    static constexpr std::size_t kSaturated = std::size_t{1} << 40;

    std::size_t& Binomial(std::size_t n, std::size_t r) {
        return binomial_[n * (longest_ + 2) + r];
    }
    std::size_t Binomial(std::size_t n, std::size_t r) const {
        return binomial_[n * (longest_ + 2) + r];
    }

    int base_;
    std::size_t longest_;
    std::vector<std::size_t> binomial_;
    std::vector<std::size_t> firstOfCount_;
    std::size_t lists_ = 0;
};

// The verdicts of the filters whose answer ignores the order of the numbers they pick
// (OrderFreePositions), by the sorted numbers: a game of numbers 0 to 15 has 65,536 tickets
// of four numbers but 3,876 sorted ones, so most of a new ticket's verdicts are known.
// A row per sorted list of numbers holds the verdicts of all the filters of its list of
// positions. The tables are sized by the game and the filters, not by the file; they serve
// runs of at most 64 filters, a bit each.
class OrderFreeVerdicts {
public:
    OrderFreeVerdicts(const std::vector<TFilters_Structure>& filters, const FilterGame& game)
        : slots_(OrderFree(filters)) {
        filtersOfSlot_.resize(slots_.SlotCount());
        for (std::size_t i = 0; i < filters.size(); ++i) {
            const std::size_t slot = slots_.SlotOf(i);
            if (slot == PositionSlots::kNoSlot) {
                others_.push_back(i);
            } else {
                filtersOfSlot_[slot].push_back(i);
            }
        }
        std::size_t rows = 0;
        for (std::size_t slot = 0; slot < slots_.SlotCount(); ++slot) {
            ranksOfSlot_.emplace_back(game.highest + 1, slots_.SlotPositions(slot), kMaxRows);
            const std::size_t lists = ranksOfSlot_.back().Lists();
            const bool kept = lists != 0 && rows + lists <= kMaxRows && filters.size() <= 64;
            firstRowOfSlot_.push_back(kept ? rows : kNone);
            if (kept) rows += lists;
        }
        passesOfRow_.resize(rows);
        judgedRow_.resize(rows);
    }

    // The filters that ignore no order, which the caller judges itself.
    const std::vector<std::size_t>& Others() const { return others_; }

    // Bit i: the ticket passes filter i, for the filters not among Others(); `passes(i)`
    // judges filter i once per sorted list of numbers.
    template <class Passes>
    std::uint64_t PassingFilters(std::span<const int> ticket, Passes passes) {
        slots_.Pick(ticket);
        std::uint64_t passing = 0;
        for (std::size_t slot = 0; slot < filtersOfSlot_.size(); ++slot) {
            const auto judge = [&] {
                std::uint64_t bits = 0;
                for (const std::size_t i : filtersOfSlot_[slot]) {
                    if (passes(i)) bits |= std::uint64_t{1} << i;
                }
                return bits;
            };
            const long rank = ranksOfSlot_[slot].Rank(slots_.Picked(slot));
            if (rank < 0 || firstRowOfSlot_[slot] == kNone) {
                passing |= judge();
                continue;
            }
            const std::size_t row = firstRowOfSlot_[slot] + static_cast<std::size_t>(rank);
            if (!judgedRow_[row]) {
                passesOfRow_[row] = judge();
                judgedRow_[row] = 1;
            }
            passing |= passesOfRow_[row];
        }
        return passing;
    }

private:
    static constexpr std::size_t kMaxRows = 1 << 17;
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    static std::vector<const std::vector<int>*> OrderFree(
        const std::vector<TFilters_Structure>& filters) {
        std::vector<const std::vector<int>*> positions;
        for (const auto& filter : filters) positions.push_back(OrderFreePositions(filter));
        return positions;
    }

    PositionSlots slots_;
    std::vector<std::vector<std::size_t>> filtersOfSlot_;
    std::vector<std::size_t> others_;
    std::vector<MultisetRanks> ranksOfSlot_;
    std::vector<std::size_t> firstRowOfSlot_;  // kNone: the slot's lists are too many to keep
    std::vector<std::uint64_t> passesOfRow_;
    std::vector<std::uint8_t> judgedRow_;
};

// The highest position any filter reads; a number past it never changes a verdict, so a
// ticket's numbers are read up to it only. No test reads a ticket but by position: the
// places of tags 41 to 44 are its first four.
std::size_t HighestPositionRead(const std::vector<TFilters_Structure>& filters) {
    int highest = 0;
    const auto reads = [&highest](const std::vector<int>& positions) {
        for (const int position : positions) highest = std::max(highest, position);
    };
    for (const auto& filter : filters) {
        reads(filter.Positions);
        for (const auto& positions : filter.TermPositions) reads(positions);
        if (filter.Tag >= 41 && filter.Tag <= 44) highest = std::max(highest, 4);
    }
    return static_cast<std::size_t>(highest);
}

// The verdicts of every filter on the tickets seen so far. The tests are pure functions of
// the numbers at the positions the filters read (and of which of those positions the ticket
// reaches), and a game has few such shapes (11,111 for positions 1 to 4 of numbers 0 to 9,
// bonus numbers or not), so each shape is judged once however often it stands in the file.
// The table is sized by the game and the filters, not by the file, so a run's heap does not
// grow with its tickets.
class VerdictMemo {
public:
    VerdictMemo(const std::vector<TFilters_Structure>& filters, const FilterGame& game) {
        if (filters.size() > 64 || game.highest < 0 ||
            static_cast<std::size_t>(game.highest) >= kMaxEntries) {
            return;
        }
        read_ = HighestPositionRead(filters);
        base_ = game.highest + 1;
        // Shapes of `length` numbers start at firstOfLength_[length].
        std::size_t entries = 0;
        std::size_t ofLength = 1;
        for (std::size_t length = 0; length <= read_; ++length) {
            firstOfLength_.push_back(entries);
            entries += ofLength;
            if (entries > kMaxEntries) return;
            ofLength *= static_cast<std::size_t>(base_);
        }
        passes_.resize(entries);
        seen_.resize(entries);
    }

    // The entry of a ticket, or -1 for one the table does not cover (a number outside the
    // game).
    long Index(std::span<const int> ticket) const {
        if (passes_.empty()) return -1;
        const std::size_t length = std::min(ticket.size(), read_);
        std::size_t index = 0;
        for (std::size_t i = 0; i < length; ++i) {
            const int n = ticket[i];
            if (n < 0 || n >= base_) return -1;
            index = index * static_cast<std::size_t>(base_) + static_cast<std::size_t>(n);
        }
        return static_cast<long>(firstOfLength_[length] + index);
    }
    bool Judged(long index) const { return seen_[index] != 0; }
    void Judge(long index, std::uint64_t passingFilters) { passes_[index] = passingFilters; }
    // Counts one more ticket of the entry and returns how many filters it passes.
    int Count(long index) {
        ++seen_[index];
        return std::popcount(passes_[index]);
    }
    void AddPassCounts(std::vector<TFilters_Structure>& filters) const {
        for (std::size_t index = 0; index < seen_.size(); ++index) {
            if (seen_[index] == 0) continue;
            for (std::uint64_t bits = passes_[index]; bits != 0; bits &= bits - 1) {
                filters[static_cast<std::size_t>(std::countr_zero(bits))].PassCount += seen_[index];
            }
        }
    }

private:
    static constexpr std::size_t kMaxEntries = 1 << 20;
    std::size_t read_ = 0;
    int base_ = 0;
    std::vector<std::size_t> firstOfLength_;
    std::vector<std::uint64_t> passes_;  // bit i: the ticket passes filter i
    std::vector<int> seen_;              // tickets of the entry so far
};

class Pass {
public:
    Pass(std::vector<TFilters_Structure>& filters, const std::vector<int>& logic,
         const FilterGame& game, const std::function<bool()>& stopRequested)
        : filters_(filters),
          game_(game),
          stopRequested_(stopRequested),
          picked_(FilterPositions(filters)),
          orderFree_(filters, game),
          memo_(filters, game),
          numbersRead_(HighestPositionRead(filters)) {
        // The logic read once into a table by the number of passing filters.
        const int count = static_cast<int>(filters.size());
        const std::vector<int> bounded = BoundLogic(logic, count);
        for (int passing = 0; passing <= count; ++passing) {
            keptWhen_.push_back(PassesLogic(bounded, passing, count));
        }
    }

    // Walks the old bytes with the tickets store's reader, so that every ticket is judged
    // as the tickets view shows it. A ticket's text is copied as it stands; its numbers are
    // kept up to the highest position read, however many it holds.
    FilteringOutcome Run(std::string_view bytes, BufferedOutput& out) {
        FilteringOutcome outcome = FilteringOutcome::Finished;
        std::size_t copied = 0;
        ScanTickets(
            bytes,
            [&](const ScannedTicket& ticket) {
                out.PutNumbersText(bytes.substr(copied, ticket.end - copied));
                copied = ticket.end + 1;
                ++result.tickets;
                if (stopRequested_()) {
                    outcome = FilteringOutcome::Stopped;
                    return false;
                }
                EndTicket(ticket.numbers, out);
                return true;
            },
            {}, numbersRead_);
        if (outcome != FilteringOutcome::Finished) return outcome;
        out.PutNumbersText(bytes.substr(copied));
        if (onPage_ != 0) out.Put('p');
        return outcome;
    }

    // The pass counts of the tickets the memo judged.
    void AddMemoPassCounts() const { memo_.AddPassCounts(filters_); }

    FilteringResult result;

private:
    int CountPassingFilters(std::span<const int> numbers) {
        const long index = memo_.Index(numbers);
        if (index >= 0 && memo_.Judged(index)) return memo_.Count(index);
        picked_.Pick(numbers);
        if (filters_.size() > 64) {
            int passing = 0;
            for (std::size_t i = 0; i < filters_.size(); ++i) {
                passing += RunFilterStep(filters_[i], numbers, picked_.ForFilter(i), game_);
            }
            return passing;
        }
        const auto passes = [&](std::size_t i) {
            return FilterPasses(filters_[i], numbers, picked_.ForFilter(i), game_);
        };
        std::uint64_t passingFilters = orderFree_.PassingFilters(numbers, passes);
        for (const std::size_t i : orderFree_.Others()) {
            if (passes(i)) passingFilters |= std::uint64_t{1} << i;
        }
        if (index < 0) {
            // A ticket the memo does not cover counts at once.
            for (std::uint64_t bits = passingFilters; bits != 0; bits &= bits - 1) {
                ++filters_[static_cast<std::size_t>(std::countr_zero(bits))].PassCount;
            }
            return std::popcount(passingFilters);
        }
        memo_.Judge(index, passingFilters);
        return memo_.Count(index);
    }

    void EndTicket(std::span<const int> numbers, BufferedOutput& out) {
        const bool kept = keptWhen_[static_cast<std::size_t>(CountPassingFilters(numbers))];
        if (!kept) ++result.filteredOut;
        out.Put(kept ? 't' : 'y');
        out.Put('w');
        if (++onPage_ == TicketsWriter::kTicketsPerPage) {
            out.Put('p');
            onPage_ = 0;
        }
    }

    std::vector<TFilters_Structure>& filters_;
    const FilterGame& game_;
    const std::function<bool()>& stopRequested_;
    PositionSlots picked_;
    OrderFreeVerdicts orderFree_;
    VerdictMemo memo_;
    const std::size_t numbersRead_;
    std::vector<bool> keptWhen_;
    int onPage_ = 0;
};

FilteringResult Failed(const std::string& message) {
    FilteringResult result;
    result.outcome = FilteringOutcome::Failed;
    result.message = message;
    return result;
}

}  // namespace

std::vector<std::vector<std::string>> FilterReportRows(
    const std::vector<TFilters_Structure>& filters, int tickets, int filteredOut) {
    std::vector<std::vector<std::string>> rows;
    rows.reserve(filters.size() + 5);
    int number = 0;
    for (const auto& filter : filters) {
        rows.push_back(
            {std::to_string(++number), filter.Caption, std::to_string(tickets - filter.PassCount)});
    }
    rows.push_back({std::string(6, '='), std::string(42, '='), std::string(18, '=')});
    rows.push_back({"", "Total Selected", std::to_string(filters.size())});
    rows.push_back({"", "Total Tickets", std::to_string(tickets)});
    rows.push_back({"", "Total Passed", std::to_string(tickets - filteredOut)});
    rows.push_back({"", "Total Filtered Out", std::to_string(filteredOut)});
    return rows;
}

FilteringResult RunFilteringPass(const std::string& ticketsFile,
                                 std::vector<TFilters_Structure> filters,
                                 const std::vector<int>& logic, const FilterGame& game,
                                 const std::function<bool()>& stopRequested) {
    try {
        for (auto& filter : filters) filter.PassCount = 0;
        const MappedFile old = MapTicketsFile(ticketsFile, kReadError);
        Pass pass(filters, logic, game, stopRequested);
        // No bytes, no tickets: the file is left as it is (a missing one is not created).
        if (old.size() != 0) {
            AtomicFileWriter file(ticketsFile);
            if (!file.isOpen()) return Failed(WithSystemReason(kWriteFileError, file.error()));
            BufferedOutput out(file);
            const FilteringOutcome outcome = pass.Run(old.view(), out);
            if (outcome != FilteringOutcome::Finished) {
                pass.result.outcome = outcome;
                return std::move(pass.result);  // the writer removes its temporary file
            }
            out.Flush();
            if (!file.commit()) return Failed(WithSystemReason(kWriteFileError, file.error()));
        }
        pass.AddMemoPassCounts();
        FilteringResult result = std::move(pass.result);
        result.outcome = FilteringOutcome::Finished;
        for (const auto& filter : filters) result.passCounts.push_back(filter.PassCount);
        result.reportRows = FilterReportRows(filters, result.tickets, result.filteredOut);
        return result;
    } catch (const std::exception& e) {
        return Failed(e.what());
    }
}
