#include "app/NumberList.h"

#include "platform/Error.h"

namespace {

void AppendItem(const std::string& item, std::vector<int>& out, std::size_t maxNumbers) {
    const auto dash = item.find('-');
    if (dash == std::string::npos) {
        if (out.size() >= maxNumbers) throw ConversionError(ListTooLongMessage(item, maxNumbers));
        out.push_back(StrToInt(item));
        return;
    }
    int first = 0;
    int last = 0;
    if (!TryStrToInt(item.substr(0, dash), first) || !TryStrToInt(item.substr(dash + 1), last))
        throw NotAnIntegerError(item);
    const long long length = static_cast<long long>(last) - first + 1;
    if (length <= 0) return;
    if (static_cast<unsigned long long>(length) > maxNumbers - out.size())
        throw ConversionError(ListTooLongMessage(item, maxNumbers));
    for (long long n = first; n <= last; ++n) out.push_back(static_cast<int>(n));
}

}  // namespace

std::string ListTooLongMessage(const std::string& item, std::size_t maxNumbers) {
    return "'" + VisibleText(item) + "' makes the number list longer than " +
           std::to_string(maxNumbers) + " numbers";
}

std::vector<int> ParseNumberList(const std::string& text, std::size_t maxNumbers) {
    std::vector<int> numbers;
    if (text.empty() || text == "null") return numbers;
    // Every item, the last included, is closed by a blank; so a trailing blank or two
    // blanks in a row make an empty item, which does not read as a number.
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t blank = text.find(' ', start);
        if (blank == std::string::npos) blank = text.size();
        AppendItem(text.substr(start, blank - start), numbers, maxNumbers);
        start = blank + 1;
    }
    return numbers;
}
