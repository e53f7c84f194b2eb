#include "platform/TextBlock.h"

TextBlock::TextBlock(std::initializer_list<std::string_view> texts) {
    for (const std::string_view text : texts) Append(text);
}

void TextBlock::Append(std::string_view text) {
    block_ += text;
    ends_.push_back(block_.size());
}

void TextBlock::ShrinkToFit() {
    block_.shrink_to_fit();
    ends_.shrink_to_fit();
}

std::string_view TextBlock::operator[](std::size_t index) const {
    const std::size_t begin = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(block_).substr(begin, ends_[index] - begin);
}
