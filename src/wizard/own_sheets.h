#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/platform/excel.h"

namespace tav {

// The sheets that a workbook had before any class was written: its default sheets, or those of the
// export template. They cannot go at once, since a workbook must keep a visible sheet.
class OwnSheets {
 public:
  explicit OwnSheets(Workbook& book) : book_(book), names_(book.SheetNames()) {}

  // Renames those that hold a name which the class's sheets need.
  void MakeRoomFor(std::string_view class_name);
  // Throws when no class has added a visible sheet.
  void Remove();

 private:
  std::string FreeName() const;

  Workbook& book_;
  std::vector<std::string> names_;
};

}  // namespace tav
