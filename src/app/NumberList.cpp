#include "app/NumberList.h"

#include <charconv>
#include <climits>

#include "platform/Error.h"

namespace {

constexpr int kMaxItems = 1'000'000;

[[noreturn]] void ThrowNotAnInteger(const std::string& item) {
    throw ConversionError("'" + item + "' is not a valid integer value");
}

void AppendItem(const std::string& item, std::vector<int>& out) {
    const auto dash = item.find('-');
    if (dash == std::string::npos) {
        out.push_back(StrToInt(item));
        return;
    }
    const int first = StrToInt(item.substr(0, dash));
    const int last = StrToInt(item.substr(dash + 1));
    if (static_cast<long long>(last) - first >= kMaxRangeLength) ThrowNotAnInteger(item);
    for (long long n = first; n <= last; ++n) out.push_back(static_cast<int>(n));
}

}  // namespace

bool TryStrToInt(const std::string& text, int& value) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    const bool negative = begin != end && *begin == '-';
    if (begin != end && (*begin == '+' || *begin == '-')) ++begin;
    if (begin == end || *begin < '0' || *begin > '9') return false;
    unsigned magnitude = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, magnitude);
    if (ec != std::errc() || ptr != end) return false;
    const long long signedValue = negative ? -static_cast<long long>(magnitude) : magnitude;
    if (signedValue < INT_MIN || signedValue > INT_MAX) return false;
    value = static_cast<int>(signedValue);
    return true;
}

int StrToInt(const std::string& text) {
    int value = 0;
    if (!TryStrToInt(text, value)) ThrowNotAnInteger(text);
    return value;
}

std::vector<int> ParseNumberList(const std::string& text) {
    std::vector<int> numbers;
    if (text.empty() || text == "null") return numbers;
    if (text.find(' ') == std::string::npos) {
        AppendItem(text, numbers);
        return numbers;
    }
    // Every item, the last included, is closed by a blank; so a trailing blank or two
    // blanks in a row make an empty item, which does not read as a number.
    const std::string closed = text + ' ';
    std::size_t start = 0;
    for (int items = 0; items < kMaxItems; ++items) {
        const std::size_t blank = closed.find(' ', start);
        if (blank == std::string::npos) break;
        AppendItem(closed.substr(start, blank - start), numbers);
        start = blank + 1;
    }
    return numbers;
}
