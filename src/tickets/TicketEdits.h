#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "platform/Error.h"
#include "tickets/TicketsFile.h"
#include "tickets/TicketsWriter.h"

// Edits of the tickets file. Each maps the file, writes a complete new copy through a
// temporary file in the same folder and renames it over the old one; the page marks are
// written anew. A missing or empty tickets file is an empty list. A file that exists but
// cannot be mapped raises the pass's read message, and a copy that cannot be written
// raises "Write File Error!"; either way the old file stays as it was.

// One rewrite pass: every ticket of the old file goes through `rule(ticket, writer)`, which
// writes it or not; a rule that also takes `rule(writer)` is called once after the last
// ticket. The scan starts from `start`. Returns the number of tickets written.
template <class Rule>
int RewriteTickets(const std::string& ticketsFile, const char* readMessage, Rule&& rule,
                   TicketScanStart start = {}) {
    const MappedFile file = MapTicketsFile(ticketsFile, readMessage);
    TicketsWriter writer(ticketsFile);
    ScanTickets(
        file.view(), [&](const ScannedTicket& ticket) { rule(ticket, writer); }, start);
    if constexpr (std::is_invocable_v<Rule&, TicketsWriter&>) rule(writer);
    if (!writer.Commit()) throw ProgramError(WithSystemReason(kWriteFileError, writer.Error()));
    return writer.Count();
}

// Adds the ticket after the last one, tagged kept.
void AppendTicket(const std::string& ticketsFile, std::vector<int> numbers);

// Removes the ticket at the 1-based position over the whole file; a position that no
// ticket has leaves the tickets as they were.
void DeleteTicketAt(const std::string& ticketsFile, int position);

// Sorts the numbers of every ticket in ascending order of value; tags stay.
void SortTicketDigits(const std::string& ticketsFile);

// Removes the filtered-out tickets; the rest stay in order, tagged kept.
void DeleteTaggedTickets(const std::string& ticketsFile);

// Removes the kept tickets; the filtered-out ones stay in order, tagged kept.
void DeleteUntaggedTickets(const std::string& ticketsFile);

// Keeps one copy of every ticket: tickets are the same when they hold the same numbers
// in the same order, whatever their tags. The first copy in the file stays, with all its
// numbers and its tag; the copies are written in ascending byte order of their numbers
// text ("1 2 3" before "1 2 4" before "2 0 0"). Returns the number of tickets removed.
int RemoveDuplicateTickets(const std::string& ticketsFile);

struct HitPair;

// The hits table of "Numbers Hits": entry i starts as the number i (0 to 79) with no hits;
// every number 0 to 9 standing in a ticket adds one hit, kept and filtered-out tickets
// alike; then the table is sorted by hits, most first, equal hits in number order. A
// tickets file that cannot be read leaves every count at 0.
inline constexpr int kNumberHitsEntries = 80;
void CountNumberHits(const std::string& ticketsFile, HitPair* hits);

// The lines of the "Numbers Hits" window for a table CountNumberHits filled.
std::vector<std::string> NumberHitsLines(const HitPair* hits);
