#pragma once

class DbGrid;

// Saves the grid's visible columns with their titles as a text (kind 1), spreadsheet (2)
// or web-page (3) file after asking for the name. `saveAll` false saves only the selected
// rows. A file that cannot be written raises ProgramError; the old file is then kept.
void ExportGridToFile(DbGrid* grid, bool saveAll, int kind);
