#pragma once

#include <QString>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TextBlock.h"

class DbGrid;
class QListWidget;
class QWidget;
class TextListComboBox;
class TextListModel;

// True when a save may write `target` and `alsoWritten` (the folder beside it and the files
// it holds): none of them exists in any letter case (FirstExistingInAnyCase), or the user
// answers Yes to the one question whether to replace the first that does (caption "Tip!"):
// `sameNameQuestion` where given and that one is there by the very name, otherwise "File："
// + the one found + "Exists Replace ？". The save then writes InAnyCase(target), the file
// the question named.
bool MayReplaceFile(const std::string& target, const std::vector<std::string>& alsoWritten = {},
                    QWidget* owner = nullptr, const QString& sameNameQuestion = {});

// What else a save writes for its target, found before anything is asked; it may refuse the
// target by throwing ProgramError.
using AlsoWritten = std::function<std::vector<std::string>(const std::string& target)>;

// The file a save writes, or "" when the user cancels: the name chosen in a save dialog
// that asks nothing itself, with `extension` appended unless it ends so (WithExtension),
// a name its folder takes (RequireNameThatFits, else ProgramError), and Yes to
// MayReplaceFile about it and what `alsoWritten` names. The file there in another letter
// case, if any, is the one returned (InAnyCase), so that Yes replaces it.
std::string ChooseSaveTarget(QWidget* owner, const QString& title, const QString& filter,
                             std::string_view extension, const AlsoWritten& alsoWritten = {});
// The same for a save whose target is `targetOf` the chosen name.
std::string ChooseSaveTarget(QWidget* owner, const QString& title, const QString& filter,
                             const std::function<std::string(const std::string& chosen)>& targetOf,
                             const AlsoWritten& alsoWritten = {});

// Saves the grid's visible columns with their titles as a text (kind 1), spreadsheet (2)
// or web-page (3) file after asking for the name. `saveAll` false saves only the selected
// rows. A file that cannot be written raises ProgramError; the old file is then kept. A
// spreadsheet whose longer texts were cut to what a cell holds is followed by a message.
void ExportGridToFile(DbGrid* grid, bool saveAll, int kind);

// A positions check list: items "1" to g_iMatch + g_iBouns, the game's positions checked.
void FillPositionsList(QListWidget* list);
// The numbers of the checked items, in list order.
std::vector<int> CheckedPositions(const QListWidget* list);

// The labels of the drawings in `lines` (DrawingLabels) as one list model that every
// drawings list of the program shares: made again only when the labels differ from those
// of the model made last, so a history changed by any means shows its own labels. A list
// keeps the model it was given until it is given another, so a window open while the
// history changes keeps the labels it listed.
std::shared_ptr<TextListModel> SharedDrawingLabels(const std::vector<std::string>& lines);
std::shared_ptr<TextListModel> SharedDrawingLabels(TextBlock labels);
// Gives `lists` the shared labels of `lines` as their items, the first selected.
void ListDrawingLabels(const std::vector<std::string>& lines,
                       std::initializer_list<TextListComboBox*> lists);
