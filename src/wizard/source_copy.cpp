#include "wizard/source_copy.h"

#include <string>

#include "common/error.h"
#include "common/platform/excel.h"
#include "common/platform/platform.h"
#include "common/text.h"

namespace tav {
namespace {

bool CanOpenWithAce(std::string_view path) {
  const std::string extension = ToUpper(GetExtensionName(path));
  if (extension != "XLSX") return extension == "XLS";
  try {
    CurrentPlatform().excel.Open(path);
    return true;
  } catch (const Error&) {
    return false;  // That it does not open is the answer.
  }
}

std::unique_ptr<TempFile> ConvertToXls(std::string_view path) {
  try {
    const TempFile xlsx("xlsx");
    if (!CopyFileChecked(path, xlsx.Path())) return nullptr;
    auto xls = std::make_unique<TempFile>("xls");
    CurrentPlatform().excel.Open(xlsx.Path())->SaveAs(xls->Path(), FileFormat::kXls);
    return xls;
  } catch (const Error&) {
    return nullptr;  // The reader of the plain copy will say what is wrong with the file.
  }
}

}  // namespace

std::unique_ptr<TempFile> CopyForReading(std::string_view source) {
  if (!CanOpenWithAce(source)) {
    if (auto converted = ConvertToXls(source)) return converted;
  }
  auto copy = std::make_unique<TempFile>(GetExtensionName(source));
  if (!CopyFileChecked(source, copy->Path())) {
    throw Error(errors::kDeviceFailure, "Wizard", std::string(kCannotOpenWorkbook));
  }
  return copy;
}

}  // namespace tav
