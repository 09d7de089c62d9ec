#include "adapters/excel/failure.h"

#include <cerrno>
#include <string>
#include <system_error>

#include "common/error.h"
#include "common/text.h"

namespace tav::excel {
namespace {

constexpr char kSource[] = "Excel";

[[noreturn]] void ThrowNotSaved(std::int32_t number, std::string_view reason) {
  throw Error(number, kSource, Concat("无法保存工作簿：", reason, "。"));
}

}  // namespace

void ThrowRefused(std::string_view reason) { throw Error(kRefused, kSource, Concat(reason, "。")); }

void ThrowUnreadable(std::string_view reason) {
  throw Error(errors::kUnspecified, kSource, Concat("无法读取工作簿：", reason, "。"));
}

void ThrowForeign() { ThrowUnreadable("文件不是Excel工作簿(.xlsx，或Excel 97-2003的.xls)"); }
void ThrowEncrypted() { ThrowUnreadable("文件已加密，请先取消密码"); }
void ThrowDamaged(std::string_view detail) { ThrowUnreadable(Concat("文件已损坏(", detail, ")")); }

void ThrowWriteFailed(int error_number) {
  switch (error_number) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      ThrowNotSaved(errors::kDiskFull, "磁盘空间不足");
    case EACCES:
    case EPERM:
    case EROFS:
      ThrowNotSaved(errors::kPermissionDenied, "没有写入权限");
    case ENOENT:
    case ENOTDIR:
      ThrowNotSaved(errors::kFileNotFound, "路径不存在");
    default:
      ThrowNotSaved(errors::kDeviceFailure, std::generic_category().message(error_number));
  }
}

void ThrowWriteIncomplete() { ThrowNotSaved(errors::kDiskFull, "磁盘空间不足或写入失败"); }

}  // namespace tav::excel
