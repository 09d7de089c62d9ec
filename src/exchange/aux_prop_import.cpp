#include <algorithm>
#include <iterator>
#include <vector>

#include "common/error.h"
#include "common/text.h"
#include "dataservice/sql_types.h"
#include "dataservice/wizard_log.h"
#include "exchange/aux_data.h"
#include "exchange/aux_prop_class.h"
#include "exchange/aux_prop_store.h"
#include "session/ansi_text.h"
#include "session/sql_literal.h"

namespace tav {
namespace {

// Why a row is not imported, as the end of its line in the log; none when it is.
using Refusal = std::optional<std::string>;

std::string WrongValue(std::string_view caption, const Value& value) {
  return Concat("【", caption, "】值 [", value.ToText(), "] 不正确，此条数据引入失败");
}

std::string Failed(std::string_view caption, const Value& value, const Error& error) {
  return Concat("【", caption, "】值 [", value.ToText(), "] 引入失败(", error.Description(), ')');
}

// The pieces of a text that the separator joins. A cell's text comes trimmed, so a separator next
// to an empty first or last piece has lost its blanks on the outer side; it still parts it there.
std::vector<std::string_view> SplitParts(std::string_view text, std::string_view separator) {
  const std::string_view core = Trim(separator);
  if (text.empty() || core.empty() || core == separator) return Split(text, separator);
  if (text == core) return {{}, {}};
  const auto lead = static_cast<std::size_t>(core.data() - separator.data());
  const std::string_view opening = separator.substr(lead);
  const std::string_view closing = separator.substr(0, lead + core.size());

  std::vector<std::string_view> parts;
  if (opening != separator && text.starts_with(opening)) {
    parts.emplace_back();
    text.remove_prefix(opening.size());
  }
  const bool empty_last = closing != separator && text.ends_with(closing);
  if (empty_last) text.remove_suffix(closing.size());
  if (text.empty()) {
    parts.emplace_back();
  } else {
    std::ranges::copy(Split(text, separator), std::back_inserter(parts));
  }
  if (empty_last) parts.emplace_back();
  return parts;
}

// The value of one row, in a class that exists. Nothing of it stays until Commit.
class ValueImport {
 public:
  ValueImport(Connection& connection, const AuxPropClass& target, const Dictionary& row,
              const AuxPropSettings& settings)
      : connection_(connection),
        class_id_(target.id),
        combination_(target.type == AuxPropClass::kCombination),
        row_(row),
        settings_(settings),
        store_(connection),
        id_(store_.FindValue(class_id_, Text("FNumber"))),
        exists_(id_ != 0) {}

  // The parts that a combination defines for its class stay even when its value is refused.
  Refusal Run() {
    if (id_ != 0 && !settings_.bOverWrite) {
      return Concat("【辅助属性编码】值 [", Text("FNumber"), "] 已经存在，此条数据不做引入");
    }
    Refusal refusal = combination_ ? DefineParts() : std::nullopt;
    value_ = KeepsValue("F_101")
                 ? store_.ValueText(class_id_, id_, ColumnCount(), settings_.separator)
                 : std::string(Text("F_101"));
    if (!refusal) refusal = CheckValue();
    if (!refusal) WriteValue();
    store_.Commit();
    return refusal;
  }

 private:
  std::string_view Text(std::string_view key) const { return row_[key].AsText(); }
  std::vector<std::string_view> Pieces(std::string_view key) const {
    return SplitParts(Text(key), settings_.separator);
  }

  // A part whose class the account set does not know is passed over. Where the workbook does not
  // tell the parts, the class keeps those that it has.
  Refusal DefineParts() {
    if (settings_.Lacks("FSubClass") || settings_.Lacks("FPropName")) {
      parts_ = StoredParts(connection_, class_id_);
      if (!parts_.empty()) return std::nullopt;
    }
    const auto class_names = Pieces("FSubClass");
    const auto property_names = Pieces("FPropName");
    if (class_names.size() < 2) return WrongValue("辅助属性子类", row_["FSubClass"]);
    if (property_names.size() < class_names.size()) return WrongValue("属性名", row_["FPropName"]);

    for (std::size_t position = 0; position < class_names.size(); ++position) {
      const Recordset part_class = connection_.Execute(Concat(
          "Select FItemClassID From t_ItemClass Where FName=", SqlQuote(class_names[position]),
          " And FType=", AuxPropClass::kBaseValues));
      if (part_class.Eof()) continue;
      parts_.push_back({.position = position,
                        .part_class = part_class[0].ToInt(),
                        .property_name = std::string(property_names[position]),
                        .length = row_["FLength"].ToInt()});
      DefinePart(connection_, class_id_, parts_.back());
    }
    return std::nullopt;
  }

  std::size_t ColumnCount() const {
    if (!combination_) return 1;
    return parts_.empty() ? 0 : parts_.back().position + 1;
  }

