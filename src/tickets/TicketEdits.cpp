/*
 * Edits the tickets file by rewriting it whole. Most edits pass a per-ticket rule to
 * RewriteTickets, which maps the old file, feeds each scanned ticket to the rule together with a
 * TicketsWriter for the new copy, and commits that copy. RemoveDuplicateTickets instead reads
 * every ticket first and writes only the distinct ones, sorted. CountNumberHits and
 * NumberHitsLines build the hits table and its text from a read-only scan.
 */
#include "tickets/TicketEdits.h"

#include <algorithm>

#include "measures/Frequency.h"
#include "platform/Error.h"
#include "tickets/DistinctTickets.h"
#include "tickets/TicketsFile.h"
#include "tickets/TicketsWriter.h"

namespace {

constexpr const char* kReadFileError = "Read File Error!";

// Copies a scanned ticket's numbers with the given tag; the span is valid only during the scan
// callback, so the ticket is written at once.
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
    // A struct rather than a lambda because it needs two call operators: the two-argument one
    // copies every old ticket with its tag, and the one-argument one runs once after the scan and
    // adds the new ticket last.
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
    // Counts every ticket from 1, so a position of 0, a negative one or one past the last ticket
    // copies all of them.
    int current = 0;
    RewriteTickets(ticketsFile, kReadFileError, [&](const ScannedTicket& ticket, TicketsWriter& w) {
        if (++current != position) Write(w, ticket, ticket.kept);
    });
}

void SortTicketDigits(const std::string& ticketsFile) {
    // One buffer is reused for every ticket; the scanned numbers are read-only, so they are copied
    // before sorting.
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
    // The first copy of every ticket: its numbers once, and its tag.
    DistinctTickets distinct;
    // Indexed like distinct: Add's second is true only for numbers not seen yet, so one tag is
    // pushed per distinct ticket, the tag of its first copy.
    std::vector<bool> kept;
    int tickets = 0;
    {
        const MappedFile file = MapTicketsFile(ticketsFile, kReadFileError);
        ScanTickets(file.view(), [&](const ScannedTicket& ticket) {
            ++tickets;
            if (distinct.Add(ticket.numbers).second) kept.push_back(ticket.kept);
        });
    }
    std::vector<std::uint32_t> order(distinct.size());
    std::vector<std::string> keys(distinct.size());
    for (std::uint32_t d = 0; d < order.size(); ++d) {
        order[d] = d;
        AppendJoinedNumbers(keys[d], distinct.NumbersOf(d));
    }
    // Plain string comparison of the joined text, so "10 2" comes before "2 0" because '1' is
    // below '2'.
    std::sort(order.begin(), order.end(),
              [&](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
    TicketsWriter writer(ticketsFile);
    for (const std::uint32_t d : order) {
        const auto numbers = distinct.NumbersOf(d);
        writer.Add(numbers.data(), numbers.size(), kept[d]);
    }
    if (!writer.Commit()) throw ProgramError(WithSystemReason(kWriteFileError, writer.Error()));
    // Tickets read minus tickets written, e.g. 250 read and 240 distinct returns 10.
    return tickets - writer.Count();
}

void CountNumberHits(const std::string& ticketsFile, HitPair* hits) {
    // Entry i starts as number i with no hits, so each entry still names its number after the sort
    // moves it.
    for (int i = 0; i < kNumberHitsEntries; ++i) hits[i] = {0, i};
    MappedFile file;
    // A file that cannot be opened is skipped, and every count stays 0.
    if (file.open(ticketsFile)) {
        ScanTickets(file.view(), [&](const ScannedTicket& ticket) {
            for (const int n : ticket.numbers)
                if (n >= 0 && n <= 9) ++hits[n].hits;
        });
    }
    SortHitsDescending(hits, kNumberHitsEntries);
}

std::vector<std::string> NumberHitsLines(const HitPair* hits) {
    // Only the first ten entries of the sorted table are shown.
    constexpr int kShown = 10;
    std::string order = "Numbers (Hot->Cold): ";
    for (int i = 0; i < kShown; ++i) order += std::to_string(hits[i].number) + " ";
    std::vector<std::string> lines{"Tickets Store Numbers Hits: ", "", order, std::string(77, '=')};
    for (int i = 0; i < kShown; ++i)
        lines.push_back(std::to_string(hits[i].number) + ": " + std::to_string(hits[i].hits) +
                        " times ");
    return lines;
}
