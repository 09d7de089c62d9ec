/*
 * Builds one menu row per item class in t_ItemClass, adds a fixed last row, and hands the whole
 * list to the host's DatasUpdate object under a single sub-function id. The query, the row
 * building and the host call run in one try block, so an Error from any of them ends in the trace
 * and does not reach the caller.
 */
#include "dataservice/function_menu.h"

#include <algorithm>
#include <array>
#include <utility>

#include "common/platform/host_updates.h"
#include "session/debug_log.h"

namespace tav {
namespace {

constexpr std::int32_t kItemsSubFuncID = 600201;

constexpr auto kHelpCodes = std::to_array<std::pair<std::int32_t, std::string_view>>({
    {1, "KH"},    {2, "BM"},      {3, "ZY"},       {4, "SP"},      {5, "CK"},
    {6, "BZ"},    {7, "JLDW"},    {8, "GYS"},      {9, "XJLLXM"},  {10, "FZJG"},
    {14, "GZZX"}, {2001, "CBDX"}, {2002, "LW"},    {2003, "CBXM"}, {2004, "YSFY"},
    {2014, "FY"}, {2021, "JHXM"}, {2023, "CBDXZ"}, {2024, "YHZH"},
});

// Ids 1 to 19 and 2000 to 2999 are the built-in ranges; everything else is custom, so 20 and 3001
// are and 2500 is not.
bool IsCustomItemClass(std::int32_t id) {
  return !(id >= 1 && id <= 19) && !(id >= 2000 && id <= 2999);
}

// A custom class gets a code made from its id, such as CUSTOM3001. A built-in id that kHelpCodes
// does not list, such as 13, gets an empty code.
std::string HelpCodeOf(std::int32_t class_id) {
  if (IsCustomItemClass(class_id)) return Concat("CUSTOM", class_id);
  for (const auto& [id, code] : kHelpCodes) {
    if (id == class_id) return std::string(code);
  }
  return "";
}

struct MenuEntry {
  Value name;
  Value name_cht;
  Value name_en;
  std::int32_t class_id = 0;
  std::string help_code;
  bool visible = false;
  std::int32_t detail_func_id = 0;
};

Dictionary NewFuncMenuRow(const MenuEntry& entry) {
  return {{"FFuncName", entry.name},
          {"FFuncName_CHT", entry.name_cht},
          {"FFuncName_EN", entry.name_en},
          {"FClassName", "BaseSys.Application"},
          {"FRefresh", true},
          {"FVisible", entry.visible},
          {"FAcctType", ""},
          {"FFuncType", 0},
          {"FClassParam", Concat(entry.class_id)},
          {"FDetailFuncID", entry.detail_func_id},
          {"FIsEdit", 1},
          {"FHelpCode", entry.help_code}};
}

List BuildFuncMenuList(Connection& connection) {
  const Recordset classes = connection.Execute(
      "Select FItemClassID, FName, FName_CHT, FName_EN From t_ItemClass "
      "Where FItemClassID Not In (0,11,12) And FType = 1");
  List menu;
  for (const Record& row : classes) {
    // One Null among the four columns keeps the class out of the menu, for instance when it has no
    // English name.
    if (std::ranges::any_of(row.Values(), &Value::IsNull)) continue;
    const std::int32_t id = row["FItemClassID"].ToInt();
    // The initializer stops at the help code, so these rows keep the defaults: not visible, and
    // detail function 0.
    menu.push_back(
        NewFuncMenuRow({row["FName"], row["FName_CHT"], row["FName_EN"], id, HelpCodeOf(id)}));
  }
  menu.push_back(NewFuncMenuRow({.name = "辅助资料管理",
                                 .name_cht = "輔助資料管理",
                                 .name_en = "Aux. data management",
                                 .class_id = 500,
                                 .help_code = "FZZLGL",
                                 .visible = true,
                                 .detail_func_id = 60020199}));
  return menu;
}

}  // namespace

void RefreshFuncMenu(Connection& connection, std::string_view sDsn) {
  try {
    CreateObject<DatasUpdate>()->RefreshDetailFunc(sDsn, kItemsSubFuncID,
                                                   BuildFuncMenuList(connection));
  } catch (const Error& error) {  // The class is complete without its menu entry.
    Trace(".clsDataSrv.RefreshFuncMenu.Error Erl=0 ErrDesc=", error.Description());
  }
}

}  // namespace tav
