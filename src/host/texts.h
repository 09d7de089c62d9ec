#pragma once

// The files that are built into the suite: account_set/*.sql and help.html.

#include <string_view>

namespace tav::host {

extern const std::string_view kSystemTablesSql;
extern const std::string_view kBaseDataTablesSql;
extern const std::string_view kItemTablesSql;
extern const std::string_view kBusinessTablesSql;
extern const std::string_view kSystemDataSql;
extern const std::string_view kColumnsSql;
extern const std::string_view kDescriptionsSql;

extern const std::string_view kSampleBaseDataSql;
extern const std::string_view kSampleClassesSql;
extern const std::string_view kSampleItemsSql;
extern const std::string_view kMoreMaterialsSql;

extern const std::string_view kHelpHtml;

}  // namespace tav::host
