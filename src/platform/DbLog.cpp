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

constexpr unsigned char kJournalMagic[] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
constexpr std::size_t kJournalHeaderBytes = 28;
// The smallest header SQLite reads: its own sector size before the header tells one.
constexpr std::uint64_t kJournalFirstSector = 512;
constexpr std::uint32_t kNoSyncRecords = 0xffffffff;  // records up to the end of the file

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

bool PowerOfTwoIn(std::uint32_t size, std::uint32_t least, std::uint32_t most) {
    return size >= least && size <= most && (size & (size - 1)) == 0;
}

bool ValidPageSize(std::uint32_t size) { return PowerOfTwoIn(size, 512, 65536); }

std::optional<std::array<unsigned char, kHeaderBytes>> ReadDbHeader(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, kHeaderBytes> header{};
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size()) ||
        std::memcmp(header.data(), kMagic, sizeof kMagic) != 0)
        return std::nullopt;
    return header;
}

// SQLite's checksum of a journal record: a sample of the page's bytes.
std::uint32_t JournalChecksum(std::uint32_t initial, const unsigned char* page,
                              std::uint32_t pageSize) {
    for (std::uint32_t i = pageSize - 200; i > 0 && i < pageSize; i -= 200) initial += page[i];
    return initial;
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
    const auto header = ReadDbHeader(path);
    if (!header) return std::nullopt;
    return StampOfHeader(header->data());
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

// As SQLite rolls a hot journal back: a journal whose first byte is zero is no hot one; then
// headers, each at a sector's start and followed by its records, until a header or record
// that is not sound.
JournalReplay ReadJournalReplay(const std::string& journal) {
    std::ifstream in(journal, std::ios::binary | std::ios::ate);
    if (!in) return {};
    const std::uint64_t size = static_cast<std::uint64_t>(in.tellg());
    in.seekg(0);
    std::array<unsigned char, kJournalHeaderBytes> header{};
    if (size < kJournalFirstSector ||
        !in.read(reinterpret_cast<char*>(header.data()), header.size()) ||
        std::memcmp(header.data(), kJournalMagic, sizeof kJournalMagic) != 0)
        return {};
    const std::uint32_t sectorSize = BigEndian(header.data() + 20);
    const std::uint32_t pageSize = BigEndian(header.data() + 24);
    if (!PowerOfTwoIn(sectorSize, 32, 65536) || (pageSize != 0 && !ValidPageSize(pageSize)))
        return {};
    JournalReplay replay{true, std::nullopt, pageSize, BigEndian(header.data() + 16)};
    if (pageSize == 0) return replay;  // an old build's: the page size is the file's
    // The page SQLite never writes: it holds the byte that locks take.
    const std::uint32_t lockPage = 0x40000000 / pageSize + 1;
    std::vector<unsigned char> record(pageSize + 8);
    for (std::uint64_t at = 0; at + sectorSize <= size;) {
        if (at > 0) {
            in.seekg(static_cast<std::streamoff>(at));
            if (!in.read(reinterpret_cast<char*>(header.data()), header.size()) ||
                std::memcmp(header.data(), kJournalMagic, sizeof kJournalMagic) != 0)
                break;
        }
        std::uint32_t records = BigEndian(header.data() + 8);
        const std::uint32_t initial = BigEndian(header.data() + 12);
        at += sectorSize;
        in.seekg(static_cast<std::streamoff>(at));
        if (records == kNoSyncRecords)
            records = static_cast<std::uint32_t>((size - at) / record.size());
        for (std::uint32_t i = 0; i < records; ++i) {
            if (!in.read(reinterpret_cast<char*>(record.data()),
                         static_cast<std::streamsize>(record.size())))
                return replay;
            at += record.size();
            const std::uint32_t page = BigEndian(record.data());
            if (page == 0 || page == lockPage) return replay;
            // Pages past the file's size then are not written back, checked or not.
            if (page > replay.originalPages) continue;
            if (JournalChecksum(initial, record.data() + 4, pageSize) !=
                BigEndian(record.data() + 4 + pageSize))
                return replay;
            if (page == 1 && !replay.stamp) replay.stamp = StampOfHeader(record.data() + 4);
        }
        at = (at + sectorSize - 1) / sectorSize * sectorSize;
    }
    return replay;
}

bool JournalFitsDatabase(const std::string& database) {
    const auto header = ReadDbHeader(database);
    if (!header) return false;
    const std::string journal = database + "-journal";
    std::error_code error;
    if (!std::filesystem::exists(journal, error)) return true;
    const JournalReplay replay = ReadJournalReplay(journal);
    if (!replay.anything) return true;
    if (replay.stamp) return *replay.stamp == StampOfHeader(header->data());
    const std::uint32_t field = std::uint32_t{(*header)[16]} << 8 | (*header)[17];
    const std::uint32_t pageSize = field == 1 ? 65536 : field;
    const auto size = std::filesystem::file_size(database, error);
    return !error && (replay.pageSize == 0 || replay.pageSize == pageSize) &&
           size == std::uint64_t{replay.originalPages} * pageSize;
}
