#pragma once

// Texts in .xlsx, where _xHHHH_ stands for a UTF-16 code unit that XML cannot carry.

#include <string>
#include <string_view>

#include "adapters/excel/xlsx/xml.h"

namespace tav::excel::xlsx {

// Replaces `escaped`, so that a loop can reuse its memory. Invalid UTF-8 becomes U+FFFD.
void Escape(std::string_view text, std::string& escaped);
std::string Unescape(std::string_view text);

// Gathers the text of a shared string, a cell or a comment from the events inside its element: a
// value, or a plain text, or the runs of a rich one, without any phonetic guide.
class TextCollector final : public XmlHandler {
 public:
  void OnStart(std::string_view name, const Attributes& attributes) override;
  void OnEnd(std::string_view name) override;
  void OnText(std::string_view piece) override;

  std::string_view Text() const { return text_; }
  void Clear() { text_.clear(); }

 private:
  std::string text_;
  std::size_t run_start_ = 0;
  bool in_run_ = false;
  bool in_phonetic_guide_ = false;
};

}  // namespace tav::excel::xlsx
