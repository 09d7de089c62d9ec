#include "wizard/name_cleanup.h"

#include <string>
#include <string_view>
#include <vector>

#include "common/text.h"
#include "session/host_sql.h"
#include "session/login.h"

namespace tav {
namespace {

struct MasterTable {
  std::string_view name;
  std::string_view subject;
};

constexpr MasterTable kMasterTables[] = {
    {"t_Currency", "币别"},        {"t_MeasureUnit", "计量单位"}, {"t_UnitGroup", "计量单位组"},
    {"t_AuxItem", "商品辅助属性"}, {"t_SubMessage", "辅助资料"},  {"t_Account", "科目"},
    {"t_VoucherGroup", "凭证字"},  {"t_Settle", "结算方式"},      {"t_RP_InOutType", "收支类别"},
    {"t_Item", "核算项目"},
};

constexpr int kCharacters[] = {0, 10, 13};

// What follows the table's name in the statement that removes one character.
std::string Removal(int character) {
  return Concat(" Set FName=Replace(FName,char(", character, "),'') Where CharIndex(char(",
                character, "),FName)>0");
}

// The same three statements, as a T-SQL expression over the variable @TableName.
std::string DynamicUpdates() {
  std::vector<std::string> updates;
  for (const int character : kCharacters) {
    updates.push_back(Concat("'Update ['+Replace(@TableName,']',']]')+']",
                             ReplaceAll(Removal(character), "'", "''"), "'"));
  }
  return Join(updates, "+char(13)+");
}

std::string ItemClassPart() {
  constexpr std::string_view kSetCursor =
      "Set @Classes=Cursor For Select FItemClassID,FName,FSQLTableName From t_ItemClass"
      " Where FItemClassID>0 And FItemClassID In (1,2,3,4,5,8) And IsNull(FSQLTableName,'')<>''";
  constexpr std::string_view kFetch =
      "Fetch Next From @Classes Into @ClassID,@ClassName,@TableName";
  const std::string set_updates = "Set @Sql=" + DynamicUpdates();
  const std::string_view lines[] = {
      "Declare @ClassID int",
      "Declare @ClassName nvarchar(50)",
      "Declare @TableName nvarchar(128)",
      "Declare @Sql nvarchar(800)",
      "Declare @Classes Cursor",
      kSetCursor,
      "Open @Classes",
      kFetch,
      "While @@FETCH_STATUS=0",
      "Begin",
      set_updates,
      "Print @Sql",
      "Exec(@Sql)",
      kFetch,
      "End",
      "Close @Classes",
      "Deallocate @Classes",
  };
  return Join(lines, kCrLf);
}

}  // namespace

void ClearNameChar() {
  std::string batch;
  for (const auto& [name, subject] : kMasterTables) {
    Append(batch, "--", subject, kCrLf);
    for (const int character : kCharacters) {
      Append(batch, "Update ", name, Removal(character), kCrLf);
    }
    batch += kCrLf;
  }
  ExecuteSql(batch + ItemClassPart(), GetPropsString(), false);
}

}  // namespace tav
