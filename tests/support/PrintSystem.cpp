/*
 * Runs a private CUPS scheduler rooted in a temporary folder and reachable only through a socket
 * there. The constructor lays out the folders, links in the system's shared helper folders, and
 * writes a capture backend and both configuration files. start() then spawns cupsd and polls its
 * socket until it answers. Queues are managed with lpadmin and related commands through admin(),
 * which points them at that socket. Every queue's device is the capture backend, which drops each
 * job into the jobs folder, where jobs() waits for and reads them. TestPrintSystem() builds one
 * instance on first use.
 */
#include "support/PrintSystem.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// Bounds both waits: the scheduler starting and jobs arriving. kLook is the pause between polls.
constexpr auto kPatience = std::chrono::seconds(20);
constexpr auto kLook = std::chrono::milliseconds(20);

// The device of every queue: "capture:<folder>" keeps each job as <job>.job, and its queue,
// title, copies and options as <job>.info, written last.
constexpr const char* kCaptureBackend = R"(#!/bin/sh
if [ $# -eq 0 ]; then echo 'direct capture "Unknown" "Job capture"'; exit 0; fi
umask 022
folder=${DEVICE_URI#capture:}
if [ $# -ge 6 ]; then cat "$6"; else cat; fi > "$folder/$1.job" || exit 1
printf '%s\n%s\n%s\n%s\n' "$PRINTER" "$3" "$4" "$5" > "$folder/$1.part" || exit 1
mv "$folder/$1.part" "$folder/$1.info"
)";

// Starts `command` with what it writes on stderr appended to `log`.
int Spawn(const std::vector<std::string>& command, const fs::path& log) {
    // argv points into the strings of `command`, which outlive the spawn. posix_spawnp takes char*
    // but does not write through it, hence const_cast. The list must end with a null pointer.
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    // The child's stderr is opened on `log` in append mode, created with mode 0644. Several spawns
    // can therefore share one log without overwriting each other.
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(),
                                       O_WRONLY | O_CREAT | O_APPEND, 0644);
    pid_t pid = -1;
    // posix_spawnp looks argv[0] up in PATH and passes this process's environment on. It returns
    // an error number, and 0 means success.
    const int failed = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) throw std::runtime_error("cannot start " + command[0]);
    // The caller owns the child and must wait for it.
    return pid;
}

bool Answers(const std::string& socketPath) {
    // Connecting succeeds only once the scheduler listens on the socket. The probe is closed
    // either way.
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address is zeroed first, and at most sizeof(sun_path) - 1 bytes are copied, so the path
    // always stays null-terminated.
    socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
    const bool answered =
        ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(probe);
    return answered;
}

// Every line is ended with a newline. For example, {"a", "b"} gives "a\nb\n".
std::string Lines(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

}  // namespace

// The PDF the program sends passes to the device as it is ("-"): no filter is installed.
const std::string kA4Printer = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "CAPTURE.PPD"
*Manufacturer: "Ardeval Tests"
*Product: "(Capture)"
*ModelName: "Capture A4"
*ShortNickName: "Capture A4"
*NickName: "Capture A4"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsFilter: "application/pdf 0 -"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageSize Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageRegion Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "18 18 577 824"
*ImageableArea Letter/US Letter: "18 18 594 774"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
*PaperDimension Letter/US Letter: "612 792"
*OpenUI *Resolution/Resolution: PickOne
*OrderDependency: 10 AnySetup *Resolution
*DefaultResolution: 600dpi
*Resolution 600dpi/600 DPI: ""
*CloseUI: *Resolution
)ppd";

