#include "exchange/item_pictures.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "common/path.h"
#include "common/platform/file_system.h"
#include "common/platform/host_updates.h"
#include "common/schema.h"
#include "common/text.h"
#include "session/files.h"
#include "session/host_sql.h"
#include "session/login.h"

namespace tav {
namespace {

constexpr std::string_view kPictureFolder = "图片\\";
constexpr std::string_view kWorkbookFolderMarks[] = {"", "\\", ".\\", "$\\"};

constexpr std::string_view kExtensions[] = {"bmp", "jpg", "jpeg", "jepg", "gif"};
constexpr std::uint64_t kMaxBytes = 0x200000;
constexpr std::size_t kMaxPictures = 10;

bool IsAccepted(const FileInfo& file) {
  return file.size <= kMaxBytes &&
         std::ranges::count(kExtensions, ToLower(path::Extension(file.path))) > 0;
}

// A failure is shown with its statement, as the host's SQL runners show one, before it throws.
void DeleteItemPictures(std::int32_t item_id) {
  const std::string sql = Concat("Delete From t_UploadPictures Where FItemID=", item_id);
  try {
    ExecuteSqlOrThrow(sql);
  } catch (const Error& error) {
    ShowSqlFailure(error, sql);
    throw;
  }
}

void AttachItemPictures(ItemUpdate& host, std::int32_t item_id,
                        const std::vector<FileInfo>& pictures) {
  for (const FileInfo& picture : pictures) {
    host.SetItemPicture(GetPropsString(), picture.path, item_id);
  }
}

}  // namespace

std::string ResolvePicturePath(std::string_view workbook_path, std::string_view text) {
  for (const std::string_view mark : kWorkbookFolderMarks) {
    if (text.starts_with(Concat(mark, kPictureFolder))) {
      return path::Join(path::Parent(workbook_path), text.substr(mark.size()));
    }
  }
  return std::string(text);
}

void ReplaceItemPictures(std::int32_t class_id, std::int32_t item_id, std::string_view folder) {
  if (!FolderExists(folder)) return;
  FileSystem& files = CurrentPlatform().files;
  std::vector<FileInfo> pictures = files.ListFiles(folder);
  std::erase_if(pictures, std::not_fn(IsAccepted));
  pictures.resize(std::min(pictures.size(), class_id == item_class::kCustomer ? 1 : kMaxPictures));

  // The host's writes cannot be undone, so what may fail is tried before the old pictures go.
  for (const FileInfo& picture : pictures) files.ReadFile(picture.path);
  const auto host = CreateObject<ItemUpdate>();

  DeleteItemPictures(item_id);
  AttachItemPictures(*host, item_id, pictures);
}

}  // namespace tav
