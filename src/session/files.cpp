/*
 * Wraps the platform's file system for callers that want a yes or no, and tells the user about
 * failures where the function or its options ask for it. Most functions turn an Error into false
 * or "", but FileIsPresent and GetUniqueTempName let it through. CopyFileChecked brings the pieces
 * together: it tests the source, prepares the target and its folder, then copies.
 */
#include "session/files.h"

#include "common/error.h"
#include "common/path.h"
#include "common/platform/file_system.h"
#include "common/platform/machine.h"
#include "common/platform/platform.h"
#include "common/text.h"
#include "session/messages.h"

namespace tav {
namespace {

FileSystem& Files() { return CurrentPlatform().files; }

// Applies `action`, without force, to a file that exists, and tells the user when it is refused.
bool TryOnUsersFile(std::string_view path, void (FileSystem::*action)(std::string_view, bool)) {
  try {
    // Asks the file system directly, because the FileExists below would report a file that cannot
    // be examined as missing, and that would count as success here. A file that is really missing
    // gives true.
    if (Files().FileExists(path)) (Files().*action)(path, false);
    return true;
  } catch (const Error& error) {
    ShowPlatformMessage(error.Number() == errors::kPermissionDenied
                            ? "文件已被打开,请关闭文件后重试"
                            : "FileError.");
    return false;
  }
}

std::string WithPath(std::string_view text, std::string_view label, std::string_view path,
                     const CopyOptions& options) {
  return options.showPath ? Concat(text, kCrLf, label, path) : std::string(text);
}

// Tells whether the copy may go ahead. For an existing target the user decides when `prompt` is
// set, and `overwrite` counts only without it. For a new target the folder is created if need be.
bool PrepareTarget(std::string_view dst, const CopyOptions& options) {
  if (FileExists(dst)) {
    return options.prompt ? AskYesNo("目标文件已经存在，是否覆盖?", Answer::kYes)
                          : options.overwrite;
  }
  const std::string folder = GetParentFolderName(dst);
  if (EnsureFolder(folder)) return true;
  if (options.prompt) ShowWarning(WithPath("创建文件存放目录失败！", "目录:", folder, options));
  return false;
}

std::string NewTempName(std::string_view ext) {
  // A GUID of {12-34} with the extension xls gives T_12_34.xls; without a GUID the name is just
  // T_.xls.
  const std::string guid = ReplaceAll(RemoveChars(NewGuidString(), "{}"), "-", "_");
  return Concat("T_", guid, ext.empty() ? "" : ".", ext);
}

}  // namespace

bool FileExists(std::string_view path) {
  try {
    return Files().FileExists(path);
  } catch (const Error&) {
    return false;  // A file that cannot be examined cannot be used either.
  }
}

bool FolderExists(std::string_view path) {
  try {
    return Files().FolderExists(path);
  } catch (const Error&) {
    return false;  // As for files.
  }
}

// Unlike FileExists, lets the Error through, so a caller can tell a missing file from one that
// cannot be examined.
bool FileIsPresent(std::string_view path) { return Files().FileExists(path); }

std::string GetExtensionName(std::string_view path) { return std::string(path::Extension(path)); }

std::string GetParentFolderName(std::string_view path) { return std::string(path::Parent(path)); }

std::string BuildPath(std::string_view folder, std::string_view name) {
  // Either part being blank gives "", so a lone folder is never taken for a file's path.
  return IsBlank(folder) || IsBlank(name) ? "" : path::Join(Trim(folder), Trim(name));
}

bool EnsureFolder(std::string_view folder) {
  folder = Trim(folder);
  // Also ends the recursion when no parent is left.
  if (folder.empty()) return false;
  if (FolderExists(folder)) return true;
  try {
    // Climbs to the nearest folder that exists and creates the missing ones on the way back. With
    // only C:\a present, C:\a\b\c makes b first and then c.
    if (EnsureFolder(path::Parent(folder))) Files().CreateFolder(folder);
    // Tests the result again, which also covers a parent that could not be made. The inner call
    // has then shown its own warning, and this level adds none.
    return FolderExists(folder);
  } catch (const Error& error) {
    ShowWarning(error.Description(), kErrorTitle);
    return false;
  }
}

bool DeleteFileIfExists(std::string_view path, bool force, bool showErr) {
  try {
    // A missing file counts as deleted, but one that cannot be examined throws here and gives
    // false.
    if (Files().FileExists(path)) Files().DeleteFile(path, force);
    return true;
  } catch (const Error& error) {
    if (showErr) ShowWarning(error.Description());
    return false;
  }
}

bool KillFile(std::string_view path) { return TryOnUsersFile(path, &FileSystem::DeleteFile); }

// Runs the same steps as KillFile with a check in place of the deletion, so the file stays and the
// user gets the same messages.
bool CanKillFile(std::string_view path) {
  return TryOnUsersFile(path, &FileSystem::CheckReplaceable);
}

bool CopyFileChecked(std::string_view src, std::string_view dst, CopyOptions options) {
  if (!FileExists(src)) {
    if (options.prompt) ShowInformation(WithPath("要复制的文件不存在!", "文件:", src, options));
    return false;
  }
  // False also when the user declines to overwrite, and then nothing more is shown.
  if (!PrepareTarget(dst, options)) return false;
  try {
    Files().CopyFile(src, dst);
    return true;
  } catch (const Error& error) {
    if (options.prompt) ShowWarning(error.Description());
    return false;
  }
}

std::string NewGuidString() {
  try {
    return CurrentPlatform().machine.CreateGuid();
  } catch (const Error&) {
    return "";  // GetUniqueTempName still tests that its name is free.
  }
}

std::string GetUniqueTempName(bool fullPath, std::string_view ext, std::string_view folder) {
  // A bare name is not tested against any folder, and `folder` is ignored.
  if (!fullPath) return NewTempName(ext);
  const std::string base = folder.empty() ? Files().TempFolder() : std::string(folder);
  // Without GUIDs every draw gives the same name, so the draws must end.
  constexpr int kMaxDraws = 100;
  for (int draw = 0; draw < kMaxDraws; ++draw) {
    std::string candidate = path::Join(base, NewTempName(ext));
    // Asks the file system directly, so a name that cannot be examined throws and is not taken for
    // a free one. The file itself is not created.
    if (!Files().FileExists(candidate)) return candidate;
  }
  throw Error(errors::kDeviceFailure, "GetUniqueTempName", "无法生成临时文件名");
}

}  // namespace tav
