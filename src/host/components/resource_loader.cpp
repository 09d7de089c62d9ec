// The suite's texts in other languages: the names and descriptions of rights.

#include "common/platform/host_services.h"
#include "host/components/components.h"

namespace tav::host {
namespace {

struct Translation {
  std::string_view chs;
  std::string_view cht;
  std::string_view en;
};

// A description is put together around the name of a class, which English sets in brackets.
constexpr Translation kTranslations[] = {
    {"查看", "查看", "View"},
    {"编辑", "編輯", "Edit"},
    {"删除", "刪除", "Delete"},
    {"审核", "審核", "Approve"},
    {"反审核", "反審核", "Unapprove"},
    {"查看权限", "查看權限", "View rights"},
    {"修改权限", "修改權限", "Change rights"},
    {"详细信息", "詳細資訊", "Details"},
    {"新增", "新增", "Add"},
    {"修改", "修改", "Change"},
    {"引入", "引入", "Import"},
    {"引出", "引出", "Export"},
    {"打印", "列印", "Print"},
    {"可查看", "可查看", "May view the contents of attachments to ["},
    {"可编辑", "可編輯", "May edit the contents of attachments to ["},
    {"可删除", "可刪除", "May delete the contents of attachments to ["},
    {"可审核", "可審核", "May approve the contents of attachments to ["},
    {"可反审核", "可反審核", "May unapprove the contents of attachments to ["},
    {"附件的内容", "附件的內容", "]"},
    {"用户可读取该对象安全信息", "用戶可讀取該物件安全資訊",
     "The user may read the object's rights"},
    {"用户可修改该对象安全信息", "用戶可修改該物件安全資訊",
     "The user may change the object's rights"},
    {"用户可查看", "用戶可查看", "The user may view ["},
    {"用户可新增", "用戶可新增", "The user may add ["},
    {"用户可修改", "用戶可修改", "The user may change ["},
    {"用户可删除", "用戶可刪除", "The user may delete ["},
    {"用户可引入", "用戶可引入", "The user may import ["},
    {"用户可引出", "用戶可引出", "The user may export ["},
    {"用户可打印", "用戶可列印", "The user may print ["},
    {"用户可审核", "用戶可審核", "The user may approve ["},
    {"用户可反审核", "用戶可反審核", "The user may unapprove ["},
    {"的信息", "的資訊", "] records"},
    {"的详细信息", "的詳細資訊", "] records in detail"},
};

class Resources : public ResLoader {
 public:
  std::string ResFileBaseName() const override { return base_name_; }
  void SetResFileBaseName(std::string_view name) override { base_name_ = name; }
  std::string LanguageID() const override { return language_; }
  void SetLanguageID(std::string_view language) override { language_ = language; }

  std::string LoadString(std::string_view text) override {
    for (const Translation& translation : kTranslations) {
      if (translation.chs != text) continue;
      if (EqualsNoCase(language_, "cht")) return std::string(translation.cht);
      if (EqualsNoCase(language_, "en")) return std::string(translation.en);
    }
    return std::string(text);
  }

 private:
  std::string base_name_;
  std::string language_;
};

}  // namespace

std::unique_ptr<HostComponent> MakeResLoader(Session& /*session*/) {
  return std::make_unique<Resources>();
}

}  // namespace tav::host
