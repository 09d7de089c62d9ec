/*
 * Turns the list of relationships that belongs to a part into a map from id to type and part name.
 * The constructor works out where the list lies and lets Handler fill the map; lookups then go by
 * id or by type. A part without a list simply has no targets.
 */
#include "adapters/excel/xlsx/relationships.h"

#include <filesystem>

#include "adapters/excel/failure.h"
#include "adapters/excel/xlsx/xml.h"
#include "common/path.h"
#include "common/text.h"

namespace tav::excel::xlsx {

class Relationships::Handler final : public XmlHandler {
 public:
  Handler(Relationships& result, std::string_view folder) : result_(result), folder_(folder) {}

  void OnStart(std::string_view name, const Attributes& attributes) override {
    // An external target lies outside the archive, so its id stays unknown and WithId throws for
    // it.
    if (name != "Relationship" || attributes.Text("TargetMode") == "External") return;
    // Targets are relative to the folder of the part: "../comments1.xml" seen from "xl/worksheets"
    // becomes "xl/comments1.xml". One that starts with "/" replaces the folder, and relative_path
    // then drops the slash, as names in the archive have none.
    const std::filesystem::path part = folder_ / attributes.Text("Target");
    result_.targets_[std::string(attributes.Text("Id"))] = {
        .type = std::string(path::FileName(attributes.Text("Type"))),
        .part = part.lexically_normal().relative_path().generic_string()};
  }

 private:
  Relationships& result_;
  std::filesystem::path folder_;
};

Relationships::Relationships(const Archive& archive, std::string_view part) {
  const std::string_view folder = path::Parent(part);
  // For "xl/workbook.xml" this gives "xl/_rels/workbook.xml.rels".
  const std::string list = path::Join(folder, Concat("_rels/", path::FileName(part), ".rels"));
  if (!archive.Has(list)) return;
  Handler handler(*this, folder);
  ParsePart(archive, list, handler);
}

const Relationships::Target& Relationships::WithId(std::string_view id) const {
  const auto found = targets_.find(id);
  if (found == targets_.end()) ThrowDamaged("工作表没有对应的内容");
  return found->second;
}

std::optional<std::string> Relationships::PartOfType(std::string_view type) const {
  // If several targets share the type, the one whose id sorts first is returned.
  for (const auto& [id, target] : targets_) {
    if (target.type == type) return target.part;
  }
  return std::nullopt;
}

}  // namespace tav::excel::xlsx
