/*
 * Gives each operation a new data access context; replacing it ends the connection reference
 * handed out before.
 */
#include "dataservice/data_class.h"

#include "common/platform/platform.h"

namespace tav {

DataClass::DataClass() : context_(CurrentPlatform().data_access.GetContext()) {}

Connection& DataClass::OpenContext(std::string_view sDsn) {
  context_ = CurrentPlatform().data_access.GetContext();
  context_->Init(sDsn);
  return context_->Connection();
}

}  // namespace tav
