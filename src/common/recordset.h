#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/value.h"

namespace tav {

// The ADO data type numbers, which the account set also stores in its property descriptions.
enum class AdoType : std::int32_t {
  kSmallInt = 2,
  kInteger = 3,
  kSingle = 4,
  kDouble = 5,
  kCurrency = 6,
  kDate = 7,
  kBoolean = 11,
  kVariant = 12,  // A column whose type is not known, such as a bare NULL.
  kBigInt = 20,
  kBinary = 128,
  kChar = 129,
  kWChar = 130,
  kNumeric = 131,
  kDBTimeStamp = 135,
  kVarChar = 200,
  kVarWChar = 202,
};

// The value as a field of that type holds it. Throws kTypeMismatch or kOverflow.
Value ConvertTo(AdoType type, const Value& value);

struct Column {
  std::string name;
  AdoType type = AdoType::kVarWChar;
};

// "field = value". Texts match without regard to case, and Null matches nothing.
struct Criterion {
  std::string_view field;
  Value value;
};

class Recordset;

// A view of one record, valid while its recordset stays where it is.
class Record {
 public:
  const Value& operator[](std::size_t field) const { return values_[field]; }
  const Value& operator[](std::string_view field) const;  // Throws kNoSuchField.
  std::span<const Value> Values() const { return values_; }
  const std::vector<Column>& Fields() const;

 private:
  friend class Recordset;
  Record(const Recordset& owner, std::span<const Value> values) : owner_(&owner), values_(values) {}

  const Recordset* owner_;
  std::span<const Value> values_;
};

// Records held in memory, with a cursor. Filter and Sort decide which records are visible, and in
// which order; counting, moving, finding and iterating see only those. Fields are numbered from 0
// and their names match without regard to case.
//
// Filter and Find index a field when they first meet it, so repeating them costs only as much as
// the records that they find.
class Recordset {
 public:
  class Iterator {
   public:
    Record operator*() const { return owner_->VisibleRecord(position_); }
    Iterator& operator++() { return ++position_, *this; }
    bool operator==(const Iterator&) const = default;

   private:
    friend class Recordset;
    Iterator(const Recordset& owner, std::size_t position) : owner_(&owner), position_(position) {}

    const Recordset* owner_;
    std::size_t position_;
  };

  Recordset();  // No fields and no records: the result of a batch that selects nothing.
  explicit Recordset(std::vector<Column> fields);
  Recordset(Recordset&&) noexcept = default;
  Recordset& operator=(Recordset&&) noexcept = default;

  // Another cursor on the same records: unfiltered, unsorted and on the first record.
  Recordset Clone() const;

  const std::vector<Column>& Fields() const;
  std::optional<std::size_t> FindField(std::string_view name) const;
  std::size_t FieldIndex(std::string_view name) const;  // Throws kNoSuchField.

  // The text of the query that selects these records, where their maker has set it.
  const std::string& Source() const { return source_; }
  void SetSource(std::string sql) { source_ = std::move(sql); }

  std::int32_t RecordCount() const;
  bool Eof() const;
  void MoveFirst() { position_ = 0; }
  void MoveNext();  // Throws kNoCurrentRecord at the end, as all access to the current record does.
  Record Current() const { return VisibleRecord(position_); }
  const Value& operator[](std::size_t field) const;
  const Value& operator[](std::string_view field) const { return (*this)[FieldIndex(field)]; }

  // Iterating goes over all visible records and leaves the cursor alone.
  Iterator begin() const { return {*this, 0}; }
  Iterator end() const { return {*this, static_cast<std::size_t>(RecordCount())}; }

  // Appends a record of Nulls, lifts filter and sort, and makes the record the current one.
  void AddNew();
  // Stores a value in the current record, converted to the field's type (or throws kTypeMismatch).
  void Update(std::size_t field, const Value& value);
  void Update(std::string_view field, const Value& value) { Update(FieldIndex(field), value); }
  // Appends a whole record as it is, one value per field. Lifts filter and sort; the cursor stays.
  void AddRecord(std::vector<Value> values);

  // Shows only the records that meet all criteria, replacing an earlier filter and sort, and moves
  // to the first of them.
  void Filter(std::initializer_list<Criterion> criteria);
  void Filter(std::string_view field, const Value& value) { Filter({Criterion{field, value}}); }
  // Moves to the first visible record that meets the criterion, or to the end.
  bool Find(std::string_view field, const Value& value);
  // Orders the visible records by a field, ascending and stably, and moves to the first.
  void Sort(std::string_view field);

 private:
  class Table;

  Record VisibleRecord(std::size_t position) const;
  std::size_t RowAt(std::size_t position) const;

  std::shared_ptr<Table> table_;
  std::optional<std::vector<std::uint32_t>> visible_;  // None: every row, in the order added.
  std::size_t position_ = 0;
  std::string source_;
};

// The answer of a query for one value: `fallback` when there is no record or the value is Null.
inline Value FirstValue(const Recordset& result, const Value& fallback = {}) {
  return result.Eof() ? fallback : IfNull(result[0], fallback);
}

}  // namespace tav
