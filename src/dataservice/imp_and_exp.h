#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/recordset.h"
#include "dataservice/data_class.h"

namespace tav {

// The `ClassType` under which the income and expense categories keep their wizard rows.
inline constexpr std::string_view kInOutType = "INOUT";

struct HomeCurrency {
  std::string sbwbCode;
  std::string sbwbName;
};

// An income or expense category.
struct InOutCategory {
  std::string FNumber;
  std::string FName;
  std::int32_t FParentID = 0;  // 1 income, 2 expense.
  std::int32_t FAcctId = 0;
  std::string FPreNumber;  // The number of its parent; "" at the top level.
};

// The wizard's own metadata, and the income and expense categories. Every failure throws.
class clsImpAndExp : private DataClass {
 public:
  static constexpr std::int32_t TransMode() { return 2; }

  // The rows of t_ExpImpWizardInfo for a class; see WizardRows. `ClassType` is exactly
  // kBaseDataType, kItemType or kInOutType. The captions of an item class are first brought up to
  // date with the names of its properties.
  Recordset GetWizardInfo(std::string_view sDsn, std::string_view ClassType,
                          std::int32_t ClassTypeID);

  // Empty texts when the account set has no home currency.
  HomeCurrency GetSysBWBInfo(std::string_view sDsn);

  // FNumber, FName, FParentID and AcctNumber (Null without an account) of the categories, income
  // first and by number; with `bProhibit`, of the discontinued ones too.
  Recordset GetInOutTypeInfo(std::string_view sDsn, bool bProhibit);
  // How many categories have the number.
  std::int32_t CheckInOutTypeInfo(std::string_view sDsn, std::string_view FNumber);
  // -1 when no category has the number.
  std::int32_t GetInOutTypeIDByNumber(std::string_view sDsn, std::string_view FNumber);
  // The id that the next new category gets.
  std::int32_t GetMaxFID(std::string_view sDsn);

  // Gives the category of that number its new name and account, or creates it with its companion
  // row under the next id and moves the id counter. All or nothing, and safe beside another writer.
  // False, with nothing written, when a new category's parent is missing.
  bool SaveInOutTypeInfo(std::string_view sDsn, const InOutCategory& category);

 private:
  // Reading cannot spoil the unit of work, so it votes Complete at once.
  Connection& OpenForReading(std::string_view sDsn);
};

}  // namespace tav
