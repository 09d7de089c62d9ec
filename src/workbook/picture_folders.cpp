/*
 * Stores the pictures of a record as numbered files and returns the text by which a cell refers to
 * their folder. The constructor settles the folder of the class and the matching cell prefix;
 * Write adds the record key to both, so that the path on disk and the text in the cell stay in
 * step.
 */
#include "workbook/picture_folders.h"

#include <utility>

#include "common/error.h"
#include "common/path.h"
#include "common/platform/file_system.h"
#include "common/platform/platform.h"
#include "common/schema.h"
#include "session/files.h"

namespace tav {
namespace {

constexpr std::string_view kPictureFolder = "图片";

[[noreturn]] void Fail(std::int32_t number, const std::string& description) {
  throw Error(number, "PictureFolders", description);
}

// Empty for other classes, for which the constructor keeps the workbook's own folder.
std::string_view ClassFolderName(std::int32_t ClassTypeID) {
  if (ClassTypeID == item_class::kCustomer) return "客户";
  if (ClassTypeID == item_class::kMaterial) return "物料";
  return "";
}

}  // namespace

PictureFolders::PictureFolders(std::string_view workbook_path, std::int32_t ClassTypeID)
    : folder_(path::Parent(workbook_path)) {
  const std::string_view class_folder = ClassFolderName(ClassTypeID);
  if (class_folder.empty()) return;
  folder_ = path::Join(path::Join(folder_, kPictureFolder), class_folder);
  // Relative to the workbook, so that the text still fits when the workbook and its pictures are
  // moved together.
  cell_prefix_ = Concat(".\\", kPictureFolder, "\\", class_folder);
}

PictureFolders::Written PictureFolders::Write(std::string_view record_key,
                                              std::span<const Record> sub_rows) const {
  if (!path::IsSafeComponent(record_key)) {
    Fail(errors::kInvalidCall, Concat("代码【", record_key, "】不能用作图片文件夹的名称"));
  }
  const std::string folder = path::Join(folder_, record_key);
  if (!EnsureFolder(folder)) Fail(errors::kDeviceFailure, Concat("无法创建图片文件夹 ", folder));
  Written written{.cell_text = Concat(cell_prefix_, "\\", record_key)};
  std::int32_t number = 0;
  for (const Record& sub_row : sub_rows) {
    const Value& image = sub_row["FImage"];
    // Passed over before the number is raised: if the second of three sub-rows has no image, the
    // files are numbered 1 and 2.
    if (!image.HasValue()) continue;
    std::string source_name = sub_row["FImageFile"].ToText();
    const std::string file_name =
        Concat(record_key, "_", ++number, ".", path::Extension(source_name));
    if (path::IsSafeComponent(file_name)) {
      CurrentPlatform().files.WriteFile(path::Join(folder, file_name), image.AsBytes());
    } else {
      written.skipped.push_back(std::move(source_name));
    }
  }
  return written;
}

}  // namespace tav
