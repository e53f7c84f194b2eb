#include "tickets/FormateExport.h"

#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "tickets/TicketsFile.h"

std::string FormateExportLine(int layout, int index, std::span<const int> numbers) {
    std::string line;
    if (layout >= 2) line = std::to_string(index) + ". ";
    const char* separator = layout % 2 == 1 ? "-" : " ";
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) line += separator;
        line += std::to_string(numbers[i]);
    }
    return Trim(line);
}

std::string FormateExportText(std::string_view ticketsBytes, int layout) {
    std::string text;
    int index = 0;
    ScanTickets(ticketsBytes, [&](const ScannedTicket& ticket) {
        text += FormateExportLine(layout, ++index, ticket.numbers);
        text += "\r\n";
    });
    return text;
}

void WriteFormateExport(const std::string& ticketsFile, const std::string& outFile, int layout) {
    const MappedFile file = MapTicketsFile(ticketsFile, "Read File Error!");
    if (!WriteFileAtomically(outFile, FormateExportText(file.view(), layout)))
        throw ProgramError(CannotCreateFileMessage(outFile));
}

std::string FormateExportFileName(const std::string& chosen) {
    return EndsWith(chosen, ".Txt") || EndsWith(chosen, ".txt") ? chosen : chosen + ".txt";
}
