#pragma once

// The pictures of items. A folder stands in for the cloud storage.

#include <cstdint>
#include <string_view>

#include "common/platform/database.h"
#include "common/platform/file_system.h"

namespace tav::host {

// Stores a file as the item's last picture, which waits for its upload. It takes the place of one
// with the same name and bytes: two imports at once may both clear an item's pictures, then add
// them.
void AddPicture(Connection& connection, FileSystem& files, std::string_view file,
                std::int32_t item_id);

// Copies the item's waiting pictures into `folder`. A picture counts as uploaded only once its file
// is complete, so after a failure, which throws Error, the rest are still waiting.
void UploadPictures(Connection& connection, FileSystem& files, std::string_view folder,
                    std::int32_t item_id);

}  // namespace tav::host
