#pragma once

#include "common/platform/file_system.h"

namespace tav::sys {

// The files of this machine. A file is read-only when nobody may write it (whoever asks, root
// included), and held by another program when that program has a lock on it.
class LocalFiles : public FileSystem {
 public:
  bool FileExists(std::string_view path) override;
  bool FolderExists(std::string_view path) override;
  std::string TempFolder() override;
  std::vector<FileInfo> ListFiles(std::string_view folder) override;
  std::string ReadFile(std::string_view path) override;

  void CreateFolder(std::string_view path) override;
  void ClearAttributes(std::string_view path) override;
  void AppendToFile(std::string_view path, std::string_view bytes) override;
  void DeleteFile(std::string_view path, bool force) override;
  void CheckReplaceable(std::string_view path, bool force) override;
  void WriteFile(std::string_view path, std::string_view bytes) override;
  void CopyFile(std::string_view source, std::string_view target) override;
};

}  // namespace tav::sys
