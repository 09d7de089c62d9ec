#include "adapters/tsql/log_chain.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include <sqlite3.h>

namespace tav::tsql {
namespace {

// The parts of the formats of the log and its index that the check reads.
constexpr int kHeaderSize = 32;
constexpr int kFrameHeaderSize = 24;
constexpr int kChecksummedHeader = 24;      // Of the log's header, whose checksum follows.
constexpr int kChecksummedFrameHeader = 8;  // Before the frame's page.
constexpr std::size_t kPageSizeAt = 8;      // In the log's header.
constexpr std::size_t kHeaderSaltsAt = 16;
constexpr std::size_t kFrameSaltsAt = 8;  // In a frame's header.
constexpr std::size_t kFrameChecksumAt = 16;
constexpr std::size_t kSaltsSize = 8;
constexpr int kIndexRegion = 32768;
constexpr std::size_t kLastFrameInIndex = 16;  // Of the index's header, in the machine's order.
constexpr std::uint32_t kMagic = 0x377f0682;   // Its last bit: big-endian checksums.

std::uint32_t BigEndian(const unsigned char* bytes) {
  return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
         std::uint32_t{bytes[2]} << 8 | bytes[3];
}

std::uint32_t LittleEndian(const unsigned char* bytes) {
  return std::uint32_t{bytes[3]} << 24 | std::uint32_t{bytes[2]} << 16 |
         std::uint32_t{bytes[1]} << 8 | bytes[0];
}

struct Checksum {
  bool big_endian = false;
  std::array<std::uint32_t, 2> sums{};

  void Add(std::span<const unsigned char> bytes) {
    for (std::size_t i = 0; i + 8 <= bytes.size(); i += 8) {
      const auto word = big_endian ? BigEndian : LittleEndian;
      sums[0] += word(&bytes[i]) + sums[1];
      sums[1] += word(&bytes[i + 4]) + sums[0];
    }
  }
  bool Matches(const unsigned char* stored) const {
    return BigEndian(stored) == sums[0] && BigEndian(stored + 4) == sums[1];
  }
};

// The frames of the log that the index counts as committed; 0 when it has none.
std::uint32_t CommittedFrames(sqlite3_file* database) {
  volatile void* index = nullptr;
  if (database->pMethods->xShmMap(database, 0, kIndexRegion, 0, &index) != SQLITE_OK ||
      index == nullptr) {
    return 0;
  }
  std::uint32_t frames = 0;
  std::memcpy(&frames,
              const_cast<const char*>(static_cast<volatile char*>(index)) + kLastFrameInIndex,
              sizeof frames);
  return frames;
}

bool Read(sqlite3_file* log, std::span<unsigned char> bytes, std::int64_t offset) {
  return log->pMethods->xRead(log, bytes.data(), static_cast<int>(bytes.size()), offset) ==
         SQLITE_OK;
}

}  // namespace

bool LogIsIntact(sqlite3_file* database, sqlite3_file* log) {
  const std::uint32_t frames = CommittedFrames(database);
  if (frames == 0) return true;
  std::array<unsigned char, kHeaderSize> header{};
  if (!Read(log, header, 0) || (BigEndian(&header[0]) & ~1U) != kMagic) return false;
  Checksum chain{.big_endian = (header[3] & 1) != 0};
  chain.Add(std::span(header).first(kChecksummedHeader));
  if (!chain.Matches(&header[kChecksummedHeader])) return false;

  const std::uint32_t page_size = BigEndian(&header[kPageSizeAt]);
  std::vector<unsigned char> frame(kFrameHeaderSize + page_size);
  for (std::int64_t i = 0; i < frames; ++i) {
    if (!Read(log, frame, kHeaderSize + i * static_cast<std::int64_t>(frame.size()))) return false;
    const std::span<const unsigned char> bytes(frame);
    chain.Add(bytes.first(kChecksummedFrameHeader));
    chain.Add(bytes.subspan(kFrameHeaderSize));
    const bool salted =
        std::memcmp(&frame[kFrameSaltsAt], &header[kHeaderSaltsAt], kSaltsSize) == 0;
    if (!salted || !chain.Matches(&frame[kFrameChecksumAt])) return false;
  }
  return true;
}

}  // namespace tav::tsql
