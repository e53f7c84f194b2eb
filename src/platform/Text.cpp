/*
 * Small text helpers: trimming, ASCII case folding, integer parsing that also accepts full-width
 * digits, and shortening or escaping text for display. TryStrToInt64 reads plain digits first and
 * retries with HalfWidthDigits only when the text holds a full-width lead. StrToInt throws a
 * ConversionError built from VisibleText, which shortens the text with ShownText and then shows
 * control bytes as \xNN escapes.
 */
#include "platform/Text.h"

#include <algorithm>
#include <charconv>
#include <climits>

std::string_view TrimView(std::string_view text) {
    // Every byte up to and including space counts as blank, so control characters are trimmed too;
    // UTF-8 bytes, all 0x80 and above, never are.
    auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string Trim(std::string_view text) { return std::string(TrimView(text)); }

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string AsciiLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = AsciiLower(c);
    return lower;
}

// Texts of different lengths compare unequal, since this std::equal overload checks both ends.
bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

namespace {

// U+FF10 to U+FF19 in UTF-8: EF BC 90 to EF BC 99.
constexpr std::string_view kFullWidthLead = "\xEF\xBC";

// Accepts one optional sign followed by digits only. The magnitude is read unsigned so that
// -9223372036854775808 fits, and 0 - magnitude wraps to LLONG_MIN.
bool ReadInt64(const std::string& text, long long& value) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    const bool negative = begin != end && *begin == '-';
    if (begin != end && (*begin == '+' || *begin == '-')) ++begin;
    // Refuses a second sign, a blank or an empty text right after the sign.
    if (begin == end || *begin < '0' || *begin > '9') return false;
    unsigned long long magnitude = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, magnitude);
    if (ec != std::errc() || ptr != end) return false;
    // A negative may be one larger in magnitude, because LLONG_MIN's size is LLONG_MAX + 1.
    const unsigned long long largest =
        static_cast<unsigned long long>(LLONG_MAX) + (negative ? 1 : 0);
    if (magnitude > largest) return false;
    value = negative ? static_cast<long long>(0 - magnitude) : static_cast<long long>(magnitude);
    return true;
}

}  // namespace

std::string HalfWidthDigits(std::string_view text) {
    std::string half;
    half.reserve(text.size());
    std::size_t from = 0;
    // Finds each EF BC lead; only when the next byte is 90 to 99 do the three bytes become one
    // ASCII digit, so EF BC 93 gives '3'.
    for (std::size_t lead; (lead = text.find(kFullWidthLead, from)) != std::string_view::npos;) {
        const std::size_t next = lead + kFullWidthLead.size();
        const auto last = next < text.size() ? static_cast<unsigned char>(text[next]) : 0;
        // A lead followed by another byte, or ending the text, is copied as it stands; the scan
        // resumes after the lead, so the byte after it is copied with the next chunk.
        if (last < 0x90 || last > 0x99) {
            half.append(text.substr(from, next - from));
            from = next;
            continue;
        }
        half.append(text.substr(from, lead - from));
        half += static_cast<char>('0' + (last - 0x90));
        from = next + 1;
    }
    half.append(text.substr(from));
    return half;
}

bool TryStrToInt64(const std::string& text, long long& value) {
    if (ReadInt64(text, value)) return true;
    // Only a text that did not read is looked at again, so plain numbers cost nothing more.
    if (text.find(kFullWidthLead) == std::string::npos) return false;
    const std::string half = HalfWidthDigits(text);
    // If no digit was replaced, the text would read no better, so it is not read again.
    return half != text && ReadInt64(half, value);
}

bool TryStrToInt(const std::string& text, int& value) {
    long long wide = 0;
    // The 64-bit read is narrowed only after a range check, so "3000000000" is refused, not
    // truncated.
    if (!TryStrToInt64(text, wide) || wide < INT_MIN || wide > INT_MAX) return false;
    value = static_cast<int>(wide);
    return true;
}

// Shortens first, then writes each control byte and DEL as \x with two hex digits, so a tab shows
// as \x09; bytes 0x80 and up pass through, so UTF-8 stays readable.
std::string VisibleText(std::string_view text) {
    static const char kHex[] = "0123456789ABCDEF";
    const std::string shown = ShownText(text);
    std::string visible;
    visible.reserve(shown.size());
    for (const char c : shown) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            visible += "\\x";
            visible += kHex[byte >> 4];
            visible += kHex[byte & 15];
        } else {
            visible += c;
        }
    }
    return visible;
}

// Counts characters by their lead bytes, those not of the form 10xxxxxx, and cuts before character
// number chars + 1, adding "…", so no character is split. With chars 3, "abcdef" gives "abc…".
std::string ShownText(std::string_view text, std::size_t chars) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool startsCharacter = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (startsCharacter && characters++ == chars) return std::string(text.substr(0, i)) + "…";
    }
    return std::string(text);
}

// Drops each '&' that has a character after it and keeps that character, so "&&" gives "&" and
// "Save &As" gives "Save As"; a trailing '&' is kept.
std::string WithoutMnemonics(std::string_view caption) {
    std::string drawn;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        drawn += caption[i];
    }
    return drawn;
}

ConversionError NotAnIntegerError(const std::string& text) {
    return ConversionError("'" + VisibleText(text) + "' is not a valid integer value");
}

int StrToInt(const std::string& text) {
    int value = 0;
    if (!TryStrToInt(text, value)) throw NotAnIntegerError(text);
    return value;
}
