#include "platform/DbLog.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

constexpr std::size_t kHeaderBytes = 100;
constexpr char kMagic[] = "SQLite format 3";  // with its terminating zero: 16 bytes
constexpr std::size_t kUserVersionAt = 60;
constexpr std::size_t kApplicationIdAt = 68;

constexpr std::size_t kLogHeaderBytes = 32;
constexpr std::size_t kFrameHeaderBytes = 24;
constexpr std::uint32_t kLogMagic = 0x377f0682;  // the low bit tells the checksums' byte order

std::uint32_t BigEndian(const unsigned char* bytes) {
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
           std::uint32_t{bytes[2]} << 8 | bytes[3];
}

DbStamp StampOfHeader(const unsigned char* header) {
    return {BigEndian(header + kApplicationIdAt), BigEndian(header + kUserVersionAt)};
}

// SQLite's log checksum: running sums over the bytes as 32-bit words, in the byte order
// the log's magic names.
class LogChecksum {
public:
    explicit LogChecksum(bool bigEndian) : bigEndian_(bigEndian) {}
    void add(const unsigned char* bytes, std::size_t size) {
        for (std::size_t i = 0; i + 8 <= size; i += 8) {
            s0_ += word(bytes + i) + s1_;
            s1_ += word(bytes + i + 4) + s0_;
        }
    }
    bool matches(const unsigned char* stored) const {
        return BigEndian(stored) == s0_ && BigEndian(stored + 4) == s1_;
    }

private:
    std::uint32_t word(const unsigned char* bytes) const {
        if (bigEndian_) return BigEndian(bytes);
        return std::uint32_t{bytes[3]} << 24 | std::uint32_t{bytes[2]} << 16 |
               std::uint32_t{bytes[1]} << 8 | bytes[0];
    }
    bool bigEndian_;
    std::uint32_t s0_ = 0;
    std::uint32_t s1_ = 0;
};

bool ValidPageSize(std::uint32_t size) {
    return size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
}

}  // namespace

DbFileKind InspectDatabaseFile(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) {
        return std::filesystem::exists(std::filesystem::symlink_status(path, error))
                   ? DbFileKind::NotDatabase
                   : DbFileKind::Missing;
    }
    if (size == 0) return DbFileKind::Missing;
    return ReadDbStamp(path) ? DbFileKind::Database : DbFileKind::NotDatabase;
}

std::optional<DbStamp> ReadDbStamp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, kHeaderBytes> header{};
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size()) ||
        std::memcmp(header.data(), kMagic, sizeof kMagic) != 0)
        return std::nullopt;
    return StampOfHeader(header.data());
}

LogReplay ReadLogReplay(const std::string& log) {
    std::ifstream in(log, std::ios::binary);
    std::array<unsigned char, kLogHeaderBytes> header{};
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return {};
    const std::uint32_t magic = BigEndian(header.data());
    const std::uint32_t pageSize = BigEndian(header.data() + 8);
    if ((magic & ~1u) != kLogMagic || !ValidPageSize(pageSize)) return {};
    LogChecksum checksum(magic & 1u);
    checksum.add(header.data(), 24);
    // A log whose header is broken is one SQLite starts afresh: nothing of it is replayed.
    if (!checksum.matches(header.data() + 24)) return {};

    LogReplay replay;
    std::vector<DbStamp> pending;
    std::vector<unsigned char> frame(kFrameHeaderBytes + pageSize);
    // Reads one page at a time, whatever the log's size.
    while (in.read(reinterpret_cast<char*>(frame.data()),
                   static_cast<std::streamsize>(frame.size()))) {
        const unsigned char* frameHeader = frame.data();
        const std::uint32_t page = BigEndian(frameHeader);
        // Frames of an older generation, or torn ones, end what SQLite replays.
        if (page == 0 || std::memcmp(frameHeader + 8, header.data() + 16, 8) != 0) break;
        checksum.add(frameHeader, 8);
        checksum.add(frame.data() + kFrameHeaderBytes, pageSize);
        if (!checksum.matches(frameHeader + 16)) break;
        if (page == 1) pending.push_back(StampOfHeader(frame.data() + kFrameHeaderBytes));
        // A commit frame carries the database's size after it.
        if (BigEndian(frameHeader + 4) != 0) {
            replay.anything = true;
            replay.stamps.insert(replay.stamps.end(), pending.begin(), pending.end());
            pending.clear();
        }
    }
    return replay;
}

bool LogFitsDatabase(const std::string& database) {
    const std::optional<DbStamp> stamp = ReadDbStamp(database);
    if (!stamp) return false;
    const std::string log = database + "-wal";
    std::error_code error;
    if (!std::filesystem::exists(log, error)) return true;
    const LogReplay replay = ReadLogReplay(log);
    return !replay.anything ||
           std::find(replay.stamps.begin(), replay.stamps.end(), *stamp) != replay.stamps.end();
}
