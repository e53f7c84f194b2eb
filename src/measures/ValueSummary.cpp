/*
 * Groups a column's texts by value and derives each value's hits, share and skips from the indexes
 * where it occurs. It then appends the table rows and the summary rows (Total, the frequencies,
 * Max/Min, Average) and builds the suggested range from Max and Min. The chart helpers read cells
 * through WholeNumberOrZero. HitsPoints follows the value order that SummarizeValues produces.
 */
#include "measures/ValueSummary.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "platform/Text.h"

namespace {

std::string Format2(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

}  // namespace

long long WholeNumberOrZero(const std::string& text) {
    long long value = 0;
    // Any text TryStrToInt64 rejects yields 0, whatever it left in value.
    return TryStrToInt64(text, value) ? value : 0;
}

ValueSummary SummarizeValues(const std::vector<std::string>& values, SummaryOptions options) {
    ValueSummary summary;
    const int n = static_cast<int>(values.size());
    summary.total = n;

    // One walk from the newest value to the oldest records every value's occurrences;
    // std::map keeps the texts in byte order (std::string compares as unsigned chars).
    std::map<std::string, std::vector<int>> occurrences;  // indexes, newest first
    // Walking from the last index down stores each value's indexes in descending order, so
    // at.front() is its newest occurrence.
    for (int i = n - 1; i >= 0; --i) occurrences[values[i]].push_back(i);

    for (const auto& [value, at] : occurrences) {
        ValueSummaryRow row;
        row.value = value;
        row.hits = static_cast<int>(at.size());
        // n is at least 1 inside this loop, because a map entry exists only for a value that
        // occurred. For example, 1 hit of 3 gives 0.33333334f, shown as "33.33%".
        const float ratio = static_cast<float>(row.hits) / static_cast<float>(n);
        row.share = Format2(static_cast<double>(ratio) * 100.0) + "%";
        // With n = 10 and the newest occurrence at index 7, two values follow it, so currentSkip
        // is 2.
        row.currentSkip = n - 1 - at.front();
        if (at.size() < 2) {
            row.skips = "-";
            row.averageSkip = "-";
        } else {
            long long sum = 0;
            for (std::size_t k = 1; k < at.size(); ++k) {
                // For indexes 9, 5 and 4 the gaps are 3 and 0, so skips is "3-0" and the average
                // is 3 / 2 = "1.50".
                const int gap = at[k - 1] - at[k] - 1;
                sum += gap;
                if (k > 1) row.skips += "-";
                row.skips += std::to_string(gap);
            }
            const float mean = static_cast<float>(sum) / static_cast<float>(at.size() - 1);
            row.averageSkip = Format2(mean);
        }
        summary.values.push_back(std::move(row));
    }

    for (const auto& row : summary.values)
        summary.tableRows.push_back({row.value, std::to_string(row.hits), row.share, row.skips,
                                     row.averageSkip, std::to_string(row.currentSkip)});
    summary.tableRows.push_back({"Total", std::to_string(n), "100%"});
    // The return is needed with no values, because largestAt below starts at numbers.size() - 1.
    // The table then ends at "Total" and the suggestion stays empty.
    if (summary.values.empty()) return summary;

    // With ties, minmax_element yields the first fewest and the last most, but only their hits are
    // written.
    const auto [fewest, most] = std::minmax_element(
        summary.values.begin(), summary.values.end(),
        [](const ValueSummaryRow& a, const ValueSummaryRow& b) { return a.hits < b.hits; });
    if (options.frequencyRows) {
        summary.tableRows.push_back({"Max Frequency", std::to_string(most->hits)});
        summary.tableRows.push_back({"Min Frequency", std::to_string(fewest->hits)});
    }
    double sum = 0;
    bool allWhole = true;
    std::vector<int> numbers;  // per value; 0 for a text that is no whole number
    for (const auto& row : summary.values) {
        int number = 0;
        const bool whole = TryStrToInt(row.value, number);  // read even after a non-number
        allWhole = allWhole && whole;
        numbers.push_back(number);
        // The sum and the Average row run over distinct values, not over occurrences.
        sum += number;
    }
    // By number, texts of one number ("7", "07") in text order: the first smallest and the
    // last largest.
    std::size_t smallestAt = 0;
    // When neither branch below applies, the indexes stay at the first and last map entries, the
    // texts that come first and last in byte order.
    std::size_t largestAt = numbers.size() - 1;
    // For "07", "3" and "7", the map order is "07", "3", "7" and the numbers are 7, 3, 7.
    // smallestAt becomes 1 ("3"), and because of the >= largestAt ends at 2 ("7").
    if (options.numericExtremes || allWhole) {
        for (std::size_t k = 0; k < numbers.size(); ++k) {
            if (numbers[k] < numbers[smallestAt]) smallestAt = k;
            if (numbers[k] >= numbers[largestAt]) largestAt = k;
        }
    }
    // The assistant counts a text that is no number as 0, so it writes numbers; elsewhere
    // the value as the column holds it ("007", the pattern "0100010010").
    const auto shown = [&](std::size_t at) {
        return options.numericExtremes ? std::to_string(numbers[at]) : summary.values[at].value;
    };
    const std::string largest = shown(largestAt);
    const std::string smallest = shown(smallestAt);
    summary.tableRows.push_back({"Max", largest});
    summary.tableRows.push_back({"Min", smallest});
    summary.tableRows.push_back(
        {"Average", Format2(sum / static_cast<double>(summary.values.size()))});
    // In the example above this gives "3-7". It gives just "5" when Min and Max read the same.
    summary.suggestion = smallest == largest ? smallest : smallest + "-" + largest;
    return summary;
}

ChartPoint ColumnPoint(std::size_t row, const std::string& text, std::string label) {
    return {static_cast<double>(row), static_cast<double>(WholeNumberOrZero(text)),
            std::move(label)};
}

std::vector<ChartPoint> ColumnPoints(const std::vector<std::string>& column,
                                     const std::vector<std::string>& labels,
                                     std::size_t firstRow) {
    std::vector<ChartPoint> points;
    // Reserving the count of non-empty texts avoids reallocation during the loop below.
    points.reserve(static_cast<std::size_t>(
        std::count_if(column.begin(), column.end(), [](const auto& text) { return !text.empty(); })));
    for (std::size_t k = 0; k < column.size(); ++k) {
        if (column[k].empty()) continue;
        const std::size_t i = firstRow + k;
        // The label is found by the row index across all rows, and is empty when labels is too
        // short.
        points.push_back(ColumnPoint(i, column[k], i < labels.size() ? labels[i] : std::string()));
    }
    return points;
}

std::vector<ChartPoint> HitsPoints(const ValueSummary& summary) {
    std::vector<ChartPoint> points;
    for (std::size_t k = 0; k < summary.values.size(); ++k)
        points.push_back({static_cast<double>(k), static_cast<double>(summary.values[k].hits),
                          summary.values[k].value});
    return points;
}

std::vector<std::string> NonEmptyValues(std::vector<std::string> column) {
    // erase_if keeps the remaining texts in their row order.
    std::erase_if(column, [](const std::string& text) { return text.empty(); });
    return column;
}
