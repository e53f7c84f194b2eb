#include "tickets/TicketsFile.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "platform/Error.h"
#include "platform/Files.h"
#include "tickets/TicketsWriter.h"

int ReadTicketNumber(std::string_view chars) {
    TicketNumberReader reader;
    for (const char c : chars) reader.Put(c);
    return reader.Value();
}

MappedFile MapTicketsFile(const std::string& path, const char* failureMessage) {
    MappedFile file;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return file;
    if (!file.open(path)) throw ProgramError(failureMessage);
    return file;
}

namespace {

int CountBytes(const std::string& path, char wanted, const char* failureMessage) {
    const MappedFile file = MapTicketsFile(path, failureMessage);
    const std::string_view bytes = file.view();
    return static_cast<int>(std::count(bytes.begin(), bytes.end(), wanted));
}

void AppendNumber(std::string& text, int n) {
    char digits[16];
    text.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
}

// Calls onLine for every line of the text; a line ends at CR, LF or CR LF, and a line end
// at the very end of the text does not start another line.
template <class OnLine>
void ForEachLine(std::string_view text, OnLine&& onLine) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        onLine(text.substr(start, end - start));
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++end;
        start = end + 1;
    }
}

}  // namespace

int CountTicketPages(const std::string& ticketsFile) {
    return CountBytes(ticketsFile, 'p', "Failed to create a mapping file!");
}

int CountTickets(const std::string& ticketsFile) {
    return CountBytes(ticketsFile, 'w', "File read error!");
}

void AppendJoinedNumbers(std::string& text, std::span<const int> numbers) {
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) text += ' ';
        AppendNumber(text, numbers[i]);
    }
}

std::string JoinTicketNumbers(std::span<const int> numbers) {
    std::string text;
    AppendJoinedNumbers(text, numbers);
    return text;
}

std::vector<TicketRow> ReadTicketPage(const std::string& ticketsFile, int page) {
    std::vector<TicketRow> rows;
    const MappedFile file = MapTicketsFile(ticketsFile, "File error!");
    const int firstId = (page - 1) * TicketsWriter::kTicketsPerPage;
    ScanTickets(file.view(), [&](const ScannedTicket& ticket) {
        if (ticket.page > page) return false;  // later bytes add no row
        if (ticket.page == page) {
            rows.push_back({firstId + static_cast<int>(rows.size()) + 1,
                            {ticket.numbers.begin(), ticket.numbers.end()},
                            JoinTicketNumbers(ticket.numbers),
                            ticket.kept ? " " : "x"});
        }
        return true;
    });
    return rows;
}

std::string_view TrimLine(std::string_view line) {
    const auto isSpace = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!line.empty() && isSpace(line.front())) line.remove_prefix(1);
    while (!line.empty() && isSpace(line.back())) line.remove_suffix(1);
    return line;
}

void ParseTicketLine(std::string_view line, std::vector<int>& numbers) {
    numbers.clear();
    if (line.find(' ') == std::string_view::npos) {
        for (const char c : line) numbers.push_back(ReadTicketNumber({&c, 1}));
        return;
    }
    std::size_t start = 0;
    while (start <= line.size()) {
        std::size_t end = line.find(' ', start);
        if (end == std::string_view::npos) end = line.size();
        if (end > start) numbers.push_back(ReadTicketNumber(line.substr(start, end - start)));
        start = end + 1;
    }
}

std::string CannotOpenFileMessage(const std::string& path) {
    return "Cannot open file \"" + path + "\".";
}

int ImportTicketsText(const std::string& textFile, const std::string& ticketsFile) {
    std::string text;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(textFile, ec) || !ReadWholeFile(textFile, text))
        throw ProgramError(CannotOpenFileMessage(textFile));
    TicketsWriter writer(ticketsFile);
    std::vector<int> numbers;
    int widest = 0;
    ForEachLine(text, [&](std::string_view line) {
        line = TrimLine(line);
        widest = std::max(widest, static_cast<int>(line.size() + 1) / 2);
        ParseTicketLine(line, numbers);
        writer.Add(numbers);
    });
    if (!writer.Commit()) throw ProgramError(kWriteFileError);
    return widest;
}

void ExportTicketsText(const std::string& ticketsFile, const std::string& textFile) {
    const MappedFile file = MapTicketsFile(ticketsFile, "Read File Error!");
    if (file.size() == 0) throw ProgramError("Read File Error!");
    AtomicFileWriter out(textFile);
    std::string line;
    ScanTickets(file.view(), [&](const ScannedTicket& ticket) {
        line.clear();
        for (const int n : ticket.numbers) {
            AppendNumber(line, n);
            line += ' ';
        }
        line += "\r\n";
        out.write(line);
    });
    if (!out.commit()) throw ProgramError(kWriteFileError);
}
