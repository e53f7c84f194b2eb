#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <string>

#include "support/TextRecorder.h"

namespace {

// The colour a widget's caption is drawn in.
QColor CaptionColour(QWidget* widget) {
    RecordedTexts device(widget->size());
    widget->render(&device);
    return device.colours().value(0);
}

// Buttons of one look, enabled and disabled, drawn in either order: each in its own colours,
// though the style draws every look with one palette.
TEST(ApplicationStyleTest, ADisabledControlIsDrawnDisabledBesideAnEnabledOneOfItsLook) {
    QWidget window;
    auto* enabled = new QPushButton("Print", &window);
    auto* disabled = new QPushButton("Print", &window);
    disabled->setEnabled(false);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(enabled);
    layout->addWidget(disabled);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QPalette palette = window.palette();
    const QColor enabledText = palette.color(QPalette::Active, QPalette::ButtonText);
    const QColor disabledText = palette.color(QPalette::Disabled, QPalette::ButtonText);
    ASSERT_NE(enabledText, disabledText);
    for (const bool enabledFirst : {true, false}) {
        SCOPED_TRACE(enabledFirst ? "enabled first" : "disabled first");
        QPushButton* first = enabledFirst ? enabled : disabled;
        QPushButton* second = enabledFirst ? disabled : enabled;
        const QColor firstColour = CaptionColour(first);
        const QColor secondColour = CaptionColour(second);
        EXPECT_EQ(enabledFirst ? firstColour : secondColour, enabledText);
        EXPECT_EQ(enabledFirst ? secondColour : firstColour, disabledText);
    }
}

}  // namespace
