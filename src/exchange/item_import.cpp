#include <functional>
#include <set>
#include <string>

#include "common/error.h"
#include "common/platform/host_updates.h"
#include "common/text.h"
#include "dataservice/record_guards.h"
#include "dataservice/wizard_log.h"
#include "exchange/aux_data.h"
#include "exchange/base_item.h"
#include "exchange/item_packer.h"
#include "exchange/item_pictures.h"
#include "exchange/item_rules.h"
#include "exchange/staged_rows.h"
#include "session/ansi_text.h"
#include "session/login.h"
#include "session/progress.h"

namespace tav {
namespace {

// The host's item component may end a write with this, and that counts as written.
constexpr std::string_view kHarmlessFailure = "Invalid procedure call or argument";

struct ItemSheet {
  std::string_view props;
  std::string_view workbook_path;
  const Schema& schema;
  const PageData& staged;
  const ImportOptions& options;

  std::int32_t ClassID() const { return schema.ClassTypeID; }

  // `part` is what failed of the record's item; "" for the item itself.
  std::string FailureLine(const Record& record, std::string_view part,
                          std::string_view reason) const {
    return Concat("【", options.sWizardSheetName, "】编码:", record["FNumber"].ToText(),
                  " 名称:", record["FName"].ToText(), ' ', part, "引入失败！(",
                  ReplaceAll(reason, "Parent =", "缺少上级类"), ')', kCrLf);
  }
};

// A material that exists keeps the pricing method and attribute that the workbook lacks.
void SetMaterialDefaults(PackedItem& item, const Page& page, bool exists) {
  if (item.row.Lookup("FTrack")) return;
  const auto keeps = [&](std::string_view key) { return exists && WorkbookLacks(page, key); };
  if (!keeps("FTrack")) item.row.Set("FTrack", 0);
  if (item.IsDetail() && !item.row.Lookup("FErpClsID") && !keeps("FErpClsID")) {
    item.row.Set("FErpClsID", material_attribute::kPurchased);
  }
}

// The numbers of the records that an import leaves as they are stored, with all their sub-pages.
using Numbers = std::set<std::string>;

std::string NumberOf(const Record& record) { return StripControlChars(record["FNumber"].ToText()); }

// One run over page 1: the items, each with its pictures.
class ItemImport {
 public:
  ItemImport(const ItemSheet& sheet, const Page& captions, std::string& row_message)
      : sheet_(sheet),
        options_(sheet.options),
        row_message_(row_message),
        items_(StagedPage(sheet.staged, 1)),
        picture_folders_(StagedPage(sheet.staged, 4)),
        disabled_column_(items_.FindField("FDeleted")),
        packer_(sheet.props, sheet.schema, captions, items_.Fields()),
        tree_(sheet.ClassID()) {}

  // Returns the records that exist and that the import may not overwrite.
  Numbers Run() {
    const auto import_record = [&](const Record& record, std::int32_t /*count*/) {
      if (!options_.bShowError) {
        WriteWizardLog(Concat("正在引入第 ", SheetRow(record), " 行", kCrLf));
      }
      try {
        ImportRow(record);
      } catch (const Error& error) {
        // One row never stops the sheet; an account set that cannot write does.
        if (IsAccountSetUnwritable(error)) throw;
        Report(sheet_.FailureLine(record, "", error.Description()));
      }
    };
    VisitWithProgress(items_, options_.sWizardSheetName + "引入", import_record);
    return std::move(left_whole_);
  }

 private:
  void ImportRow(const Record& record) {
    if (!options_.bProhibit && IsDisabled(record)) return;
    const std::int32_t conflict = SettleConflict(record);
    if (conflict == kSkipRow) return;
    row_message_.clear();

    if (conflict != kImportAsStaged) return ImportItem(record, conflict);
    const std::int32_t id = record["FExists"].ToInt();
    if (id == 0 || options_.bOverride) return ImportItem(record, id);
    left_whole_.insert(NumberOf(record));
    WriteWizardLog(Concat("第", SheetRow(record), "行，[", record["FNumber"].ToText(),
                          "] 已经存在，放弃引入"));
  }

  bool IsDisabled(const Record& record) const {
    return disabled_column_ && record[*disabled_column_].ToNumber() > 0;
  }

  std::int32_t SettleConflict(const Record& record) const {
    if (!options_.bNameConflict) return kImportAsStaged;
    return CheckConflict(sheet_.props, sheet_.ClassID(), record["FNumber"].ToText(),
                         record["FName"].ToText(), /*flag=*/false, /*isItem=*/true);
  }

  // Updates the item `id`, or creates one when that is 0.
  void ImportItem(const Record& record, std::int32_t id) {
    PackedItem item = packer_.PackValue(record, id);
    if (!item.refusal.empty()) {
      return Report(Concat(options_.sWizardSheetName, "：第", SheetRow(record), "行 ", item.refusal,
                           "，此条数据引入失败！", kCrLf));
    }
    tree_.CheckItemParent(id, record["FNumber"].ToText(), record["FName"].ToText());

    const bool material = sheet_.ClassID() == item_class::kMaterial;
    if (material) SetMaterialDefaults(item, sheet_.schema.GetPage(1), id > 0);
    if (Value* image_file = item.row.Find("FImageFile")) *image_file = "";
    if (id > 0) {
      CheckNotLocked(id);
      if (material && item.IsDetail()) CheckMaterialChange(id, record, item.row);
    }
    ImportPictures(record, Write(id, item.row));
  }

