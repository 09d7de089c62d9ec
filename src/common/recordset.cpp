/*
 * Keeps records in a table that a recordset shares with its clones, while the cursor and the list
 * of visible row numbers belong to each recordset alone. A position counts visible records, and
 * RowAt turns it into a row number of the table or throws at the end. Filter and Find take row
 * lists from indexes that the table builds on demand and drops when its values change. Rows are
 * appended but not removed, so the row numbers that a clone holds stay valid.
 */
#include "common/recordset.h"

#include <algorithm>
#include <cassert>
#include <map>
#include <numeric>
#include <unordered_map>
#include <utility>

#include "common/error.h"

namespace tav {
namespace {

using RowNumbers = std::vector<std::uint32_t>;

// Two values meet the same criteria when their keys are equal.
std::string KeyOf(const Value& value) {
  // A Bool gets a digit as its key, so True meets the text "1"; the texts "abc" and "ABC" share
  // one key.
  if (value.GetType() == Value::Type::kBool) return value.ToBool() ? "1" : "0";
  return ToUpper(value.ToText());
}

// Null comes first.
bool SortsBefore(const Value& a, const Value& b) {
  // True only if a alone is Null. Two Nulls tie, so the stable sort keeps their order.
  if (!a.HasValue() || !b.HasValue()) return b.HasValue();
  if (a.GetType() == Value::Type::kText || a.GetType() == Value::Type::kDate) {
    return CompareNoCase(a.ToText(), b.ToText()) < 0;
  }
  return a.ToNumber() < b.ToNumber();
}

}  // namespace

Value ConvertTo(AdoType type, const Value& value) {
  if (!value.HasValue()) return Value::Null();
  switch (type) {
    using enum AdoType;
    case kSmallInt:
    case kInteger:
      return value.ToInt();
    case kBigInt:
      return value.ToInt64();
    case kSingle:
    case kDouble:
    case kCurrency:
    case kNumeric:
      return value.ToNumber();
    case kDate:
    case kDBTimeStamp:
      return value.ToDate();
    case kBoolean:
      return value.ToBool();
    case kBinary:
    case kVariant:
      return value;
    default:
      return value.GetType() == Value::Type::kText ? value : Value(value.ToText());
  }
}

// The records that a recordset shares with its clones, and the indexes over them.
class Recordset::Table {
 public:
  explicit Table(std::vector<Column> fields) : fields_(std::move(fields)) {}

  const std::vector<Column>& Fields() const { return fields_; }
  std::size_t Size() const { return rows_.size(); }
  const std::vector<Value>& Row(std::size_t row) const { return rows_[row]; }

  void Add(std::vector<Value> values) {
    assert(values.size() == fields_.size());
    rows_.push_back(std::move(values));
    // The new row may belong in the index of any field, so all of them go; Set drops only that of
    // its own field.
    indexes_.clear();
  }

  void Set(std::size_t row, std::size_t field, const Value& value) {
    // A conversion that throws leaves both the row and its index as they were.
    rows_[row][field] = ConvertTo(fields_[field].type, value);
    if (!indexes_.empty()) indexes_.erase(field);
  }

  // In ascending order.
  const RowNumbers& RowsWith(std::size_t field, const Value& value) {
    // A reference into an index holds only until the next Add, or a Set on this field.
    static const RowNumbers kNone;
    if (!value.HasValue()) return kNone;
    const Index& index = IndexOn(field);
    const auto found = index.find(KeyOf(value));
    return found == index.end() ? kNone : found->second;
  }

 private:
  using Index = std::unordered_map<std::string, RowNumbers>;

  const Index& IndexOn(std::size_t field) {
    if (const auto found = indexes_.find(field); found != indexes_.end()) return found->second;
    Index index;
    for (std::uint32_t row = 0; row < rows_.size(); ++row) {
      // Visiting the rows upwards keeps each list ascending, as the binary searches in Filter and
      // Find require.
      if (rows_[row][field].HasValue()) index[KeyOf(rows_[row][field])].push_back(row);
    }
    return indexes_[field] = std::move(index);
  }

