/*
 * Collects export failures by reason and turns them into short messages. Add compares the reason
 * text alone, so the same reason at another place only raises a counter.
 */
#include "workbook/export_failures.h"

#include <algorithm>

#include "common/text.h"
#include "session/ansi_text.h"

namespace tav {
namespace {

constexpr std::size_t kMaxListed = 20;

}  // namespace

void ExportFailures::Add(std::string_view place, std::string_view reason) {
  const auto listed = std::ranges::find(failures_, reason, &Failure::reason);
  if (listed != failures_.end()) {
    ++listed->repeats;
  } else if (failures_.size() < kMaxListed) {
    failures_.push_back({std::string(place), std::string(reason)});
  } else {
    // A new reason beyond the limit is merely counted, while reasons already listed go on counting
    // their repeats.
    ++unlisted_;
  }
}

void ExportFailures::AddForCell(std::int32_t row, std::int32_t column, std::string_view reason) {
  Add(Concat("第", row, "行", ColumnLetter(column), "列"), reason);
}

ErrorList ExportFailures::Messages() const {
  ErrorList messages;
  for (const auto& [place, reason, repeats] : failures_) {
    // The first place is not in repeats: a reason that struck three times has repeats 2 and reads
    // 等3处.
    const std::string others = repeats > 0 ? Concat("等", repeats + 1, "处") : "";
    messages.push_back(Concat(place, others, "：", reason));
  }
  if (unlisted_ > 0) messages.push_back(Concat("另有", unlisted_, "处未能引出"));
  return messages;
}

}  // namespace tav
