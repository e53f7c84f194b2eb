#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A read-only memory mapping of a whole file. An empty file is a valid, empty view.
class MappedFile {
public:
    MappedFile() = default;
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;

    // False when the file is missing, unreadable or cannot be mapped.
    bool open(const std::string& path);
    void close();

    bool isOpen() const { return open_; }
    std::string_view view() const { return {data_, size_}; }
    std::size_t size() const { return size_; }

private:
    const char* data_ = nullptr;
    std::size_t size_ = 0;
    bool open_ = false;
};
