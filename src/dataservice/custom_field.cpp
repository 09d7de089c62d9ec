/*
 * Turns lines of the schema sheet into CustomField values and builds from them the SQL conditions
 * and the property row that importing needs. ReadCustomFields passes the lines it selects through
 * ReadClassField, which builds on ReadNewProperty, so a new class's field meets the checks of a
 * new property and more. A field with a source table is a reference and is checked against the
 * database; a plain one is checked by its length. CheckSourceColumns and PropertyRow both take the
 * source columns from GetSrcKeyAndName, so the columns checked are the ones written. Refusals
 * throw through RefuseField.
 */
#include "dataservice/custom_field.h"

#include <algorithm>
#include <array>

#include "common/number.h"
#include "dataservice/error_source.h"
#include "session/sql_literal.h"

namespace tav {
namespace {

constexpr std::string_view kKeyPrefix = "F_";
constexpr std::int32_t kLongestVarChar = 8000;
constexpr std::int32_t kLastStandardAuxType = 10000;
constexpr std::int32_t kLastStandardClass = 3000;

struct SourceColumns {
  std::string_view table;
  std::string_view key = "FItemID";
  std::string_view display = "FName";
};

// The source tables that differ from the usual pair.
constexpr auto kSourceColumns = std::to_array<SourceColumns>({
    {"t_Currency", "FCurrencyID", "FName"},
    {"t_SubMessage", "FInterID", "FName"},
    {"t_Account", "FAccountID", "FNumber"},
    {"t_StockPlace", "FSPID", "FName"},
    {"t_Routing", "FInterID", "FRoutingName"},
    {"t_WorkType", "FInterID", "FName"},
    {"ICQCScheme", "FInterID", "FSchemeName"},
    {"t_StockPlaceGroup", "FSPGroupID", "FName"},
    {"t_ICTeamTime", "FID", "FName"},
    {"t_ICItem", "FItemID", "FModel"},
});

// A table that is not listed gets the default pair, FItemID and FName. Its `table` then views the
// caller's text, while the key and display names are literals.
SourceColumns GetSrcKeyAndName(std::string_view table) {
  for (const SourceColumns& known : kSourceColumns) {
    if (EqualsNoCase(known.table, table)) return known;
  }
  return {table};
}

// The numbers in a type text's parentheses, or none when they are no numbers.
std::optional<ValueType> ParsePrecisionScale(std::string_view text) {
  const std::size_t open = text.find('(');
  const std::size_t close = text.find(')');
  // Without parentheses the defaults stand, 255 and 0, but a comma means that numbers were given
  // in a form not read here: "Decimal 28,10" yields none.
  if (open == text.npos) return Contains(text, ",") ? std::nullopt : std::optional(ValueType{});
  if (close == text.npos || close < open) return std::nullopt;

  const std::string_view inside = text.substr(open + 1, close - open - 1);
  const std::size_t comma = inside.find(',');
  const std::optional<std::int32_t> precision = ParseInt(inside.substr(0, comma));
  // A lone number is the precision: "VarChar(80)" gives 80 and scale 0, "Decimal(28,10)" gives 28
  // and 10.
  const std::optional<std::int32_t> scale =
      comma == inside.npos ? 0 : ParseInt(inside.substr(comma + 1));
  if (!precision || !scale) return std::nullopt;
  return ValueType{.precision = *precision, .scale = *scale};
}

template <class... Pieces>
[[noreturn]] void RefuseField(std::string_view key, const Pieces&... reason) {
  throw Error(errors::kInvalidCall, std::string(kDataSrvSource),
              Concat("自定义字段【", key, "】不正确，", reason...));
}

// One line of the schema sheet. A column that the sheet lacks is absent; an empty cell is not.
class FieldLine {
 public:
  FieldLine(std::string_view key, const Dictionary& cells) : key_(key), cells_(cells) {}

  std::optional<std::string> Text(std::string_view column) const {
    const Value* cell = cells_.Find(column);
    return cell ? std::optional(cell->ToText()) : std::nullopt;
  }

