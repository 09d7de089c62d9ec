/*
 * Reads zip entries through libzip, in pieces of kPieceSize so that a large one need not fit in
 * memory. The constructor throws unless the file opens, so the other methods can use zip_ without
 * a test. Read asks SizeLimit for the entry's allowance and counts it down piece by piece.
 */
#include "adapters/excel/xlsx/archive.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>

#include <zip.h>

#include "adapters/excel/failure.h"
#include "common/text.h"

namespace tav::excel::xlsx {
namespace {

constexpr std::uint64_t kMaxInflation = 100;
constexpr std::uint64_t kHarmlessSize = 1 << 20;
constexpr std::size_t kPieceSize = 1 << 16;

}  // namespace

Archive::Archive(const std::string& path, Origin origin)
    : zip_(zip_open(path.c_str(), ZIP_RDONLY, nullptr), zip_discard), origin_(origin) {
  std::error_code error;
  // With an error_code this reports failure instead of throwing, so both failures end in the same
  // refusal.
  file_size_ = std::filesystem::file_size(path, error);
  if (!zip_ || error) ThrowDamaged("压缩包不完整");
}

std::vector<std::string> Archive::Names() const {
  std::vector<std::string> names;
  const auto count = static_cast<zip_uint64_t>(zip_get_num_entries(zip_.get(), 0));
  for (zip_uint64_t i = 0; i < count; ++i) {
    if (const char* name = zip_get_name(zip_.get(), i, 0)) names.emplace_back(name);
  }
  return names;
}

bool Archive::Has(const std::string& name) const {
  return zip_name_locate(zip_.get(), name.c_str(), ZIP_FL_NOCASE) >= 0;
}

void Archive::Read(const std::string& name,
                   const std::function<void(std::string_view)>& take) const {
  // Goes first, so that a missing or encrypted entry gets its own message before zip_fopen fails.
  std::uint64_t room = SizeLimit(name);
  const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> entry(
      zip_fopen(zip_.get(), name.c_str(), ZIP_FL_NOCASE), zip_fclose);
  if (!entry) ThrowDamaged(Concat("无法解压", name));

  std::string piece(kPieceSize, '\0');
  while (const zip_int64_t result = zip_fread(entry.get(), piece.data(), piece.size())) {
    if (result < 0) ThrowDamaged(Concat("无法解压", name));
    const auto size = static_cast<std::size_t>(result);
    // The piece that exceeds the room is withheld, but take has already had the earlier ones.
    if (size > room) ThrowUnreadable(Concat(name, "解压后大得异常"));
    room -= size;
    take({piece.data(), size});
  }
}

// In a foreign archive, a packed size of 5,000 comes to 500,000, so the limit is kHarmlessSize,
// 1,048,576; 50,000 allows 5,000,000.
std::uint64_t Archive::SizeLimit(const std::string& name) const {
  zip_stat_t entry;
  if (zip_stat(zip_.get(), name.c_str(), ZIP_FL_NOCASE, &entry) != 0) {
    ThrowDamaged(Concat("缺少", name));
  }
  if (entry.encryption_method != ZIP_EM_NONE) ThrowEncrypted();
  if (origin_ == Origin::kOwn) return std::numeric_limits<std::uint64_t>::max();
  // The directory may lie about the packed size, but not make it exceed the file.
  return std::max(kHarmlessSize, kMaxInflation * std::min(entry.comp_size, file_size_));
}

}  // namespace tav::excel::xlsx
