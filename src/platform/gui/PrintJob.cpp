#include "platform/gui/PrintJob.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QPageRanges>
#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>
#include <thread>

#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/PrintPages.h"

namespace {

constexpr const char* kPrinterError = "Printer error!";

// One print-out painted on a printer. A PDF file the printer is to write is written beside
// its target first and put in its place only once every byte is on the disk, so that a
// print that fails (a full disk, a folder that cannot be written) leaves any old file as
// it was and says why.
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

void PaintPages(const PrintOut& out, const std::vector<std::size_t>& pages, QPrinter& printer,
                const PrintProgress& progress) {
    const std::function<void()> step = progress ? progress(pages.size()) : nullptr;
    PrintJob job(printer);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) printer.newPage();
        job.painter().save();
        out.paintPage(job.painter(), pages[i]);
        job.painter().restore();
        if (step) step();
    }
    job.finish();
}

PageChoice ChoiceOf(const QPrinter& printer, int currentPage) {
    PageChoice choice;
    if (printer.printRange() == QPrinter::PageRange) {
        choice.range = PageChoice::Range::Listed;
        for (const QPageRanges::Range& range : printer.pageRanges().toRangeList())
            choice.listed.emplace_back(range.from, range.to);
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        choice.range = PageChoice::Range::Current;
        choice.current = currentPage;
    }
    choice.copies = printer.supportsMultipleCopies() ? 1 : printer.copyCount();
    choice.collate = printer.collateCopies();
    choice.lastPageFirst = printer.pageOrder() == QPrinter::LastPageFirst;
    return choice;
}

constexpr const char* kNoPrintSystem = "The print system does not answer.";

// The CUPS library through which Qt's print support talks to the print system, or null where
// there is none. Qt keeps CUPS's answers to itself; the library holds them still.
void* CupsLibrary() {
    static void* const cups = ::dlopen("libcups.so.2", RTLD_LAZY);
    return cups;
}

template <typename Function>
Function* FromCups(const char* name) {
    void* cups = CupsLibrary();
    return cups == nullptr ? nullptr : reinterpret_cast<Function*>(::dlsym(cups, name));
}

// A destination as CUPS gives it (cups_dest_t, cups_option_t).
struct CupsOption {
    char* name;
    char* value;
};
struct CupsDestination {
    char* name;
    char* instance;
    int isDefault;
    int optionCount;
    CupsOption* options;
};

// The state that the print system gives of the queue `printer` ("3" idle, "4" printing, "5"
// stopped), or none when it does not know the queue or does not answer.
std::optional<std::string> QueueState(const QString& printer) {
    const auto getNamedDest =
        FromCups<CupsDestination*(void*, const char*, const char*)>("cupsGetNamedDest");
    const auto getOption = FromCups<const char*(const char*, int, CupsOption*)>("cupsGetOption");
    const auto freeDests = FromCups<void(int, CupsDestination*)>("cupsFreeDests");
    if (getNamedDest == nullptr || getOption == nullptr || freeDests == nullptr) return {};
    // A queue's instance ("queue/instance") has the queue's state.
    CupsDestination* queue =
        getNamedDest(nullptr, printer.section('/', 0, 0).toUtf8().constData(), nullptr);
    if (queue == nullptr) return {};
    const char* state = getOption("printer-state", queue->optionCount, queue->options);
    std::optional<std::string> found = std::string(state != nullptr ? state : "");
    freeDests(1, queue);
    return found;
}

// How the print system answered this thread's last request for `printer`, when it refused
// it. Empty when the request went through.
std::string CupsRefusal(const QString& printer) {
    const auto lastError = FromCups<int()>("cupsLastError");
    const auto lastErrorText = FromCups<const char*()>("cupsLastErrorString");
    constexpr int kFirstIppError = 0x0400;  // client-error-bad-request
    if (lastError == nullptr || lastErrorText == nullptr || lastError() < kFirstIppError) return {};
    const char* text = lastErrorText();
    const std::string reason =
        text != nullptr && *text != '\0' ? text : "The print system refused the job.";
    // The library tells a queue it cannot find with the system's "No such file or directory".
    // (Asking the print system anew replaces the answer kept.)
    if (!QueueState(printer))
        return PrintSystemAnswers() ? "The printer or class does not exist." : kNoPrintSystem;
    return reason;
}

