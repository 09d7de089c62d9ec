/*
 * Turns the tables of a database into rows of text and lists the differences between two such
 * dumps. Changes walks the names found in either dump, drops the ignored columns, and takes the
 * set difference of the rows in both directions. AddTableChanges then pairs what is left by the
 * first column, so that an altered row gives one line instead of two. All comparison is of text:
 * two values are equal when CellText writes them alike.
 */
#include "support/account_set_dump.h"

#include <algorithm>
#include <iterator>

#include "common/text.h"

namespace tav::test {
namespace {

using Row = AccountSetDump::Row;

std::string CellText(const Value& value) {
  if (value.IsNull()) return "NULL";
  return value.GetType() == Value::Type::kBytes ? ToHex(value.AsBytes()) : value.ToText();
}

// The names are collected in full before Of runs its first SELECT on the same connection.
std::vector<std::string> TableNames(Connection& connection) {
  std::vector<std::string> names;
  for (const Record record : connection.Execute("SELECT name FROM sysobjects WHERE type = 'U'")) {
    names.push_back(record[0].ToText());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Sorting and set_difference must share this order. It looks at the text only, as Cell defines no
// comparison of its own.
bool ByText(const std::pair<std::string, Row>& a, const std::pair<std::string, Row>& b) {
  return a.first < b.first;
}

// The rows of one table without the ignored columns, sorted by their text.
class Compared {
 public:
  // Both members only refer to the caller's data, so an instance must not outlive the call of
  // Changes that made it.
  Compared(std::string_view table, std::initializer_list<std::string_view> ignored)
      : table_(table), ignored_(ignored) {}

  // A null pointer stands for a table that the dump lacks and gives no rows, so that all rows of
  // the other side appear as added or removed.
  std::vector<std::pair<std::string, Row>> Rows(const std::vector<Row>* rows) const {
    std::vector<std::pair<std::string, Row>> result;
    if (rows == nullptr) return result;
    for (const Row& row : *rows) {
      Row kept;
      std::copy_if(row.begin(), row.end(), std::back_inserter(kept),
                   [&](const AccountSetDump::Cell& cell) { return !Ignored(cell.column); });
      // The order in which the arguments are evaluated does not matter: std::move only casts, and
      // `kept` is emptied when the pair is built, after RowText has read it.
      result.emplace_back(RowText(kept), std::move(kept));
    }
    std::sort(result.begin(), result.end(), ByText);
    return result;
  }

 private:
  // Case is ignored in both forms: "t_item.fname" leaves out the column FName of t_Item.
  bool Ignored(std::string_view column) const {
    return std::any_of(ignored_.begin(), ignored_.end(), [&](std::string_view name) {
      return EqualsNoCase(name, column) || EqualsNoCase(name, Concat(table_, '.', column));
    });
  }

  std::string_view table_;
  std::initializer_list<std::string_view> ignored_;
};

using Texts = std::vector<std::pair<std::string, Row>>;

// Both lists must be sorted by ByText. Duplicates are counted: a row that occurs three times in
// `rows` and once in `others` stays twice.
Texts Without(const Texts& rows, const Texts& others) {
  Texts result;
  std::set_difference(rows.begin(), rows.end(), others.begin(), others.end(),
                      std::back_inserter(result), ByText);
  return result;
}

// Takes the first column that is left after the ignored ones are dropped, so ignoring a table's
// first column makes the next one its key.
std::string Key(const Row& row) { return row.empty() ? "" : row[0].column + '=' + row[0].text; }

std::size_t CountOfKey(const Texts& rows, const std::string& key) {
  return std::count_if(rows.begin(), rows.end(),
                       [&](const auto& row) { return Key(row.second) == key; });
}

// "(none)" for a column that the row does not have, as when a column was added to its table.
std::string TextOf(const Row& row, std::string_view column) {
  const auto cell = std::find_if(row.begin(), row.end(), [&](const AccountSetDump::Cell& each) {
    return each.column == column;
  });
  return cell == row.end() ? "(none)" : cell->text;
}

// The columns of the new row in their order, then those that only the old one has.
std::string ChangeText(std::string_view table, const Row& old_row, const Row& new_row) {
  std::vector<std::string> changed;
  const auto add = [&](std::string_view column) {
    const std::string old_text = TextOf(old_row, column);
    const std::string new_text = TextOf(new_row, column);
    if (old_text != new_text) changed.push_back(Concat(column, ' ', old_text, " → ", new_text));
  };
  for (const AccountSetDump::Cell& cell : new_row) add(cell.column);
  for (const AccountSetDump::Cell& cell : old_row) {
    // Columns that both rows have were handled by the loop above; without this test they would be
    // listed twice.
    if (TextOf(new_row, cell.column) == "(none)") add(cell.column);
  }
  return Concat(table, ' ', Key(old_row), ": ", Join(changed, "; "));
}

// The lists are taken by value because pairing consumes them. If FItemID=12 stands once in each,
// the two rows become one change line; if it stands twice in `added`, all three rows are written
// whole.
void AddTableChanges(std::string_view table, Texts removed, Texts added,
                     std::vector<std::string>& lines) {
  for (auto old_row = removed.begin(); old_row != removed.end();) {
    const std::string key = Key(old_row->second);
    const auto new_row = std::find_if(added.begin(), added.end(),
                                      [&](const auto& row) { return Key(row.second) == key; });
    if (new_row == added.end() || CountOfKey(removed, key) != 1 || CountOfKey(added, key) != 1) {
      ++old_row;
      continue;
    }
    lines.push_back(ChangeText(table, old_row->second, new_row->second));
    // ChangeText must have read both rows before they are erased. Only keys that are unique on
    // both sides are erased, so the counts for the remaining keys do not shift. The second erase
    // returns the next row, which is why this path has no increment.
    added.erase(new_row);
    old_row = removed.erase(old_row);
  }
  for (const auto& [text, row] : removed) lines.push_back(Concat("- ", table, ' ', text));
  for (const auto& [text, row] : added) lines.push_back(Concat("+ ", table, ' ', text));
}

const std::vector<Row>* Find(const AccountSetDump& dump, const std::string& table) {
  const auto found = dump.tables.find(table);
  return found == dump.tables.end() ? nullptr : &found->second;
}

}  // namespace

AccountSetDump AccountSetDump::Of(Connection& connection) {
  AccountSetDump dump;
  for (const std::string& table : TableNames(connection)) {
    // A closing bracket in a name is doubled: the table a]b is read as [a]]b].
    dump.tables[table] =
        RowsOf(connection.Execute(Concat("SELECT * FROM [", ReplaceAll(table, "]", "]]"), ']')));
  }
  return dump;
}

std::vector<Row> AccountSetDump::RowsOf(const Recordset& records) {
  std::vector<Row> rows;
  for (const Record record : records) {
    // The reference stays valid while the row is filled, because `rows` grows again only in the
    // next round.
    Row& row = rows.emplace_back();
    for (std::size_t i = 0; i < records.Fields().size(); ++i) {
      row.push_back({records.Fields()[i].name, CellText(record[i])});
    }
  }
  return rows;
}

// Changes also sorts and compares rows by this text, so a new format would alter what counts as
// equal as well as what is printed.
std::string RowText(const AccountSetDump::Row& row) {
  std::vector<std::string> cells;
  for (const auto& [column, text] : row) cells.push_back(Concat(column, '=', text));
  return Join(cells, "|");
}

std::vector<std::string> Changes(const AccountSetDump& before, const AccountSetDump& after,
                                 std::initializer_list<std::string_view> ignored) {
  std::vector<std::string> tables;
  for (const auto& [table, rows] : before.tables) tables.push_back(table);
  for (const auto& [table, rows] : after.tables) {
    if (!before.tables.contains(table)) tables.push_back(table);
  }
  std::sort(tables.begin(), tables.end());

  std::vector<std::string> lines;
  for (const std::string& table : tables) {
    const std::string all_columns = table + ".*";
    // Tested before the lines about made and dropped tables, so a table left out this way is not
    // reported even when it appears or vanishes.
    if (std::any_of(ignored.begin(), ignored.end(),
                    [&](std::string_view name) { return EqualsNoCase(name, all_columns); })) {
      continue;
    }
    if (!before.tables.contains(table)) lines.push_back("+ table " + table);
    if (!after.tables.contains(table)) lines.push_back("- table " + table);
    const Compared compared(table, ignored);
    const Texts old_rows = compared.Rows(Find(before, table));
    const Texts new_rows = compared.Rows(Find(after, table));
    AddTableChanges(table, Without(old_rows, new_rows), Without(new_rows, old_rows), lines);
  }
  return lines;
}

}  // namespace tav::test
