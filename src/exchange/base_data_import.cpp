#include "common/error.h"
#include "common/platform/host_updates.h"
#include "common/text.h"
#include "dataservice/record_guards.h"
#include "dataservice/wizard_log.h"
#include "exchange/base_data.h"
#include "exchange/base_data_writer.h"
#include "exchange/staged_rows.h"

namespace tav {
namespace {

// Auxiliary data keeps its number in FID, and a voucher group has none.
std::string NumberOf(const Dictionary& row) { return row.GetValue("FNumber", row["FID"]).ToText(); }

std::string RowMessage(std::int32_t sheet_row, const Dictionary& row, const Error& error) {
  const std::string refused = Concat("第 ", sheet_row, " 行数据无法进行引入：");
  if (error.Source() == kImportRule) return refused + error.Description();

  const std::string number = NumberOf(row);
  const std::string label = number.empty() ? row["FName"].ToText() : number;
  const std::string failed = Concat("第 ", sheet_row, " 行引入不成功：", label);
  switch (error.Number()) {
    case errors::kRecordExists:
      return Concat(refused, label, "已经存在");
    case errors::kRecordInUse:
      return failed + "已经使用，不能修改";
    case errors::kIncompleteData:
      return failed + "部分数据不正确，例如缺少相应的组等";
    default:
      return Concat(failed, " ErrDesc:", error.Description());
  }
}

// One run over the staged rows of a base-data sheet.
class BaseDataImport {
 public:
  BaseDataImport(std::string_view props, const Schema& schema, const PageData& staged,
                 const ImportOptions& options)
      : props_(props),
        schema_(schema),
        class_id_(schema.ClassTypeID),
        rows_(StagedPage(staged, 1)),
        options_(options),
        writer_(MakeBaseDataWriter(props, schema, staged)) {}

  void Run(std::string& last_message) {
    const auto import_record = [&](const Record& record, std::int32_t count) {
      if (!options_.bShowError) LogRecordCount(count);
      Dictionary row = PackValue(record);
      try {
        ImportRow(row);
      } catch (const Error& error) {
        // One row never stops the sheet; an account set that cannot write does.
        if (IsAccountSetUnwritable(error)) throw;
        last_message = RowMessage(SheetRow(record), row, error);
        WriteWizardLog(last_message);
      }
    };
    VisitWithProgress(rows_, "引入" + options_.sWizardSheetName, import_record);
    writer_->Finish();
  }

 private:
  void ImportRow(Dictionary& row) {
    std::int32_t id = row["FExists"].ToInt();
    if (id > 0 && !options_.bOverride) {
      throw Error(errors::kRecordExists, "clsBaseData", "记录已经存在");
    }
    if (!options_.bProhibit && IsDisabled(row)) return;

    const std::int32_t conflict = SettleConflict(row);
    if (conflict == kSkipRow) return;
    if (conflict != kImportAsStaged) id = conflict;

    if (id <= 0) {
      writer_->Create(row);
    } else if (options_.bOverride) {
      Dictionary update = WithoutFilledFields(row);
      writer_->Update(id, update);
    }
  }

  // The record keeps its own values where the reader filled in those of a new one.
  Dictionary WithoutFilledFields(const Dictionary& row) const {
    Dictionary update;
    for (const auto& [key, value] : row) {
      if (!IsFilledByReader(schema_, key)) update.Set(key, value);
    }
    return update;
  }

  bool IsDisabled(const Dictionary& row) const {
    return row[class_id_ == base_class::kAccount ? "FDelete" : "FDeleted"].ToBool();
  }

  // Colliding records can be looked up for accounts and auxiliary data only. They are never sought
  // among the items, whose class ids mean other classes.
  std::int32_t SettleConflict(const Dictionary& row) const {
    const bool has_lookup = class_id_ == base_class::kAccount || class_id_ == base_class::kAuxData;
    if (!options_.bNameConflict || !has_lookup) return kImportAsStaged;
    return CheckConflict(props_, class_id_, NumberOf(row), row["FName"].ToText(), /*flag=*/false,
                         /*isItem=*/false);
  }

  std::string_view props_;
  const Schema& schema_;
  std::int32_t class_id_;
  Recordset rows_;
  const ImportOptions& options_;
  std::unique_ptr<BaseDataWriter> writer_;
};

}  // namespace

bool clsBaseData::Import(const Schema& /*dctTargetSchema*/, const ImportOptions& options,
                         std::string& strErrInfo) {
  try {
    BaseDataImport(Props(), KeptSchema(), Staged(), options).Run(strErrInfo);
    return true;
  } catch (const Error& error) {
    // This sheet ends here; the caller goes on to the next.
    strErrInfo = Concat('(', error.Description(), ')');
    WriteWizardLog(strErrInfo);
    return false;
  }
}

}  // namespace tav
