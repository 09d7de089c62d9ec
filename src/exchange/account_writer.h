#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/error.h"
#include "common/platform/host_updates.h"
#include "common/recordset.h"
#include "common/schema.h"
#include "exchange/base_data_writer.h"

namespace tav {

// Writes accounts with their detail items, and keeps an account from changing what the ledger has
// booked on it.
class AccountWriter final : public BaseDataWriter {
 public:
  // `detail_items` is the staged page 2: a row for each item class that an account carries.
  // `schema` tells which fields the workbook lacks, which an account keeps as they are.
  AccountWriter(std::string_view props, const Schema& schema, Recordset detail_items);

  void Create(Dictionary& row) override;
  void Update(std::int32_t id, Dictionary& row) override;
  void Finish() override;

 private:
  // A table as it was before the first row. When it could not be read, every lookup fails with the
  // reason, and so only the rows that depend on it are refused.
  class Snapshot {
   public:
    explicit Snapshot(std::string_view sql);
    // Empty when no record has the value.
    Dictionary Find(std::string_view field, const Value& value);

   private:
    Recordset records_;
    std::optional<Error> failure_;
  };

  Dictionary GetAccountInfo(std::int32_t id);
  Dictionary AsKept(const Dictionary& row, const Dictionary& old) const;
  std::int32_t GetItemClassIDByNumber(std::string_view number);
  List BuildAccountItems(const Dictionary& row);

  std::string props_;
  std::vector<std::string> kept_fields_;  // Of those that the rules read.
  bool keeps_items_;                      // The workbook has no detail items.
  Recordset detail_items_;
  std::unique_ptr<RecordUpdate> host_ = CreateObject<RecordUpdate>(RecordUpdate::kAccountProgID);
  std::unique_ptr<AccountItemUpdate> host_items_ = CreateObject<AccountItemUpdate>();
  Snapshot accounts_;
  Snapshot item_classes_;
};

}  // namespace tav
