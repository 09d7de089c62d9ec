#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct zip;

namespace tav::excel::xlsx {

// A zip file, open for reading. The names of its entries match without regard to case.
class Archive {
 public:
  // A foreign archive may not hold an entry that inflates out of all proportion.
  enum class Origin { kForeign, kOwn };

  Archive(const std::string& path, Origin origin);

  std::vector<std::string> Names() const;
  bool Has(const std::string& name) const;
  // Hands over the entry piece by piece. Its checksum is verified after the last.
  void Read(const std::string& name, const std::function<void(std::string_view)>& take) const;

 private:
  std::uint64_t SizeLimit(const std::string& name) const;

  std::unique_ptr<zip, void (*)(zip*)> zip_;
  Origin origin_;
  std::uint64_t file_size_ = 0;
};

}  // namespace tav::excel::xlsx
