#pragma once

// The two windows as their logic sees them. A view shows controls and reports what the user does
// with them; it holds no rule. Lengths are in twips.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/platform/desktop.h"

namespace tav {

// The questions that an import asks through Desktop::Ask end with these.
inline constexpr std::string_view kSaveErrorsQuestion = "存在错误数据,是否引出错误信息?";
inline constexpr std::string_view kUploadQuestion = "存在未上传云盘的图片，是否现在上传?";

inline constexpr std::int32_t kKeyF1 = 112;

// What the label of the progress panel reads until a run gives it a text.
inline constexpr std::string_view kFirstProgressCaption = "正在引入：";

struct ListColumn {
  std::string_view header;
  std::int32_t width = 0;  // 0 hides the column.
};

// The cells of a row from the left, the class's name first. Columns beyond them are empty.
using ListRow = std::vector<std::string>;

// lvImport or lvExport: a report-style list with a check box in each row. Rows count from 0.
class ClassListView {
 public:
  virtual ~ClassListView() = default;

  virtual void SetColumns(std::span<const ListColumn> columns) = 0;
  virtual void SetRows(const std::vector<ListRow>& rows) = 0;  // None of them ticked.

  virtual bool IsTicked(std::size_t row) const = 0;
  virtual void SetTicked(std::size_t row, bool ticked) = 0;
};

// txtFileNameImp or txtFileNameExp.
class FileBox {
 public:
  virtual ~FileBox() = default;

  virtual std::string Text() const = 0;
  virtual void SetText(std::string_view text) = 0;
  virtual void SetFocus() = 0;
};

// The state of the option buttons and the check box, as the window opens.
struct WizardOptions {
  bool bOverride = true;   // "覆盖" rather than "追加".
  bool bShowError = true;  // "错误日志" rather than "全部日志".
  bool bProhibit = false;  // "引出禁用的基础资料".
};

struct FileDialog {
  enum Flag : std::uint32_t {
    kReadOnly = 0x1,
    kOverwritePrompt = 0x2,
    kHideReadOnly = 0x4,
    kPathMustExist = 0x800,
    kFileMustExist = 0x1000,
    kExplorer = 0x80000,
  };

  std::string title;
  std::uint32_t flags = 0;
  std::string filter;  // Descriptions and patterns in turn: "Excel文件 (*.xls)|*.xls|...".
  std::int32_t filter_index = 1;  // From 1.
  std::string file_name;          // The path that the dialog starts with, or "".
};

// What the wizard window tells its logic. None of these throws.
class WizardEvents {
 public:
  virtual ~WizardEvents() = default;

  virtual void cmdAllChooseImp_Click() = 0;
  virtual void cmdAllNoChooseImp_Click() = 0;
  virtual void cmdAllChooseExp_Click() = 0;
  virtual void cmdAllNoChooseExp_Click() = 0;
  virtual void btBrowseImp_Click() = 0;
  virtual void btBrowseExp_Click() = 0;
  virtual void cmdExit_Click() = 0;  // Either exit button.

  // The runs. Each returns when it is over: true when the run, every ticked class and whatever the
  // user asked for at its end succeeded.
  virtual bool cmdCheck_Click() = 0;
  virtual bool cmdImport_Click() = 0;
  virtual bool cmdExport_Click() = 0;
  virtual bool cmdTemplate_Click() = 0;
  virtual bool cmdUpload_Click() = 0;

  // Before any control sees the key. True when the key is used up.
  virtual bool Form_KeyDown(std::int32_t key_code) = 0;
  // The user wants to close the window by its frame. False keeps it open; the logic then closes it
  // as soon as the run is over.
  virtual bool Form_QueryUnload() = 0;
};

// The window "基础资料引入引出".
class WizardView : public RunDisplay {
 public:
  // Empties the lists, the file boxes and the log boxes, hides the progress panel and restores the
  // options: the window as it is before it is shown for the first time.
  virtual void Reset() = 0;
  // Reports to `events` until Close is called or the user has closed the window.
  virtual void ShowModal(WizardEvents& events) = 0;
  virtual void Close() = 0;  // Does not ask Form_QueryUnload.
  virtual std::uintptr_t Handle() = 0;

  // While the window is busy the user can work none of its buttons, lists, file boxes, options and
  // tabs. The logic still can, and the focus that it gives meanwhile takes effect afterwards.
  virtual void SetBusy(bool busy) = 0;

  virtual void SelectTab(Tab tab) = 0;
  virtual ClassListView& Classes(Tab tab) = 0;
  virtual FileBox& File(Tab tab) = 0;
  virtual WizardOptions Options() const = 0;

  // The full path that the user confirmed; none when the dialog was cancelled. A name typed into
  // the save dialog without an extension takes that of the selected filter.
  virtual std::optional<std::string> ShowOpen(const FileDialog& dialog) = 0;
  virtual std::optional<std::string> ShowSave(const FileDialog& dialog) = 0;
};

// What the upload window tells its logic. Does not throw.
class UploadEvents {
 public:
  virtual ~UploadEvents() = default;

  virtual void tmrStart_Timer() = 0;
};

// The window "上传". Only its logic closes it.
class UploadView {
 public:
  virtual ~UploadView() = default;

  // Makes tmrStart fire once, `interval` after the window has been shown.
  virtual void StartTimer(std::chrono::milliseconds interval) = 0;
  // Reports to `events` until Close is called.
  virtual void ShowModal(UploadEvents& events) = 0;
  virtual void Close() = 0;

  // lblTip and pgBar. The upload does not yield, so these paint by themselves.
  virtual void SetTip(std::string_view text) = 0;
  virtual void SetMax(std::int32_t max) = 0;  // The minimum is 0; the maximum is at least 1.
  virtual void SetValue(std::int32_t value) = 0;
};

class Windows {
 public:
  virtual ~Windows() = default;

  // The thread's one wizard window, which Desktop::Display also gives.
  virtual WizardView& WizardWindow() = 0;
  virtual std::unique_ptr<UploadView> NewUploadWindow() = 0;
};

}  // namespace tav
