/*
 * Holds each distinct ticket once, in a flat number array indexed by an open-addressing hash table
 * of entry numbers. Add probes for an equal ticket and appends the ticket when none is found. Grow
 * rehashes every entry into a table twice as large.
 */
#include "tickets/DistinctTickets.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "platform/Error.h"

namespace {

std::size_t HashOf(std::span<const int> numbers) {
    return std::hash<std::string_view>()(std::string_view(
        reinterpret_cast<const char*>(numbers.data()), numbers.size() * sizeof(int)));
}

}  // namespace

std::pair<std::uint32_t, bool> DistinctTickets::Add(std::span<const int> numbers) {
    // Growing before the insert keeps the table at most half full, so probing always meets a free
    // slot. The first Add makes 16 slots.
    if (2 * (size() + 1) > slots_.size()) Grow();
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = HashOf(numbers) & mask;
    for (; slots_[slot] != 0; slot = (slot + 1) & mask)
        if (std::ranges::equal(NumbersOf(slots_[slot] - 1), numbers))
            return {slots_[slot] - 1, false};
    const auto entry = static_cast<std::uint32_t>(size());
    numbers_.insert(numbers_.end(), numbers.begin(), numbers.end());
    start_.push_back(numbers_.size());
    // The slot stores entry + 1 because 0 marks a free slot.
    slots_[slot] = entry + 1;
    return {entry, true};
}

void DistinctTickets::Grow() {
    if (size() >= std::numeric_limits<std::uint32_t>::max() / 2)
        throw ProgramError("The tickets file holds too many different tickets.");
    // Table sizes stay powers of two, so & mask wraps the probe around the table.
    slots_.assign(std::max<std::size_t>(16, 2 * slots_.size()), 0);
    const std::size_t mask = slots_.size() - 1;
    for (std::uint32_t entry = 0; entry < size(); ++entry) {
        std::size_t slot = HashOf(NumbersOf(entry)) & mask;
        while (slots_[slot] != 0) slot = (slot + 1) & mask;
        slots_[slot] = entry + 1;
    }
}
