#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// Many short texts in one block, for lists as long as a drawings history: a string of its
// own per text costs an allocation and its bookkeeping besides the characters.
class TextBlock {
public:
    TextBlock() = default;
    TextBlock(std::initializer_list<std::string_view> texts);

    // Throws ProgramError when the texts would pass 4 GB.
    void Append(std::string_view text);
    // Room for `texts` texts of `bytes` in all, so that appending them moves nothing.
    void Reserve(std::size_t texts, std::size_t bytes);
    // Gives back what the growing left over, unless it is little: giving it back copies the
    // whole block.
    void ShrinkToFit();

    std::size_t size() const { return ends_.size(); }
    bool empty() const { return ends_.empty(); }
    std::string_view operator[](std::size_t index) const;

    bool operator==(const TextBlock&) const = default;

private:
    // Four bytes an end: a list's texts are far below 4 GB, and a long list's ends were
    // nearly as large as its texts.
    using End = std::uint32_t;
    std::string block_;
    std::vector<End> ends_;  // where each text ends in the block
};
