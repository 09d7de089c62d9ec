/*
 * Looks up pages by a number from 1: by position in a Schema, by a name such as "Page2" in a
 * WorkbookSchema.
 */
#include "common/schema.h"

#include "common/error.h"
#include "common/number.h"

namespace tav {

const Page& Schema::GetPage(std::int32_t number) const {
  // Checked before the cast below, which would turn page 0 into a huge index.
  if (number < 1 || number > PageCount()) {
    throw Error(errors::kOutOfRange, "Schema", Concat("该类别没有第 ", number, " 页"));
  }
  return pages[static_cast<std::size_t>(number - 1)];
}

std::int32_t WorkbookSchema::ClassTypeID() const {
  return ParseInt(attributes["ClassTypeID"].ToText()).value_or(0);
}

const WorkbookPage* WorkbookSchema::FindPage(std::int32_t number) const {
  return pages.Find(Concat("Page", number));
}

WorkbookPage* WorkbookSchema::FindPage(std::int32_t number) {
  return pages.Find(Concat("Page", number));
}

}  // namespace tav
