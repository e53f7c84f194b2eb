// Lays the build's program folder from the text under data/, as the program lays its own
// on first start: a complete, pristine copy to <template> (the tests start from it), and
// what the program folder beside the executable lacks, so rebuilding never overwrites a
// user's tickets, filters or settings.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ProgramFolder.h"

namespace fs = std::filesystem;

namespace {

std::vector<ShippedFile> ReadShippedFiles(const fs::path& data) {
    std::vector<ShippedFile> shipped;
    for (const auto& entry : fs::directory_iterator(data)) {
        const fs::path& path = entry.path();
        if (path.extension() != ".sql" && path.extension() != ".ini") continue;
        std::ifstream in(path, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        shipped.push_back({path.filename().string(), content.str()});
    }
    return shipped;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: ardeval_layout <data folder> <template folder> <program folder>\n";
        return 2;
    }
    try {
        const std::vector<ShippedFile> shipped = ReadShippedFiles(argv[1]);
        // The new template is laid beside the old one and swapped in, so that a test copying
        // the template meanwhile finds one whole.
        const fs::path tmpl(argv[2]);
        const fs::path fresh = tmpl.string() + ".new";
        const fs::path old = tmpl.string() + ".old";
        fs::remove_all(fresh);
        fs::remove_all(old);
        SettleProgramFolder(shipped, fresh.string());
        if (fs::exists(tmpl)) fs::rename(tmpl, old);
        fs::rename(fresh, tmpl);
        fs::remove_all(old);
        SettleProgramFolder(shipped, argv[3]);
    } catch (const std::exception& error) {
        std::cerr << "ardeval_layout: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
