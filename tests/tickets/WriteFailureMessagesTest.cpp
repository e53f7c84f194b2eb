/*
 * Checks that three save routines each raise a ProgramError when a FileSizeLimit of 4096 is held
 * while they save, and that each leaves the output folder empty. Each case's message must be that
 * routine's own failure line, a newline, then "File too large". One temp folder holds a ticket
 * file of 2000 numbered tickets and an empty "out" folder, and every case reuses both.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/Error.h"
#include "support/FileSizeLimit.h"
#include "support/TestProgramFolder.h"
#include "tickets/FormateExport.h"
#include "tickets/PrintLayout.h"
#include "tickets/TicketsFile.h"
#include "tickets/TicketsTestData.h"

namespace fs = std::filesystem;

namespace {

// A save that fails on a full disk says what failed, then the system's reason, and leaves
// no file.
TEST(WriteFailureMessages, NameTheFailureThenTheSystemsReason) {
    // Pairs a way to call one save routine with the failure line it must raise for a given output
    // path.
    struct Case {
        const char* name;
        std::function<void(const std::string& tickets, const std::string& out)> save;
        std::function<std::string(const std::string& out)> failure;
    };
    const Case cases[] = {
        {"Save To Txt File",
         [](const std::string& tickets, const std::string& out) {
             ExportTicketsText(tickets, out);
         },
         [](const std::string& out) { return "Cannot create file \"" + out + "\""; }},
        {"Formate Export",
         [](const std::string& tickets, const std::string& out) {
             WriteFormateExport(tickets, out, 3);
         },
         [](const std::string& out) { return "Cannot create file \"" + out + "\""; }},
        {"print file",
         [](const std::string& tickets, const std::string& out) {
             WritePrintFile(tickets, out, PrintLayout{});
         },
         [](const std::string&) { return std::string("Write File Error!"); }},
    };
    TempDir dir;
    const std::string tickets = dir.file("Tickets.Txt");
    // These are enough tickets that each save is expected to run past the 4096 limit set below.
    WriteBytes(tickets, NumberedTickets(2000));
    fs::create_directory(dir.path() / "out");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string out = dir.file("out/saved.txt");
        try {
            // The limit lives only inside the try block, so it is gone before the folder check and
            // before the next case.
            const FileSizeLimit full(4096);
            c.save(tickets, out);
            // This is reached only when the save returned without throwing.
            ADD_FAILURE() << "nothing raised";
        } catch (const ProgramError& error) {
            EXPECT_EQ(error.what(), c.failure(out) + "\nFile too large");
        }
        // Every case writes to the same path, so an empty folder here shows that this case left no
        // partial file behind.
        EXPECT_TRUE(fs::is_empty(dir.path() / "out"));
    }
}

}  // namespace
