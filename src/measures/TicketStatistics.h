#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

// The statistics columns of the tickets grid for one ticket, computed over its first 4
// numbers in a 4-position game and its first 3 otherwise (bonus numbers stay out). The texts
// live in the struct, so a page of tickets is computed without touching the heap.

enum TicketStatisticsColumn : int {
    kOddEvenPatternColumn,
    kLowHighPatternColumn,
    kOddColumn,
    kEvenColumn,
    kSumColumn,
    kRootSumColumn,
    kAverageColumn,
    kAcColumn,
    kPrimeColumn,
    kLowColumn,
    kHighColumn,
    kMaxDistanceColumn,      // largest minus smallest number
    kAverageDistanceColumn,  // smallest distance of neighbours, as the grid has always shown
    kTicketStatisticsColumns
};

// The grid's column titles, in column order.
inline constexpr std::array<std::string_view, kTicketStatisticsColumns> kTicketStatisticsTitles = {
    "OE Pattern", "LH Pattern", "Odd", "Even", "Sum",          "Root Sum",        "Average",
    "AC",         "Prime",      "Low", "High", "Max Distance", "Average Distance"};

// A short text held in place: a decimal value or a pattern of up to 4 letters.
class StatisticText {
public:
    std::string_view View() const { return {chars_.data(), size_}; }
    void Assign(std::string_view text);
    void AssignNumber(long long value);

private:
    std::array<char, 23> chars_{};
    std::uint8_t size_ = 0;
};

struct TicketStatistics {
    std::array<StatisticText, kTicketStatisticsColumns> columns;
    std::string_view operator[](TicketStatisticsColumn column) const {
        return columns[column].View();
    }
};

// gameSize: g_iMatch. A measure that has no value for a short ticket leaves its text empty.
TicketStatistics ComputeTicketStatistics(std::span<const int> ticket, int gameSize);
