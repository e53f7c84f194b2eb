#pragma once

// Printing of plain text laid out in columns of blanks, as a text viewer prints it: a
// fixed-pitch font at its own size, a line longer than the page wrapped (WrapLine), as many
// lines to a page as fit.

#include <QString>
#include <string>
#include <vector>

#include "platform/gui/PrintJob.h"

class QWidget;

// The lines laid out on `printer`'s pages, named `name` in the printer's queue.
PrintOut LayOutTextLines(const std::vector<std::string>& lines, const QString& name,
                         QPrinter& printer);
// Prints the lines so laid out on `printer` (Print), under `progress`; gives what Print gives.
std::string PrintTextLines(const std::vector<std::string>& lines, const QString& name,
                           QPrinter& printer, const PrintProgress& progress = {});

// The print preview of the lines on `printer` (object name "PrintPreview"), from which the
// user prints.
void PreviewTextLines(QWidget* owner, const std::vector<std::string>& lines, const QString& name,
                      QPrinter& printer, const PrintProgress& progress = {});
