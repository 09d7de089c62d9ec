#pragma once

// The custom fields of a workbook's schema sheet. The sheet is outside input, and what it says of
// them becomes names and numbers in SQL, now or in a later export: it is read only through here.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/platform/database.h"
#include "common/schema.h"
#include "dataservice/column_values.h"

namespace tav {

struct ValueType {
  AdoType type = AdoType::kVarChar;
  std::int32_t precision = 255;
  std::int32_t scale = 0;
};

// Reads an SQL type text such as "Decimal(28,10)". What it does not understand is a text of 255.
ValueType ParseValueType(std::string_view text);

// The number after "F_"; -1 unless the key is just that prefix and digits.
std::int32_t GetPropIDFromKey(std::string_view key);

struct CustomField {
  std::string key;  // Of a field of a new class, "F_" and digits.
  std::optional<std::string> FCaption;
  ValueType FValueType;
  // Only a new class reads these four.
  std::optional<std::int32_t> FTrueType;
  std::int32_t FValuePrecision = 0;
  std::int32_t FViewMask = 0;
  bool FIsShownList = false;
  std::optional<std::string> FItemPageName;
  std::string FSrcTableName;  // A table or view of the account set; "" for a plain field.
  std::int32_t FSearch = 0;   // As the exporting account set numbered it.
  std::string FSearchName;

  bool IsReference() const { return !FSrcTableName.empty(); }
};

// One line of page 1 that becomes a new property of a class that exists. The property gets a key of
// its own and is made of the caption, the page name, the type text and the source alone, so only
// these must be sound before anything is made of it. Throws, naming the field, when they are not.
CustomField ReadNewProperty(Connection& connection, const std::string& key,
                            const Dictionary& cells);

// The fields of page 1 whose key contains "F_" in any case, for a new class, which takes everything
// that they say. Throws, naming the field, at the first that is malformed.
std::vector<CustomField> ReadCustomFields(Connection& connection, const WorkbookSchema& schema);

// The text by which a class knows the field of that line: the only one read of a field that the
// class already has, since nothing is made of it.
std::string CaptionOf(const Dictionary& cells);

// Throws when the field's source table lacks a column by which a new property would point to it:
// such a property would fail every later export of its class.
void CheckSourceColumns(Connection& connection, const CustomField& field);

// The condition that `column` holds a text of the sheet, be it stored with its line breaks or
// without them.
std::string HoldsText(std::string_view column, const Value& text);

// The item class or type of auxiliary data that a reference searches, in this account set. The ids
// of those that users made differ between account sets, so they go by name: 0 when none has it.
std::int32_t GetSearchID(Connection& connection, const CustomField& field);

// The columns of t_ItemPropDesc that name a property and its source, which every new one has.
ColumnValues PropertyRow(std::int32_t class_id, std::string_view column, const CustomField& field);

}  // namespace tav
