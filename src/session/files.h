#pragma once

// Files and folders, with the wizard's rules for overwriting, asking and reporting. Only
// FileIsPresent and GetUniqueTempName throw.

#include <string>
#include <string_view>

namespace tav {

bool FileExists(std::string_view path);
bool FolderExists(std::string_view path);
bool FileIsPresent(std::string_view path);

std::string GetExtensionName(std::string_view path);
std::string GetParentFolderName(std::string_view path);
// Both trimmed and joined; "" when either is blank.
std::string BuildPath(std::string_view folder, std::string_view name);

// Creates the folder with all missing parents. True when it exists afterwards.
bool EnsureFolder(std::string_view folder);

// True when no file is left, whether or not there was one. `force` also takes a read-only file.
bool DeleteFileIfExists(std::string_view path, bool force, bool showErr);

// Deletes the file unless it is read-only or in use, which it tells the user.
bool KillFile(std::string_view path);
// Answers and reports as KillFile would, but keeps the file: the test before a run replaces it.
bool CanKillFile(std::string_view path);

struct CopyOptions {
  bool overwrite = true;
  bool prompt = false;  // Asks before overwriting, and shows what goes wrong.
  bool showPath = false;
};

// Creates the target's folder if need be. An old target stays whole unless the result is true.
bool CopyFileChecked(std::string_view src, std::string_view dst, CopyOptions options = {});

// "{6B29FC40-CA47-1067-B31D-00DD010662DA}", or "" when no GUID can be made.
std::string NewGuidString();

// A name such as T_6B29FC40_CA47_1067_B31D_00DD010662DA.xlsx. With `fullPath` it is a free path in
// `folder`, by default the temporary folder. Nothing is created.
std::string GetUniqueTempName(bool fullPath, std::string_view ext, std::string_view folder = {});

// A free path in the temporary folder. Whatever file stands there is deleted with this object.
class TempFile {
 public:
  explicit TempFile(std::string_view ext) : path_(GetUniqueTempName(true, ext)) {}
  ~TempFile() { DeleteFileIfExists(path_, true, false); }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  const std::string& Path() const { return path_; }
  std::string& Path() { return path_; }  // SaveWorkbook may change the extension.

 private:
  std::string path_;
};

}  // namespace tav
