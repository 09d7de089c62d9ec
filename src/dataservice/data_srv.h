#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/recordset.h"
#include "common/schema.h"
#include "dataservice/data_class.h"

namespace tav {

namespace errors {
// The database is no account set: it has no table of base-data classes.
inline constexpr std::int32_t kNoAccountSet = -7777;
}  // namespace errors

// The values of FObjType in the list of exchangeable classes.
namespace object_type {
inline constexpr std::int32_t kItem = 1;
inline constexpr std::int32_t kBaseData = 2;
inline constexpr std::int32_t kAuxProp = 5;
}  // namespace object_type

// Every kind of page but the first is read by a fixed query of its own.
enum class PageKind {
  kFromFields,
  kGetRelateItem,  // The item classes of accounts.
  kGetBarCode,
  kGetPicture,
  kGetAuxPropItem,  // The goods auxiliary properties of materials.
  kGetContact,
  kGetCustPicture,
  kGetMaterialPicture,
};

struct PageQueryInfo {
  std::string PageTableName;  // SQL text: a table, or tables joined.
  std::string PagePrimaryKey;
  std::string MasterTable;  // Holds the record id when PageTableName is a join.
  PageKind kind = PageKind::kFromFields;
};

// The data service. Every failure throws, unless an operation says otherwise.
class clsDataSrv : private DataClass {
 public:
  static constexpr std::int32_t TransMode() { return 1; }

  Recordset GetRs(std::string_view sDsn, std::string_view strsql);

  // Classes.

  // One record per exchangeable class, in no order: FObjType, FItemClassID, FNumber, FName,
  // FSQLTableName, FProgID. Throws kNoAccountSet.
  Recordset GetExchangeObject(std::string_view sDsn);
  // The row of a base-data class, and under "_PropDesc" the list of its property descriptions in
  // column order. Throws kRecordNotFound.
  Dictionary GetDetail(std::string_view sDsn, std::int32_t ItemClassID);
  // FNumber, FName, FSQLTableName, FVersion, FType and FRemark of an item class. For
  // item_class::kAuxProp, these and FItemClassID of every goods auxiliary property class.
  Recordset GetItemClassTable(std::string_view sDsn, std::int32_t iItemClassID);

  // Export.

  // The query that selects the ids of a base-data class's records, with `bProhibit` of the disabled
  // ones too; "" for an unknown class. `sFilter` and `sSort` are SQL, and may be blank.
  std::string GetBaseDataID(std::string_view sDsn, std::int32_t iItemClassID,
                            std::string_view sFilter, std::string_view sSort, bool bProhibit);
  // The rows of a page for the records that `IDSelSql` selects; an empty query selects none. A
  // plain field is the column FKey, each part of a reference the column FFieldName_part. The
  // property links of materials are cut at 50000 rows, with a line in the export log.
  Recordset GetSelPageData(std::string_view sDsn, const Page& dctPage, std::string_view IDSelSql,
                           const PageQueryInfo& dctDesc);

  // Import.

  // Stages the pages read from a data sheet, in which a plain field is the column FFieldName and a
  // part of a reference the column FFieldName_part, and returns them as staged:
  //  - FRowIndex, the row's position in its page, from 1;
  //  - FExists, the id of the row's existing record or 0, except on an item class's later pages;
  //  - the saved fields by FKey, a reference as the id of its record or Null;
  //  - FGroupName for measure units, FTypeID2 and FName2 for auxiliary data.
  // Items come parents first, accounts by number, all else in sheet order. A page without fields
  // stands for one that the sheet lacks, and stays so. Waits while another import is staging.
  PageData ConvertCodeFromRs(std::string_view sDsn, const Schema& dctSchema, PageData dctData);

  // Writes each row of a staged contact page, all or nothing. A row that fails or names no customer
  // is reported in the import log, and the next follows. True when there were rows and all went in.
  // Throws when the account set cannot write (IsAccountSetUnwritable), which no row is to blame
  // for.
  bool InsertCustContact(const Recordset& Rs, std::string_view cnstring);

  // Custom classes. Both operations refuse a schema before they create anything when a custom
  // field is unsound in what they would make of it.

  // Finds the item class that a workbook describes, or creates it whole, with its rights and its
  // table, and then returns true. `lItemClass` goes in as the workbook's id and comes out as the
  // account set's.
  bool CreateCustItem(std::string_view sDsn, std::int32_t& lItemClass, WorkbookSchema& dctInfo);
  // Adds the custom fields of page 1 whose captions the class does not know, each all or nothing
  // and under a key of its own. Returns the class's column for the key of every custom field.
  Dictionary CreateCustItemProp(std::string_view sDsn, std::int32_t lItemClass,
                                WorkbookSchema& dctInfo);

  // Conflicts. The records that have the number or the name; their first three fields are the id,
  // the number and the name.

  Recordset GetConflictRecord(std::string_view sDsn, std::int32_t iItemClassID,
                              std::string_view sFNumber, std::string_view sFName);
  // For auxiliary data, accounts and goods auxiliary properties.
  Recordset GetOtherConflictRecord(std::string_view sDsn, std::int32_t iItemClassID,
                                   std::string_view sFNumber, std::string_view sFName);
  // The class's rule, in the field FConflictType. `strObjType` is "ITEM" or "DATA".
  Recordset GetConflictSetting(std::string_view sDsn, std::int32_t iItemClassID,
                               std::string_view strObjType);
};

// Whether staging leaves this field of an item Null when its cell is empty: an employee date, which
// the server would otherwise store as 1 January 1900. Staging does so with any date up to 1900.
bool ClearsEmptyDate(const Field& field);

}  // namespace tav
