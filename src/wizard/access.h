#pragma once

// The user's rights to a class, as the host decides them. A check that the host cannot answer ends
// as failed rather than denied; none of them throws.

#include <cstdint>
#include <string_view>

#include "wizard/class_list.h"
#include "wizard/outcome.h"

namespace tav {

// A class as the access checks name it.
struct SecuredClass {
  static SecuredClass Of(DataType type, std::int32_t id) {
    return {.iType = type == DataType::kItem ? 0 : id, .lItemClassID = id};
  }
  static SecuredClass Of(const ClassRow& row) { return Of(GetSrcDataType(row.key), row.tag); }

  bool operator==(const SecuredClass&) const = default;

  std::int32_t iType = 0;  // 0 for an item class, else the class id.
  std::int32_t lItemClassID = 0;
};

// The access codes that the runs ask for, by the name of the class.
std::int32_t ExportAccessCode(std::string_view class_name);
std::int32_t ImportAccessCode(std::string_view class_name);

// The window's check. It shows nothing.
Outcome Check(std::string_view props, SecuredClass secured, std::int32_t DesiredAccess);
// The window's two checks before an import or a check. Both are always asked.
Outcome CheckImportRights(std::string_view props, SecuredClass secured, std::int32_t first_code);

// The check of the wizard class, for which goods auxiliary properties belong to the materials. It
// shows the host's failure.
Outcome CheckAccess(std::string_view props, SecuredClass secured, std::int32_t DesiredAccess);

}  // namespace tav
