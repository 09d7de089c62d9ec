#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tav {

struct FileInfo {
  std::string path;
  std::uint64_t size = 0;
};

// Files and folders. Paths may use both "/" and "\". A failure throws Error: kPermissionDenied for
// a file that is read-only or held by another program, else kFileNotFound, kDiskFull or
// kDeviceFailure.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  virtual bool FileExists(std::string_view path) = 0;
  virtual bool FolderExists(std::string_view path) = 0;
  virtual std::string TempFolder() = 0;
  // The files directly in a folder, by name; digits order as numbers, so 2 comes before 10.
  virtual std::vector<FileInfo> ListFiles(std::string_view folder) = 0;
  virtual std::string ReadFile(std::string_view path) = 0;

  virtual void CreateFolder(std::string_view path) = 0;     // Its parent must exist.
  virtual void ClearAttributes(std::string_view path) = 0;  // Makes a read-only file writable.
  virtual void AppendToFile(std::string_view path, std::string_view bytes) = 0;  // Never creates.

  // `force` also takes a read-only file.
  virtual void DeleteFile(std::string_view path, bool force) = 0;
  // Throws what deleting or replacing an existing file would throw, and changes nothing.
  virtual void CheckReplaceable(std::string_view path, bool force) = 0;

  // Both write beside the target and rename: an old target, read-only or not, stays whole until the
  // new one is complete, and a failure leaves nothing behind.
  virtual void WriteFile(std::string_view path, std::string_view bytes) = 0;
  virtual void CopyFile(std::string_view source, std::string_view target) = 0;
};

}  // namespace tav
