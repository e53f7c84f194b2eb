// Recording a switch of files, as a project load records the renames of the settings and a
// large tickets file: what it costs is the state of each target, its size and a hash of its
// bytes read a block at a time.
#include <benchmark/benchmark.h>
#include <xxhash.h>

#include <fstream>
#include <optional>
#include <string>

#include "CheckedLoop.h"
#include "ScratchFolder.h"
#include "platform/Db.h"
#include "platform/FileSwitch.h"
#include "platform/MappedFile.h"

namespace {

// "xxh3:<size>:<hash>" of the file, hashed at once from its mapping.
std::string ExpectedState(const std::string& path) {
    MappedFile file;
    RequireFixture(file.open(path), "mapping of the tickets file");
    XXH128_canonical_t digest;
    XXH128_canonicalFromHash(&digest, XXH3_128bits(file.view().data(), file.size()));
    std::string state = "xxh3:" + std::to_string(file.size()) + ":";
    for (const unsigned char byte : digest.digest) {
        static const char* const kHex = "0123456789abcdef";
        state += kHex[byte >> 4];
        state += kHex[byte & 15];
    }
    return state;
}

// A switch of a tickets file of range(0) MB recorded in a transaction of the program's
// main database, rolled back after each check.
void BM_SwitchRecord(benchmark::State& state) {
    const ScratchFolder folder("ardeval-switch-bench");
    const std::string database = folder.CopyTemplateDatabase("Data/Morvethian_data.mdb");
    const std::string tickets = folder.file("Data/Tickets.Txt");
    const std::string scratch = folder.file("Data/.Tickets.Txt.a1B2c3");
    {
        const std::string line = "1k2k3k4ktw5k6k7k8ktw9k0k1k2ktwp\r\n";
        std::string block;
        while (block.size() < (1u << 20)) block += line;
        block.resize(1u << 20);
        std::ofstream out(tickets, std::ios::binary);
        for (long long mb = 0; mb < state.range(0); ++mb) {
            block[mb % block.size()] = static_cast<char>('a' + mb % 26);
            out << block;
        }
        out.close();
        RequireFixture(!out.fail(), "tickets file");
    }
    const std::string expected = ExpectedState(tickets);
    DbConnection db;
    db.Open(database);
    std::optional<DbTransaction> transaction;
    std::optional<FileSwitch> change;
    RunCheckedLoop(
        state,
        [&] {
            std::ofstream(scratch, std::ios::binary) << "the switch's tickets";
            change.emplace(folder.root().string());
            change->Add(scratch, tickets);
            transaction.emplace(db);
        },
        [&] { change->Record(db); },
        [&]() -> std::string {
            std::string wrong;
            try {
                DbQuery recorded(db, "select Scratch, Target, TargetState from PendingRenames");
                recorded.Open();
                wrong = Mismatch("recorded renames", recorded.RecordCount(), 1);
                if (wrong.empty())
                    wrong = Mismatch(
                        "recorded rename",
                        recorded.Fields(0).AsString() + " > " + recorded.Fields(1).AsString(),
                        std::string("Data/.Tickets.Txt.a1B2c3 > Data/Tickets.Txt"));
                if (wrong.empty())
                    wrong = Mismatch("tickets state", recorded.Fields(2).AsString(), expected);
            } catch (const DbError& error) {
                wrong = std::string("no rename recorded: ") + error.what();
            }
            transaction.reset();
            change.reset();
            return wrong;
        });
}
BENCHMARK(BM_SwitchRecord)->ArgName("MB")->Arg(64)->Arg(512)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
