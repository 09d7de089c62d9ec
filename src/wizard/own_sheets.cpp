#include "wizard/own_sheets.h"

#include <algorithm>
#include <utility>

#include "common/text.h"
#include "workbook/export.h"

namespace tav {

void OwnSheets::MakeRoomFor(std::string_view class_name) {
  const std::string schema_name = Concat(class_name, kSchemaSheetSuffix);
  for (std::string& name : names_) {
    while (EqualsNoCase(name, class_name) || EqualsNoCase(name, schema_name)) {
      std::string free_name = FreeName();
      book_.RenameSheet(name, free_name);
      name = std::move(free_name);
    }
  }
}

void OwnSheets::Remove() {
  for (; !names_.empty(); names_.pop_back()) book_.DeleteSheet(names_.back());
}

std::string OwnSheets::FreeName() const {
  const std::vector<std::string> taken = book_.SheetNames();
  for (int number = 1;; ++number) {
    std::string name = Concat('~', number);
    if (std::ranges::find(taken, name) == taken.end()) return name;
  }
}

}  // namespace tav
