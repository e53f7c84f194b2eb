#include "filtering/FilteringPass.h"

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
    void Flush() {
        file_.write(std::string_view(buffer_.data(), used_));
        used_ = 0;
    }

private:
    AtomicFileWriter& file_;
    std::array<char, 1 << 15> buffer_;
    std::size_t used_ = 0;
};

// The ticket's numbers at each filter's positions, picked once per ticket for every
// distinct list of positions: in a run most filters look at the same positions.
class PositionSlots {
public:
    explicit PositionSlots(const std::vector<TFilters_Structure>& filters) {
        std::size_t size = 0;
        for (const auto& filter : filters) {
            std::size_t slot = 0;
            while (slot < slots_.size() && *slots_[slot].positions != filter.Positions) ++slot;
            if (slot == slots_.size()) {
                slots_.push_back({&filter.Positions, size, 0});
                size += filter.Positions.size();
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

    std::span<const int> ForFilter(std::size_t filter) const {
        const Slot& slot = slots_[slotOfFilter_[filter]];
        return {picked_.data() + slot.offset, slot.count};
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

// The verdicts of every filter on the tickets seen so far, for the tickets of the game's
// shape. The tests are pure functions of the ticket and the game, and a game has few
// different tickets (10,000 of four numbers from 0 to 9), so each is judged once however
// often it stands in the file. The table is sized by the game, not by the file, so a run's
// heap does not grow with its tickets.
class VerdictMemo {
public:
    VerdictMemo(const FilterGame& game, std::size_t filters) {
        if (filters > 64 || game.match < 1 || game.highest < 0) return;
        std::size_t entries = 1;
        for (int i = 0; i < game.match; ++i) {
            entries *= static_cast<std::size_t>(game.highest) + 1;
            if (entries > kMaxEntries) return;
        }
        base_ = game.highest + 1;
        length_ = static_cast<std::size_t>(game.match);
        passes_.resize(entries);
        seen_.resize(entries);
    }

    // The entry of a ticket, or -1 for one the table does not cover (another length, a
    // number outside the game).
    long Index(std::span<const int> ticket) const {
        if (passes_.empty() || ticket.size() != length_) return -1;
        long index = 0;
        for (const int n : ticket) {
            if (n < 0 || n >= base_) return -1;
            index = index * base_ + n;
        }
        return index;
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
            for (std::size_t i = 0; i < filters.size(); ++i) {
                if ((passes_[index] >> i) & 1) filters[i].PassCount += seen_[index];
            }
        }
    }

private:
    static constexpr std::size_t kMaxEntries = 1 << 17;
    int base_ = 0;
    std::size_t length_ = 0;
    std::vector<std::uint64_t> passes_;  // bit i: the ticket passes filter i
    std::vector<int> seen_;              // tickets of the entry so far
};

class Pass {
public:
    Pass(std::vector<TFilters_Structure>& filters, const std::vector<int>& logic,
         const FilterGame& game, const std::function<bool()>& stopRequested)
        : filters_(filters),
          logic_(logic),
          game_(game),
          stopRequested_(stopRequested),
          picked_(filters),
          memo_(game, filters.size()) {
        numbers_.reserve(64);
    }

    // Walks the old bytes; false when the stop flag ended the walk.
    bool Run(std::string_view bytes, BufferedOutput& out) {
        for (const char c : bytes) {
            if (c != 't' && c != 'y' && c != 'p' && c != 'w') out.Put(c);
            switch (c) {
                case 'k':
                case ' ':
                case '\r':
                    if (number_.Started()) numbers_.push_back(number_.Value());
                    number_.Reset();
                    break;
                case 't':
                case 'y':
                    number_.Reset();
                    break;
                case 'p':
                case '\0':
                case '\n':
                    break;
                case 'w':
                    // Characters that no mark ended are dropped, as the tickets view does.
                    number_.Reset();
                    ++result.tickets;
                    if (stopRequested_()) return false;
                    EndTicket(out);
                    break;
                default:
                    number_.Put(c);
            }
        }
        if (onPage_ != 0) out.Put('p');
        return true;
    }

    // The pass counts of the tickets the memo judged.
    void AddMemoPassCounts() const { memo_.AddPassCounts(filters_); }

    FilteringResult result;

private:
    int CountPassingFilters() {
        picked_.Pick(numbers_);
        const long index = memo_.Index(numbers_);
        if (index < 0) {
            int passing = 0;
            for (std::size_t i = 0; i < filters_.size(); ++i) {
                passing += RunFilterStep(filters_[i], numbers_, picked_.ForFilter(i), game_);
            }
            return passing;
        }
        if (!memo_.Judged(index)) {
            std::uint64_t passingFilters = 0;
            for (std::size_t i = 0; i < filters_.size(); ++i) {
                if (FilterPasses(filters_[i], numbers_, picked_.ForFilter(i), game_)) {
                    passingFilters |= std::uint64_t{1} << i;
                }
            }
            memo_.Judge(index, passingFilters);
        }
        return memo_.Count(index);
    }

    void EndTicket(BufferedOutput& out) {
        const int passing = CountPassingFilters();
        const bool kept = PassesLogic(logic_, passing, static_cast<int>(filters_.size()));
        if (!kept) ++result.filteredOut;
        out.Put(kept ? 't' : 'y');
        out.Put('w');
        if (++onPage_ == TicketsWriter::kTicketsPerPage) {
            out.Put('p');
            onPage_ = 0;
        }
        numbers_.clear();
    }

    std::vector<TFilters_Structure>& filters_;
    const std::vector<int>& logic_;
    const FilterGame& game_;
    const std::function<bool()>& stopRequested_;
    PositionSlots picked_;
    VerdictMemo memo_;
    std::vector<int> numbers_;
    TicketNumberReader number_;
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
            if (!file.isOpen()) return Failed(kWriteFileError);
            BufferedOutput out(file);
            if (!pass.Run(old.view(), out)) {
                pass.result.outcome = FilteringOutcome::Stopped;
                return std::move(pass.result);  // the writer removes its temporary file
            }
            out.Flush();
            if (!file.commit()) return Failed(kWriteFileError);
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
