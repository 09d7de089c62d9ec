#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/recordset.h"
#include "common/schema.h"

namespace tav {

struct PackedItem {
  Dictionary row;
  std::string refusal;  // Unless this is empty, the row must not be written.

  bool IsDetail() const { return row["FUNDetail"].ToInt() == 0; }
};

// Turns the staged page-1 records of one item sheet into the rows that the host takes.
class ItemPacker {
 public:
  // `schema` tells which of the staged `columns` are required, `captions` what messages call them.
  ItemPacker(std::string_view props, const Schema& schema, const Page& captions,
             const std::vector<Column>& columns);

  // `id` is that of the item to update, 0 for a new one; the row of an item that exists leaves out
  // what the reader fills. Throws when a rule cannot be checked.
  PackedItem PackValue(const Record& record, std::int32_t id);

 private:
  enum class Role { kPlain, kBaseUnit, kStock, kMobileNumber };

  // What decides how an item is packed.
  struct Kind {
    bool detail = false;
    std::int32_t unit_group = 0;  // These two of a material.
    std::int32_t attribute = 0;
  };

  struct ColumnFacts {
    std::string name;
    Role role = Role::kPlain;
    bool required = false;
    bool filled = false;  // By the reader, for a new item only.
    std::string caption;
  };

  static Role RoleOf(std::int32_t class_id, std::string_view column);

  Kind KindOf(const Record& record, std::int32_t id);
  bool KeepsStored(const ColumnFacts& column, std::int32_t id, const Kind& kind);
  const Kind* StoredKind(std::int32_t id);

  std::string CheckValue(const ColumnFacts& column, const Value& value, bool detail,
                         std::int32_t id) const;
  std::int32_t GetStandardUnitID(std::int32_t group_id);

  std::string props_;
  std::int32_t class_id_;
  bool materials_;
  std::vector<ColumnFacts> columns_;
  std::optional<std::size_t> unit_group_column_;
  std::optional<std::size_t> attribute_column_;
  // What the workbook lacks of the kind, and so an item that exists keeps.
  bool keeps_detail_ = false;
  bool keeps_unit_group_ = false;
  bool keeps_attribute_ = false;
  // The kinds of the class's items as stored before the sheet, by id. Read on first use; the import
  // keeps what the workbook lacks, so that part of them does not change during the sheet.
  std::optional<std::unordered_map<std::int32_t, Kind>> stored_kinds_;
  std::optional<Recordset> standard_units_;  // Read on first use.
};

}  // namespace tav
