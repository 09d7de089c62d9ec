#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "common/recordset.h"
#include "workbook/data_row.h"
#include "workbook/data_sheet.h"
#include "workbook/sheet_header_check.h"

namespace tav {

// Reads one of the pages 2 to 4. The cells of a row hold one element per sub-row, and each sub-row
// becomes a record that ends with the number and the name of its row.
class SubPageReader {
 public:
  SubPageReader(const DataSheet& sheet, const PageHeader& page);

  // A row with a fault, which is reported, adds no record.
  void ReadRow(const DataRow& row);

  Recordset TakeRecords() { return std::move(records_); }

 private:
  enum class Kind {
    kList,      // Every column has the same number of elements.
    kBarcodes,  // The barcodes count: missing remarks are empty, and further ones dropped.
    kContacts,  // As a list, but the names decide whether there are any, and a cell may be empty.
    kPictures,  // The cell names one folder, and is not split.
  };
  using Elements = std::vector<std::string_view>;

  static Kind KindOf(const DataSheet& sheet, const PageHeader& page);

  bool CheckForErrorValues(std::int32_t row) const;
  Elements ElementsOf(std::int32_t row, std::size_t field) const;
  bool CheckCounts(std::int32_t row, const std::vector<Elements>& columns) const;
  void AddRecord(const DataRow& row, const std::vector<Elements>& columns, std::size_t element);

  const DataSheet& sheet_;
  const PageHeader& page_;
  Kind kind_;
  Recordset records_;
};

}  // namespace tav
