#include "adapters/excel/application.h"

#include <utility>

#include "adapters/excel/disk.h"
#include "adapters/excel/failure.h"
#include "adapters/excel/memory_workbook.h"
#include "adapters/excel/xls/compound_file.h"
#include "adapters/excel/xls/reader.h"
#include "adapters/excel/xlsx/reader.h"

namespace tav::excel {
namespace {

constexpr std::string_view kZipSignature = "PK\x03\x04";
constexpr std::string_view kCompoundFileSignature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

FileFormat FormatOf(const std::string& path) {
  const std::string head = ReadBytes(path, kCompoundFileSignature.size());
  if (head.empty()) ThrowUnreadable("文件是空的");
  if (head.starts_with(kZipSignature)) return FileFormat::kXlsx;
  if (head == kCompoundFileSignature) return FileFormat::kXls;
  ThrowForeign();
}

}  // namespace

std::string Application::Version() { return "16.0"; }

std::unique_ptr<Workbook> Application::Add() { return std::make_unique<MemoryWorkbook>(); }

std::unique_ptr<Workbook> Application::Open(std::string_view path) {
  MemoryWorkbook::File file = {.path = NativePath(path)};
  file.format = FormatOf(file.path);
  auto reader = file.format == FileFormat::kXls
                    ? xls::Open(xls::ReadWorkbookStream(ReadBytes(file.path)))
                    : xlsx::Open(file.path);
  return std::make_unique<MemoryWorkbook>(std::move(reader), std::move(file));
}

}  // namespace tav::excel
