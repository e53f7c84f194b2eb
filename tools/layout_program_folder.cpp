// Lays the program folder from the text under data/:
//   <name>.sql and <name>.<part>.sql  ->  Data/<name>.mdb (SQLite, the parts run in name order)
//   *.ini                             ->  the folder itself
//   Data/1000.Txt, Data/10000.Txt     ->  every 3- and 4-digit sequence, digits blank-separated
//   Data/p3/*.Txt, Data/p4/*.Txt       ->  the search lists: every sequence, and those of each box type
//   Drawings/                         ->  empty
// A complete, pristine copy goes to <template>; the program folder only receives the files it
// does not have yet, so rebuilding never overwrites a user's tickets, filters or settings.
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "generation/TicketBuilders.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void WriteFile(const fs::path& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

void BuildDatabase(const fs::path& target, const std::vector<fs::path>& scripts) {
    fs::remove(target);
    sqlite3* db = nullptr;
    if (sqlite3_open(target.string().c_str(), &db) != SQLITE_OK)
        throw std::runtime_error("cannot create " + target.string());
    for (const auto& script : scripts) {
        char* error = nullptr;
        const std::string sql = "BEGIN;\n" + ReadFile(script) + "\nCOMMIT;";
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string message = script.string() + ": " + (error ? error : "?");
            sqlite3_free(error);
            sqlite3_close(db);
            throw std::runtime_error(message);
        }
    }
    sqlite3_close(db);
}

// Every sequence of `positions` digits in ascending order, or only those of one box type.
std::string DigitSequences(int positions, BoxType wanted = BoxType::All) {
    std::string text;
    int count = 1;
    for (int i = 0; i < positions; ++i) count *= 10;
    for (int n = 0; n < count; ++n) {
        std::string digits = std::to_string(n);
        digits.insert(0, positions - digits.size(), '0');
        int numbers[4];
        for (int i = 0; i < positions; ++i) numbers[i] = digits[i] - '0';
        if (wanted != BoxType::All && TicketBoxType(numbers, positions) != wanted) continue;
        for (int i = 0; i < positions; ++i) {
            if (i > 0) text += ' ';
            text += digits[i];
        }
        text += "\r\n";
    }
    return text;
}

void LayTemplate(const fs::path& data, const fs::path& out) {
    fs::create_directories(out / "Data");
    fs::create_directories(out / "Drawings");
    std::map<std::string, std::vector<fs::path>> databases;
    for (const auto& entry : fs::directory_iterator(data)) {
        const fs::path& path = entry.path();
        const std::string name = path.filename().string();
        if (path.extension() == ".sql") {
            databases[name.substr(0, name.find('.'))].push_back(path);
        } else if (path.extension() == ".ini") {
            fs::copy_file(path, out / name, fs::copy_options::overwrite_existing);
        }
    }
    for (auto& [name, scripts] : databases) {
        std::sort(scripts.begin(), scripts.end(), [](const fs::path& a, const fs::path& b) {
            // "<name>.sql" (the schema) runs before "<name>.<part>.sql" (rows).
            return a.filename().string().size() < b.filename().string().size() ||
                   (a.filename().string().size() == b.filename().string().size() && a < b);
        });
        BuildDatabase(out / "Data" / (name + ".mdb"), scripts);
    }
    WriteFile(out / "Data" / "1000.Txt", DigitSequences(3));
    WriteFile(out / "Data" / "10000.Txt", DigitSequences(4));
    const std::pair<const char*, BoxType> searchLists[] = {{"all.Txt", BoxType::All},
                                                           {"single.Txt", BoxType::Single},
                                                           {"double.Txt", BoxType::Double},
                                                           {"triple.Txt", BoxType::Triple},
                                                           {"quads.Txt", BoxType::Quads}};
    for (const int positions : {3, 4}) {
        const fs::path folder = out / "Data" / ("p" + std::to_string(positions));
        fs::create_directories(folder);
        for (const auto& [name, type] : searchLists)
            if (type != BoxType::Quads || positions == 4)
                WriteFile(folder / name, DigitSequences(positions, type));
    }
}

void CopyMissing(const fs::path& from, const fs::path& to) {
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
        const fs::path target = to / fs::relative(entry.path(), from);
        if (entry.is_directory())
            fs::create_directories(target);
        else if (!fs::exists(target))
            fs::copy_file(entry.path(), target);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: ardeval_layout <data folder> <template folder> <program folder>\n";
        return 2;
    }
    try {
        LayTemplate(argv[1], argv[2]);
        CopyMissing(argv[2], argv[3]);
    } catch (const std::exception& error) {
        std::cerr << "ardeval_layout: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
