#pragma once

// One rule for every text field of the program, applied by the application object to each
// field as it appears, so that no window has to remember it:
// - a read-only field takes no input method text (Qt 6.4 lets an input method commit into a
//   read-only line edit or text box, and the player could not delete what it left);
// - a one-line field (QLineEdit, the edit of an editable combo box) refuses an edit that would
//   bring in a line break or another control character, which would break the line-based files
//   its text goes to: the text stays as it was and the player is told;
// - a one-line field that cuts what was typed or pasted at its maximum length tells the player.
// A field that has a validator of its own (a spin box's) keeps it.

class QEvent;
class QObject;
class QString;

// True when `event` to `receiver` is refused by the rule and must go no further. Called by the
// application object for every event before it is handled.
bool RefusedByTextFieldRule(QObject* receiver, QEvent* event);

// Whether a one-line field may hold `text`: no line break, no control character.
bool FitsOneLineField(const QString& text);