  // The item's id; 0 for a new one whose id the host did not tell.
  std::int32_t Write(std::int32_t id, const Dictionary& row) {
    try {
      if (id == 0) return host_->Create(sheet_.props, sheet_.ClassID(), row);
      host_->Update(GetPropsString(), id, row);
    } catch (const Error& error) {
      if (error.Description() != kHarmlessFailure) throw;
    }
    return id;
  }

  void ImportPictures(const Record& record, std::int32_t id) {
    if (id == 0 || picture_folders_.RecordCount() == 0) return;
    if (!picture_folders_.Find("FNumber", NumberOf(record))) return;
    try {
      ReplaceItemPictures(
          sheet_.ClassID(), id,
          ResolvePicturePath(sheet_.workbook_path, picture_folders_["FImageFile"].ToText()));
    } catch (const Error& error) {
      // The item itself is written, and the line must not say otherwise.
      if (IsAccountSetUnwritable(error)) throw;
      Report(sheet_.FailureLine(record, "图片", error.Description()));
    }
  }

  void Report(std::string message) {
    row_message_ = std::move(message);
    WriteWizardLog(row_message_);
  }

  const ItemSheet& sheet_;
  const ImportOptions& options_;
  std::string& row_message_;
  Recordset items_;
  Recordset picture_folders_;
  std::optional<std::size_t> disabled_column_;
  ItemPacker packer_;
  ItemTree tree_;
  std::unique_ptr<ItemUpdate> host_ = CreateObject<ItemUpdate>();
  Numbers left_whole_;
};

// The rows of a sub-page but those of the records left whole.
Recordset SubRows(const ItemSheet& sheet, std::int32_t page, const Numbers& left_whole) {
  Recordset staged = StagedPage(sheet.staged, page);
  if (left_whole.empty()) return staged;
  Recordset rows(staged.Fields());
  for (const Record& row : staged) {
    if (!left_whole.contains(NumberOf(row))) {
      rows.AddRecord({row.Values().begin(), row.Values().end()});
    }
  }
  return rows;
}

// Calls `save(value, record)` for each of the rows, which list something of an item, with the
// row's value in `column`. A row that fails is logged as the `part` of that value.
template <class Saver>
void ImportSideRows(const ItemSheet& sheet, const Recordset& rows, std::string_view column,
                    std::string_view part, Saver save) {
  for (const Record& record : rows) {
    const std::string value = record[column].ToText();
    try {
      save(value, record);
    } catch (const Error& error) {
      // One row never stops the page; an account set that cannot write does.
      if (IsAccountSetUnwritable(error)) throw;
      WriteWizardLog(sheet.FailureLine(record, Concat(part, ':', value, ' '), error.Description()));
    }
    DoEvents();
  }
}

void ImportBarCodes(const ItemSheet& sheet, const Recordset& rows) {
  clsAux aux;
  ImportSideRows(sheet, rows, "FBarCode", "条形码",
                 [&](const std::string& code, const Record& row) {
                   aux.SaveBarCode(GetPropsString(), {.FItemClassID = sheet.ClassID(),
                                                      .FNumber = row["FNumber"].ToText(),
                                                      .FBarCode = code,
                                                      .FRemark = row["FRemark"].ToText()});
                 });
}

void AddItemAuxProp(std::string_view props, const std::string& value_number, const Record& row) {
  clsAux().InsertItemAuxProp(props, {.sItemNumber = row["FNumber"].ToText(),
                                     .sItemName = row["FName"].ToText(),
                                     .sAuxPropNumber = value_number,
                                     .sAuxPropName = row["FAuxPropName"].ToText()});
}

void ImportAuxPropLinks(const ItemSheet& sheet, const Recordset& rows) {
  ImportSideRows(sheet, rows, "FAuxPropNumber", "辅助属性",
                 std::bind_front(AddItemAuxProp, sheet.props));
}

// Logs the contacts that fail.
void ImportItemContacts(const ItemSheet& sheet, const Recordset& rows) {
  clsDataSrv().InsertCustContact(rows, sheet.props);
}

}  // namespace

bool clsbaseItem::Import(const Schema& dctTargetSchema, const ImportOptions& options,
                         std::string& strErrInfo) {
  try {
    const ItemSheet sheet{Props(), WorkbookPath(), KeptSchema(), Staged(), options};
    const Numbers left_whole = ItemImport(sheet, dctTargetSchema.GetPage(1), strErrInfo).Run();
    ImportBarCodes(sheet, SubRows(sheet, 2, left_whole));
    const Recordset page3 = SubRows(sheet, 3, left_whole);
    if (options.isMoblieCust) {
      ImportItemContacts(sheet, page3);
    } else {
      ImportAuxPropLinks(sheet, page3);
    }
    return true;
  } catch (const Error& error) {
    // This sheet ends here; the caller goes on to the next.
    ReportEarlyEnd(options.sWizardSheetName, error);
    return false;
  }
}

}  // namespace tav
