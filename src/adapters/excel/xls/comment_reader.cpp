/*
 * Turns the records of a sheet into comments by carrying state from one record to the next. `Read`
 * sends a record on by its type: an anchor waits for the next object, the object's id then says
 * which shape a text fills, and a note takes that shape out of the map and gives it to the
 * builder. The records must therefore arrive in stream order.
 */
#include "adapters/excel/xls/comment_reader.h"

#include <string_view>
#include <utility>

namespace tav::excel::xls {
namespace {

using namespace std::string_view_literals;

// The header of the drawing layer's anchor record, which is all that is wanted of that layer.
constexpr std::string_view kAnchorHeader = "\x00\x00\x10\xF0\x12\x00\x00\x00"sv;
constexpr std::size_t kAnchorSize = 18;

Anchor::Corner ReadCorner(RecordReader& record) {
  // Braces evaluate from left to right, so the four reads follow the order of the stream.
  return {record.U16(), record.U16(), record.U16(), record.U16()};
}

}  // namespace

void CommentReader::Read(RecordType type, RecordReader& record, SheetBuilder& builder) {
  if (type == RecordType::kDrawing) ReadDrawing(record);
  if (type == RecordType::kObj) ReadObject(record);
  if (type == RecordType::kTxo) ReadText(record);
  if (type == RecordType::kNote) ReadNote(record, builder);
}

void CommentReader::ReadDrawing(RecordReader& record) {
  // A copy gives up the piece, so `record` stays at its start and the Skip below can count from
  // there.
  const std::string_view data = RecordReader(record).TakePiece();
  const std::size_t start = data.rfind(kAnchorHeader);
  if (start == std::string_view::npos || data.size() - start < kAnchorHeader.size() + kAnchorSize) {
    return;
  }
  // The 18 bytes of an anchor are 2 of flags, passed over here, and two corners of 8.
  record.Skip(start + kAnchorHeader.size() + 2);
  last_anchor_ = Anchor{ReadCorner(record), ReadCorner(record)};
}

void CommentReader::ReadObject(RecordReader& record) {
  // Any object uses up the anchor, comment or not, so a box never passes to a later object.
  const std::optional<Anchor> anchor = std::exchange(last_anchor_, std::nullopt);
  last_id_.reset();
  record.Skip(4);
  if (record.U16() != kCommentObject) return;
  last_id_ = record.U16();
  shapes_[*last_id_] = {.anchor = anchor};
}

void CommentReader::ReadText(RecordReader& record) {
  if (!last_id_) return;
  record.Skip(10);
  const std::size_t length = record.U16();
  record.TakePiece();  // The text begins with the first continuation.
  if (length > 0) shapes_[*last_id_].text = record.Text(length);
}

void CommentReader::ReadNote(RecordReader& record, SheetBuilder& builder) {
  const Position position = {record.U16() + 1, record.U16() + 1};
  record.Skip(2);
  // Extracting uses the shape up: a second note with the same id adds nothing.
  const auto shape = shapes_.extract(record.U16());
  if (shape.empty()) return;
  const auto& [anchor, text] = shape.mapped();
  builder.AddComment(position, text,
                     anchor ? SizeOf(*anchor, builder.Sheet()) : kDefaultCommentSize);
}

}  // namespace tav::excel::xls
