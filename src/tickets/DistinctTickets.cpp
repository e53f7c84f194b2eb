#include "tickets/DistinctTickets.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "platform/Error.h"

DistinctTickets::DistinctTickets() : start_{0}, index_(0, Hash{this}, Equal{this}) {}

std::size_t DistinctTickets::Hash::operator()(std::uint32_t entry) const {
    const auto numbers = owner->NumbersOf(entry);
    return std::hash<std::string_view>()(std::string_view(
        reinterpret_cast<const char*>(numbers.data()), numbers.size() * sizeof(int)));
}

bool DistinctTickets::Equal::operator()(std::uint32_t a, std::uint32_t b) const {
    return std::ranges::equal(owner->NumbersOf(a), owner->NumbersOf(b));
}

std::pair<std::uint32_t, bool> DistinctTickets::Add(std::span<const int> numbers) {
    if (size() >= std::numeric_limits<std::uint32_t>::max())
        throw ProgramError("The tickets file holds too many different tickets.");
    // The ticket is laid as the next entry, so the set can compare it, and taken back when
    // an entry holds it already.
    const auto candidate = static_cast<std::uint32_t>(size());
    numbers_.insert(numbers_.end(), numbers.begin(), numbers.end());
    start_.push_back(numbers_.size());
    const auto [found, added] = index_.insert(candidate);
    if (!added) {
        start_.pop_back();
        numbers_.resize(start_.back());
    }
    return {*found, added};
}
