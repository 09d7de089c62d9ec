/*
 * Holds the state that an exchange object carries from call to call and refuses to hand it out
 * before it is set. GetSchema stores what the derived class builds, and QueryPage reads by that
 * stored schema, so GetSchema has to come first.
 */
#include "exchange/exchange_base.h"

#include "common/error.h"

namespace tav {

Schema& ExchangeBase::GetSchema(bool isMoblieCust) {
  schema_.reset();  // A class that can no longer be described must not export by an old schema.
  return schema_.emplace(BuildSchema(isMoblieCust));
}

const Schema& ExchangeBase::KeptSchema() const {
  if (!schema_) throw Error(errors::kObjectNotSet, "IExchange", "尚未取得该类别的结构");
  return *schema_;
}

const PageData& ExchangeBase::Staged() const {
  if (staged_.empty()) throw Error(errors::kObjectNotSet, "IExchange", "没有可引入的数据");
  return staged_;
}

// Table name comes from the page, primary key and master table from the schema. Without a schema
// this throws before any query.
Recordset ExchangeBase::QueryPage(std::int32_t lPage, std::string_view IDSelSql,
                                  PageKind kind) const {
  const Schema& schema = KeptSchema();
  const Page& page = schema.GetPage(lPage);
  return clsDataSrv().GetSelPageData(props_, page, IDSelSql,
                                     {.PageTableName = page.TableName,
                                      .PagePrimaryKey = schema.PrimaryKey,
                                      .MasterTable = schema.MasterTable,
                                      .kind = kind});
}

}  // namespace tav
