#pragma once

// Print-outs and the printer they go to. A print-out is laid out first, then painted page by
// page: on a printer, the pages and copies its print dialog asked for; in a preview, every
// page once.

#include <QString>
#include <cstddef>
#include <functional>
#include <string>

class QPainter;
class QPrinter;

// A print-out laid out for its printer: its name in the printer's queue, its pages and how
// each one (from 0) is painted.
struct PrintOut {
    QString name;
    std::size_t pages = 0;
    std::function<void(QPainter&, std::size_t page)> paintPage;
};

// The program's progress window for a long print-out: called with the count of pages as
// painting starts, it gives the step that follows each page. What it gives lives as long as
// the painting.
using PrintProgress = std::function<std::function<void()>(std::size_t pages)>;

// Whether the print system (CUPS) answers, where the class library finds its printers.
bool PrintSystemAnswers();
// What printers there are to print on: none because the print system does not answer, none
// that it knows, or some.
enum class PrintersFound { NoPrintSystem, None, Some };
PrintersFound FindPrinters();

// Prints `out` on `printer` under its name: the range, or the current page (`currentPage`,
// from 1, the page a preview shows), in the copies, collation and order the printer was
// given; copies that the print system makes itself are left to it. Raises, before anything
// is printed, when the range holds no page; raises "Printer error!" with the file or the
// printer's name and the reason when the job cannot start, its file cannot be written, or
// the printer did not take it. Gives what the user is to be told of a job that the printer
// took but holds (its queue is paused), else empty.
std::string Print(const PrintOut& out, QPrinter& printer, const PrintProgress& progress = {},
                  int currentPage = 1);
// Paints every page once, as a preview shows them.
void PaintEveryPage(const PrintOut& out, QPrinter& printer, const PrintProgress& progress = {});

// The printer every print-out of the program goes to, as the class library's printer
// object: the system's default printer at first, then as the last print dialog set it, for
// the rest of the run.
QPrinter& ProgramPrinter();
// The next ProgramPrinter() is the system's default printer again, as at the start.
void ForgetProgramPrinter();
// Margins of `millimetres` on every side, or the printer's unprintable edge where that is wider.
void SetPageMargins(QPrinter& printer, double millimetres);
// The pages, copies, collation and order chosen for one print-out are not carried over to the
// next, as a new printer has them; the printer is.
void ForgetPrintOutChoices(QPrinter& printer);
