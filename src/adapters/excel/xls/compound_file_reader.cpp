#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "adapters/excel/failure.h"
#include "adapters/excel/xls/compound_file.h"
#include "adapters/excel/xls/little_endian.h"
#include "common/text.h"

namespace tav::excel::xls {
namespace {

// Ids from here up are marks: the end of a chain, an unused sector, no entry.
constexpr std::uint32_t kFirstMark = 0xFFFF'FFFA;
constexpr std::size_t kIdSize = 4;

// Offsets in the header, which takes the place of one sector.
constexpr std::size_t kSectorShift = 30;
constexpr std::size_t kTableSectorCount = 44;
constexpr std::size_t kDirectoryStart = 48;
constexpr std::size_t kMiniTableStart = 60;
constexpr std::size_t kMoreTableIdsStart = 68;
constexpr std::size_t kTableIds = 76;
constexpr std::size_t kHeaderSize = 512;

// Offsets in an entry of the directory, which begins with its name.
constexpr std::size_t kNameSize = 64;
constexpr std::size_t kLeftSibling = 68;
constexpr std::size_t kRightSibling = 72;
constexpr std::size_t kChild = 76;
constexpr std::size_t kStreamStart = 116;
constexpr std::size_t kStreamSize = 120;
constexpr std::size_t kEntrySize = 128;

// Small streams lie in small sectors within the stream of the root entry.
constexpr std::size_t kSmallestRegularStream = 4096;
constexpr std::size_t kMiniSectorSize = 64;

[[noreturn]] void ThrowBroken() { ThrowDamaged("复合文档不完整"); }

std::uint32_t U32At(std::string_view bytes, std::size_t offset) {
  return IntegerAt<std::uint32_t>(bytes, offset);
}

// Sectors of one size, and the table that names the successor of each.
struct Sectors {
  std::string_view bytes;
  std::size_t sector_size = 0;
  std::string table;

  // The last one of a file may be short.
  std::string_view At(std::uint32_t id) const {
    if (id * sector_size >= bytes.size()) ThrowBroken();
    return bytes.substr(id * sector_size, sector_size);
  }

  // Without a size, all of the chain.
  std::string Chain(std::uint32_t id, std::optional<std::size_t> size = std::nullopt) const {
    const std::size_t wanted = size.value_or(std::string::npos);
    std::string chain;
    chain.reserve(std::min(size.value_or(0), bytes.size()));
    for (; id < kFirstMark && chain.size() < wanted; id = U32At(table, id * kIdSize)) {
      // It runs in a circle, or on after a short sector.
      if (chain.size() >= bytes.size() || chain.size() % sector_size != 0) ThrowBroken();
      chain += At(id).substr(0, wanted - chain.size());
    }
    if (size && chain.size() < *size) ThrowBroken();
    return chain;
  }
};

// The header lists the first sectors of the table; a chain of sectors lists the others.
std::string ReadTable(std::string_view header, const Sectors& sectors) {
  const std::size_t count = U32At(header, kTableSectorCount);
  if (count * sectors.sector_size > sectors.bytes.size()) ThrowBroken();
  std::string ids(header.substr(kTableIds));
  for (std::uint32_t id = U32At(header, kMoreTableIdsStart); ids.size() < count * kIdSize;) {
    const std::size_t link = sectors.sector_size - kIdSize;
    ids += sectors.At(id).substr(0, link);
    id = U32At(sectors.At(id), link);
  }
  std::string table;
  for (std::size_t i = 0; i < count; ++i) table += sectors.At(U32At(ids, i * kIdSize));
  return table;
}

std::string NameOf(std::string_view entry) {
  std::u16string name;
  for (std::size_t offset = 0; offset < kNameSize; offset += 2) {
    name += static_cast<char16_t>(IntegerAt<std::uint16_t>(entry, offset));
  }
  return FromUtf16(name.substr(0, name.find(u'\0')));
}

class CompoundFile {
 public:
  explicit CompoundFile(std::string_view file) : header_(file.substr(0, kHeaderSize)) {
    const auto shift = IntegerAt<std::uint16_t>(header_, kSectorShift);
    if ((shift != 9 && shift != 12) || file.size() <= std::size_t{1} << shift) ThrowBroken();
    sectors_.sector_size = std::size_t{1} << shift;
    sectors_.bytes = file.substr(sectors_.sector_size);
    sectors_.table = ReadTable(header_, sectors_);
    directory_ = sectors_.Chain(U32At(header_, kDirectoryStart));
  }

  // Among the root's own children, which form a tree: embedded objects have streams too.
  std::optional<std::string_view> FindEntry(std::string_view name) const {
    std::vector<std::uint32_t> pending = {U32At(Entry(0), kChild)};
    for (std::size_t unvisited = directory_.size() / kEntrySize; !pending.empty();) {
      const std::uint32_t id = pending.back();
      pending.pop_back();
      if (id >= kFirstMark) continue;
      if (unvisited-- == 0) ThrowBroken();
      const std::string_view entry = Entry(id);
      if (EqualsNoCase(NameOf(entry), name)) return entry;
      pending.push_back(U32At(entry, kLeftSibling));
      pending.push_back(U32At(entry, kRightSibling));
    }
    return std::nullopt;
  }

  std::string Stream(std::string_view entry) const {
    if (U32At(entry, kStreamSize) >= kSmallestRegularStream) return Read(sectors_, entry);
    const std::string small_streams = Read(sectors_, Entry(0));
    return Read({small_streams, kMiniSectorSize, sectors_.Chain(U32At(header_, kMiniTableStart))},
                entry);
  }

 private:
  static std::string Read(const Sectors& sectors, std::string_view entry) {
    return sectors.Chain(U32At(entry, kStreamStart), U32At(entry, kStreamSize));
  }

  std::string_view Entry(std::uint32_t id) const {
    if (id >= directory_.size() / kEntrySize) ThrowBroken();
    return std::string_view(directory_).substr(id * kEntrySize, kEntrySize);
  }

  std::string_view header_;
  Sectors sectors_;
  std::string directory_;
};

}  // namespace

std::string ReadWorkbookStream(std::string_view file) {
  const CompoundFile compound(file);
  if (const auto entry = compound.FindEntry(kWorkbookStream)) return compound.Stream(*entry);
  if (compound.FindEntry("EncryptedPackage")) ThrowEncrypted();
  ThrowForeign();
}

}  // namespace tav::excel::xls
