/*
 * Turns every ticket of the tickets file into one text line in the chosen layout. The lines go to
 * an export file that replaces the old one only on commit.
 */
#include "tickets/FormateExport.h"

#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "tickets/TicketsFile.h"

std::string FormateExportLine(int layout, int index, std::span<const int> numbers) {
    std::string line;
    // Layouts 2 and 3 start with the ticket's place, and layouts 1 and 3 join numbers with "-".
    // Example: layout 3, place 7 and numbers 1 2 give "7. 1-2".
    if (layout >= 2) line = std::to_string(index) + ". ";
    const char* separator = layout % 2 == 1 ? "-" : " ";
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) line += separator;
        line += std::to_string(numbers[i]);
    }
    // Trimming drops the blank left after the index when there are no numbers: "3. " becomes "3.".
    return Trim(line);
}

void WriteFormateExport(const std::string& ticketsFile, const std::string& outFile, int layout) {
    const MappedFile file = MapTicketsFile(ticketsFile, "Read File Error!");
    // Line by line, so that a file of any size costs no more memory than one line.
    AtomicFileWriter out(outFile);
    int index = 0;
    if (out.isOpen())
        ScanTickets(file.view(), [&](const ScannedTicket& ticket) {
            out.write(FormateExportLine(layout, ++index, ticket.numbers));
            out.write("\r\n");
        });
    if (!out.commit()) throw ProgramError(CannotCreateFileMessage(outFile, out.error()));
}
