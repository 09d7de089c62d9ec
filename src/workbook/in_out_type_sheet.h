#pragma once

// The sheet of the income and expense categories.

#include <array>
#include <string_view>

#include "dataservice/imp_and_exp.h"
#include "dataservice/wizard_rows.h"

namespace tav {

// Its four columns by the FFieldName of their wizard rows, in the order of the export.
inline constexpr std::array<std::string_view, 4> kInOutTypeFields = {"FNumber", "FName",
                                                                     "FParentID", "FAcctId"};

inline WizardRows ReadInOutTypeWizardRows(std::string_view sDsn) {
  return WizardRows(clsImpAndExp().GetWizardInfo(sDsn, kInOutType, 0));
}

}  // namespace tav