  // A base value is one cell whatever it holds. Each part of a combination has the column of its
  // position; an empty one counts only where that column is known to exist.
  std::vector<AuxPropCell> Cells() const {
    if (!combination_) return {{AuxPropColumn(0), value_}};
    auto texts = SplitParts(value_, settings_.separator);
    if (!parts_.empty()) texts.resize(std::max(texts.size(), parts_.back().position + 1));

    std::vector<AuxPropCell> cells;
    for (std::size_t position = 0; position < texts.size(); ++position) {
      const bool defined = std::ranges::count(parts_, position, &PartDefinition::position) > 0;
      if (defined || !IsBlank(texts[position])) {
        cells.push_back({AuxPropColumn(position), Trim(texts[position])});
      }
    }
    return cells;
  }

  Refusal CheckValue() {
    const std::string name =
        KeepsValue("FName") ? store_.ValueName(id_) : std::string(Text("FName"));
    const std::string_view value = value_;
    if (value.empty()) return std::nullopt;
    if (store_.HasOtherWith(class_id_, id_, Cells())) {
      return Concat(combination_ ? "【辅助属性组合】" : "【辅助属性值】", "设置 [", value,
                    "] 已经存在，此条数据引入失败");
    }
    const bool name_is_value = !combination_ || settings_.bNameSameItem;
    if (name_is_value && StripControlChars(name) != StripControlChars(value)) {
      return Concat("，辅助属性名称 [", name, "] 与",
                    combination_ ? "各属性组合出来的名称" : "属性值", " [", value,
                    "] 不一致，此条数据引入失败");
    }
    return std::nullopt;
  }

  void WriteValue() {
    if (!exists_) {
      id_ = store_.AddValue(class_id_, Text("FNumber"), Text("FName"));
    } else if (!KeepsValue("FName")) {
      store_.RenameValue(id_, Text("FName"));
    }
    if (combination_ && value_.empty()) return;
    store_.SetCells(class_id_, id_, Cells());
    if (settings_.create_parts) CreateMissingParts();
  }

  // A part goes to the property of its class that is named like the part's own.
  void CreateMissingParts() {
    const auto texts = SplitParts(value_, settings_.separator);
    for (const PartDefinition& part : parts_) {
      if (part.position >= texts.size() || IsBlank(texts[part.position])) continue;
      const Recordset property = connection_.Execute(Concat(
          "Select FSQLColumnName From t_ItemPropDesc Where FItemClassID=", part.part_class,
          " And FName=", SqlQuote(part.property_name),
          " And FItemClassID In (select FSearch from t_ItemPropDesc where FItemClassID=", class_id_,
          ')'));
      if (property.Eof()) continue;
      store_.AddPartIfMissing(part.part_class,
                              {SqlIdentifier(property[0].ToText()), texts[part.position]});
    }
  }

  // A value that exists keeps what the workbook lacks.
  bool KeepsValue(std::string_view key) const { return exists_ && settings_.Lacks(key); }

  Connection& connection_;
  std::int32_t class_id_;
  bool combination_;
  const Dictionary& row_;
  const AuxPropSettings& settings_;
  AuxPropStore store_;
  std::int32_t id_;  // 0 while the class has no value of the row's number.
  bool exists_;      // Before the row.
  std::vector<PartDefinition> parts_;
  std::string value_;  // F_101: the sheet's, or as stored where a value that exists keeps it.
};

Refusal ImportAuxItem(Connection& connection, const AuxPropClass& target, const Dictionary& row,
                      const AuxPropSettings& settings) {
  try {
    return ValueImport(connection, target, row, settings).Run();
  } catch (const Error& error) {
    // Combinations are made of base values, so the sheet cannot go on without one of those, nor
    // without an account set that can write.
    if (target.type == AuxPropClass::kBaseValues || IsAccountSetUnwritable(error)) throw;
    return Failed("辅助属性编码", row["FNumber"], error);
  }
}

bool HasNumberOrName(const Dictionary& row) { return row.Lookup("FNumber") || row.Lookup("FName"); }

Refusal ImportAuxPropRow(Connection& connection, const Dictionary& row,
                         const AuxPropSettings& settings) {
  std::optional<AuxPropClass> target = FindAuxPropClass(connection, row["FNumber0"]);
  // A class that exists keeps its type where the workbook lacks it.
  const double type =
      target && settings.Lacks("FClassType") ? target->type : row["FClassType"].ToNumber();
  if (type != AuxPropClass::kBaseValues && type != AuxPropClass::kCombination) {
    return WrongValue("类别", row["FClassType"]);
  }

  try {
    if (!target) target = CreateAuxPropClass(connection, row);
  } catch (const Error& error) {
    // The rows of the other classes can still go in, if the account set can write.
    if (IsAccountSetUnwritable(error)) throw;
    return Failed("辅助属性类别", row["FNumber0"], error);
  }
  // Classes of every kind share the numbers, and the table of another kind holds other records.
  if (target->type != type) return WrongValue("辅助属性类别", row["FNumber0"]);

  return HasNumberOrName(row) ? ImportAuxItem(connection, *target, row, settings) : std::nullopt;
}

}  // namespace

void clsAux::ImportAuxProp(std::string_view sDsn, const Dictionary& dctRow,
                           const AuxPropSettings& settings) {
  if (const Refusal refusal = ImportAuxPropRow(OpenContext(sDsn), dctRow, settings)) {
    WriteWizardLog(Concat("辅助属性第 ", dctRow["Index"].ToInt(), " 行", *refusal, kCrLf));
  }
}

}  // namespace tav
