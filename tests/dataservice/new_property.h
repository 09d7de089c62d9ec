#pragma once

// The row that a new property of a class that exists adds to t_ItemPropDesc, as Changes shows it.

#include <cstdint>
#include <string>
#include <string_view>

#include "common/text.h"

namespace tav::test {

// `described` is the row from FDataType to FDisplayField (Described). Its caption names it in every
// language, and its page has one name.
inline std::string NewProperty(std::int32_t class_id, std::int32_t id, std::string_view caption,
                               std::string_view described, std::string_view page = "9.自定义") {
  return Concat("+ t_ItemPropDesc FItemClassID=", class_id, "|FPropID=", id, "|FName=", caption,
                "|FName_cht=", caption, "|FName_en=", caption, "|FSQLColumnName=F_", id, '|',
                described, "|FPageName=", page, "|FPageName_cht=", page, "|FPageName_en=", page);
}

// The middle of the row, from FDataType to FDisplayField; `source` is its part from FSearch on.
inline std::string Described(
    std::int32_t ado_type, std::int32_t precision, std::int32_t scale,
    std::string_view source = "FSearch=0|FSrcTable=|FSrcField=|FDisplayField=") {
  return Concat("FDataType=", ado_type, "|FPrecision=", precision, "|FScale=", scale,
                "|FActualType=", ado_type, "|FActualSize=", precision,
                "|FBehavior=NULL|FViewMask=0|FIsShownList=False|", source);
}

// The middle of the row of a reference, which keeps the id of a row of `table` in an int.
inline std::string DescribedReference(std::string_view table, std::string_view id_column,
                                      std::string_view display_column, std::int32_t search = 0) {
  return Described(3, 4, 0,
                   Concat("FSearch=", search, "|FSrcTable=", table, "|FSrcField=", id_column,
                          "|FDisplayField=", display_column));
}

}  // namespace tav::test
