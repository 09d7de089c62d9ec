#pragma once

#include <memory>
#include <string_view>

#include "exchange/exchange.h"
#include "wizard/class_list.h"

namespace tav {

// The exchange object of a data type, or for any other the host's component `prog_id`. Throws when
// there is none.
std::unique_ptr<IExchange> NewExchangeObject(DataType type, std::string_view prog_id);

}  // namespace tav
