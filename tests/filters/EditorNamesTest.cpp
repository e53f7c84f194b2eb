#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>

#include "filters/Setup2Fixture.h"
#include "filters/U_adv1filtersform.h"
#include "support/ScreenReaderNames.h"
#include "support/UserInput.h"

namespace {

// Each kind of condition editor, and the number panel and text editor a group editor opens,
// name every control they show for a screen reader.
TEST_F(Setup2, EveryEditorNamesItsControlsForAScreenReader) {
    WriteHistory();
    for (const int tag : {6, 22, 29, 38}) {
        SCOPED_TRACE(tag);
        Edit(tag, [](QDialog* editor) { ExpectEveryControlNamed(editor); });
    }
    Edit(27, [this](QDialog* editor) {
        auto* form = static_cast<Tadv1Form*>(editor);
        script.onModal([](QDialog* panel) { ExpectEveryControlNamed(panel); });
        user::Click(form->senumberRzBitBtn);
        script.onModal([](QDialog* text) { ExpectEveryControlNamed(text); });
        user::Click(form->editBitBtn);
    });
    EXPECT_TRUE(script.allUsed());
}

}  // namespace