// Why the printer did not take the job just ended, or empty when it did.
std::string JobRefusal(const QPrinter& printer) {
    if (printer.printerState() == QPrinter::Error) return "The printer reported an error.";
    if (printer.printerState() == QPrinter::Aborted) return "The job was aborted.";
    if (printer.outputFormat() == QPrinter::NativeFormat) return CupsRefusal(printer.printerName());
    return {};
}

std::unique_ptr<QPrinter>& ProgramPrinterHolder() {
    // Gone with the application object, before the print support it relies on.
    static std::unique_ptr<QPrinter> printer = []() -> std::unique_ptr<QPrinter> {
        qAddPostRoutine(ForgetProgramPrinter);
        return nullptr;
    }();
    return printer;
}

}  // namespace

bool PrintSystemAnswers() {
    const auto server = FromCups<const char*()>("cupsServer");
    const auto port = FromCups<int()>("ippPort");
    const auto httpConnect =
        FromCups<void*(const char*, int, void*, int, int, int, int, int*)>("httpConnect2");
    const auto httpClose = FromCups<void(void*)>("httpClose");
    if (server == nullptr || port == nullptr || httpConnect == nullptr || httpClose == nullptr)
        return false;
    constexpr int kAnyFamily = 0, kEncryptIfRequested = 0, kBlocking = 1, kPatienceMs = 5000;
    void* connection = httpConnect(server(), port(), nullptr, kAnyFamily, kEncryptIfRequested,
                                   kBlocking, kPatienceMs, nullptr);
    if (connection == nullptr) return false;
    httpClose(connection);
    return true;
}

PrintersFound FindPrinters() {
    if (!QPrinterInfo::availablePrinters().isEmpty()) return PrintersFound::Some;
    return PrintSystemAnswers() ? PrintersFound::None : PrintersFound::NoPrintSystem;
}

std::string Print(const PrintOut& out, QPrinter& printer, const PrintProgress& progress,
                  int currentPage) {
    const std::vector<std::size_t> pages = PagesToPrint(ChoiceOf(printer, currentPage), out.pages);
    if (pages.empty())
        throw ProgramError("Nothing to print: the print-out has " + std::to_string(out.pages) +
                           (out.pages == 1 ? " page." : " pages."));
    printer.setDocName(out.name);
    PaintPages(out, pages, printer, progress);
    if (const std::string refusal = JobRefusal(printer); !refusal.empty())
        throw ProgramError(std::string(kPrinterError) + "\nThe printer \"" +
                           printer.printerName().toStdString() + "\" did not take the job \"" +
                           out.name.toStdString() + "\"\n" + refusal);
    constexpr const char* kStopped = "5";
    if (printer.outputFormat() == QPrinter::NativeFormat &&
        QueueState(printer.printerName()) == kStopped)
        return "The printer \"" + printer.printerName().toStdString() + "\" is paused: the job \"" +
               out.name.toStdString() + "\" waits in its queue until the printer is resumed.";
    return {};
}

void PaintEveryPage(const PrintOut& out, QPrinter& printer, const PrintProgress& progress) {
    std::vector<std::size_t> pages(out.pages);
    for (std::size_t page = 0; page < pages.size(); ++page) pages[page] = page;
    PaintPages(out, pages, printer, progress);
}

QPrinter& ProgramPrinter() {
    std::unique_ptr<QPrinter>& printer = ProgramPrinterHolder();
    if (printer == nullptr) printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer;
}

void ForgetProgramPrinter() { ProgramPrinterHolder().reset(); }

void SetPageMargins(QPrinter& printer, double millimetres) {
    // Qt refuses margins inside the printer's edge and keeps the margins the printer had, which
    // the last print-out or print dialog left: a preview would then lay out other pages than
    // its print.
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    const QMarginsF edge = layout.minimumMargins();
    printer.setPageMargins(
        QMarginsF(std::max(millimetres, edge.left()), std::max(millimetres, edge.top()),
                  std::max(millimetres, edge.right()), std::max(millimetres, edge.bottom())),
        QPageLayout::Millimeter);
}

void ForgetPrintOutChoices(QPrinter& printer) {
    printer.setPrintRange(QPrinter::AllPages);
    printer.setPageRanges(QPageRanges());
    printer.setCopyCount(1);
    printer.setCollateCopies(true);
    printer.setPageOrder(QPrinter::FirstPageFirst);
}
