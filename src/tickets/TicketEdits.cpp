#include "tickets/TicketEdits.h"

#include <algorithm>
#include <unordered_set>

#include "measures/Frequency.h"
#include "platform/Error.h"
#include "tickets/TicketsFile.h"
#include "tickets/TicketsWriter.h"

namespace {

constexpr const char* kReadFileError = "Read File Error!";

void Write(TicketsWriter& writer, const ScannedTicket& ticket, bool kept) {
    writer.Add(ticket.numbers.data(), ticket.numbers.size(), kept);
}

// Keeps the tickets whose tag is `wantKept`, all written as kept.
void KeepTag(const std::string& ticketsFile, bool wantKept, const char* readMessage) {
    RewriteTickets(ticketsFile, readMessage, [&](const ScannedTicket& ticket, TicketsWriter& w) {
        if (ticket.kept == wantKept) Write(w, ticket, true);
    });
}

}  // namespace

void AppendTicket(const std::string& ticketsFile, std::vector<int> numbers) {
    struct Append {
        const std::vector<int>& numbers;
        void operator()(const ScannedTicket& ticket, TicketsWriter& w) const {
            Write(w, ticket, ticket.kept);
        }
        void operator()(TicketsWriter& w) const { w.Add(numbers); }
    };
    RewriteTickets(ticketsFile, kReadFileError, Append{numbers});
}

void DeleteTicketAt(const std::string& ticketsFile, int position) {
    int current = 0;
    RewriteTickets(ticketsFile, kReadFileError, [&](const ScannedTicket& ticket, TicketsWriter& w) {
        if (++current != position) Write(w, ticket, ticket.kept);
    });
}

void SortTicketDigits(const std::string& ticketsFile) {
    std::vector<int> sorted;
    RewriteTickets(ticketsFile, kReadFileError, [&](const ScannedTicket& ticket, TicketsWriter& w) {
        sorted.assign(ticket.numbers.begin(), ticket.numbers.end());
        std::sort(sorted.begin(), sorted.end());
        w.Add(sorted.data(), sorted.size(), ticket.kept);
    });
}

void DeleteTaggedTickets(const std::string& ticketsFile) {
    KeepTag(ticketsFile, true, kReadFileError);
}

void DeleteUntaggedTickets(const std::string& ticketsFile) {
    KeepTag(ticketsFile, false, "Read FileError!");
}

int RemoveDuplicateTickets(const std::string& ticketsFile) {
    // The first copy of every ticket, held flat: its numbers, its key text and its tag.
    struct Entry {
        std::size_t numbersAt, numbersCount, keyAt, keyLength;
        bool kept;
    };
    std::vector<int> numbers;
    std::string keys;
    std::vector<Entry> entries;
    const auto keyOf = [&](const Entry& e) {
        return std::string_view(keys).substr(e.keyAt, e.keyLength);
    };
    // The set holds indexes into `entries`, so it stays valid while `keys` grows.
    const auto hash = [&](std::size_t i) {
        return std::hash<std::string_view>()(keyOf(entries[i]));
    };
    const auto equal = [&](std::size_t a, std::size_t b) {
        return keyOf(entries[a]) == keyOf(entries[b]);
    };
    int tickets = 0;
    {
        const MappedFile file = MapTicketsFile(ticketsFile, kReadFileError);
        std::unordered_set<std::size_t, decltype(hash), decltype(equal)> seen(
            CountByte(file.view(), 'w'), hash, equal);
        ScanTickets(file.view(), [&](const ScannedTicket& ticket) {
            ++tickets;
            const std::size_t keyAt = keys.size();
            AppendJoinedNumbers(keys, ticket.numbers);
            entries.push_back(
                {numbers.size(), ticket.numbers.size(), keyAt, keys.size() - keyAt, ticket.kept});
            if (!seen.insert(entries.size() - 1).second) {
                entries.pop_back();
                keys.resize(keyAt);
                return;
            }
            numbers.insert(numbers.end(), ticket.numbers.begin(), ticket.numbers.end());
        });
    }
    std::sort(entries.begin(), entries.end(),
              [&](const Entry& a, const Entry& b) { return keyOf(a) < keyOf(b); });
    TicketsWriter writer(ticketsFile);
    for (const Entry& e : entries) writer.Add(numbers.data() + e.numbersAt, e.numbersCount, e.kept);
    if (!writer.Commit()) throw ProgramError(kWriteFileError);
    return tickets - writer.Count();
}

void CountNumberHits(const std::string& ticketsFile, HitPair* hits) {
    for (int i = 0; i < kNumberHitsEntries; ++i) hits[i] = {0, i};
    MappedFile file;
    if (file.open(ticketsFile)) {
        ScanTickets(file.view(), [&](const ScannedTicket& ticket) {
            for (const int n : ticket.numbers)
                if (n >= 0 && n <= 9) ++hits[n].hits;
        });
    }
    SortHitsDescending(hits, kNumberHitsEntries);
}

std::vector<std::string> NumberHitsLines(const HitPair* hits) {
    constexpr int kShown = 10;
    std::string order = "Numbers (Hot->Cold): ";
    for (int i = 0; i < kShown; ++i) order += std::to_string(hits[i].number) + " ";
    std::vector<std::string> lines{"Tickets Store Numbers Hits: ", "", order, std::string(77, '=')};
    for (int i = 0; i < kShown; ++i)
        lines.push_back(std::to_string(hits[i].number) + ": " + std::to_string(hits[i].hits) +
                        " times ");
    return lines;
}
