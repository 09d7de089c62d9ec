/*
 * Fills one tab's list with the account set's exchangeable classes and tells which of them are
 * ticked. AddList has ReadClasses fetch the records; SortExchangeList filters them through RowOf
 * and MakeRow, orders them and numbers them. The numbered rows stay in rows_ and go to the list
 * view in the same order, so TickAll and Ticked can address the view by position. GetSrcDataType
 * goes the other way, from a row's key back to its type.
 */
#include "wizard/class_list.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

#include "common/error.h"
#include "common/schema.h"
#include "common/text.h"
#include "dataservice/data_srv.h"
#include "dataservice/folder_text.h"
#include "session/login.h"
#include "session/messages.h"

namespace tav {
namespace {

constexpr std::string_view kClassHeader = "          类别";
constexpr std::int32_t kClassWidth = 2440;
constexpr ListColumn kExportColumns[] = {
    {kClassHeader, kClassWidth}, {"文件名"}, {"文件类型"}, {"起始时间戳"}, {"过滤条件"}};
constexpr ListColumn kImportColumns[] = {
    {kClassHeader, kClassWidth}, {"文件名"}, {"文件路径"}, {"文件类型"}};

struct ClassKind {
  std::string_view prefix;
  std::int32_t FObjType;
  DataType type;
};

constexpr ClassKind kClassKinds[] = {
    {"DATA", object_type::kBaseData, DataType::kBaseData},
    {"ITEM", object_type::kItem, DataType::kItem},
    {"AUXL", object_type::kAuxProp, DataType::kAuxProp},
    {"TYPE", kInOutTypeClass, DataType::kInOutType},
};

// An import follows this order too. Every other class comes after these.
constexpr std::string_view kDisplayOrder[] = {
    "DATA120", "DATA100", "AUXL3333", "DATA20", "DATA105", "DATA3", "DATA130",
    "ITEM3",   "ITEM1",   "ITEM2",    "ITEM5",  "ITEM8",   "ITEM4", "TYPE1000207",
};

// Joins the kind's prefix and the id into the key, so object_type::kItem with id 3 gives "ITEM3".
// A kind outside kClassKinds gives no row.
std::optional<ClassRow> MakeRow(std::int32_t FObjType, std::int32_t id, std::string name) {
  const auto* kind = std::ranges::find(kClassKinds, FObjType, &ClassKind::FObjType);
  if (kind == std::end(kClassKinds)) return std::nullopt;
  // Under that name the auxiliary data would share a sheet with the goods auxiliary properties.
  if (kind->type == DataType::kBaseData && id == base_class::kAuxData && name == kAuxPropName) {
    name = "辅助属性";
  }
  return ClassRow{.key = Concat(kind->prefix, id), .text = std::move(name), .tag = id};
}

std::optional<ClassRow> RowOf(const Record& record) {
  if (record["FName"].IsNull() || record["FItemClassID"].IsNull()) return std::nullopt;
  const std::int32_t kind = record["FObjType"].ToInt();
  const std::int32_t id = record["FItemClassID"].ToInt();
  std::string name = record["FName"].ToText();
  // Id 9 is hidden for every kind, but id 5 only among the base data, so ITEM5 can still be
  // listed.
  const bool hidden =
      name.starts_with('*') || id == 9 || (kind == object_type::kBaseData && id == 5);
  return hidden ? std::nullopt : MakeRow(kind, id, std::move(name));
}

std::vector<ClassRow> SortExchangeList(const Recordset& classes) {
  std::vector<ClassRow> rows;
  for (const Record record : classes) {
    if (auto row = RowOf(record)) rows.push_back(std::move(*row));
  }
  // Added even when there are no records. The dereference holds because kInOutTypeClass is one of
  // kClassKinds.
  rows.push_back(*MakeRow(kInOutTypeClass, kInOutTypeClass, std::string(kInOutTypeName)));
  // The sort key is the place in kDisplayOrder: DATA100 is at 1 and ITEM3 at 7. A key not found
  // there yields the end, which is greater than every place, and the stable sort keeps such rows
  // in the order of their records.
  std::ranges::stable_sort(
      rows, {}, [](const ClassRow& row) { return std::ranges::find(kDisplayOrder, row.key); });
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i].position = i;
  return rows;
}

std::vector<ClassRow> ReadClasses() {
  try {
    clsDataSrv data;
    data.GetRs(GetPropsString(), "Select * from t_user");  // Fails without a working session.
    return SortExchangeList(data.GetExchangeObject(GetPropsString()));
  } catch (const Error& error) {  // The window opens all the same.
    ShowInformation(error.Number() == errors::kNoAccountSet
                        ? "账套环境不正，请重新选择账套。"
                        : "frmWizardExpAndImp::AddList  " + error.Description());
    return {};
  }
}

}  // namespace

// A key shorter than four letters is taken whole and matches no prefix, so it gives kUnknown;
// "item3" gives kItem.
DataType GetSrcDataType(std::string_view key) {
  const std::string prefix = ToUpper(key.substr(0, 4));
  const auto* kind = std::ranges::find(kClassKinds, prefix, &ClassKind::prefix);
  return kind == std::end(kClassKinds) ? DataType::kUnknown : kind->type;
}

void ClassList::AddList() {
  const bool importing = tab_ == Tab::kImport;
  // The arrays differ in length, so one branch names the span type for both.
  List().SetColumns(importing ? std::span<const ListColumn>(kImportColumns) : kExportColumns);
  rows_ = ReadClasses();
  const std::string folder = AddBackslash(view_.File(Tab::kImport).Text());
  std::vector<ListRow> cells;
  for (const ClassRow& row : rows_) {
    // The cells follow the order of the tab's columns. An export row has four cells for five
    // columns, which leaves the last one, the filter, without a cell.
    cells.push_back(importing ? ListRow{row.text, row.text, folder, "EXCEL"}
                              : ListRow{row.text, row.text, "EXCEL", std::string(kZeroTimeStamp)});
  }
  List().SetRows(cells);
}

void ClassList::TickAll(bool ticked) {
  for (const ClassRow& row : rows_) List().SetTicked(row.position, ticked);
}

// The ticks are read from the view at the time of the call. The result holds copies in display
// order, which a later AddList does not change.
std::vector<ClassRow> ClassList::Ticked() const {
  std::vector<ClassRow> ticked;
  std::ranges::copy_if(rows_, std::back_inserter(ticked),
                       [&](const ClassRow& row) { return List().IsTicked(row.position); });
  return ticked;
}

}  // namespace tav
