#include "platform/gui/PrintJob.h"

#include <fcntl.h>
#include <unistd.h>

#include <QPaintEngine>
#include <QPrinter>
#include <cerrno>

#include "platform/Error.h"
#include "platform/Files.h"

namespace {
constexpr const char* kPrinterError = "Printer error!";
}

PrintJob::PrintJob(QPrinter& printer) : printer_(printer) {
    // The preview paints on an engine of its own, which writes no file.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty() &&
        printer.paintEngine() != nullptr && printer.paintEngine()->type() == QPaintEngine::Pdf) {
        target_ = printer.outputFileName();
        file_ = std::make_unique<AtomicFileWriter>(target_.toStdString());
        if (!file_->isOpen()) fail(file_->error());
        if (::pipe2(pipe_, O_CLOEXEC) != 0) fail(errno);
        // The printer writes into the pipe, through which every byte reaches the file
        // writer, which knows why a write failed (Qt's own file writing keeps it to itself).
        copier_ = std::thread([this] {
            char block[1 << 16];
            for (;;) {
                const ssize_t got = ::read(pipe_[0], block, sizeof block);
                if (got < 0 && errno == EINTR) continue;
                if (got <= 0) break;
                file_->write({block, static_cast<std::size_t>(got)});
                copied_ += got;
            }
        });
        printer.setOutputFileName(QStringLiteral("/proc/self/fd/%1").arg(pipe_[1]));
    }
    if (!painter_.begin(&printer)) fail(0);
}

PrintJob::~PrintJob() {
    if (painter_.isActive()) painter_.end();
    closeOutput();
}

void PrintJob::closeOutput() {
    if (!target_.isEmpty()) printer_.setOutputFileName(target_);
    // The write end first, so that the copier reads to the end and stops.
    if (pipe_[1] >= 0) ::close(pipe_[1]);
    if (copier_.joinable()) copier_.join();
    if (pipe_[0] >= 0) ::close(pipe_[0]);
    pipe_[0] = pipe_[1] = -1;
}

void PrintJob::fail(int error) {
    if (painter_.isActive()) painter_.end();
    closeOutput();
    std::string message = kPrinterError;
    if (!target_.isEmpty()) message += "\nCannot create file \"" + target_.toStdString() + "\"";
    file_.reset();  // the temporary file goes
    throw ProgramError(WithSystemReason(message, error));
}

void PrintJob::finish() {
    const bool ended = painter_.end();
    closeOutput();
    if (!ended) fail(0);
    if (file_ == nullptr) return;
    if (copied_ == 0) fail(file_->error());
    if (!file_->commit()) fail(file_->error());
}
