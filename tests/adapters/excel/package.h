#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tav::excel {

// The entries of a zip file, by name.
using Package = std::map<std::string, std::string>;

// The lists of relationships of a workbook whose parts are xl/workbook.xml, xl/styles.xml,
// xl/theme.xml, xl/strings.xml, and the worksheets "r1" in xl/sheet1.xml and "r2" in xl/sheet2.xml.
Package PackageFrame();

enum class Packing { kDeflated, kStored };
std::string Zipped(const Package& package, Packing packing = Packing::kDeflated);

// A list of relationships with the ids "r1", "r2" and so on, each a type and a target.
std::string RelationshipList(const std::vector<std::pair<std::string, std::string>>& targets);

}  // namespace tav::excel
