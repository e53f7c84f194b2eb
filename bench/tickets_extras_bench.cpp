// Printing, formatted export, bonus numbers and optimisation on large tickets files, and
// opening the optimisation window on a long history. The commands that once held a whole
// file in memory run at an everyday and a large size with the most memory they held.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QListWidget>
#include <algorithm>
#include <array>
#include <bitset>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>

#include "CheckedLoop.h"
#include "PeakHeap.h"
#include "QtBenchmarkMain.h"
#include "ScratchFolder.h"
#include "app/Globals.h"
#include "platform/Random.h"
#include "tickets/BonusNumbers.h"
#include "tickets/FormateExport.h"
#include "tickets/Optimization.h"
#include "tickets/PrintLayout.h"
#include "tickets/TicketEdits.h"
#include "tickets/TicketsFile.h"
#include "tickets/TicketsWriter.h"
#include "tickets/U_op.h"

namespace fs = std::filesystem;

namespace {

// Random tickets of 4 numbers, about one in three filtered out, as the file holds them.
struct RandomTickets {
    std::string path;
    std::vector<std::array<int, 4>> tickets;
    std::vector<bool> kept;
    int distinct = 0;
};

// A scratch folder with tickets files of 4 numbers each: random ones of any count, every
// pick-4 ticket once, and every pick-4 ticket ten times.
class Files {
public:
    Files() : folder_("extras_bench") {
        for (const int rounds : {1, 10}) {
            TicketsWriter writer(Path(rounds == 1 ? "all.Txt" : "all10.Txt"));
            for (int round = 0; round < rounds; ++round)
                for (int v = 0; v < 10'000; ++v)
                    writer.Add({v / 1000, v / 100 % 10, v / 10 % 10, v % 10});
            RequireFixture(writer.Commit(), "pick-4 tickets");
        }
    }
    std::string Path(const std::string& name) const { return folder_.file(name); }
    // A fresh copy of `name` to be rewritten.
    std::string Copy(const std::string& name) const {
        fs::copy_file(name.front() == '/' ? name : Path(name), Path("work.Txt"),
                      fs::copy_options::overwrite_existing);
        return Path("work.Txt");
    }
    // The file of `count` random tickets, laid when first asked for.
    const RandomTickets& Random(int count) {
        RandomTickets& file = random_[count];
        if (!file.path.empty()) return file;
        file.path = Path("random" + std::to_string(count) + ".Txt");
        std::mt19937 random(20261212);
        std::uniform_int_distribution<int> digit(0, 9);
        std::bitset<10'000> seen;
        TicketsWriter writer(file.path);
        file.tickets.reserve(count);
        for (int i = 0; i < count; ++i) {
            const std::array<int, 4> numbers{digit(random), digit(random), digit(random),
                                             digit(random)};
            file.kept.push_back(random() % 3 != 0);
            writer.Add(numbers.data(), numbers.size(), file.kept.back());
            file.tickets.push_back(numbers);
            seen.set(numbers[0] * 1000 + numbers[1] * 100 + numbers[2] * 10 + numbers[3]);
        }
        RequireFixture(writer.Commit(), "random tickets");
        file.distinct = static_cast<int>(seen.count());
        return file;
    }

private:
    ScratchFolder folder_;
    std::map<int, RandomTickets> random_;
};

Files& TheFiles() {
    static Files files;
    return files;
}

constexpr int kEveryday = 100'000;

std::string Joined(const std::array<int, 4>& numbers, const std::string& separator) {
    std::string text = std::to_string(numbers[0]);
    for (std::size_t i = 1; i < numbers.size(); ++i) text += separator + std::to_string(numbers[i]);
    return text;
}

std::size_t CountCrLf(const std::string& bytes) {
    std::size_t lines = 0;
    for (std::size_t at = bytes.find("\r\n"); at != std::string::npos;
         at = bytes.find("\r\n", at + 2))
        ++lines;
    return lines;
}

void SizeLabel(benchmark::State& state) {
    state.SetLabel(std::to_string(state.range(0)) + " tickets");
}

// Three tickets to a line and an empty line after every five: the lines held are bounded
// by the largest file a print-out takes.
void BM_PrintFile(benchmark::State& state) {
    Files& files = TheFiles();
    const RandomTickets& source = files.Random(static_cast<int>(state.range(0)));
    const std::string printFile = files.Path("print.Txt");
    PrintLayout layout;
    layout.dateTime = "12/12/26 21:00";
    const std::size_t ticketLines = (source.tickets.size() + 2) / 3;
    const std::size_t lines = 5 + ticketLines + ticketLines / 5;
    const std::array<int, 4>& last = source.tickets.back();
    const std::string lastCell =
        std::to_string(source.tickets.size()) + ". " + Joined(last, " ") + "   ";
    PeakOfWork peak;
    RunCheckedLoop(
        state, [&] { fs::remove(printFile); },
        [&] { peak.Run([&] { WritePrintFile(source.path, printFile, layout); }); },
        [&]() -> std::string {
            const std::string bytes = FileBytes(printFile);
            if (std::string wrong = Mismatch("print file lines", CountCrLf(bytes), lines);
                !wrong.empty())
                return wrong;
            if (!bytes.starts_with("\r\n           \r\n\r\n") ||
                bytes.find("    1. " + Joined(source.tickets[0], " ") + "   ") ==
                    std::string::npos ||
                !bytes.ends_with(lastCell + (source.tickets.size() % 3 == 1 ? "\r\n" : "")))
                return "the print file does not hold the tickets in order";
            return "";
        });
    peak.Check(state, 96);
    SizeLabel(state);
}
BENCHMARK(BM_PrintFile)
    ->ArgName("tickets")
    ->Arg(kEveryday)
    ->Arg(kMaxPrintTickets)
    ->Unit(benchmark::kMillisecond);

void BM_FormateExport(benchmark::State& state) {
    Files& files = TheFiles();
    const RandomTickets& source = files.Random(static_cast<int>(state.range(0)));
    const std::string exportFile = files.Path("export.txt");
    PeakOfWork peak;
    RunCheckedLoop(
        state, [&] { fs::remove(exportFile); },
        [&] { peak.Run([&] { WriteFormateExport(source.path, exportFile, 3); }); },
        [&]() -> std::string {
            const std::string bytes = FileBytes(exportFile);
            if (std::string wrong =
                    Mismatch("exported lines", CountCrLf(bytes), source.tickets.size());
                !wrong.empty())
                return wrong;
            if (!bytes.starts_with("1. " + Joined(source.tickets[0], "-") + "\r\n") ||
                !bytes.ends_with("\n" + std::to_string(source.tickets.size()) + ". " +
                                 Joined(source.tickets.back(), "-") + "\r\n"))
                return "the export does not hold the tickets in order";
            return "";
        });
    // Line by line: what one line needs, whatever the file's size.
    peak.Check(state, 1);
    SizeLabel(state);
}
BENCHMARK(BM_FormateExport)
    ->ArgName("tickets")
    ->Arg(kEveryday)
    ->Arg(5'000'000)
    ->Unit(benchmark::kMillisecond);

// The file one copy of each of the source's tickets makes, written to `path`: type 0 over
// equal tickets keeps each group's first member (its second copy; the first when it has
// no other) in the order the groups were led; the removal of duplicates keeps the first
// copy, in ascending order.
void WriteOneOfEach(const std::string& path, const RandomTickets& source, bool optimize) {
    constexpr int kNone = -1;
    std::vector<int> first(10'000, kNone), second(10'000, kNone);
    std::vector<int> led;
    const auto code = [](const std::array<int, 4>& n) {
        return n[0] * 1000 + n[1] * 100 + n[2] * 10 + n[3];
    };
    for (int i = 0; i < static_cast<int>(source.tickets.size()); ++i) {
        const int c = code(source.tickets[i]);
        if (first[c] == kNone) {
            first[c] = i;
            led.push_back(c);
        } else if (second[c] == kNone) {
            second[c] = i;
        }
    }
    if (!optimize) std::sort(led.begin(), led.end());
    TicketsWriter writer(path);
    for (const int c : led) {
        const int kept = optimize && second[c] != kNone ? second[c] : first[c];
        writer.Add(source.tickets[kept].data(), 4, source.kept[kept]);
    }
    RequireFixture(writer.Commit(), "expected tickets");
}

// Type 0 counting only equal tickets, and the removal of duplicates, over random tickets:
// the tickets' index is what they need, not the tickets' text.
void BM_OneOfEach(benchmark::State& state) {
    Files& files = TheFiles();
    const RandomTickets& source = files.Random(static_cast<int>(state.range(0)));
    const bool optimize = state.range(1) == 0;
    const std::string expected = files.Path("one_of_each.Txt");
    WriteOneOfEach(expected, source, optimize);
    const std::string expectedBytes = FileBytes(expected);
    std::string work;
    PeakOfWork peak;
    RunCheckedLoop(
        state, [&] { work = files.Copy(source.path); },
        [&] {
            peak.Run([&] {
                if (optimize)
                    OptimizeSameNumberAmount(work, 4, 4, 0);
                else
                    RemoveDuplicateTickets(work);
            });
        },
        [&]() -> std::string {
            if (FileBytes(work) == expectedBytes) return "";
            return "not the tickets expected left, " + std::to_string(CountTickets(work)) + " of " +
                   std::to_string(source.distinct);
        });
    // Type 0 holds about 8 bytes a ticket (its place in its group and its group's list);
    // the removal of duplicates only the different tickets.
    peak.Check(state, optimize ? 8 + 10.0 * state.range(0) / (1024 * 1024) : 8);
    state.SetLabel(std::string(optimize ? "type 0, " : "remove duplicates, ") +
                   std::to_string(state.range(0)) + " tickets");
}
BENCHMARK(BM_OneOfEach)
    ->ArgNames({"tickets", "duplicates"})
    ->Args({kEveryday, 0})
    ->Args({5'000'000, 0})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneOfEach)
    ->Name("BM_RemoveDuplicates")
    ->ArgNames({"tickets", "duplicates"})
    ->Args({kEveryday, 1})
    ->Args({5'000'000, 1})
    ->Unit(benchmark::kMillisecond);

// What is wrong with the tickets file after bonus numbers: every ticket of the source in
// order, `copies` times, each with one bonus number from the list behind its own four
// (in list order when every combination is written), or "".
std::string BonusProblem(const std::string& path, const RandomTickets& source, int copies,
                         const std::vector<int>& list) {
    const MappedFile file = MapTicketsFile(path, "Read File Error!");
    std::size_t index = 0;
    std::string wrong;
    ScanTickets(file.view(), [&](const ScannedTicket& ticket) {
        if (!wrong.empty()) return;
        const std::size_t from = index / copies;
        const auto& numbers = ticket.numbers;
        if (from >= source.tickets.size() || numbers.size() != 5 ||
            !std::equal(numbers.begin(), numbers.begin() + 4, source.tickets[from].begin()) ||
            std::find(list.begin(), list.end(), numbers[4]) == list.end() ||
            (copies > 1 && numbers[4] != list[index % copies]))
            wrong = "ticket " + std::to_string(index + 1) + " has no right bonus number";
        ++index;
    });
    if (!wrong.empty()) return wrong;
    return Mismatch("tickets written", index, source.tickets.size() * copies);
}

void BM_BonusRandomCountOne(benchmark::State& state) {
    Files& files = TheFiles();
    const RandomTickets& source = files.Random(kEveryday);
    Random generator(1);
    const std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    std::string tickets;
    int written = 0;
    RunCheckedLoop(
        state, [&] { tickets = files.Copy(source.path); },
        [&] { written = AppendBonusNumbers(tickets, list, 1, true, {}, generator); },
        [&] {
            std::string wrong = Mismatch("tickets reported", written, kEveryday);
            return wrong.empty() ? BonusProblem(tickets, source, 1, list) : wrong;
        });
}
BENCHMARK(BM_BonusRandomCountOne)->Unit(benchmark::kMillisecond);

void BM_BonusEveryCombinationMillionTickets(benchmark::State& state) {
    Files& files = TheFiles();
    const RandomTickets& source = files.Random(kEveryday);
    Random generator(1);
    const std::vector<int> list{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::string tickets;
    int written = 0;
    RunCheckedLoop(
        state, [&] { tickets = files.Copy(source.path); },
        [&] {
            written = AppendBonusNumbers(tickets, list, 1, false,
                                         EnumerateBonusCombinations(list, 1), generator);
        },
        [&] {
            std::string wrong = Mismatch("tickets reported", written, 10 * kEveryday);
            return wrong.empty() ? BonusProblem(tickets, source, 10, list) : wrong;
        });
}
BENCHMARK(BM_BonusEveryCombinationMillionTickets)->Unit(benchmark::kMillisecond);

// What is wrong with a thinned file: the source's tickets for which `remains` holds, in
// order, with their own numbers; or "".
template <class Remains>
std::string ThinnedProblem(const std::string& path, const RandomTickets& source, int written,
                           Remains&& remains) {
    std::vector<std::size_t> expected;
    for (std::size_t i = 0; i < source.tickets.size(); ++i)
        if (remains(i)) expected.push_back(i);
    if (std::string wrong =
            Mismatch("tickets reported", written, static_cast<int>(expected.size()));
        !wrong.empty())
        return wrong;
    const MappedFile file = MapTicketsFile(path, "Read File Error!");
    std::size_t index = 0;
    bool same = true;
    ScanTickets(file.view(), [&](const ScannedTicket& ticket) {
        same = same && index < expected.size() &&
               std::ranges::equal(ticket.numbers, source.tickets[expected[index]]);
        ++index;
    });
    if (std::string wrong = Mismatch("tickets left", index, expected.size()); !wrong.empty())
        return wrong;
    return same ? "" : "the tickets left are not the right ones";
}

void BM_ReservedPerTen(benchmark::State& state) {
    Files& files = TheFiles();
    const RandomTickets& source = files.Random(kEveryday);
    std::string tickets;
    int written = 0;
    RunCheckedLoop(
        state, [&] { tickets = files.Copy(source.path); },
        [&] { written = OptimizeReservedPerTen(tickets, "3"); },
        [&] {
            return ThinnedProblem(tickets, source, written,
                                  [](std::size_t i) { return i % 10 < 3; });
        });
}
BENCHMARK(BM_ReservedPerTen)->Unit(benchmark::kMillisecond);

void BM_ByPatterns(benchmark::State& state) {
    Files& files = TheFiles();
    const RandomTickets& source = files.Random(kEveryday);
    g_iMatch = 4;
    std::vector<std::string> oddEven = AllPatterns(4, PatternKind::OddEven);
    oddEven.resize(8);
    const std::vector<std::string> lowHigh = AllPatterns(4, PatternKind::LowHigh);
    std::string tickets;
    int written = 0;
    RunCheckedLoop(
        state, [&] { tickets = files.Copy(source.path); },
        [&] { written = OptimizeByPatterns(tickets, oddEven, lowHigh); },
        // Half the odd-even patterns: the tickets whose first number is even.
        [&] {
            return ThinnedProblem(tickets, source, written,
                                  [&](std::size_t i) { return source.tickets[i][0] % 2 == 0; });
        });
}
BENCHMARK(BM_ByPatterns)->Unit(benchmark::kMillisecond);

// Type 0 with the bounds of the arguments, on every pick-4 ticket once (10,000 tickets) or
// ten times (100,000).
void BM_SameNumberAmount(benchmark::State& state) {
    Files& files = TheFiles();
    const std::string source = state.range(0) == 10'000 ? "all.Txt" : "all10.Txt";
    const int lowest = static_cast<int>(state.range(1));
    const int highest = static_cast<int>(state.range(2));
    std::string tickets;
    int written = 0;
    RunCheckedLoop(
        state, [&] { tickets = files.Copy(source); },
        [&] { written = OptimizeSameNumberAmount(tickets, lowest, highest, 0); },
        [&]() -> std::string {
            // Exact duplicates only: one of each pick-4 ticket remains.
            if (lowest == 4 && written != 10'000) return "not one of each ticket left";
            if (written < 1) return "no ticket left";
            return Mismatch("tickets in the file", CountTickets(tickets), written);
        });
    state.SetLabel(std::to_string(state.range(0)) + " tickets, " + std::to_string(lowest) + " to " +
                   std::to_string(highest) + ", " + std::to_string(written) + " remain");
}
BENCHMARK(BM_SameNumberAmount)
    ->ArgNames({"tickets", "lowest", "highest"})
    ->Args({10'000, 2, 3})
    ->Args({10'000, 4, 4})
    ->Args({100'000, 2, 3})
    ->Args({100'000, 4, 4})
    ->Unit(benchmark::kMillisecond);

void BM_OpenOptimizationWindow(benchmark::State& state) {
    Files& files = TheFiles();
    g_iMatch = 4;
    g_sLotteryDir = files.Path("lottery/");
    g_sDrawingsFile = files.Path("history.dat");
    {
        std::ofstream out(g_sDrawingsFile, std::ios::binary);
        for (int i = 0; i < 20'000; ++i)
            out << (i % 12 + 1) << '/' << (i % 28 + 1) << '/' << (1990 + i / 336) << ' ' << i % 10
                << ' ' << (i / 10) % 10 << ' ' << (i / 100) % 10 << ' ' << (i / 1000) % 10
                << "\r\n";
        out.close();
        RequireFixture(static_cast<bool>(out), "drawings history");
    }
    int checked = 0;
    RunCheckedLoop(
        state, [&] { checked = 0; },
        [&] {
            TTopForm form;
            form.FormShow();
            checked = static_cast<int>(TTopForm::CheckedPatterns(form.oeRzCheckList).size());
        },
        // The last 20 drawings hold some but not every odd-even pattern.
        [&]() -> std::string {
            if (checked < 1 || checked >= 16) return "patterns not checked";
            return "";
        });
}
BENCHMARK(BM_OpenOptimizationWindow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
