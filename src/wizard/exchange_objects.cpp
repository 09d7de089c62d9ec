#include "wizard/exchange_objects.h"

#include "common/platform/object_factory.h"
#include "exchange/aux_prop.h"
#include "exchange/base_data.h"
#include "exchange/base_item.h"

namespace tav {

std::unique_ptr<IExchange> NewExchangeObject(DataType type, std::string_view prog_id) {
  switch (type) {
    case DataType::kBaseData:
      return std::make_unique<clsBaseData>();
    case DataType::kItem:
      return std::make_unique<clsbaseItem>();
    case DataType::kAuxProp:
      return std::make_unique<clsAuxProp>();
    default:
      return CreateObject<IExchange>(prog_id);
  }
}

}  // namespace tav
