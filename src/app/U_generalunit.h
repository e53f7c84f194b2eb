#pragma once

#include <vector>

class DbGrid;
class QListWidget;

// Saves the grid's visible columns with their titles as a text (kind 1), spreadsheet (2)
// or web-page (3) file after asking for the name. `saveAll` false saves only the selected
// rows. A file that cannot be written raises ProgramError; the old file is then kept.
void ExportGridToFile(DbGrid* grid, bool saveAll, int kind);

// A positions check list: items "1" to g_iMatch + g_iBouns, the game's positions checked.
void FillPositionsList(QListWidget* list);
// The numbers of the checked items, in list order.
std::vector<int> CheckedPositions(const QListWidget* list);
