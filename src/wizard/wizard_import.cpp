/*
 * Checks one class's sheet of a workbook and, when asked, writes its records into the account set.
 * ImportFromData reads from a copy of the user's file and sends the kInOutTypeName sheet to
 * ImportCategories and any other to SheetImport. SheetImport reads the description of the class
 * when it is constructed; Run then settles the class id and creates what is lacking before it
 * reads the data. That order matters, because the id in the workbook may not be the one that the
 * class has in this account set.
 */
#include <optional>
#include <utility>
#include <vector>

#include "common/error.h"
#include "common/text.h"
#include "dataservice/data_srv.h"
#include "session/debug_log.h"
#include "session/host_sql.h"
#include "session/sql_literal.h"
#include "wizard/exchange_objects.h"
#include "wizard/source_copy.h"
#include "wizard/wizard.h"
#include "workbook/excel_engine.h"
#include "workbook/in_out_type.h"

namespace tav {
namespace {

// From here on an account set numbers its custom classes itself, so an id means nothing elsewhere.
constexpr std::int32_t kFirstLocalClass = 3000;

// Both ranges include their ends: 1000, 2000 and 3000 are creatable, 2001 to 2999 are not.
bool IsCreatable(std::int32_t id) { return (id >= 1000 && id <= 2000) || id >= kFirstLocalClass; }

// An item description with the id of kAuxProp gets a type of its own, and so skips the mapping by
// name and the creation of custom classes. An unknown type is no error yet; PrepareClass decides
// on it.
DataType DataTypeOf(const WorkbookSchema& schema) {
  if (EqualsNoCase(schema.ClassType(), kBaseDataType)) return DataType::kBaseData;
  if (!EqualsNoCase(schema.ClassType(), kItemType)) return DataType::kUnknown;
  return schema.ClassTypeID() == item_class::kAuxProp ? DataType::kAuxProp : DataType::kItem;
}

// The window's checks are repeated for any class but the chosen one, or renaming a sheet or a class
// would get round them.
Outcome CheckUnlessChosen(const ImportRequest& request, SecuredClass secured) {
  if (secured == request.chosen) return Outcome::Done();
  const bool accounts = secured.iType == base_class::kAccount;
  return CheckImportRights(request.sDsn, secured, ImportAccessCode(accounts ? kAccountName : ""));
}

// The check or import of a class that its schema sheet describes.
class SheetImport {
 public:
  // Members are initialized in the order of their declaration, not of this list. engine_ must stay
  // declared before described_, which it reads, and described_ before type_ and class_id_, which
  // are taken from it.
  SheetImport(const ImportRequest& request, std::string_view file)
      : request_(request),
        file_(file),
        described_(engine_.ImportSchema(file, request.options.sWizardSheetName)),
        type_(DataTypeOf(described_)),
        class_id_(described_.ClassTypeID()) {}

  Outcome Run(ErrorList& faults) {
    if (Outcome prepared = PrepareClass(); !prepared) return prepared;
    return ReadAndWrite(faults);
  }

 private:
  // An unknown type can go on only when the request names an exchange object, since the type
  // itself does not lead to one.
  Outcome PrepareClass() {
    switch (type_) {
      case DataType::kUnknown:
        return IsBlank(request_.strProgID) ? Outcome::Failed("文件格式不正确") : Outcome::Done();
      case DataType::kItem:
        return PrepareItemClass();
      default:
        return CheckRights();
    }
  }

  // The id is mapped first, so that the rights are checked for the class that this account set
  // knows. Creating the class may change the id once more; the rights are then checked again
  // before properties or records go to the new id.
  Outcome PrepareItemClass() {
    MapClassByName();
    if (Outcome access = CheckRights(); !access) return access;
    const std::int32_t checked_id = class_id_;
    PrepareCustItem();
    if (class_id_ != checked_id) {
      if (Outcome access = CheckRights(); !access) return access;
    }
    PrepareCustItemProp();
    return Outcome::Done();
  }

  // Suppose the workbook calls a class 3005 and this account set has a class of the same name as
  // 3012: class_id_ becomes 3012. Without a name, or when the name is not found, the workbook's id
  // stays, and PrepareCustItem can create the class. Ids below 3000 are never mapped.
  void MapClassByName() {
    const Value* name = described_.attributes.Find("ClassName");
    if (name == nullptr || class_id_ < kFirstLocalClass) return;
    const Recordset found =
        OpenQueryOrThrow("Select FItemClassID from t_ItemClass where FName = " + SqlQuote(*name));
    if (found.Eof()) return;
    class_id_ = found["FItemClassID"].ToInt();
    // The description is handed on to the data service and to ImportData, so its own id must agree
    // with class_id_.
    described_.attributes.Set("ClassTypeID", class_id_);
  }

