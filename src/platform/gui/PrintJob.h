#pragma once

// One print-out painted on a printer. A PDF file the printer is to write is written beside
// its target first and put in its place only once every byte is on the disk, so that a
// print that fails (a full disk, a folder that cannot be written) leaves any old file as
// it was and says why.

#include <QPainter>
#include <QString>
#include <memory>
#include <thread>

class AtomicFileWriter;
class QPrinter;

class PrintJob {
public:
    // Starts painting on `printer`; raises "Printer error!" (with the file and the system's
    // reason where there are) when it cannot.
    explicit PrintJob(QPrinter& printer);
    // A job not finished leaves no file behind.
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    QPainter& painter() { return painter_; }
    // Ends painting and puts the file in place; raises "Printer error!" as above when the
    // print-out was not delivered whole.
    void finish();

private:
    void closeOutput();
    [[noreturn]] void fail(int error);

    QPrinter& printer_;
    QPainter painter_;
    QString target_;  // the PDF file the printer names, or empty for any other output
    std::unique_ptr<AtomicFileWriter> file_;
    int pipe_[2] = {-1, -1};  // what the printer writes, on its way to `file_`
    std::thread copier_;
    long long copied_ = 0;
};
