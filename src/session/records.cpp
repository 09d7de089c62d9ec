/*
 * Turns records into dictionaries keyed by field name, singly or for the rest of a recordset.
 */
#include "session/records.h"

namespace tav {

Dictionary RecordToDictionary(const Record& record) {
  const std::vector<Column>& fields = record.Fields();
  Dictionary row;
  row.Reserve(fields.size());
  for (std::size_t i = 0; i < fields.size(); ++i) row.Set(fields[i].name, record[i]);
  return row;
}

List RecordsetToList(Recordset& recordset) {
  List rows;
  // Moves the caller's own recordset, so a second call straight afterwards gives an empty list.
  for (; !recordset.Eof(); recordset.MoveNext()) {
    rows.push_back(RecordToDictionary(recordset.Current()));
  }
  return rows;
}

}  // namespace tav
