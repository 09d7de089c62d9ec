/*
 * Builds workbook packages in memory. PackageFrame supplies the relationship lists, the caller
 * adds parts under the names they point to, and Zipped turns the map into the bytes of one
 * archive.
 */
#include "adapters/excel/package.h"

#include <zip.h>

#include "common/text.h"

namespace tav::excel {

// The targets mix absolute and relative paths and, in "Sheet2.xml", another case. The chartsheet
// takes "r3", after both worksheets.
Package PackageFrame() {
  return {{"_rels/.rels", RelationshipList({{"officeDocument", "/xl/workbook.xml"}})},
          {"xl/_rels/workbook.xml.rels", RelationshipList({{"worksheet", "sheet1.xml"},
                                                           {"worksheet", "../xl/Sheet2.xml"},
                                                           {"chartsheet", "chart.xml"},
                                                           {"styles", "styles.xml"},
                                                           {"theme", "theme.xml"},
                                                           {"sharedStrings", "strings.xml"}})}};
}

std::string Zipped(const Package& package, Packing packing) {
  zip_source_t* memory = zip_source_buffer_create(nullptr, 0, 0, nullptr);
  // zip_close gives up the archive's reference to the source; this extra one keeps the written
  // bytes readable until zip_source_free.
  zip_source_keep(memory);
  zip_t* zip = zip_open_from_source(memory, ZIP_TRUNCATE, nullptr);
  for (const auto& [name, bytes] : package) {
    // The buffer source borrows the bytes, which must stay in place until zip_close reads them.
    const zip_int64_t index =
        zip_file_add(zip, name.c_str(), zip_source_buffer(zip, bytes.data(), bytes.size(), 0), 0);
    if (packing == Packing::kStored) zip_set_file_compression(zip, index, ZIP_CM_STORE, 0);
  }
  zip_close(zip);

  zip_stat_t result;
  zip_source_stat(memory, &result);
  std::string file(result.size, '\0');
  zip_source_open(memory);
  zip_source_read(memory, file.data(), file.size());
  zip_source_free(memory);
  return file;
}

// Types and targets go in unescaped, so they must not contain quotes or markup.
std::string RelationshipList(const std::vector<std::pair<std::string, std::string>>& targets) {
  std::string list = "<Relationships>";
  int id = 0;
  for (const auto& [type, target] : targets) {
    Append(list, "<Relationship Id='r", ++id, "' Type='relationships/", type, "' Target='", target,
           "'/>");
  }
  return list + "</Relationships>";
}

}  // namespace tav::excel
