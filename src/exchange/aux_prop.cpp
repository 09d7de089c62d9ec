/*
 * Presents the auxiliary property sheet to the exchange as a schema of one fixed page and passes
 * its data on to clsAux. Export returns what clsAux::GetAuxProp reads, with the faults kept for
 * PageFaults. Import reads the settings once, then hands the staged rows to clsAux::ImportAuxProp
 * one by one.
 */
#include "exchange/aux_prop.h"

#include "common/error.h"
#include "common/text.h"
#include "dataservice/sql_types.h"
#include "exchange/aux_data.h"
#include "exchange/field_builder.h"
#include "exchange/staged_rows.h"
#include "session/host_sql.h"
#include "session/sql_literal.h"

namespace tav {
namespace {

// The value in the first four; its class in the others.
constexpr FixedField kFields[] = {
    {"FPropName", "属性名", 128, "t_AuxItem"},
    {"FNumber", "代码", 255, "t_AuxItem"},
    {"FName", "名称", 255, "t_AuxItem"},
    {"F_101", "F_101", 255, "t_AuxItem"},
    {"FNumber0", "代码", 255, "t_ItemPropDesc"},
    {"FName0", "名称", 255, "t_ItemPropDesc"},
    {"FClassType", "类别", 0, "t_ItemPropDesc", 0, AdoType::kInteger},
    {"FLength", "长度", 255, "t_ItemPropDesc"},
    {"FSubClass", "子类", 255, "t_ItemClass"},
};

// The key serves as both the export and the import name. FNumber and FNumber0 share the text 代码,
// and FName and FName0 share 名称, so those texts could not tell the value's column from its
// class's.
void AddSchemaField(Page& page, const Dictionary& description, std::string_view table,
                    std::int32_t column) {
  Field field = PlainField(description, table, column);
  field.FExpFieldName = field.FKey;
  field.FImpFieldName = field.FKey;
  AddField(page, field);
}

std::string PageTableName(const Recordset& classes) {
  // Eof is tested first, as there is no record to read the table name from otherwise. Without a
  // class or a table name the page rests on t_AuxItem alone.
  if (classes.Eof() || classes["FSQLTableName"].IsNull()) return "t_AuxItem";
  const std::string table = SqlIdentifier(classes["FSQLTableName"].ToText());
  // The left join keeps values that have no row in the class's own table.
  return Concat("t_AuxItem left join ", table, " on t_AuxItem.FitemID=", table, ".FItemID");
}

// A missing setting counts as "0", and any text but "1" is off. A failed read throws, which in
// Import ends the sheet before its first row.
bool IsSettingOn(std::string_view key) {
  const std::string where = "FCategory='Base' And FKey=" + SqlQuote(key);
  return GetFieldValueOrThrow("t_SystemProfile", "FValue", where, "0").ToText() == "1";
}

Schema BuildAuxPropSchema(std::string_view props, std::int32_t class_id) {
  const std::string source = PageTableName(clsDataSrv().GetItemClassTable(props, class_id));
  return {.ClassType = std::string(kItemType),
          .ClassTypeID = class_id,
          .PrimaryKey = "FItemID",
          .MasterTable = "t_AuxItem",
          .pages = {FixedPage(source, kFields, AddSchemaField)}};
}

// The keys go into AuxPropSettings::lacking, where Lacks compares them without regard to case.
std::vector<std::string> LackedFields(const Page& page) {
  std::vector<std::string> lacking;
  for (const auto& [key, field] : page.fields) {
    if (WorkbookLacks(page, key)) lacking.push_back(key);
  }
  return lacking;
}

}  // namespace

Schema clsAuxProp::BuildSchema(bool /*isMoblieCust*/) const {
  return BuildAuxPropSchema(Props(), ClassID());
}

std::string clsAuxProp::GetExportID(std::string_view /*sFilter*/, std::string_view /*sSort*/,
                                    bool /*bProhibit*/, std::string& /*strMaxTimeStamp*/) {
  // The caller's timestamp is left untouched.
  return "";
}

std::optional<Recordset> clsAuxProp::GetPageData(std::int32_t /*lPage*/,
                                                 std::string_view /*IDSelSql*/,
                                                 const List* /*vctModifyItem*/,
                                                 bool /*isMoblieCust*/) {
  // Cleared first, so that PageFaults tells of the latest read only. Faults are added as the
  // classes are read, so those found before an exception remain.
  page_faults_.clear();
  return clsAux().GetAuxProp(Props(), page_faults_);
}

bool clsAuxProp::Import(const Schema& /*dctTargetSchema*/, const ImportOptions& options,
                        std::string& /*strErrInfo*/) {
  try {
    // Both settings, the separator and the lacking fields are fetched before any row is visited,
    // so all rows are imported under the same rules.
    const AuxPropSettings settings{.bOverWrite = options.bOverride,
                                   .bNameSameItem = IsSettingOn("AuxNameIsSameWithItemCombin"),
                                   .create_parts = IsSettingOn("AutoCreateBaseItemWhenImport"),
                                   .separator = GetAuxSeparator(),
                                   .lacking = LackedFields(KeptSchema().GetPage(1))};
    clsAux aux;
    const auto import_record = [&](const Record& record, std::int32_t count) {
      if (!options.bShowError) LogRecordCount(count);
      Dictionary row = PackValue(record);
      // ImportAuxProp finds the row's place in the sheet under this key, so it must be set before
      // the call.
      row.Set("Index", count);
      aux.ImportAuxProp(Props(), row, settings);
    };
    VisitWithProgress(Staged().front(), "引入" + options.sWizardSheetName, import_record);
    // True means that the rows were all visited, not that all were accepted: ImportAuxProp logs a
    // refused row itself.
    return true;
  } catch (const Error& error) {
    // This sheet ends here; the caller goes on to the next.
    ReportEarlyEnd(options.sWizardSheetName, error);
    return false;
  }
}

}  // namespace tav
