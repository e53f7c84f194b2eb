#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <functional>
#include <memory>

#include "support/LaidOut.h"
#include "support/TextRecorder.h"

namespace {

struct Shows {
    const char* kind;
    std::function<QWidget*(const QString& text)> make;
};

// One widget of each kind that shows a text of its own.
const Shows kWidgets[] = {
    {"label", [](const QString& text) { return new QLabel(text); }},
    {"word-wrapped label",
     [](const QString& text) {
         auto* label = new QLabel(text);
         label->setWordWrap(true);
         return label;
     }},
    {"check box", [](const QString& text) { return new QCheckBox(text); }},
    {"radio button", [](const QString& text) { return new QRadioButton(text); }},
    {"button", [](const QString& text) { return new QPushButton(text); }},
    {"group box", [](const QString& text) { return new QGroupBox(text); }},
    {"tab",
     [](const QString& text) {
         auto* tabs = new QTabBar;
         tabs->addTab(text);
         return tabs;
     }},
    {"combo box",
     [](const QString& text) {
         auto* box = new QComboBox;
         box->addItem(text);
         return box;
     }},
    {"menu item",
     [](const QString& text) {
         auto* menu = new QMenu;
         menu->addAction(text);
         return menu;
     }},
    {"list item",
     [](const QString& text) {
         auto* list = new QListWidget;
         list->addItem(text);
         return list;
     }},
    {"column title",
     [](const QString& text) {
         auto* table = new QTableView;
         auto* model = new QStandardItemModel(1, 1, table);
         model->setHorizontalHeaderLabels({text});
         table->setModel(model);
         table->horizontalHeader()->setMinimumSectionSize(200);
         return table;
     }},
};

// Texts that a right-to-left paragraph breaks apart: numbers first, numbers apart, a colon last.
const char* const kTexts[] = {"12-Way Box", "Lines:", "0 1 2 3", "Search: 12 / 30"};

// Laid out right to left, each kind of widget shows each text as laid out left to right, only
// placed at its other side: whole and in reading order.
TEST(ReadingOrderTest, LaidOutRightToLeftEveryKindOfWidgetShowsItsTextInReadingOrder) {
    for (const Shows& shows : kWidgets)
        for (const char* text : kTexts) {
            SCOPED_TRACE(std::string(shows.kind) + " \"" + text + "\"");
            const LaidOut rightToLeft(Qt::RightToLeft);
            const std::unique_ptr<QWidget> widget(shows.make(text));
            widget->resize(300, 200);
            widget->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
            const QStringList read = TextsAsRead(widget.get());
            EXPECT_TRUE(read.contains(text)) << read.join(" | ").toStdString();
        }
}

struct Arrow {
    const char* caption;
    const char* rightToLeft;  // as it shows laid out right to left
};

// A caption of signs alone is an arrow: laid out right to left it turns, as the row of buttons
// it stands in does; a sign among words is writing ("Delete <=", "Search >") and keeps its way.
const Arrow kArrows[] = {
    {"<", ">"}, {">", "<"}, {"<<", ">>"}, {"Delete <=", "Delete <="}, {"Search >", "Search >"}};

TEST(ReadingOrderTest, ACaptionOfSignsAloneTurnsWithTheLayout) {
    for (const Arrow& arrow : kArrows)
        for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            SCOPED_TRACE(std::string("\"") + arrow.caption + "\" " +
                         (direction == Qt::RightToLeft ? "right to left" : "left to right"));
            const LaidOut laidOut(direction);
            QPushButton button(arrow.caption);
            button.resize(120, 30);
            button.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
            EXPECT_EQ(
                TextsAsRead(&button),
                QStringList(direction == Qt::RightToLeft ? arrow.rightToLeft : arrow.caption));
        }
}

// A label stands where its alignment puts it from the side its layout starts from, whatever
// the direction of its text: laid out right to left, "Drawings:" stands at the right as a
// word of a right-to-left language would, and one aligned right at the left.
TEST(ReadingOrderTest, LaidOutRightToLeftALabelStandsAtTheOtherSide) {
    for (const Qt::Alignment alignment : {Qt::AlignLeft, Qt::AlignRight})
        for (const bool wrapped : {false, true}) {
            SCOPED_TRACE(std::string(alignment == Qt::AlignLeft ? "left" : "right") +
                         (wrapped ? " wrapped" : ""));
            int gaps[2] = {};
            for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
                const LaidOut laidOut(direction);
                QLabel label("Drawings:");
                label.setAlignment(alignment | Qt::AlignVCenter);
                label.setWordWrap(wrapped);
                label.resize(300, 30);
                label.show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));
                gaps[direction == Qt::RightToLeft] = GapFromStart(&label).value_or(-1);
            }
            EXPECT_NEAR(gaps[1], gaps[0], 1);
        }
}

}  // namespace
