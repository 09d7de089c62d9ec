#pragma once

#include <string_view>

#include "common/error.h"
#include "common/text.h"

namespace tav {

// The source by which the host knows the errors of the data service.
inline constexpr std::string_view kDataSrvSource = "TAVMClassDataExchange.ExchangeDataSrv";

// The same failure, as one of an operation of the data service.
inline Error ErrorOf(std::string_view operation, const Error& error) {
  return {error.Number(), Concat(kDataSrvSource, ':', operation), error.Description()};
}

}  // namespace tav
