#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Text.h"
#include "support/ScopedLocale.h"

namespace {

struct ShownCase {
    const char* name;
    std::string text;
    std::string shown;
};
std::ostream& operator<<(std::ostream& out, const ShownCase& c) { return out << c.name; }

const std::string kFull(kShownChars, 'a');

class ShownTextCases : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ShownTextCases, KeepsWhatAScreenShows) {
    EXPECT_EQ(ShownText(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ShownTextCases,
    ::testing::Values(ShownCase{"Empty", "", ""}, ShownCase{"Short", "0 1 2 3", "0 1 2 3"},
                      ShownCase{"AsLongAsShown", kFull, kFull},
                      ShownCase{"OneMore", kFull + "b", kFull + "…"},
                      ShownCase{"MegabytesLong", kFull + std::string(5'000'000, 'b'), kFull + "…"},
                      // Characters are counted, not bytes: "ä" is two bytes, one character.
                      ShownCase{"MultiByteCharactersStayWhole", kFull.substr(1) + "ää",
                                kFull.substr(1) + "ä…"}),
    [](const auto& info) { return std::string(info.param.name); });

// A message built from outside text shows its control bytes and no more than a screenful.
TEST(VisibleText, EscapesControlBytesOfWhatIsShown) {
    EXPECT_EQ(VisibleText(std::string("1 2\0 3\r\n", 8)), "1 2\\x00 3\\x0D\\x0A");
    EXPECT_EQ(VisibleText(std::string(1'000'000, '\x01')), [] {
        std::string escaped;
        for (std::size_t i = 0; i < kShownChars; ++i) escaped += "\\x01";
        return escaped + "…";
    }());
}

TEST(WithoutMnemonics, DrawsTheCaptionAsALabelDoes) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Hits && Skip", "Hits & Skip"},
        {"&Print", "Print"},
        {"Close(&C)", "Close(C)"},
        {"&&&a", "&a"},
        {"Base", "Base"},
        {"ends &", "ends &"},
        {"", ""},
    };
    for (const auto& [caption, drawn] : cases)
        EXPECT_EQ(WithoutMnemonics(caption), drawn) << caption;
}

// Names that are ASCII fold the same in every locale, "I" to "i" in Turkish too; other bytes
// (the UTF-8 of "İ" and "ı") stay as they are.
TEST(AsciiCase, FoldsTheSameInEveryLocale) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    const Case cases[] = {
        {"MAILTO", "mailto", true},
        {"DISTINCT", "distinct", true},
        {"Ini_KEY", "ini_key", true},
        {"İD", "id", false},
        {"ıd", "id", false},
        {"ID", "I", false},
        {"", "", true},
    };
    for (const char* locale : kTestedLocales) {
        ScopedLocale under(locale);
        EXPECT_EQ(AsciiLower("MAILTO:İnfo@EXAMPLE.com ıI"), "mailto:İnfo@example.com ıi");
        for (const Case& c : cases) {
            EXPECT_EQ(SameIgnoringAsciiCase(c.a, c.b), c.same) << locale << ": " << c.a;
            EXPECT_EQ(AsciiLower(c.a) == AsciiLower(c.b), c.same) << locale << ": " << c.a;
        }
    }
}

}  // namespace

// Whole numbers read to the last one their type holds, and nothing that is not one.
TEST(WholeNumbers, AreReadWithinTheirTypesRange) {
    struct Case {
        std::string text;
        std::optional<int> asInt;
        std::optional<long long> asInt64;
    };
    const Case cases[] = {
        {"0", 0, 0},
        {"+7", 7, 7},
        {"-0", 0, 0},
        {"2147483647", 2147483647, 2147483647LL},
        {"-2147483648", INT_MIN, -2147483648LL},
        {"2147483648", std::nullopt, 2147483648LL},
        {"-2147483649", std::nullopt, -2147483649LL},
        {"2200000000", std::nullopt, 2200000000LL},
        {"9223372036854775807", std::nullopt, LLONG_MAX},
        {"-9223372036854775808", std::nullopt, LLONG_MIN},
        {"9223372036854775808", std::nullopt, std::nullopt},
        {"-9223372036854775809", std::nullopt, std::nullopt},
        {"99999999999999999999", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt},
        {" 1", std::nullopt, std::nullopt},
        {"1 ", std::nullopt, std::nullopt},
        {"12a", std::nullopt, std::nullopt},
        {"1.5", std::nullopt, std::nullopt},
        // Full-width digits, as Chinese input methods give them, are the digits they are.
        {"１２", 12, 12},
        {"-３", -3, -3},
        {"９0", 90, 90},
        {"２１４７４８３６４８", std::nullopt, 2147483648LL},
        {"１ａ", std::nullopt, std::nullopt},
        {"＋", std::nullopt, std::nullopt},
        {"\xEF\xBC", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int asInt = -1;
        long long asInt64 = -1;
        EXPECT_EQ(TryStrToInt(c.text, asInt) ? std::optional<int>(asInt) : std::nullopt, c.asInt);
        EXPECT_EQ(TryStrToInt64(c.text, asInt64) ? std::optional<long long>(asInt64) : std::nullopt,
                  c.asInt64);
    }
}

TEST(HalfWidthDigits, WritesOnlyFullWidthDigitsAsAscii) {
    EXPECT_EQ(HalfWidthDigits("1/2/2005 ０ ５ ９"), "1/2/2005 0 5 9");
    // Other full-width forms and cut sequences stay byte for byte.
    EXPECT_EQ(HalfWidthDigits("ＡＢ：１"), "ＡＢ：1");
    EXPECT_EQ(HalfWidthDigits("７\xEF\xBC"), "7\xEF\xBC");
    EXPECT_EQ(HalfWidthDigits("双色球"), "双色球");
}
