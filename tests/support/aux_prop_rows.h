#pragma once

// The lines of Changes for the rows that an import of goods auxiliary properties adds, each whole.

#include <cstdint>
#include <string>
#include <string_view>

#include "common/text.h"

namespace tav::test {

// A value of the class `class_id`, on the top level.
inline std::string AddedAuxValue(std::int32_t id, std::int32_t class_id, std::string_view number,
                                 std::string_view name) {
  return Concat("+ t_AuxItem FItemID=", id, "|FItemClassID=", class_id, "|FNumber=", number,
                "|FName=", name, "|FParentID=0|FFullNumber=", number, "|FShortNumber=", number,
                "|FFullName=", name, "|FSystemType=1");
}

// A class of values, with its table t_Item_<id>.
inline std::string AddedAuxClass(std::int32_t id, std::string_view number, std::string_view name,
                                 std::int32_t type) {
  return Concat("+ t_ItemClass FItemClassID=", id, "|FNumber=", number, "|FName=", name,
                "|FName_cht=", name, "|FName_en=", name, "|FSQLTableName=t_Item_", id,
                "|FVersion=0|FType=", type, "|FRemark=");
}

// A property of the class `class_id`, of text up to `length` long: the column F_<id> of its table,
// whose values come from the class `part_class` (0 for the class's own values).
inline std::string AddedAuxProperty(std::int32_t class_id, std::int32_t id, std::string_view name,
                                    std::int32_t length, std::int32_t part_class) {
  return Concat("+ t_ItemPropDesc FItemClassID=", class_id, "|FPropID=", id, "|FName=", name,
                "|FName_cht=", name, "|FName_en=", name, "|FSQLColumnName=F_", id,
                "|FDataType=200|FPrecision=", length,
                "|FScale=0|FActualType=200|FActualSize=", length,
                "|FBehavior=|FViewMask=2|FIsShownList=False|FSearch=", part_class,
                "|FSrcTable=|FSrcField=|FDisplayField=|FPageName=9.自定义|FPageName_cht=NULL|"
                "FPageName_en=NULL");
}

}  // namespace tav::test
