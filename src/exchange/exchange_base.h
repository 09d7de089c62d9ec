#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "dataservice/data_srv.h"
#include "exchange/exchange.h"

namespace tav {

// What every exchange object keeps between calls: its properties, its schema and the staged rows.
class ExchangeBase : public IExchange {
 public:
  void PropsString(std::string_view strProps) final { props_ = strProps; }
  void ClassTypeID(std::int32_t lID) final { class_id_ = lID; }
  void OtherPropsString(std::string_view /*strProps*/) final {}
  void SrcClassTypeID(std::int32_t /*lID*/) final {}
  void IOFileName(std::string_view FileName) final { file_name_ = FileName; }

  Schema& GetSchema(bool isMoblieCust) final;
  void SetSchema(const Schema& /*oSchema*/) final {}
  void SetImpData(PageData dctData) final { staged_ = std::move(dctData); }

 protected:
  const std::string& Props() const { return props_; }
  std::int32_t ClassID() const { return class_id_; }
  const std::string& WorkbookPath() const { return file_name_; }

  // Both throw kObjectNotSet while there is none. The staged rows have at least page 1.
  const Schema& KeptSchema() const;
  const PageData& Staged() const;

  // The rows of a page of the kept schema, read by the data service.
  Recordset QueryPage(std::int32_t lPage, std::string_view IDSelSql, PageKind kind) const;

 private:
  virtual Schema BuildSchema(bool isMoblieCust) const = 0;

  std::string props_;
  std::int32_t class_id_ = 0;
  std::string file_name_;
  std::optional<Schema> schema_;
  PageData staged_;
};

}  // namespace tav
