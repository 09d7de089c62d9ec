#include "adapters/excel/xls/comment_writer.h"

#include <algorithm>
#include <limits>
#include <span>
#include <string>

#include "adapters/excel/failure.h"
#include "adapters/excel/xls/anchor.h"
#include "common/text.h"

namespace tav::excel::xls {
namespace {

constexpr std::uint32_t kClusterSize = 1024;

// The drawing layer has records of its own, which nest, and which kDrawing records carry in pieces.
enum DrawingRecord : std::uint16_t {
  kGroupContainer = 0xF000,
  kDrawingContainer = 0xF002,
  kShapesContainer = 0xF003,
  kShapeContainer = 0xF004,
  kGroupInfo = 0xF006,
  kDrawingInfo = 0xF008,
  kGroupBounds = 0xF009,
  kShapeInfo = 0xF00A,
  kProperties = 0xF00B,
  kTextBox = 0xF00D,
  kAnchor = 0xF010,
  kClientData = 0xF011,
};
constexpr std::size_t kHeaderSize = 8;

struct Property {
  std::uint16_t id;
  std::uint32_t value;
};

constexpr Property kDefaultProperties[] = {
    {0x00BF, 0x0008'0008}, {0x0181, 0x0800'0009}, {0x01C0, 0x0800'0040}};
constexpr Property kCommentProperties[] = {
    {0x0080, 0},            // Text id.
    {0x00BF, 0x0008'0008},  // Automatic margins.
    {0x0158, 0},            // No connection points.
    {0x0181, 0x0800'0050},  // Filled with the colour of tool tips,
    {0x0183, 0x0800'0050},  // as is the background.
    {0x01BF, 0x0011'0010},  // Filled.
    {0x0201, 0},            // A black shadow,
    {0x023F, 0x0003'0003},  // which is shown.
    {0x03BF, 0x000A'0002},  // Hidden.
};

Bytes Header(DrawingRecord type, std::uint32_t version, std::size_t instance, std::size_t size) {
  return Bytes().U16(instance << 4 | version).U16(type).U32(size);
}

Bytes Atom(DrawingRecord type, std::uint32_t version, std::size_t instance, const Bytes& data) {
  return Header(type, version, instance, data.Size()).Add(data);
}

// `later_size` is that of the contents which follow in other records.
Bytes Container(DrawingRecord type, const Bytes& contents, std::size_t later_size = 0) {
  return Header(type, 0xF, 0, contents.Size() + later_size).Add(contents);
}

Bytes Properties(std::span<const Property> properties) {
  Bytes data;
  for (const auto& [id, value] : properties) data.U16(id).U32(value);
  return Atom(kProperties, 3, properties.size(), data);
}

// All of a comment's shape but the header of its text box, which follows the kObj record.
Bytes CommentShape(std::uint32_t id, const Anchor& anchor) {
  constexpr std::uint16_t kTextBoxShape = 202;
  constexpr std::uint32_t kHasAnchorAndType = 0x0A00;
  constexpr std::uint16_t kIndependentOfCells = 3;
  Bytes corners = Bytes().U16(kIndependentOfCells);
  for (const Anchor::Corner& corner : {anchor.top_left, anchor.bottom_right}) {
    corners.U16(corner.column).U16(corner.column_part).U16(corner.row).U16(corner.row_part);
  }
  return Container(kShapeContainer,
                   Atom(kShapeInfo, 2, kTextBoxShape, Bytes().U32(id).U32(kHasAnchorAndType))
                       .Add(Properties(kCommentProperties))
                       .Add(Atom(kAnchor, 0, 0, corners))
                       .Add(Header(kClientData, 0, 0, 0)),
                   kHeaderSize);
}

// What precedes the comments: the drawing's account, and the group that holds all its shapes.
Bytes DrawingStart(std::uint32_t drawing, std::uint32_t group_id, std::uint32_t comment_count) {
  constexpr std::uint32_t kIsTopGroup = 0x0005;
  const std::size_t later_size = comment_count * (CommentShape(0, {}).Size() + kHeaderSize);
  const Bytes group = Container(
      kShapeContainer, Atom(kGroupBounds, 1, 0, Bytes().Zeros(16))
                           .Add(Atom(kShapeInfo, 2, 0, Bytes().U32(group_id).U32(kIsTopGroup))));
  const Bytes account = Bytes().U32(comment_count + 1).U32(group_id + comment_count);
  return Container(
      kDrawingContainer,
      Atom(kDrawingInfo, 0, drawing, account).Add(Container(kShapesContainer, group, later_size)),
      later_size);
}

void AddObject(std::uint32_t id, RecordWriter& records) {
  Bytes object;
  object.U16(0x15).U16(18).U16(kCommentObject).U16(id).U16(0x4011).Zeros(12);  // What it is.
  object.U16(0x0D).U16(22).Zeros(22);                                          // Not shared.
  records.Add(RecordType::kObj, object.Zeros(4));
}

void AddText(std::string_view text, RecordWriter& records) {
  constexpr std::uint16_t kTopLeftLocked = 0x0212;
  const std::u16string units = ToUtf16(text);
  // One run in the default font, and the mark of its end.
  const Bytes runs = units.empty() ? Bytes() : Bytes().Zeros(8).U16(units.size()).Zeros(6);
  records.Add(RecordType::kTxo,
              Bytes().U16(kTopLeftLocked).Zeros(8).U16(units.size()).U16(runs.Size()).Zeros(4));
  if (units.empty()) return;
  records.AddContinuedText(units);
  records.Add(RecordType::kContinue, runs);
}

void AddNote(Position cell, std::uint32_t id, RecordWriter& records) {
  constexpr std::u16string_view kAuthor = u" ";  // It may not be empty.
  Bytes note = Bytes().U16(cell.row - 1).U16(cell.column - 1).U16(0).U16(id);
  records.Add(RecordType::kNote, note.U16(kAuthor.size()).Characters(kAuthor).Zeros(1));
}

}  // namespace

void CommentWriter::AddComments(const MemorySheet& sheet, RecordWriter& records) {
  const auto count = static_cast<std::uint32_t>(sheet.Comments().size());
  if (count == 0) return;
  if (count > std::numeric_limits<std::uint16_t>::max())
    ThrowRefused("批注太多，无法保存为.xls文件");
  const std::uint32_t group_id = ReserveIds(count + 1);

  std::uint32_t id = 0;
  for (const auto& [cell, comment] : sheet.Comments()) {
    Bytes drawing = ++id == 1 ? DrawingStart(drawing_count_, group_id, count) : Bytes();
    drawing.Add(CommentShape(group_id + id, AnchorBeside(cell, comment.size, sheet)));
    records.Add(RecordType::kDrawing, drawing);
    AddObject(id, records);
    records.Add(RecordType::kDrawing, Header(kTextBox, 0, 0, 0));
    AddText(comment.text, records);
  }
  id = 0;
  for (const auto& [cell, comment] : sheet.Comments()) AddNote(cell, ++id, records);
}

void CommentWriter::AddDrawingGroup(RecordWriter& records) const {
  if (clusters_.empty()) return;
  Bytes account;
  account.U32(clusters_.size() * kClusterSize + clusters_.back().used);  // The next free id.
  account.U32(clusters_.size() + 1).U32(shape_count_).U32(drawing_count_);
  for (const auto& [drawing, used] : clusters_) account.U32(drawing).U32(used);
  records.Add(RecordType::kDrawingGroup,
              Container(kGroupContainer,
                        Atom(kGroupInfo, 0, 0, account).Add(Properties(kDefaultProperties))));
}

// Starts a drawing, and gives the first of its ids. The ids of cluster zero are never used.
std::uint32_t CommentWriter::ReserveIds(std::uint32_t count) {
  const auto first = static_cast<std::uint32_t>((clusters_.size() + 1) * kClusterSize);
  ++drawing_count_;
  shape_count_ += count;
  for (; count > 0; count -= clusters_.back().used) {
    clusters_.push_back({drawing_count_, std::min(count, kClusterSize)});
  }
  return first;
}

}  // namespace tav::excel::xls
