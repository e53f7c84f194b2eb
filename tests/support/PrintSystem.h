#pragma once

// A print system of the tests' own: a CUPS scheduler over a temporary folder, reached only
// through a socket there, whose queues keep each job they are given as files instead of
// putting it on paper. Made before the application object, whose print support asks the
// scheduler that CUPS_SERVER names once. The scheduler runs as root, as CI runs the tests.

#include <string>
#include <vector>

#include "support/TestProgramFolder.h"

// One job as the queue's device received it.
struct QueuedJob {
    std::string queue;
    std::string title;
    int copies = 0;
    std::string options;   // as the scheduler handed them on: "name=value name=value"
    std::string document;  // the bytes the job was made of
};

class PrivatePrintSystem {
public:
    // Starts the scheduler; raises std::runtime_error with its log when it does not answer.
    PrivatePrintSystem();
    ~PrivatePrintSystem();
    PrivatePrintSystem(const PrivatePrintSystem&) = delete;
    PrivatePrintSystem& operator=(const PrivatePrintSystem&) = delete;

    // The socket that CUPS_SERVER names.
    std::string server() const;

    // A queue that takes jobs, the system's default if `isDefault`: a raw one, or with
    // `ppd` the printer that file describes (its paper, margins and resolution), to which the
    // program's PDF goes as it is.
    void addQueue(const std::string& name, bool isDefault = false, const std::string& ppd = {});
    void removeQueue(const std::string& name);
    // The queue refuses every new job, with `reason`.
    void refuseJobs(const std::string& name, const std::string& reason);
    // The queue takes jobs and holds them, as `cupsdisable` leaves it.
    void pause(const std::string& name);

    // The scheduler ends, as a print service stopped does, and starts again with its queues.
    void stop();
    void start();

    // The jobs every queue has delivered, oldest first, once there are `count` of them (or
    // after twenty seconds, with those there are).
    std::vector<QueuedJob> jobs(std::size_t count) const;
    // The jobs delivered so far are forgotten.
    void forgetJobs() const;

private:
    void admin(const std::vector<std::string>& arguments) const;

    TempDir folder_;
    int scheduler_ = -1;  // its process
};

// A printer on A4 paper, as a PPD file names it: 600 dpi, its edges of 6.35 mm not printed.
extern const std::string kA4Printer;

// The print system of a test program that prints for real, started at its first use.
PrivatePrintSystem& TestPrintSystem();
