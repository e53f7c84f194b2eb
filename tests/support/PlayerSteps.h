#pragma once

// Steps of a player's path through the started main window, each a click or a key.

#include <QString>
#include <vector>

class DialogScript;
class QDialog;

// The numbers clicked on Setup 1's Position tab, per position, then "Build"; `script`
// answers its "Total generated: ..." message.
void BuildTickets(DialogScript& script, const std::vector<std::vector<int>>& picks);

// The "Checked" cell of the base filter `filterName` clicked on Setup 2's base tab.
void TickBaseFilter(const QString& filterName);

// "Select Lottery" chosen from the menu; in its dialog `state` chosen, the row of `lottery`
// clicked and Ok clicked.
void ChooseLottery(DialogScript& script, const QString& state, const QString& lottery);

// "Start Filtering  >>" clicked; the run is waited for, the report read and closed, and the
// filtered-out tickets kept. Returns the report's "Total Passed" (-1 when it shows none).
int StartFiltering(DialogScript& script);

// In the one-line input dialog `dialog` (TrandomForm) shown by a script: `wrong` pasted and
// Enter pressed, the dialog checked to stay open with it; then `mended` committed over it by
// an input method and Enter pressed, the dialog checked to close.
void MendAWrongEntry(QDialog* dialog, const QString& wrong, const QString& mended);