  // An absent column yields none, so that the caller can choose a default; a cell that is there
  // but does not parse refuses the field.
  std::optional<std::int32_t> Number(std::string_view column) const {
    const std::optional<std::string> text = Text(column);
    if (!text) return std::nullopt;
    const std::optional<std::int32_t> number = ParseInt(*text);
    if (!number) RefuseField(key_, column, " 不是数字：", *text);
    return number;
  }

 private:
  // Both members only borrow, so a line must not outlive the key and the cells it was made from.
  std::string_view key_;
  const Dictionary& cells_;
};

void CheckTextLength(std::string_view key, std::int32_t length) {
  if (length < 1 || length > kLongestVarChar) RefuseField(key, "长度超出范围：", length);
}

// The name must be a plain identifier before a query is made; a table or view is there when that
// query returns a row.
bool IsTableOrView(Connection& connection, std::string_view name) {
  return IsPlainIdentifier(name) &&
         !connection
              .Execute(Concat("Select 1 From sysobjects Where name = ", SqlQuote(name),
                              " And type In ('U','V')"))
              .Eof();
}

// A field of a new class is also its column, named by its key and typed by its FTrueType, and its
// description takes its numbers as they stand.
CustomField ReadClassField(Connection& connection, const std::string& key,
                           const Dictionary& cells) {
  // ReadCustomFields also selects keys with "F_" further in, so "XF_12" gets this far and is
  // refused here.
  if (GetPropIDFromKey(key) < 0) RefuseField(key, "字段名必须是 F_ 加数字");
  const FieldLine line(key, cells);
  CustomField field = ReadNewProperty(connection, key, cells);
  field.FTrueType = line.Number("FTrueType");
  field.FValuePrecision = line.Number("FValuePrecision").value_or(100);
  field.FViewMask = line.Number("FViewMask").value_or(0);
  field.FIsShownList = ParseBool(cells["FIsShownList"].ToText()).value_or(false);
  // ReadNewProperty has already checked the precision of FValueType, so a plain field needs both
  // lengths within 1 to 8000.
  if (!field.IsReference()) CheckTextLength(key, field.FValuePrecision);
  return field;
}

}  // namespace

// The type word may stand anywhere in the text and the first match below wins. "Decimal(28,10)"
// becomes a double of 28 and 10, while "Int(4)" matches no word and loses its 4, becoming a text
// of 255.
ValueType ParseValueType(std::string_view text) {
  const std::optional<ValueType> parsed = ParsePrecisionScale(text);
  if (!parsed) return {};
  if (ContainsNoCase(text, "DECIMAL")) return {AdoType::kDouble, parsed->precision, parsed->scale};
  if (ContainsNoCase(text, "BIT")) return {AdoType::kBoolean, 1};
  if (ContainsNoCase(text, "DATETIME")) return {AdoType::kDate, 20};
  // The parsed value already has the text type, the default of ValueType.
  if (ContainsNoCase(text, "VARCHAR")) return *parsed;
  if (ContainsNoCase(text, "INTEGER")) return {AdoType::kInteger, 10};
  return {};
}

std::int32_t GetPropIDFromKey(std::string_view key) {
  if (!EqualsNoCase(key.substr(0, kKeyPrefix.size()), kKeyPrefix)) return -1;
  // The prefix matched, so the key has at least two characters and this substr cannot throw.
  const std::string_view digits = key.substr(kKeyPrefix.size());
  // The digit test keeps out signs: "F_105" gives 105, "F_-5" gives -1.
  return std::ranges::all_of(digits, IsDigit) ? ParseInt(digits).value_or(-1) : -1;
}

CustomField ReadNewProperty(Connection& connection, const std::string& key,
                            const Dictionary& cells) {
  const FieldLine line(key, cells);
  // Caption and page name stay absent when their column is, which lets later code supply its own
  // default. The source table is trimmed first because an empty name is what makes the field a
  // plain one.
  CustomField field = {
      .key = key,
      .FCaption = line.Text("FCaption"),
      .FValueType = ParseValueType(cells["FValueType"].ToText()),
      .FItemPageName = line.Text("FItemPageName"),
      .FSrcTableName = std::string(Trim(cells["FSrcTableName"].ToText())),
      .FSearchName = cells["FSearchName"].ToText(),
  };
  if (field.IsReference()) {
    if (!IsTableOrView(connection, field.FSrcTableName)) {
      RefuseField(key, "来源表不存在：", field.FSrcTableName);
    }
    // Read for references only, so a malformed FSearch does not refuse a plain field, whose value
    // stays 0.
    field.FSearch = line.Number("FSearch").value_or(0);
  } else {
    CheckTextLength(key, field.FValueType.precision);
  }
  return field;
}

std::vector<CustomField> ReadCustomFields(Connection& connection, const WorkbookSchema& schema) {
  std::vector<CustomField> fields;
  for (const auto& [key, cells] : schema.pages["Page1"]) {
    if (ContainsNoCase(key, kKeyPrefix)) fields.push_back(ReadClassField(connection, key, cells));
  }
  return fields;
}

std::string CaptionOf(const Dictionary& cells) { return cells["FCaption"].ToText(); }

void CheckSourceColumns(Connection& connection, const CustomField& field) {
  if (!field.IsReference()) return;
  const SourceColumns source = GetSrcKeyAndName(field.FSrcTableName);
  Recordset columns = connection.Execute(Concat("Select name From syscolumns Where id = object_id(",
                                                SqlQuote(field.FSrcTableName), ')'));
  // An unlisted table must have FItemID and FName, t_Account must have FAccountID and FNumber.
  for (const std::string_view column : {source.key, source.display}) {
    if (!columns.Find("name", column)) {
      RefuseField(field.key, "来源表 ", field.FSrcTableName, " 没有字段 ", column);
    }
  }
}

std::string HoldsText(std::string_view column, const Value& text) {
  return Concat(column, " In (", SqlQuote(text), ',', SqlValue(text), ')');
}

// Ids up to the standard limit are returned as they stand: 10000 in t_SubMessage is kept, 10001 is
// looked up by FSearchName. For t_Item the limit is 3000. A plain field matches neither table and
// returns its FSearch of 0.
std::int32_t GetSearchID(Connection& connection, const CustomField& field) {
  const auto by_name = [&](std::string_view select) {
    const std::string sql = Concat(select, " Where ", HoldsText("FName", field.FSearchName));
    return FirstValue(connection.Execute(sql)).ToInt();
  };
  if (EqualsNoCase(field.FSrcTableName, "t_SubMessage") && field.FSearch > kLastStandardAuxType) {
    return by_name("Select FTypeID From t_SubMesType");
  }
  if (EqualsNoCase(field.FSrcTableName, "t_Item") && field.FSearch > kLastStandardClass) {
    return by_name("Select FItemClassID From t_ItemClass");
  }
  return field.FSearch;
}

// The property number comes from `column`, not from the field's key, because a property added to
// an existing class gets a column of its own: "F_105" is stored as 105.
ColumnValues PropertyRow(std::int32_t class_id, std::string_view column, const CustomField& field) {
  const std::string caption = field.FCaption.value_or("");
  // A plain field needs the explicit empty names, or the defaults would give it FItemID and FName
  // as its source.
  const SourceColumns source =
      field.IsReference() ? GetSrcKeyAndName(field.FSrcTableName) : SourceColumns{"", "", ""};
  ColumnValues row;
  row.Number("FItemClassID", class_id)
      .Number("FPropID", GetPropIDFromKey(column))
      .Text("FSQLColumnName", column)
      .Text("FName", caption)
      .Text("FName_Cht", caption)
      .Text("FName_En", caption)
      .Text("FSrcTable", field.FSrcTableName)
      .Text("FSrcField", source.key)
      .Text("FDisplayField", source.display);
  return row;
}

}  // namespace tav
