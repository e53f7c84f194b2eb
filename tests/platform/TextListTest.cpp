#include <gtest/gtest.h>

#include <QComboBox>
#include <QHBoxLayout>
#include <QSignalSpy>
#include <memory>

#include "platform/TextBlock.h"
#include "platform/gui/TextListBox.h"
#include "platform/gui/TextListComboBox.h"
#include "platform/gui/TextListModel.h"
#include "support/UserInput.h"

namespace {

TEST(TextBlock, GivesBackEachTextAsAppendedEmptyOnesIncluded) {
    TextBlock block;
    for (const char* text : {"12/28/1999", "", "x", "Wednesday 1/1/2003 - 1 2 3"}) block.Append(text);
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
    EXPECT_NE((TextBlock{"1/1/2005"}), (TextBlock{"1/1/2005", ""}));
}

// A combo box over a shared list takes the room a plain one takes with the same items, so a
// window lays out as it did.
class TextListComboBoxSize : public ::testing::TestWithParam<std::vector<std::string>> {};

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

TEST(TextListBox, AClickMakesItsRowCurrentAndSaysSo) {
    TextListBox list;
    list.setTexts(TextBlock{"Saturday 1/1/2005 - 1 0 7", "Sunday 1/2/2005 - 2 2 2"});
    list.show();
    QSignalSpy changes(&list, &TextListBox::currentRowChanged);
    user::ClickCell(&list, list.model()->index(1, 0));
    EXPECT_EQ(list.currentRow(), 1);
    ASSERT_FALSE(changes.isEmpty());
    EXPECT_EQ(changes.last().at(0).toInt(), 1);
    EXPECT_EQ(list.text(1), "Sunday 1/2/2005 - 2 2 2");
    list.setCurrentRow(0);
    EXPECT_EQ(list.currentRow(), 0);
    EXPECT_EQ(list.selectionModel()->selectedRows().size(), 1);
}

}  // namespace
