#include "exchange/item_pictures.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/path.h"
#include "common/platform/file_system.h"
#include "common/platform/host_updates.h"
#include "common/recordset.h"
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

// The item's pictures that a file of its folder can be, each once: the file whose bytes are the
// picture's full image or the small one that an export wrote is that picture.
class StoredPictures {
 public:
  explicit StoredPictures(std::int32_t item_id) {
    const Recordset stored = OpenQueryOrThrow(Concat(
        "Select FID,FFileStreamData,FFileStreamSmallData From t_UploadPictures Where FItemID=",
        item_id, " Order By FID"));
    for (const Record& picture : stored) {
      pictures_.push_back(
          {picture["FID"].ToInt(), picture["FFileStreamData"], picture["FFileStreamSmallData"]});
    }
  }

  // Takes the first picture not yet taken that has these bytes; false when there is none.
  bool Take(std::string_view bytes) {
    const auto found = std::ranges::find_if(pictures_, [&](const Picture& picture) {
      return !picture.taken && (Holds(picture.full, bytes) || Holds(picture.small, bytes));
    });
    if (found == pictures_.end()) return false;
    found->taken = true;
    return true;
  }

  // The ids of those taken, joined by ",".
  std::string TakenIDs() const {
    std::vector<std::string> ids;
    for (const Picture& picture : pictures_) {
      if (picture.taken) ids.push_back(std::to_string(picture.id));
    }
    return Join(ids, ",");
  }

 private:
  struct Picture {
    std::int32_t id;
    Value full;
    Value small;
    bool taken = false;
  };

  static bool Holds(const Value& image, std::string_view bytes) {
    return image.HasValue() && image.AsBytes() == bytes;
  }

  std::vector<Picture> pictures_;
};

// Deletes the item's pictures but those with the ids `kept`, a list joined by ",". A failure is
// shown with its statement, as the host's SQL runners show one, before it throws.
void DeleteItemPictures(std::int32_t item_id, std::string_view kept) {
  std::string sql = Concat("Delete From t_UploadPictures Where FItemID=", item_id);
  if (!kept.empty()) sql += Concat(" And FID Not In (", kept, ')');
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
  StoredPictures stored(item_id);
  std::vector<FileInfo> added;
  for (const FileInfo& picture : pictures) {
    if (!stored.Take(files.ReadFile(picture.path))) added.push_back(picture);
  }
  const auto host = CreateObject<ItemUpdate>();

  DeleteItemPictures(item_id, stored.TakenIDs());
  AttachItemPictures(*host, item_id, added);
}

}  // namespace tav
