#pragma once

// Printing of plain text laid out in columns of blanks, as a text viewer prints it: a
// fixed-pitch font at its own size, a line longer than the page wrapped (WrapLine), as many
// lines to a page as fit.

#include <string>
#include <vector>

class QPrinter;
class QWidget;

// Prints the lines on `printer`. Raises "Printer error!" when the printer cannot start or
// its file cannot be written (PrintJob).
void PrintTextLines(const std::vector<std::string>& lines, QPrinter& printer);

// The print preview of the lines (object name "PrintPreview"), from which the user prints.
void PreviewTextLines(QWidget* owner, const std::vector<std::string>& lines, QPrinter& printer);