PrivatePrintSystem::PrivatePrintSystem() {
    const fs::path root = folder_.path();
    // The scheduler hands jobs to its device as the user "lp", who must reach the folder.
    fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    // create_directories also makes "bin" on its way to "bin/backend".
    for (const char* sub : {"spool", "cache", "state", "tmp", "log", "jobs", "bin/backend"})
        fs::create_directories(root / sub);
    // Each working folder gets every permission (0777), so the user lp named in cups-files.conf
    // can write there as well as root.
    for (const char* sub : {"spool", "cache", "state", "tmp", "log", "jobs"})
        fs::permissions(root / sub, fs::perms::all);
    // Only the helper folders this system has are linked into the private ServerBin. "backend"
    // stays a real folder whose only backend is capture.
    for (const char* shared : {"filter", "daemon", "notifier", "monitor"})
        if (fs::exists(fs::path("/usr/lib/cups") / shared))
            fs::create_directory_symlink(fs::path("/usr/lib/cups") / shared, root / "bin" / shared);
    // Called with no arguments, the backend only describes itself. Otherwise it stores the job
    // (from the file in $6 when given, else from stdin). It writes queue, title, copies and
    // options to a .part file and renames it to .info, so a present .info means both files are
    // complete.
    WriteBytes(root / "bin/backend/capture", kCaptureBackend);
    // Mode 0755: executable by everyone, writable only by the owner.
    fs::permissions(root / "bin/backend/capture",
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec);
    const std::string r = root.string();
    // The scheduler listens only on the socket path. Browsing and the web interface are off, and
    // all requests to "/" are allowed, so lpadmin over the socket is accepted.
    WriteBytes(root / "cupsd.conf",
               Lines({"Listen " + server(), "LogLevel warn", "WebInterface No", "Browsing No",
                      "<Location />", "  Order allow,deny", "  Allow all", "</Location>"}));
    // getgrnam gives null when the system has no lp group, and then Group falls back to root.
    const group* lp = ::getgrnam("lp");
    // Every folder and log the scheduler uses lies under the temporary root.
    WriteBytes(root / "cups-files.conf",
               Lines({"ServerRoot " + r, "ServerBin " + r + "/bin", "RequestRoot " + r + "/spool",
                      "CacheDir " + r + "/cache", "StateDir " + r + "/state",
                      "TempDir " + r + "/tmp", "ErrorLog " + r + "/log/error_log",
                      "AccessLog " + r + "/log/access_log", "PageLog " + r + "/log/page_log",
                      "User lp", std::string("Group ") + (lp != nullptr ? "lp" : "root")}));
    // Throws when the scheduler does not answer, so a constructed object always has a running
    // scheduler.
    start();
}

void PrivatePrintSystem::start() {
    const fs::path root = folder_.path();
    // -f keeps cupsd in the foreground, so the spawned pid is the scheduler itself and can be
    // waited on and killed. Its stderr goes to the error log.
    scheduler_ = Spawn({"cupsd", "-f", "-c", (root / "cupsd.conf").string(), "-s",
                        (root / "cups-files.conf").string()},
                       root / "log/error_log");
    const auto until = std::chrono::steady_clock::now() + kPatience;
    while (!Answers(server())) {
        int status = 0;
        // WNOHANG returns the pid only once the scheduler has exited. A dead scheduler fails at
        // once instead of waiting out the twenty seconds.
        if (::waitpid(scheduler_, &status, WNOHANG) == scheduler_ ||
            std::chrono::steady_clock::now() > until) {
            std::string log;
            // The log may not exist if the scheduler failed before writing anything.
            if (fs::exists(root / "log/error_log")) log = ReadBytes(root / "log/error_log");
            throw std::runtime_error("the print scheduler did not start:\n" + log);
        }
        std::this_thread::sleep_for(kLook);
    }
}

PrivatePrintSystem::~PrivatePrintSystem() { stop(); }

void PrivatePrintSystem::stop() {
    // Nothing runs when scheduler_ is negative, so stop() can be called twice. Waiting after
    // SIGTERM lets the process end before start() spawns another in the same folder, which keeps
    // the queues.
    if (scheduler_ < 0) return;
    ::kill(scheduler_, SIGTERM);
    ::waitpid(scheduler_, nullptr, 0);
    scheduler_ = -1;
}

// For example, "<folder>/cups.sock".
std::string PrivatePrintSystem::server() const { return (folder_.path() / "cups.sock").string(); }

