/*
 * Tests for the shared text list types. TextBlock keeps texts in the order they were appended,
 * counting empty ones, and compares equal only when both the texts and where they are cut match. A
 * filled TextBlock is moved into a TextListModel, which TextListComboBox takes through a
 * shared_ptr. The combo box must then report the same size hints and count as a plain QComboBox
 * with the same items. widestText must return one of the model's own texts whose width in the
 * given font equals the largest width among all of them. TextListBox takes a TextBlock through
 * setTexts, and a click on a row makes that row current and emits currentRowChanged.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QSignalSpy>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/TextBlock.h"
#include "platform/gui/TextListBox.h"
#include "platform/gui/TextListComboBox.h"
#include "platform/gui/TextListModel.h"
#include "support/UserInput.h"

namespace {

// The empty second text still takes a place, so the block holds four texts and the later ones keep
// their indexes.
TEST(TextBlock, GivesBackEachTextAsAppendedEmptyOnesIncluded) {
    TextBlock block;
    for (const char* text : {"12/28/1999", "", "x", "Wednesday 1/1/2003 - 1 2 3"})
        block.Append(text);
    ASSERT_EQ(block.size(), 4u);
    EXPECT_EQ(block[0], "12/28/1999");
    EXPECT_EQ(block[1], "");
    EXPECT_EQ(block[2], "x");
    EXPECT_EQ(block[3], "Wednesday 1/1/2003 - 1 2 3");
}

TEST(TextBlock, EqualOnlyForTheSameTextsInTheSameOrder) {
    EXPECT_EQ((TextBlock{"1/1/2005", "1/2/2005"}), (TextBlock{"1/1/2005", "1/2/2005"}));
    EXPECT_NE((TextBlock{"1/1/2005", "1/2/2005"}), (TextBlock{"1/2/2005", "1/1/2005"}));
    // The same characters cut elsewhere are other texts.
    EXPECT_NE((TextBlock{"1/1/2005", "1/2/2005"}), (TextBlock{"1/1/20051", "/2/2005"}));
    // A trailing empty text counts as a text, so a one-text block differs from the same block with
    // an empty one added.
    EXPECT_NE((TextBlock{"1/1/2005"}), (TextBlock{"1/1/2005", ""}));
}

// A combo box over a shared list takes the room a plain one takes with the same items, so a
// window lays out as it did.
class TextListComboBoxSize : public ::testing::TestWithParam<std::vector<std::string>> {};

// The plain box and the block get the same texts in the same order, so any difference in hints
// comes from the shared model alone.
TEST_P(TextListComboBoxSize, IsThatOfAPlainComboBoxWithTheSameItems) {
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* plain = new QComboBox(&window);
    auto* shared = new TextListComboBox(&window);
    layout->addWidget(plain);
    layout->addWidget(shared);
    TextBlock texts;
    for (const std::string& text : GetParam()) {
        plain->addItem(QString::fromStdString(text));
        texts.Append(text);
    }
    shared->setTextList(std::make_shared<TextListModel>(std::move(texts)));
    window.show();
    // The hints are compared exactly, so even one pixel of difference fails.
    EXPECT_EQ(shared->sizeHint(), plain->sizeHint());
    EXPECT_EQ(shared->minimumSizeHint(), plain->minimumSizeHint());
    EXPECT_EQ(shared->count(), plain->count());
}

INSTANTIATE_TEST_SUITE_P(
    Items, TextListComboBoxSize,
    ::testing::Values(std::vector<std::string>{},
                      std::vector<std::string>{"1/1/2005", "12/28/2005", "7/4/2005"},
                      // The widest item is neither the first nor the longest.
                      std::vector<std::string>{"iiiiiiiiiiii", "WWWWWW", "1/1/2005"},
                      std::vector<std::string>{"", "11/11/1111"}));

// The widest text of a long list, as the list is sized for it, wherever it lies among
// texts that are longer or that differ only in their digits.
struct LongList {
    const char* name;
    std::vector<std::string> texts;
};

// GoogleTest finds this overload to print a failing parameter by its name instead of the struct's
// bytes.
void PrintTo(const LongList& list, std::ostream* out) { *out << list.name; }

// The month cycles 1 to 12 and the day 1 to 28, and the year rises every 336 texts. For example,
// i=13 gives "2/14/1000" and i=336 gives "1/1/1001".
std::vector<std::string> Dates(int count) {
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i)
        texts.push_back(std::to_string(i % 12 + 1) + "/" + std::to_string(i % 28 + 1) + "/" +
                        std::to_string(1000 + i / 336));
    return texts;
}

std::vector<LongList> LongLists() {
    std::vector<LongList> lists;
    lists.push_back({"WidestNearTheEnd", Dates(3000)});
    // This puts ten wide letters among 3000 dates, only ten texts from the end.
    lists.back().texts[2990] = "WWWWWWWWWW";
    lists.push_back({"WidestNotTheLongest", std::vector<std::string>(3000, "iiiiiiiiiiiiiiii")});
    // Sixteen narrow letters against seven wide ones, so the longest text by count is not the
    // widest.
    lists.back().texts[1500] = "WWWWWWW";
    lists.push_back({"OneShapeOtherDigits", {}});
    const char* days[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                          "Friday", "Saturday", "Sunday"};
    const std::vector<std::string> dates = Dates(3000);
    // Each text is a weekday, a date and the three lowest digits of i. For example, i=0 gives
    // "Monday 1/1/1000 - 0 0 0".
    for (int i = 0; i < 3000; ++i)
        lists.back().texts.push_back(std::string(days[i % 7]) + " " +
                                     dates[static_cast<std::size_t>(i)] + " - " +
                                     std::to_string(i % 10) + " " + std::to_string(i / 10 % 10) +
                                     " " + std::to_string(i / 100 % 10));
    lists.push_back({"LettersBeyondAscii", std::vector<std::string>(3000, "aaaaaaa")});
    // These are UTF-8 escapes, and fromStdString decodes them as UTF-8, so these count as letters
    // beyond ASCII, not as bytes.
    lists.back().texts[2999] = "\u00c6\u00c6\u00c6\u00c6\u00c6\u00c6";
    lists.back().texts[10] = "\u00ef\u00ef\u00ef\u00ef\u00ef\u00ef\u00ef\u00ef";
    return lists;
}

class TextListWidest : public ::testing::TestWithParam<LongList> {};

TEST_P(TextListWidest, IsAsWideAsTheWidestOfAllTexts) {
    const QFont font = QApplication::font();
    const QFontMetrics metrics(font);
    TextBlock texts;
    int widest = -1;
    for (const std::string& text : GetParam().texts) {
        texts.Append(text);
        // Widths are measured with the same application font that widestText receives.
        widest = std::max(widest, metrics.boundingRect(QString::fromStdString(text)).width());
    }
    const TextListModel model(std::move(texts));
    const QString found = model.widestText(font);
    // Only the width is compared, since several texts may tie. The next check makes sure the
    // result is one of the inputs.
    EXPECT_EQ(metrics.boundingRect(found).width(), widest) << found.toStdString();
    EXPECT_NE(std::find(GetParam().texts.begin(), GetParam().texts.end(), found.toStdString()),
              GetParam().texts.end());
}

// Each instance is named after its list, so a failure names the list shape that broke.
INSTANTIATE_TEST_SUITE_P(Lists, TextListWidest, ::testing::ValuesIn(LongLists()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextListBox, AClickMakesItsRowCurrentAndSaysSo) {
    TextListBox list;
    list.setTexts(TextBlock{"Saturday 1/1/2005 - 1 0 7", "Sunday 1/2/2005 - 2 2 2"});
    list.show();
    QSignalSpy changes(&list, &TextListBox::currentRowChanged);
    // The click goes to row 1 while row 0 is not current, so the spy must record a change whose
    // last argument is the new row.
    user::ClickCell(&list, list.model()->index(1, 0));
    EXPECT_EQ(list.currentRow(), 1);
    ASSERT_FALSE(changes.isEmpty());
    EXPECT_EQ(changes.last().at(0).toInt(), 1);
    EXPECT_EQ(list.text(1), "Sunday 1/2/2005 - 2 2 2");
    // After setting the current row in code, exactly one row stays selected.
    list.setCurrentRow(0);
    EXPECT_EQ(list.currentRow(), 0);
    EXPECT_EQ(list.selectionModel()->selectedRows().size(), 1);
}

}  // namespace
