#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/recordset.h"
#include "common/schema.h"
#include "common/text.h"
#include "dataservice/data_class.h"

namespace tav {

struct BarCode {
  std::int32_t FItemClassID = 0;
  std::string FNumber;  // Of the item.
  std::string FBarCode;
  std::string FRemark;
};

struct AuxPropLink {
  std::string sItemNumber;
  std::string sItemName;
  std::string sAuxPropNumber;
  std::string sAuxPropName;
};

// What steers the import of a whole sheet of goods auxiliary properties.
struct AuxPropSettings {
  bool bOverWrite = false;
  bool bNameSameItem = false;  // A combination's name must be its combined text.
  bool create_parts = false;   // A part that its own class lacks is created there.
  std::string separator;       // Of the parts of a combination.
  // The fields that the workbook lacks, which a class or value that exists keeps as it is.
  std::vector<std::string> lacking;

  bool Lacks(std::string_view key) const {
    return std::ranges::any_of(lacking,
                               [&](const std::string& field) { return EqualsNoCase(field, key); });
  }
};

// The SQL that the exchange objects run themselves. Every failure throws, unless an operation says
// otherwise. What is written is written whole, and only once beside a second import.
class clsAux : private DataClass {
 public:
  static constexpr std::int32_t TransMode() { return 3; }

  // The latest row version among the records of a class of the kind "ITEM" or "DATA", as "0x" and
  // 16 digits. kZeroTimeStamp when there is none or it cannot be read.
  std::string GetMaxTimeStamp(std::string_view sDsn, std::string_view sItemType,
                              std::int32_t lItemClassID, bool bIncludeProhibit = false);

  // The name of the auxiliary-data type (for T_SUBMESSAGE) or item class (for T_ITEM), else "".
  std::string GetSearchName(std::string_view sDsn, std::string_view sTableName,
                            std::int32_t lTypeID);

  // Neither adds what the item already has. Both pass over an item that does not exist: its own row
  // has told why. A link goes to a material only, and to a value that must exist.
  void SaveBarCode(std::string_view sDsn, const BarCode& code);
  void InsertItemAuxProp(std::string_view sDsn, const AuxPropLink& link);

  // The values of all goods auxiliary property classes, those of the combinations last; none when
  // there is no such class. A class whose properties cannot be read is shown to the user and added
  // to `faults`, and its values come without their text.
  std::optional<Recordset> GetAuxProp(std::string_view sDsn, ErrorList& faults);

  // Imports one row of that sheet, whose place in it is under "Index", and creates its class if
  // need be. A row that is refused goes to the import log, as does a failure to create its class or
  // to write a combination.
  void ImportAuxProp(std::string_view sDsn, const Dictionary& dctRow,
                     const AuxPropSettings& settings);
};

// What joins the parts of a combination, as the host says.
std::string GetAuxSeparator();

}  // namespace tav
