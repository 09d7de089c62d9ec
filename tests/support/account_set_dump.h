#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/platform/database.h"
#include "common/recordset.h"

namespace tav::test {

// Every row of every table of an account set, each whole, so that a test can say all that a run
// changed and see that it changed nothing else. Temporary tables are not part of it.
class AccountSetDump {
 public:
  struct Cell {
    std::string column;
    std::string text;  // "NULL" for Null, bytes as hex.
  };
  using Row = std::vector<Cell>;

  static AccountSetDump Of(Connection& connection);
  // The visible records of a recordset, each whole, as a table of a dump holds them; so that what
  // a run keeps in memory, such as the pages read from a sheet, can be compared as tables are.
  static std::vector<Row> RowsOf(const Recordset& records);

  // By table name; the rows in the order in which they were read.
  std::map<std::string, std::vector<Row>> tables;
};

// The changes from `before` to `after`, table by table in name order:
//   "+ table t_Item_3002"                                  a table made (or "-": dropped)
//   "t_Item FItemID=12: FName 甲 → 乙; FNumber 01 → 02"   a row whose first column kept its value
//   "- t_Item FItemID=12|FItemClassID=4|…"                 a row removed, whole
//   "+ t_Item FItemID=13|FItemClassID=4|…"                 a row added, whole
// A changed row names each column that differs, "(none)" where a row lacks it. A row is paired with
// a changed one only where its first column's value is unique among both the rows removed and the
// rows added; all others stand whole. Each `ignored` column, named alone
// ("FModifyTime", in every table) or with its table ("t_Item.FModifyTime"), is left out of every
// comparison and every line; "t_FunctionMenu.*" leaves out a whole table, for a test that shows it
// elsewhere. An empty result means that nothing else changed.
std::vector<std::string> Changes(const AccountSetDump& before, const AccountSetDump& after,
                                 std::initializer_list<std::string_view> ignored = {});

// One row as Changes writes it whole: "column=text|column=text|…".
std::string RowText(const AccountSetDump::Row& row);

}  // namespace tav::test