  std::vector<Column> fields_;
  std::vector<std::vector<Value>> rows_;
  std::map<std::size_t, Index> indexes_;
};

const Value& Record::operator[](std::string_view field) const {
  return values_[owner_->FieldIndex(field)];
}

const std::vector<Column>& Record::Fields() const { return owner_->Fields(); }

Recordset::Recordset() : Recordset(std::vector<Column>{}) {}

Recordset::Recordset(std::vector<Column> fields)
    : table_(std::make_shared<Table>(std::move(fields))) {}

Recordset Recordset::Clone() const {
  Recordset clone;
  clone.table_ = table_;
  clone.source_ = source_;
  return clone;
}

const std::vector<Column>& Recordset::Fields() const { return table_->Fields(); }

std::optional<std::size_t> Recordset::FindField(std::string_view name) const {
  const std::vector<Column>& fields = Fields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (EqualsNoCase(fields[i].name, name)) return i;
  }
  return std::nullopt;
}

std::size_t Recordset::FieldIndex(std::string_view name) const {
  if (const auto index = FindField(name)) return *index;
  throw Error(errors::kNoSuchField, "Recordset", Concat("记录集中没有字段 ", name));
}

std::int32_t Recordset::RecordCount() const {
  return static_cast<std::int32_t>(visible_ ? visible_->size() : table_->Size());
}

bool Recordset::Eof() const { return std::cmp_greater_equal(position_, RecordCount()); }

void Recordset::MoveNext() {
  RowAt(position_);
  ++position_;
}

const Value& Recordset::operator[](std::size_t field) const {
  const std::vector<Value>& row = table_->Row(RowAt(position_));
  if (field >= row.size()) {
    throw Error(errors::kNoSuchField, "Recordset", Concat("记录集中没有第 ", field + 1, " 个字段"));
  }
  return row[field];
}

void Recordset::AddNew() {
  AddRecord(std::vector<Value>(Fields().size(), Value::Null()));
  position_ = table_->Size() - 1;
}

void Recordset::Update(std::size_t field, const Value& value) {
  (*this)[field];  // Throws unless there is such a field and a current record.
  // The view is not recomputed: a record that no longer meets the filter stays visible, and one
  // that is out of order keeps its place.
  table_->Set(RowAt(position_), field, value);
}

void Recordset::AddRecord(std::vector<Value> values) {
  table_->Add(std::move(values));
  // The cursor keeps its number, not its record: with rows 4 and 7 visible, position 1 was row 7
  // and is now row 1.
  visible_.reset();
}

void Recordset::Filter(std::initializer_list<Criterion> criteria) {
  // Without criteria this stays unset and every row is shown; a list that ends up empty shows
  // none.
  std::optional<RowNumbers> kept;
  for (const auto& [field, value] : criteria) {
    const RowNumbers& rows = table_->RowsWith(FieldIndex(field), value);
    if (kept) {
      // Rows 2, 5, 9 from the first criterion and 5, 6, 9 from the second leave 5 and 9.
      std::erase_if(*kept, [&](auto row) { return !std::ranges::binary_search(rows, row); });
    } else {
      kept = rows;
    }
  }
  // Assigned after all lookups, so an unknown field name throws with the old view still in place.
  visible_ = std::move(kept);
  MoveFirst();
}

bool Recordset::Find(std::string_view field, const Value& value) {
  const RowNumbers& rows = table_->RowsWith(FieldIndex(field), value);
  if (visible_) {
    // Searches in the order of the view: if it shows rows 7, 2, 5 and rows 2 and 7 match, the
    // cursor goes to position 0. Without a match it lands on the end.
    const auto found = std::ranges::find_if(
        *visible_, [&](auto row) { return std::ranges::binary_search(rows, row); });
    position_ = static_cast<std::size_t>(found - visible_->begin());
  } else {
    position_ = rows.empty() ? table_->Size() : rows.front();
  }
  return !Eof();
}

void Recordset::Sort(std::string_view field) {
  const std::size_t index = FieldIndex(field);
  if (!visible_) {
    // Starts as 0, 1, 2 and so on. An existing list is sorted in place instead, so a filter
    // survives, and an earlier sort still orders records that are equal in this field.
    visible_.emplace(table_->Size());
    std::iota(visible_->begin(), visible_->end(), 0U);
  }
  std::ranges::stable_sort(*visible_, SortsBefore, [&](std::uint32_t row) -> const Value& {
    return table_->Row(row)[index];
  });
  MoveFirst();
}

Record Recordset::VisibleRecord(std::size_t position) const {
  return {*this, table_->Row(RowAt(position))};
}

std::size_t Recordset::RowAt(std::size_t position) const {
  if (std::cmp_greater_equal(position, RecordCount())) {
    throw Error(errors::kNoCurrentRecord, "Recordset", "记录集中没有当前记录");
  }
  return visible_ ? (*visible_)[position] : position;
}

}  // namespace tav
