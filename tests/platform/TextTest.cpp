#include <gtest/gtest.h>

#include <string>

#include "platform/Text.h"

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

}  // namespace