  // Two checks have to pass: the right under the request's access code, then the window's check
  // when the class is not the chosen one. The first refusal is returned.
  Outcome CheckRights() const {
    const SecuredClass secured = SecuredClass::Of(type_, class_id_);
    Outcome access = CheckAccess(request_.sDsn, secured, request_.importAuthNum);
    if (!access) return access;
    return CheckUnlessChosen(request_, secured);
  }

  void PrepareCustItem() {
    if (!IsCreatable(class_id_) || request_.sDsn.empty()) return;
    clsDataSrv().CreateCustItem(request_.sDsn, class_id_, described_);
  }

  // Unlike PrepareCustItem this runs for every item class, so a class outside the creatable ranges
  // can gain properties too.
  void PrepareCustItemProp() {
    clsDataSrv().CreateCustItemProp(request_.sDsn, class_id_, described_);
  }

  Outcome ReadAndWrite(ErrorList& faults) {
    ImportOptions options = request_.options;
    // The customers' sheet may hold another class, whose third page is no list of contacts.
    if (type_ != DataType::kItem || class_id_ != item_class::kCustomer) {
      options.isMoblieCust = false;
    }
    const auto exchange = NewExchangeObject(type_, request_.strProgID);
    exchange->ClassTypeID(class_id_);
    exchange->SrcClassTypeID(class_id_);
    exchange->PropsString(request_.sDsn);
    // The exchange object is told the path of the user's own workbook, whereas ImportData below
    // reads the copy.
    exchange->IOFileName(request_.SourceInfo);
    Schema& schema = exchange->GetSchema(options.isMoblieCust);
    std::optional<PageData> pages = engine_.ImportData(file_, options.sWizardSheetName, schema,
                                                       described_, options.isMoblieCust, faults);
    // The outcome carries no reason here, because the faults of the sheet are in the list.
    if (!pages) return Outcome::Failed();
    // A check stops before the codes are converted, so it writes no records.
    if (request_.importType == ImportType::kCheck) return Outcome::Done();

    // Import works on the data set here, so the two calls cannot change places. The pages are
    // moved out and must not be used afterwards.
    exchange->SetImpData(clsDataSrv().ConvertCodeFromRs(request_.sDsn, schema, std::move(*pages)));
    std::string refusals;  // The import has logged them itself.
    return Outcome::DoneIf(exchange->Import(schema, options, refusals));
  }

  // The request and the file's path are only referred to, so both must outlive this object.
  const ImportRequest& request_;
  std::string_view file_;
  clsExcel engine_;
  WorkbookSchema described_;
  DataType type_;
  std::int32_t class_id_;
};

// The class is fixed here, not read from a schema sheet. ImportDataCheck fills the rows that
// ImportInOutTypeData writes, so it runs for an import as well as for a check.
Outcome ImportCategories(const ImportRequest& request, std::string_view file) {
  const SecuredClass secured = SecuredClass::Of(DataType::kInOutType, kInOutTypeClass);
  if (Outcome access = CheckUnlessChosen(request, secured); !access) return access;
  const ImportOptions& options = request.options;
  clsInOutType categories;
  std::vector<InOutTypeRow> rows;
  if (!categories.ImportDataCheck(request.sDsn, file, options.sWizardSheetName, rows,
                                  options.bOverride)) {
    return Outcome::Failed();
  }
  if (request.importType == ImportType::kCheck) return Outcome::Done();
  return Outcome::DoneIf(categories.ImportInOutTypeData(request.sDsn, options.sWizardSheetName,
                                                        rows, options.bShowError));
}

}  // namespace

Outcome Wizard::ImportFromData(const ImportRequest& request, ErrorList& vectErrMsg) {
  try {
    // Has to live until the import is over, since SheetImport keeps only a view of its path.
    const auto copy = CopyForReading(request.SourceInfo);
    if (request.options.sWizardSheetName == kInOutTypeName) {
      return ImportCategories(request, copy->Path());
    }
    return SheetImport(request, copy->Path()).Run(vectErrMsg);
  } catch (const Error& error) {  // The run goes on with its next class.
    WriteDebugLog(Concat("Erl=0", kCrLf, "Err.Desc=", error.Description()));
    return Outcome::Failed(error.Description());
  }
}

}  // namespace tav