void PrivatePrintSystem::admin(const std::vector<std::string>& arguments) const {
    std::vector<std::string> command = arguments;
    // The server is inserted after the command name. For example, {"lpadmin", "-x", "q"} becomes
    // {"lpadmin", "-h", socket, "-x", "q"}.
    command.insert(command.begin() + 1, {"-h", server()});
    int status = 0;
    const fs::path log = folder_.path() / "log/admin_log";
    ::waitpid(Spawn(command, log), &status, 0);
    // A command killed by a signal or ending with a nonzero status throws. The message is the
    // whole admin log, which holds the stderr of every earlier admin command too.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(command.front() + " failed for the test's print system:\n" +
                                 ReadBytes(log));
}

void PrivatePrintSystem::addQueue(const std::string& name, bool isDefault, const std::string& ppd) {
    // The device URI carries the jobs folder, which the backend recovers by stripping "capture:".
    // -E makes the queue accept and print jobs.
    std::vector<std::string> command = {
        "lpadmin", "-p", name, "-E", "-v", "capture:" + (folder_.path() / "jobs").string()};
    if (ppd.empty()) {
        // A raw queue: what the program sends reaches the device as it was sent.
        command.insert(command.end(), {"-m", "raw"});
    } else {
        // The PPD is written next to the configuration as <name>.ppd and handed over with -P.
        const fs::path file = folder_.path() / (name + ".ppd");
        WriteBytes(file, ppd);
        command.insert(command.end(), {"-P", file.string()});
    }
    admin(command);
    // The default is set in a second lpadmin call, once the queue exists.
    if (isDefault) admin({"lpadmin", "-d", name});
}

void PrivatePrintSystem::removeQueue(const std::string& name) { admin({"lpadmin", "-x", name}); }

void PrivatePrintSystem::pause(const std::string& name) { admin({"cupsdisable", name}); }

void PrivatePrintSystem::refuseJobs(const std::string& name, const std::string& reason) {
    admin({"cupsreject", "-r", reason, name});
}

std::vector<QueuedJob> PrivatePrintSystem::jobs(std::size_t count) const {
    // Polls until at least `count` .info files exist or the twenty seconds pass. After a timeout
    // it returns whatever is there without failing.
    const fs::path jobs = folder_.path() / "jobs";
    std::vector<fs::path> delivered;
    const auto until = std::chrono::steady_clock::now() + kPatience;
    for (;;) {
        delivered.clear();
        for (const fs::directory_entry& entry : fs::directory_iterator(jobs))
            if (entry.path().extension() == ".info") delivered.push_back(entry.path());
        if (delivered.size() >= count || std::chrono::steady_clock::now() > until) break;
        std::this_thread::sleep_for(kLook);
    }
    // Job files are named by number, so they are ordered numerically. For example, 9 comes before
    // 10, which a text sort would reverse.
    std::sort(delivered.begin(), delivered.end(), [](const fs::path& a, const fs::path& b) {
        return std::stoi(a.stem().string()) < std::stoi(b.stem().string());
    });
    std::vector<QueuedJob> found;
    for (const fs::path& info : delivered) {
        std::ifstream in(info);
        QueuedJob job;
        std::string copies;
        // The lines are read in the order the backend writes them: queue, title, copies, options.
        std::getline(in, job.queue);
        std::getline(in, job.title);
        std::getline(in, copies);
        std::getline(in, job.options);
        // std::stoi throws when the copies line is not a number.
        job.copies = std::stoi(copies);
        // A copy of the path is changed, so `info` keeps naming the .info file.
        job.document = ReadBytes(fs::path(info).replace_extension(".job"));
        found.push_back(job);
    }
    return found;
}

void PrivatePrintSystem::forgetJobs() const {
    // Every file is removed, so a later jobs(count) counts only jobs delivered after this call.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_.path() / "jobs"))
        fs::remove(entry.path());
}

PrivatePrintSystem& TestPrintSystem() {
    // A function-local static: built on the first call and destroyed at exit, when its destructor
    // stops the scheduler.
    static PrivatePrintSystem system;
    return system;
}
