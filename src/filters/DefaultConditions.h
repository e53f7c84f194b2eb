#pragma once

// Default conditions: every filter row gets all the game's positions and, where its tag has
// a measure, the values that measure took over the last N drawings: the range m-M, or for
// the digit places the distinct values.

#include <functional>
#include <optional>
#include <string>
#include <vector>

class DbQuery;

struct DefaultConditionSource {
    int n = 1;
    int gameSize = 4;
    std::vector<std::string> window;  // the drawings' numbers texts, oldest first
    std::vector<int> current;         // N = 1: the window's drawing
    std::vector<int> previous;        // N = 1: the drawing before it; empty when none
};

// The window of the N drawings ending at the selected line (DrawingsWindow) read from the
// lines of a drawings file. Throws ProgramError naming the first window line that is no
// drawing ("Line 7: ..."), before anything is changed.
DefaultConditionSource ReadDefaultConditionSource(const std::vector<std::string>& lines,
                                                  int selectedIndex, int n, int gameSize);

// "1 2 3" or "1 2 3 4".
std::string GamePositionsText(int gameSize);

// Whether a tag has a default condition (and counts on the progress bar).
bool HasDefaultCondition(int tag, int gameSize);

// The condition a tag gets, or nothing when it keeps its own: a tag without a measure, or
// a measure without any value over the window (tag 21 with no previous drawing, or with a
// one-drawing window). Tag 41 of a three-position game gets the empty text.
std::optional<std::string> DefaultCondition(int tag, const DefaultConditionSource& source);

// The rows of `filters` (an open query on table Filters) whose tags have a default, read
// without moving the query: a grid over it would follow every row.
int CountDefaultConditions(const DbQuery& filters, int gameSize);

// Writes every row of `filters` (an open query on table Filters) in one transaction:
// IncludePos the game's positions, Condition the default where there is one. Calls
// `counted` once per row whose tag has a default. The query is left on its first row.
void ApplyDefaultConditions(DbQuery& filters, const DefaultConditionSource& source,
                            const std::function<void()>& counted = {});
