#pragma once

#include <string>
#include <vector>

#include "platform/Files.h"

// Writes a tickets file: every number followed by "k", each ticket closed by its tag
// ("t" kept, "y" filtered out) and "w", and a page mark "p" after every 100th ticket and
// after a last partial page. The file is written through a temporary file and replaces
// the old one only on Commit(), so a failure leaves the old tickets whole.
class TicketsWriter {
public:
    static constexpr int kTicketsPerPage = 100;

    explicit TicketsWriter(const std::string& path);

    bool IsOpen() const { return file_.isOpen(); }
    void Add(const int* numbers, std::size_t count, bool kept = true, bool padBelowTen = false);
    void Add(const std::vector<int>& numbers, bool kept = true) {
        Add(numbers.data(), numbers.size(), kept);
    }
    int Count() const { return count_; }
    // Closes the last page and replaces the file. False (old file kept) on failure.
    bool Commit();
    // The system's error number of the failure (AtomicFileWriter::error()).
    int Error() const { return file_.error(); }

private:
    AtomicFileWriter file_;
    std::string buffer_;
    int count_ = 0;
};
