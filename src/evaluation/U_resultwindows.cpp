/*
 * Bold orange-red text on a pale yellow base, set through the font and the palette of each widget
 * given.
 */
#include "evaluation/U_resultwindows.h"

void ApplyResultColors(std::initializer_list<QWidget*> widgets) {
    for (QWidget* widget : widgets) {
        QFont font = widget->font();
        font.setBold(true);
        widget->setFont(font);
        QPalette palette = widget->palette();
        // The text, window text and button text roles all take the colour, so labels, edits, grids
        // and buttons look alike.
        for (const auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
            palette.setColor(role, QColor(255, 69, 0));
        for (const auto role : {QPalette::Base, QPalette::Button})
            palette.setColor(role, QColor(255, 255, 217));
        widget->setPalette(palette);
    }
}
