#include "adapters/excel/xls/compound_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "adapters/excel/reading.h"
#include "adapters/excel/xls/record_writer.h"
#include "support/temp_folder.h"

namespace tav::excel::xls {
namespace {

constexpr std::uint32_t kNone = 0xFFFF'FFFF;
constexpr std::uint32_t kTableSectors = 109;

// A file that is all directory: each entry is the sibling of the one before it. The last entry
// leads on to `next_entry`, and the last sector to `next_sector`.
std::string DirectoryOnly(std::uint32_t sector_count, std::uint32_t next_entry,
                          std::uint32_t next_sector) {
  Bytes file = Bytes().Zeros(30).U16(9).Zeros(12).U32(kTableSectors).U32(kTableSectors).Zeros(24);
  for (std::uint32_t id = 0; id < kTableSectors; ++id) file.U32(id);
  for (std::uint32_t id = 1; id <= kTableSectors * 128; ++id) {
    file.U32(id < kTableSectors + sector_count ? id : next_sector);
  }
  for (std::uint32_t id = 1; id <= 4 * sector_count; ++id) {
    file.Zeros(68).U32(kNone).U32(id < 4 * sector_count ? id : next_entry).U32(1).Zeros(48);
  }
  return std::string(file.View());
}

// In small sectors, in regular ones, and in more than the header can list.
TEST(CompoundFileTest, GivesBackAStreamOfAnySize) {
  const test::TempFolder folder;
  for (const std::size_t size : {100, 4'095, 4'096, 16'000'001}) {
    std::string stream;
    while (stream.size() < size) Append(stream, stream.size(), Repeated(" ", 50));
    stream.resize(size);
    PendingFile file(folder.Path("file"));
    WriteWorkbookStream(std::vector<std::string_view>{stream}, file);
    file.Commit();
    EXPECT_TRUE(ReadWorkbookStream(folder.Read("file")) == stream) << size;
  }
}

TEST(CompoundFileTest, RefusesEndlessAndDamagedDirectories) {
  const std::pair<std::string, std::string> cases[] = {
      {DirectoryOnly(13'000, kNone, kNone), "不是Excel工作簿"},
      {DirectoryOnly(2, 1, kNone), "已损坏"},
      {DirectoryOnly(2, 8, kNone), "已损坏"},
      {DirectoryOnly(2, kNone, kTableSectors), "已损坏"},
      {DirectoryOnly(2, kNone, 9'999), "已损坏"},
      {ReadBytes(TAV_FIXTURES "/damaged_directory.bin"), "无法读取"},  // Found by the fuzzer.
  };
  for (const auto& file : cases) {
    EXPECT_THAT([&] { ReadWorkbookStream(file.first); }, IsUnreadable(file.second));
  }
}

}  // namespace
}  // namespace tav::excel::xls
