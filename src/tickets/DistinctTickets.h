#pragma once

#include <cstdint>
#include <span>
#include <unordered_set>
#include <utility>
#include <vector>

// The distinct tickets met so far, each held once: tickets are the same when they hold the
// same numbers in the same order. The memory grows with the distinct tickets only, so a
// file of millions of copies of a few tickets costs no more than those few.
class DistinctTickets {
public:
    DistinctTickets();
    DistinctTickets(const DistinctTickets&) = delete;
    DistinctTickets& operator=(const DistinctTickets&) = delete;

    // The number of the ticket's entry, and whether the ticket was new.
    std::pair<std::uint32_t, bool> Add(std::span<const int> numbers);
    std::size_t size() const { return start_.size() - 1; }
    std::span<const int> NumbersOf(std::uint32_t entry) const {
        return {numbers_.data() + start_[entry], start_[entry + 1] - start_[entry]};
    }

private:
    struct Hash {
        const DistinctTickets* owner;
        std::size_t operator()(std::uint32_t entry) const;
    };
    struct Equal {
        const DistinctTickets* owner;
        bool operator()(std::uint32_t a, std::uint32_t b) const;
    };

    std::vector<int> numbers_;        // every entry's numbers, one entry after another
    std::vector<std::size_t> start_;  // where each entry's numbers start, and the end
    std::unordered_set<std::uint32_t, Hash, Equal> index_;
};
