/*
 * Reads what is stored for the fields a sheet lacks, once per object, and points each attached row
 * at its record's values.
 */
#include "workbook/kept_values.h"

#include <utility>

#include "session/host_sql.h"
#include "workbook/lookup_key.h"

namespace tav {
namespace {

// A flag as the display rule leaves it: "1" or "0".
std::string CellText(const Value& value) {
  if (value.GetType() == Value::Type::kBool) return value.ToBool() ? "1" : "0";
  return value.HasValue() ? value.ToText() : "";
}

}  // namespace

KeptValues::KeptValues(const PageHeader& page, std::initializer_list<std::string_view> fields,
                       std::string_view query)
    : query_(query) {
  for (const std::string_view field : fields) {
    if (RowField(page, field).IsLacking()) lacking_.emplace_back(field);
  }
}

void KeptValues::Attach(DataRow& row) {
  if (lacking_.empty()) return;
  if (!records_) {
    // Filled aside and moved into records_ only when complete, so a query that throws halfway
    // leaves no partial map behind.
    std::unordered_map<std::string, KeptRecord> records;
    for (const Record stored : OpenQueryOrThrow(query_)) {
      KeptRecord& record = records[LookupKey(stored["FNumber"].ToText())];
      for (const std::string& field : lacking_) {
        std::string text = CellText(stored[field]);
        record.Set(field, {.cell = {.text = text}, .value = Value(text)});
      }
    }
    records_ = std::move(records);
  }
  const auto found = records_->find(LookupKey(row.FNumber));
  // The pointer leads into records_, which does not change once filled, so it holds as long as
  // this object lives.
  row.kept = found == records_->end() ? nullptr : &found->second;
}

}  // namespace tav
