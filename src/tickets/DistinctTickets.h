#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

// The distinct tickets met so far, each held once: tickets are the same when they hold the
// same numbers in the same order. The memory grows with the distinct tickets only, so a
// file of millions of copies of a few tickets costs no more than those few; each distinct
// ticket costs its numbers and some 16 bytes of index.
class DistinctTickets {
public:
    // The number of the ticket's entry, and whether the ticket was new.
    std::pair<std::uint32_t, bool> Add(std::span<const int> numbers);
    std::size_t size() const { return start_.size() - 1; }
    std::span<const int> NumbersOf(std::uint32_t entry) const {
        return {numbers_.data() + start_[entry], start_[entry + 1] - start_[entry]};
    }

private:
    void Grow();

    std::vector<int> numbers_;           // every entry's numbers, one entry after another
    std::vector<std::size_t> start_{0};  // where each entry's numbers start, and the end
    // Open addressing: entry + 1 in the slot its hash (or a later free one) gives, 0 when
    // free; never more than half full.
    std::vector<std::uint32_t> slots_;
};
