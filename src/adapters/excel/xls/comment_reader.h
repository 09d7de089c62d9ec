#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "adapters/excel/sheet_builder.h"
#include "adapters/excel/xls/anchor.h"
#include "adapters/excel/xls/record_reader.h"

namespace tav::excel::xls {

// Puts a sheet's comments together. Each is spread over four records: kDrawing has its box, the
// next kObj its id and the next kTxo its text, and later a kNote ties that id to a cell.
class CommentReader {
 public:
  // Ignores every other record.
  void Read(RecordType type, RecordReader& record, SheetBuilder& builder);

 private:
  struct Shape {
    std::optional<Anchor> anchor;
    std::string text;
  };

  void ReadDrawing(RecordReader& record);
  void ReadObject(RecordReader& record);
  void ReadText(RecordReader& record);
  void ReadNote(RecordReader& record, SheetBuilder& builder);

  std::map<std::uint16_t, Shape> shapes_;
  std::optional<Anchor> last_anchor_;
  std::optional<std::uint16_t> last_id_;  // None when the last object was no comment.
};

}  // namespace tav::excel::xls
