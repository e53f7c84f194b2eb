#include "app/NumberList.h"

#include "platform/Error.h"

namespace {

constexpr int kMaxItems = 1'000'000;

void AppendItem(const std::string& item, std::vector<int>& out) {
    const auto dash = item.find('-');
    if (dash == std::string::npos) {
        out.push_back(StrToInt(item));
        return;
    }
    const int first = StrToInt(item.substr(0, dash));
    const int last = StrToInt(item.substr(dash + 1));
    if (static_cast<long long>(last) - first >= kMaxRangeLength) throw NotAnIntegerError(item);
    for (long long n = first; n <= last; ++n) out.push_back(static_cast<int>(n));
}

}  // namespace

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
