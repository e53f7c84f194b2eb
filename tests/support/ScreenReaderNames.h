#pragma once

// What a screen reader hears of a window, read through Qt's accessibility interface as the
// desktop's bridge reads it.

#include <string>
#include <vector>

class QAccessibleInterface;
class QObject;
class QWidget;

// The name a screen reader says for the control: its own name, or for a combo box, whose
// name on this platform is only its current value, the label tied to it.
std::string SpokenName(QAccessibleInterface* control);
std::string SpokenName(QObject* control);

// The controls of a shown window that can take the focus (enabled or not) and are showing,
// found by walking its accessibility tree, that have no name to say: each by object name
// and role. The cells of grids and lists are not walked: they are named by their texts.
std::vector<std::string> NamelessControls(QWidget* window);

// NamelessControls of the window is empty.
void ExpectEveryControlNamed(QWidget* window);
