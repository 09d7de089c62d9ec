#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "adapters/excel/xlsx/archive.h"

namespace tav::excel::xlsx {

// The parts that one part of a package refers to. A type is the last word of its URI, such as
// "worksheet"; a part is the name of its entry in the archive.
class Relationships {
 public:
  struct Target {
    std::string type;
    std::string part;
  };

  // Those of the package itself for the part "".
  Relationships(const Archive& archive, std::string_view part);

  const Target& WithId(std::string_view id) const;
  std::optional<std::string> PartOfType(std::string_view type) const;

 private:
  class Handler;

  std::map<std::string, Target, std::less<>> targets_;
};

}  // namespace tav::excel::xlsx
