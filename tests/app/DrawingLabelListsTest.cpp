#include <gtest/gtest.h>

#include <QComboBox>
#include <functional>
#include <memory>
#include <ostream>

#include "ProgramFixture.h"
#include "assistant/U_assistantfilter.h"
#include "evaluation/U_video.h"
#include "platform/gui/Dialogs.h"
#include "prediction/U_predictionform.h"
#include "support/UserInput.h"

namespace {

QStringList Items(const QComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
    return items;
}

const char* const kFirstHistory = "1/1/2005 1 0 7 2\r\n1/2/2005 2 2 2 2\r\n1/3/2005 3 3 3 3\r\n";
const QStringList kFirstLabels{"1/1/2005", "1/2/2005", "1/3/2005"};
// Another history of the same length, as the editor or a download leaves it.
const char* const kSecondHistory = "2/1/2006 4 4 4 4\r\n2/2/2006 5 5 5 5\r\n2/3/2006 6 6 6 6\r\n";
const QStringList kSecondLabels{"2/1/2006", "2/2/2006", "2/3/2006"};

// A window with From and To lists of the drawings, made and shown.
struct RangeWindow {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> open;
    std::function<std::pair<QComboBox*, QComboBox*>(QWidget*)> lists;
};

void PrintTo(const RangeWindow& window, std::ostream* out) { *out << window.name; }

template <class Form>
RangeWindow Window(const char* name) {
    return {name,
            [] {
                auto form = std::make_unique<Form>(nullptr);
                form->show();
                return std::unique_ptr<QWidget>(std::move(form));
            },
            [](QWidget* w) {
                auto* form = static_cast<Form*>(w);
                return std::pair<QComboBox*, QComboBox*>{form->fromComboBox, form->toComboBox};
            }};
}

class DrawingLabelLists : public ::testing::TestWithParam<RangeWindow> {
protected:
    ProgramFixture program;
};

TEST_P(DrawingLabelLists, ShowTheLabelsOfTheHistoryAsItIsWhenTheWindowOpens) {
    program.setDrawings(kFirstHistory);
    const auto first = GetParam().open();
    const auto [firstFrom, firstTo] = GetParam().lists(first.get());
    EXPECT_EQ(Items(firstFrom), kFirstLabels);
    EXPECT_EQ(Items(firstTo), kFirstLabels);

    // The history changes while the first window stays open: the next window lists the new
    // labels, the open one keeps those it listed.
    program.setDrawings(kSecondHistory);
    const auto second = GetParam().open();
    const auto [secondFrom, secondTo] = GetParam().lists(second.get());
    EXPECT_EQ(Items(secondFrom), kSecondLabels);
    EXPECT_EQ(Items(secondTo), kSecondLabels);
    EXPECT_EQ(Items(firstFrom), kFirstLabels);

    // One drawing more, as an added drawing leaves the history.
    program.setDrawings(std::string(kSecondHistory) + "2/4/2006 7 7 7 7\r\n");
    const auto third = GetParam().open();
    EXPECT_EQ(Items(GetParam().lists(third.get()).first), kSecondLabels + QStringList{"2/4/2006"});
}

INSTANTIATE_TEST_SUITE_P(Windows, DrawingLabelLists,
                         ::testing::Values(Window<TPredictionForm>("Prediction"),
                                           Window<TassistantfilterForm>("Assistant")),
                         [](const auto& info) { return std::string(info.param.name); });

// The range is taken by position in the lists: after the history changed, the drawing chosen
// is the one at that place in the new history.
TEST(DrawingLabelListsRange, ChoosingFromAndToAfterTheHistoryChangedTakesTheNewDrawings) {
    ProgramFixture program;
    DialogScript script;
    // Each opening says the history holds fewer drawings than its default range.
    script.answer(MsgResult::Ok).answer(MsgResult::Ok);
    program.setDrawings(kFirstHistory);
    { TFormVideo(nullptr).show(); }
    program.setDrawings(kSecondHistory);
    TFormVideo form(nullptr);
    form.show();
    user::ChooseItem(form.previousComboBox, 5);  // "Custom Date Range"
    user::ChooseItem(form.toComboBox, 1);
    user::ChooseItem(form.fromComboBox, 1);
    EXPECT_EQ(form.fromComboBox->currentText(), "2/2/2006");
    EXPECT_EQ(form.RangeLabels, std::vector<std::string>{"2/2/2006"});
    EXPECT_EQ(form.RangeNumberTexts, std::vector<std::string>{"5 5 5 5"});
    EXPECT_TRUE(script.unexpected().empty());
}

}  // namespace
