#pragma once

// A screen reader's search of a window for its loose labels, as Orca runs it each time a dialog
// becomes active, to speak the dialog's labels that belong to no control: it asks every object
// it meets for its role and state across the accessibility bus, and does not enter combo boxes,
// tables, trees, menu bars and split panes, nor what is not showing.

#include <string>
#include <vector>

class QWidget;

struct LabelSearch {
    // The list items the search asked about, a call or more across the bus each.
    int listItemsMet = 0;
    // The showing labels that name no control, as spoken.
    std::vector<std::string> labels;
};

LabelSearch SearchForLooseLabels(QWidget* window);
