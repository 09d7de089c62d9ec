#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "workbook/data_row.h"
#include "workbook/sheet_header_check.h"

namespace tav {

// What the account set holds of the records of a class, for those of some fields that a sheet
// lacks. The import leaves such a field as it is stored, so a rule that reads it must see that.
class KeptValues {
 public:
  // `query` selects FNumber and a column for each of `fields`, named as the field. It runs at the
  // first row, and only on a sheet that lacks one of them.
  KeptValues(const PageHeader& page, std::initializer_list<std::string_view> fields,
             std::string_view query);

  // Lets the rules of the row read what is stored of its record. Throws when that cannot be read.
  void Attach(DataRow& row);

 private:
  std::vector<std::string> lacking_;
  std::string query_;
  std::optional<std::unordered_map<std::string, KeptRecord>> records_;  // By number.
};

}  // namespace tav
