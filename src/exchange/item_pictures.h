#pragma once

// The pictures of items, which a workbook keeps in one folder per item.

#include <cstdint>
#include <string>
#include <string_view>

namespace tav {

// The folder that a sheet names: one under "图片" beside the workbook, else the text as it stands.
std::string ResolvePicturePath(std::string_view workbook_path, std::string_view text);

// Makes the item's waiting pictures those of the folder: the first ten, or one for a customer, of
// the BMP, JPEG and GIF files of at most 2 MiB. A file whose bytes are the full image or the small
// picture of one that the item holds is that picture, which stays as it is stored, with its name
// and upload; the item's other pictures are deleted and the other files attached. A folder without
// such a file thus removes them, and only a missing folder changes nothing. A failure throws. When
// a picture cannot be read, or the old ones cannot be deleted, they are all still there; a failed
// delete is also shown in a message box with its statement.
void ReplaceItemPictures(std::int32_t class_id, std::int32_t item_id, std::string_view folder);

}  // namespace tav
