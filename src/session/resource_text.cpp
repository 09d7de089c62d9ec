/*
 * Translates texts through a resource loader that each thread keeps between calls. LoadResText
 * hands a text with separators to LoadResCompound, which sends the marked segments back one by
 * one. A segment no longer holds a separator, so the recursion ends there.
 */
#include "session/resource_text.h"

#include <memory>

#include "common/platform/host_services.h"
#include "common/text.h"

namespace tav {
namespace {

constexpr std::string_view kResFileBaseName = "Z7Ozavuz";
constexpr std::string_view kSegmentSeparator = "^|^";
constexpr std::string_view kTranslateMark = "~$~";

struct ResourceState {
  std::unique_ptr<ResLoader> loader;
};

// Setting a property makes the loader read its files again, so only a change is set.
ResLoader& LoaderFor(std::string_view language) {
  auto& loader = ThreadState<ResourceState>().loader;
  if (!loader) loader = CreateObject<ResLoader>();
  if (loader->ResFileBaseName() != kResFileBaseName) loader->SetResFileBaseName(kResFileBaseName);
  if (loader->LanguageID() != language) loader->SetLanguageID(language);
  return *loader;
}

}  // namespace

std::string LoadResText(std::string_view text, std::string_view languageID) {
  const std::string_view core = Trim(text);
  if (EqualsNoCase(languageID, "CHS") || core.empty()) return std::string(text);
  try {
    // Fetched before the test for segments, so when the loader cannot be set up the whole text
    // comes back, separators and marks included.
    ResLoader& loader = LoaderFor(languageID);
    if (Contains(text, kSegmentSeparator)) return LoadResCompound(text, languageID);
    // Only blanks precede the core, so the first match is the core itself. In "  Name " it starts
    // at 2, and the blanks on both sides are put back around the translation.
    const std::size_t start = text.find(core);
    return Concat(text.substr(0, start), loader.LoadString(core), text.substr(start + core.size()));
  } catch (const Error&) {
    return std::string(text);  // An untranslated text serves better than none.
  }
}

std::string LoadResCompound(std::string_view text, std::string_view languageID) {
  std::string result;
  // "A^|^~$~B" gives "A" followed by the translation of "B"; separators and marks are dropped.
  for (const std::string_view segment : Split(text, kSegmentSeparator)) {
    if (segment.starts_with(kTranslateMark)) {
      result += LoadResText(segment.substr(kTranslateMark.size()), languageID);
    } else {
      result += segment;
    }
  }
  return result;
}

}  // namespace tav
