#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "common/schema.h"

namespace tav {

// The source of the errors with which a writer refuses a row by a rule of its own. Their
// description names the record and the rule.
inline constexpr const char* kImportRule = "clsBaseData::Import";

// Writes the rows of one base-data sheet through the host, after completing them by the rules of
// the class. A row that is refused, or whose rules cannot be checked, throws and is not written.
class BaseDataWriter {
 public:
  virtual ~BaseDataWriter() = default;

  virtual void Create(Dictionary& row) = 0;
  virtual void Update(std::int32_t id, Dictionary& row) = 0;
  // After the last row, whatever became of the rows.
  virtual void Finish() {}
};

// Throws for a class that the host has no update component for. `schema` is the class's, as the
// workbook named its fields.
std::unique_ptr<BaseDataWriter> MakeBaseDataWriter(std::string_view props, const Schema& schema,
                                                   const PageData& staged);

}  // namespace tav
