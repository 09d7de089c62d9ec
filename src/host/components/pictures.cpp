/*
 * Stores pictures of items in t_UploadPictures and later copies them out as files. A row added by
 * AddPicture has no FFileKey, and that is how UploadPictures finds the ones still waiting. Writing
 * the file and then setting the key takes a picture out of that group.
 */
#include "host/components/pictures.h"

#include <string>

#include "common/error.h"
#include "common/path.h"
#include "common/platform/host_updates.h"
#include "host/components/sql.h"

namespace tav::host {
namespace {

// Unique through the picture's id. The stored file name is only a user's text.
std::string FileKey(const Record& picture) {
  const std::string id = picture["FID"].ToText();
  // Id 12 with the file name photo.png gives "12.png". When the extension makes the name unfit for
  // a file, the bare "12" is used.
  const std::string named = Concat(id, '.', path::Extension(picture["FFileName"].AsText()));
  return path::IsSafeComponent(named) ? named : id;
}

}  // namespace

void AddPicture(Connection& connection, FileSystem& files, std::string_view file,
                std::int32_t item_id) {
  // The file is read before the Write begins, so one that can't be read fails without any change
  // to the database.
  const std::string bytes = Literal(Value::Bytes(files.ReadFile(file)));
  const std::string name = Literal(path::FileName(file));
  Write write(connection);
  if (!Exists(connection, "t_Item", Concat("FItemID = ", item_id))) {
    throw Error(errors::kRecordNotFound, kSuiteName, Concat("核算项目 ", item_id, " 不存在"));
  }
  // The small picture is the one that is exported, so it is not made any smaller.
  connection.Execute(Concat(
      "DECLARE @Picture varbinary(max) = ", bytes, "\nDELETE t_UploadPictures WHERE FItemID = ",
      item_id, " AND FFileName = ", name, " AND FFileStreamData = @Picture",
      "\nINSERT t_UploadPictures (FItemID, FFileName, FFileStreamData, FFileStreamSmallData)",
      " VALUES (", item_id, ", ", name, ", @Picture, @Picture)"));
  write.Commit();
}

void UploadPictures(Connection& connection, FileSystem& files, std::string_view folder,
                    std::int32_t item_id) {
  // Rows without bytes are passed over, as there is nothing to copy.
  const Recordset waiting = connection.Execute(Concat(
      "SELECT FID, FFileName, FFileStreamData FROM t_UploadPictures WHERE FItemID = ", item_id,
      " AND ISNULL(FFileKey, '') = '' AND FFileStreamData IS NOT NULL"));
  for (const Record picture : waiting) {
    // Checked inside the loop, so an item with no waiting pictures succeeds even when no folder is
    // set.
    if (folder.empty()) throw Error(errors::kFileNotFound, kSuiteName, "没有设置上传文件夹");
    if (!files.FolderExists(folder)) files.CreateFolder(folder);
    const std::string key = FileKey(picture);
    const std::string target = path::Join(folder, key);
    // The file comes before the UPDATE. If writing throws, the row keeps its blank key, and the
    // next attempt uses the same file name again because that depends only on the row.
    files.WriteFile(target, picture["FFileStreamData"].AsBytes());
    connection.Execute(Concat("UPDATE t_UploadPictures SET FFileKey = ", Literal(key), ", FSrc = ",
                              Literal(target), " WHERE FID = ", picture["FID"].ToInt()));
  }
}

}  // namespace tav::host
