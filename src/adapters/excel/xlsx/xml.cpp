/*
 * Runs the pieces of a workbook part through Expat and hands elements and text on to a handler,
 * under names without prefix. Expat's callbacks go through Dispatch, which parks a failure in
 * failure_ for Parse to throw once Expat has returned. Finish must follow the last piece, since
 * only then does an unclosed element show as damage. Attribute texts are views into Expat's memory
 * and must not be kept after OnStart.
 */
#include "adapters/excel/xlsx/xml.h"

#include <charconv>
#include <new>
#include <utility>

#include <expat.h>

#include "adapters/excel/failure.h"
#include "common/text.h"

namespace tav::excel::xlsx {
namespace {

constexpr int kMaxDepth = 100;
constexpr std::size_t kMaxMarkupSize = 4 << 20;

// Cuts after the last colon: "x:row" gives "row", and "row" stays whole.
std::string_view LocalName(const char* name) {
  const char* start = name;
  for (; *name != '\0'; ++name) {
    if (*name == ':') start = name + 1;
  }
  return {start, name};
}

}  // namespace

std::optional<std::int32_t> ParseUnsigned(std::string_view text, int base) {
  std::int32_t number = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number, base);
  // Empty text already fails in from_chars, so front() has a character to look at. The stop test
  // refuses "12a", and the sign test refuses "-0", which would otherwise pass as 0.
  if (error != std::errc{} || stop != end || text.front() == '-') return std::nullopt;
  return number;
}

std::string_view Attributes::Text(std::string_view name) const {
  for (const char** pair = pairs_; *pair != nullptr; pair += 2) {
    if (LocalName(pair[0]) == name) return pair[1];
  }
  return "";
}

std::optional<std::int32_t> Attributes::Unsigned(std::string_view name) const {
  const std::string_view text = Text(name);
  if (text.empty()) return std::nullopt;
  const auto number = ParseUnsigned(text);
  if (!number) ThrowDamaged(Concat("属性", name, "的值无效"));
  return number;
}

bool Attributes::Flag(std::string_view name) const {
  const std::string_view text = Text(name);
  return text == "1" || text == "true";
}

template <class Event>
void XmlParser::Dispatch(void* self, Event event) {
  auto& parser = *static_cast<XmlParser*>(self);
  // Expat may still deliver an event after XML_StopParser, such as the end of an empty element;
  // the first failure must stay.
  if (parser.failure_) return;
  parser.bytes_since_event_ = 0;
  try {
    event(parser);
  } catch (const std::exception&) {
    // It must not unwind through Expat's C frames; Parse throws it again.
    parser.failure_ = std::current_exception();
    XML_StopParser(parser.parser_.get(), XML_FALSE);
  }
}

XmlParser::XmlParser(std::string part, XmlHandler& handler)
    : part_(std::move(part)),
      handler_(handler),
      parser_(XML_ParserCreate(nullptr), XML_ParserFree) {
  if (!parser_) throw std::bad_alloc();
  XML_SetUserData(parser_.get(), this);
  XML_SetStartElementHandler(parser_.get(), [](void* self, const char* name, const char** pairs) {
    Dispatch(self, [=](XmlParser& parser) {
      if (++parser.depth_ > kMaxDepth) parser.Fail("嵌套过深");
      parser.handler_.OnStart(LocalName(name), Attributes(pairs));
    });
  });
  XML_SetEndElementHandler(parser_.get(), [](void* self, const char* name) {
    Dispatch(self, [=](XmlParser& parser) {
      --parser.depth_;
      parser.handler_.OnEnd(LocalName(name));
    });
  });
  XML_SetCharacterDataHandler(parser_.get(), [](void* self, const char* text, int size) {
    Dispatch(self, [=](XmlParser& parser) { parser.handler_.OnText({text, text + size}); });
  });
  XML_SetStartDoctypeDeclHandler(
      parser_.get(), [](void* self, const char*, const char*, const char*, int) {
        Dispatch(self, [](XmlParser& parser) { parser.Fail("含有DOCTYPE声明"); });
      });
}

void XmlParser::Parse(std::string_view piece, bool last) {
  bytes_since_event_ += piece.size();
  const XML_Status status =
      XML_Parse(parser_.get(), piece.data(), static_cast<int>(piece.size()), last);
  // A stopped parser also returns an error status, so this test comes first, or the general
  // message would hide the real cause.
  if (failure_) std::rethrow_exception(failure_);
  if (status != XML_STATUS_OK) Fail("不是有效的XML");
  // An event resets the count, so it adds up the pieces since the last one with an event. With
  // pieces of 65536 bytes, 64 make 4194304 and pass; the 65th fails.
  if (bytes_since_event_ > kMaxMarkupSize) Fail("含有过长的标记");
}

void XmlParser::Fail(std::string_view fault) const { ThrowDamaged(Concat(part_, fault)); }

void ParsePart(const Archive& archive, const std::string& part, XmlHandler& handler) {
  XmlParser parser(part, handler);
  archive.Read(part, [&](std::string_view piece) { parser.Feed(piece); });
  parser.Finish();
}

}  // namespace tav::excel::xlsx
