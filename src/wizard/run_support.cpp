#include "wizard/run_support.h"

#include <memory>

#include "common/date.h"
#include "common/platform/database.h"
#include "common/platform/machine.h"
#include "common/platform/platform.h"
#include "common/schema.h"
#include "dataservice/data_srv.h"
#include "session/login.h"
#include "session/progress.h"

namespace tav {

bool ExistContactTable(const ClassRow& row) {
  if (GetSrcDataType(row.key) != DataType::kItem || row.tag != item_class::kCustomer) return false;
  constexpr std::string_view kQuery =
      " SELECT 1 FROM SYSOBJECTS WHERE ID = OBJECT_ID(N't_Contact')"
      " and OBJECTPROPERTY(ID, N'IsUserTable') = 1 ";
  return clsDataSrv().GetRs(GetPropsString(), kQuery).RecordCount() > 0;
}

void MakeWorkDurable() {
  const std::unique_ptr<DataAccessContext> context = CurrentPlatform().data_access.GetContext();
  context->Init(GetPropsString());
  context->Connection().MakeDurable();
}

std::string NowText() { return FormatDateTime(CurrentPlatform().machine.Now()); }

ProgressScope::ProgressScope() {
  ShowProgressPanel(true);
  ShowProgressText("初始化中");
}

ProgressScope::~ProgressScope() { ShowProgressPanel(false); }

}  // namespace tav
