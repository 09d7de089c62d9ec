/*
 * Reads a worksheet's comments and gives each to the SheetBuilder with the size of its box. Texts
 * and sizes stand in two parts, found through the sheet's relationships and joined by cell
 * position. ReadSizes therefore runs first and maps positions to sizes, and CommentsHandler looks
 * each comment up there as its element ends, with kDefaultCommentSize for one that has no shape.
 */
#include "adapters/excel/xlsx/comment_reader.h"

#include <map>
#include <optional>

#include "adapters/excel/xlsx/relationships.h"
#include "adapters/excel/xlsx/sheet_reader.h"
#include "adapters/excel/xlsx/strings.h"
#include "adapters/excel/xlsx/xml.h"
#include "common/error.h"
#include "common/number.h"
#include "common/text.h"

namespace tav::excel::xlsx {
namespace {

using CommentSizes = std::map<Position, CommentSize>;

// A length of a style such as "position:absolute;width:96pt;height:74px".
std::optional<double> PointsOf(std::string_view style, std::string_view property) {
  for (std::string_view setting : Split(style, ";")) {
    setting = Trim(setting);
    // The property brings its colon and has to open the setting, so "width:" does not match
    // "max-width:96pt".
    if (!setting.starts_with(property)) continue;
    const double length = LeadingNumber(setting.substr(property.size()));
    if (setting.ends_with("pt")) return length;
    if (setting.ends_with("px")) return length * kPointsPerPixel;
  }
  // A missing length and one in another unit look alike, and the caller puts in the default.
  return std::nullopt;
}

// The boxes of comments are shapes of a drawing, each naming its cell.
class DrawingHandler final : public XmlHandler {
 public:
  const CommentSizes& Sizes() const { return sizes_; }

  void OnStart(std::string_view name, const Attributes& attributes) override {
    // Each start tag empties the text, so at the end of Row or Column it holds that element's own.
    text_.clear();
    if (name != "shape") return;
    const std::string_view style = attributes.Text("style");
    size_ = {PointsOf(style, "width:").value_or(kDefaultCommentSize.width),
             PointsOf(style, "height:").value_or(kDefaultCommentSize.height)};
    position_ = {0, 0};
  }

  void OnText(std::string_view piece) override {
    if (text_.size() < kEnoughText) text_ += piece;
  }

  void OnEnd(std::string_view name) override {
    if (name == "Row") position_.row = Ordinal();
    if (name == "Column") position_.column = Ordinal();
    // Of two shapes on one cell the later wins. One without a row or column is filed under 0,
    // which no valid index gives.
    if (name == "shape") sizes_[position_] = size_;
  }

 private:
  static constexpr std::size_t kEnoughText = 32;

  std::int32_t Ordinal() const {
    const auto index = ParseUnsigned(Trim(text_));
    // Index 4 gives 5, and 0 means unreadable or out of range.
    return index && *index < kMaxRows ? *index + 1 : 0;
  }

  CommentSizes sizes_;
  CommentSize size_;
  Position position_;
  std::string text_;
};

class CommentsHandler final : public XmlHandler {
 public:
  CommentsHandler(const CommentSizes& sizes, SheetBuilder& builder)
      : sizes_(sizes), builder_(builder) {}

  void OnStart(std::string_view name, const Attributes& attributes) override {
    if (name == "comment") {
      position_ = ParseReference(attributes.Text("ref"));
      content_.Clear();
    }
    content_.OnStart(name, attributes);
  }

  void OnText(std::string_view piece) override { content_.OnText(piece); }

  void OnEnd(std::string_view name) override {
    // The collector sees the end tag before its text is taken, and Clear at the start tag parts
    // one comment from the next.
    content_.OnEnd(name);
    if (name != "comment") return;
    const auto size = sizes_.find(position_);
    builder_.AddComment(position_, content_.Text(),
                        size == sizes_.end() ? kDefaultCommentSize : size->second);
  }

 private:
  const CommentSizes& sizes_;
  SheetBuilder& builder_;
  Position position_;
  TextCollector content_;
};

CommentSizes ReadSizes(const Archive& archive, const Relationships& sheet) {
  const auto part = sheet.PartOfType("vmlDrawing");
  if (!part) return {};
  // Declared outside the try, so the sizes found before a parse error are still returned.
  DrawingHandler handler;
  try {
    ParsePart(archive, *part, handler);
  } catch (const Error&) {
    // Excel itself writes drawings that are not well-formed, and all that is lost is a size.
  }
  return handler.Sizes();
}

}  // namespace

void ReadComments(const Archive& archive, const std::string& part, SheetBuilder& builder) {
  const Relationships sheet(archive, part);
  const auto comments = sheet.PartOfType("comments");
  if (!comments) return;
  const CommentSizes sizes = ReadSizes(archive, sheet);
  CommentsHandler handler(sizes, builder);
  ParsePart(archive, *comments, handler);
}

}  // namespace tav::excel::xlsx
