/*
 * Keeps every text end to end in one string, with the offset where each text ends; a text starts
 * where the one before it ends, or at 0. Append keeps the last end within a four-byte End.
 */
#include "platform/TextBlock.h"

#include <limits>

#include "platform/Error.h"

TextBlock::TextBlock(std::initializer_list<std::string_view> texts) {
    for (const std::string_view text : texts) Append(text);
}

void TextBlock::Append(std::string_view text) {
    // Written as a subtraction so it cannot wrap: the block never passes End's largest value, so
    // the difference is never below zero.
    if (text.size() > std::numeric_limits<End>::max() - block_.size())
        throw ProgramError("The list is too long to be shown.");
    block_ += text;
    ends_.push_back(static_cast<End>(block_.size()));
}

void TextBlock::Reserve(std::size_t texts, std::size_t bytes) {
    ends_.reserve(texts);
    block_.reserve(bytes);
}

void TextBlock::ShrinkToFit() {
    // An eighth more than the texts need is kept.
    if (block_.capacity() - block_.size() > block_.size() / 8) block_.shrink_to_fit();
    if (ends_.capacity() - ends_.size() > ends_.size() / 8) ends_.shrink_to_fit();
}

std::string_view TextBlock::operator[](std::size_t index) const {
    // Example: for "ab" and "cde", ends_ is {2, 5}, so index 1 starts at 2 and is 3 long. The
    // index must be below size().
    const std::size_t begin = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(block_).substr(begin, ends_[index] - begin);
}
