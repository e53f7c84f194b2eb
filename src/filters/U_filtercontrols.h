#pragma once

// Controls that every filter editor has alike: the positions check list, the conditions
// pop-up with its ready-made ranges, the tutorial link, and the current filter row.

#include <QString>
#include <functional>
#include <string>
#include <vector>

class QLineEdit;
class QListWidget;
class QPoint;
class QWidget;
class DbQuery;

// Items "1" to `count` in one row, none ticked.
void FillPositionList(QListWidget* list, int count);
// Unticks every item, then ticks each listed position; one without an item is passed over.
void TickPositions(QListWidget* list, const std::vector<int>& positions);
void TickAllPositions(QListWidget* list, bool ticked);
std::vector<int> TickedPositions(const QListWidget* list);
// A row's IncludePos: empty (or blanks) ticks 1 to g_iMatch, else the listed positions.
void ShowIncludePos(QListWidget* list, const std::string& includePos);
// The ticked positions as IncludePos holds them: "1 3".
std::string IncludePosText(const QListWidget* list);

// "Copy", "Past", then the ranges of the game from g_iMatch down, at `pos` of `edit`;
// `onItem` gets the caption of the item clicked.
void PopupConditionMenu(QLineEdit* edit, const QPoint& pos,
                        const std::function<void(const QString& caption)>& onItem);
// What an item of that menu does to the box: copy it, paste over it, or put the range in.
void ApplyConditionMenuItem(QLineEdit* edit, const QString& caption);

// The tutorial address of the lottery's settings, through the desktop.
void OpenVideoTutorial(QWidget* owner);

// The filter row the Setup 2 grid stands on.
DbQuery& CurrentFilters();
std::string CurrentField(const char* field);
