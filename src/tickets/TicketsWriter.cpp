/*
 * Buffers a tickets file in memory and hands it to the atomic file writer in chunks. Each Add
 * writes one ticket's numbers, its tag and a page mark after every 100th ticket. Commit closes a
 * partial last page, flushes what is left and reports whether the file was replaced.
 */
#include "tickets/TicketsWriter.h"

#include <charconv>

TicketsWriter::TicketsWriter(const std::string& path) : file_(path) { buffer_.reserve(1 << 16); }

void TicketsWriter::Add(const int* numbers, std::size_t count, bool kept, bool padBelowTen) {
    for (std::size_t i = 0; i < count; ++i) {
        char digits[16];
        const int n = numbers[i];
        // Only 0..9 are padded, so with padBelowTen the numbers {3, 12} give "03k12k" while 10 and
        // above, or negatives, are written as they are.
        if (padBelowTen && n >= 0 && n < 10) buffer_ += '0';
        const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
        buffer_.append(digits, end);
        buffer_ += 'k';
    }
    buffer_ += kept ? 't' : 'y';
    buffer_ += 'w';
    if (++count_ % kTicketsPerPage == 0) buffer_ += 'p';
    // The buffer is written out once it reaches 65472 bytes, which keeps it near its reserved size
    // between flushes.
    if (buffer_.size() >= (1 << 16) - 64) {
        file_.write(buffer_);
        buffer_.clear();
    }
}

bool TicketsWriter::Commit() {
    // With no tickets, or a count that is a multiple of 100, no extra "p" is written; for example,
    // 250 tickets end with a "p" after the 200th and one here.
    if (count_ % kTicketsPerPage != 0) buffer_ += 'p';
    file_.write(buffer_);
    buffer_.clear();
    return file_.commit();
}
