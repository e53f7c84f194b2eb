#pragma once

#include <array>
#include <span>
#include <vector>

#include "measures/Numbers.h"

// The ticket's numbers at 1-based positions (PickAtPositions), kept on the stack for any
// everyday list of positions, so that a test run for every ticket allocates nothing.
class PickedNumbers {
public:
    PickedNumbers(std::span<const int> ticket, std::span<const int> positions) {
        if (positions.size() > inline_.size()) {
            PickAtPositions(ticket, positions, spill_);
            view_ = spill_;
            return;
        }
        std::size_t count = 0;
        const auto length = static_cast<long long>(ticket.size());
        for (const int position : positions) {
            if (position >= 1 && position <= length) inline_[count++] = ticket[position - 1];
        }
        view_ = std::span<const int>(inline_.data(), count);
    }
    PickedNumbers(const PickedNumbers&) = delete;
    PickedNumbers& operator=(const PickedNumbers&) = delete;

    std::span<const int> view() const { return view_; }

private:
    std::array<int, 32> inline_;
    std::vector<int> spill_;
    std::span<const int> view_;
};
