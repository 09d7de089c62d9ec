#pragma once

// Streaming XML. Names come without their namespace prefix: within one part of a workbook they are
// distinct enough, and the strict and the transitional namespaces then read alike.

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "adapters/excel/xlsx/archive.h"

struct XML_ParserStruct;

namespace tav::excel::xlsx {

// A whole text of decimal or hexadecimal digits, below 2^31.
std::optional<std::int32_t> ParseUnsigned(std::string_view text, int base = 10);

class Attributes {
 public:
  explicit Attributes(const char** pairs) : pairs_(pairs) {}

  std::string_view Text(std::string_view name) const;  // "" when absent.
  // None when absent; anything but a number that is not negative is damage.
  std::optional<std::int32_t> Unsigned(std::string_view name) const;
  bool Flag(std::string_view name) const;

 private:
  const char** pairs_;
};

class XmlHandler {
 public:
  virtual ~XmlHandler() = default;

  virtual void OnStart(std::string_view /*name*/, const Attributes& /*attributes*/) {}
  virtual void OnEnd(std::string_view /*name*/) {}
  virtual void OnText(std::string_view /*piece*/) {}
};

// Refuses what is not well-formed, a DOCTYPE (and so every entity), and nesting or markup of a size
// that no workbook has. What the handler throws comes out of Feed and Finish.
class XmlParser {
 public:
  XmlParser(std::string part, XmlHandler& handler);
  XmlParser(const XmlParser&) = delete;
  XmlParser& operator=(const XmlParser&) = delete;

  void Feed(std::string_view piece) { Parse(piece, false); }
  void Finish() { Parse("", true); }

 private:
  template <class Event>
  static void Dispatch(void* self, Event event);
  void Parse(std::string_view piece, bool last);
  [[noreturn]] void Fail(std::string_view fault) const;

  std::string part_;
  XmlHandler& handler_;
  std::unique_ptr<XML_ParserStruct, void (*)(XML_ParserStruct*)> parser_;
  std::exception_ptr failure_;
  int depth_ = 0;
  std::size_t bytes_since_event_ = 0;
};

void ParsePart(const Archive& archive, const std::string& part, XmlHandler& handler);

}  // namespace tav::excel::xlsx
