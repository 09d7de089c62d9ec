/*
 * Checks what a logged-on Suite offers: sessions, access rights, database contexts, the SQL trace
 * and a few smaller components. Most calls pass Props(), the string of the current session.
 * LogOnAs changes the user, after which the string has to be read again, because the former one is
 * refused. Components are created through the platform much as a client would do it, and results
 * are read from the account set where a return value would not be enough.
 */
#include "host/suite.h"

#include <sstream>

#include <gmock/gmock.h>

#include "adapters/tsql/embedded_database.h"
#include "common/platform/host_services.h"
#include "common/platform/host_updates.h"
#include "common/schema.h"
#include "session/login.h"
#include "session/resource_text.h"
#include "support/suite_fixture.h"

namespace tav::host {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;

// Single bits of an access mask, so one request can join several with |.
constexpr std::int32_t kAdd = 0x20000;
constexpr std::int32_t kView = 0x100000;
constexpr std::int32_t kChange = 0x400000;
constexpr std::int32_t kExport = 0x800000;

class SuiteTest : public test::SuiteFixture {
 protected:
  // Reads Props() at each call, so the answer is for the user who logged on last.
  bool May(std::int32_t type, std::int32_t id, std::int32_t access) {
    return CreateObject<SecurityInfo>()->AccessCheck(Props(), type, id, access);
  }
  std::unique_ptr<DataAccessContext> Context() {
    auto context = CurrentPlatform().data_access.GetContext();
    // Must come before the first use of a connection; without it, Connection() throws.
    context->Init(Props());
    return context;
  }
};

TEST_F(SuiteTest, LogsOnOnlyUsersOfTheAccountSet) {
  EXPECT_EQ(GetSharedPropsString(), Props());
  EXPECT_EQ((*CreateObject<NetControlMutex>()->GetUserInfoByID(Props()))["FGroupID"], Value(1));

  // The stored name is Clerk, so a logon does not depend on upper or lower case.
  LogOnAs("clerk");
  ASSERT_TRUE(HostLogin(true));
  EXPECT_EQ(std::get<Value>(GetShareProp("UserName")), Value("Clerk"));
  EXPECT_NE((*CreateObject<NetControlMutex>()->GetUserInfoByID(Props()))["FGroupID"], Value(1));

  // Pasted into a query, this name would match any user. The logon must fail and leave no session,
  // so the connection below refuses to work.
  LogOnAs("x' OR 1=1 --");
  EXPECT_FALSE(HostLogin(true));
  EXPECT_EQ(GetSharedPropsString(), "");
  EXPECT_THROW(CreateObject<AppConnection>()->Execute("DELETE FROM t_Item"), Error);
}

TEST_F(SuiteTest, ServesNoOtherSession) {
  // Taken before the user changes, so it is a genuine string of a session that is no longer the
  // current one.
  const std::string managers = Props();
  LogOnAs("Clerk");
  for (const std::string& props : {managers, std::string()}) {
    EXPECT_THROW(CreateObject<ClassInfo>()->GetData(props, "SELECT 1"), Error);
    EXPECT_THROW(CurrentPlatform().data_access.GetContext()->Init(props), Error);
  }
  EXPECT_THROW(CurrentPlatform().data_access.GetContext()->Connection(), Error);
}

TEST_F(SuiteTest, GrantsAdministratorsAllAndOthersWhatTheTablesSay) {
  EXPECT_TRUE(May(3, 1, kAdd));
  // Even an administrator gets nothing for an object that does not exist. Type 3 makes an
  // exception for high ids: 1000 and 3999 pass without a class, 999 does not, and the exception
  // does not extend to type 77.
  EXPECT_FALSE(May(3, 99, kAdd));
  EXPECT_FALSE(May(77, 3999, kAdd));
  EXPECT_TRUE(May(3, 3999, kAdd));  // A custom class that is still to be created.
  EXPECT_TRUE(May(3, 1000, kAdd));
  EXPECT_FALSE(May(3, 999, kAdd));

  LogOnAs("Clerk");
  EXPECT_FALSE(May(3, 3999, kAdd));
  const std::pair<int, int> objects_to_export[] = {{0, 0}, {1, 0}, {5, 0}, {7, 0},    {10, 0},
                                                   {3, 1}, {3, 4}, {3, 8}, {3, 3001}, {2004, 0}};
  for (const auto& [type, id] : objects_to_export) {
    EXPECT_TRUE(May(type, id, kExport)) << type << ' ' << id;
    EXPECT_FALSE(May(type, id, kChange)) << type << ' ' << id;
  }
  EXPECT_TRUE(May(1099, 23, kView));
  EXPECT_TRUE(May(2005, kInOutTypeClass, 16));
  // A joined request needs all of its bits: export alone was granted above, but with the add bit
  // the mask 0x820000 is refused.
  EXPECT_FALSE(May(3, 1, kExport | kAdd));
  EXPECT_FALSE(May(3, 3999, kExport));

  // The membership counts from the next check on, without another logon, and adds to what the user
  // already had.
  Run("INSERT t_Group (FUserID, FGroupID) VALUES (2, 2)");
  EXPECT_TRUE(May(3, 1, kExport | kAdd));
}

TEST_F(SuiteTest, ContextsShareNoConnectionButReuseTheLastOne) {
  // A local temporary table is visible only to the connection that created it, so this probe tells
  // whether two contexts use the same one.
  constexpr std::string_view kProbe = "SELECT OBJECT_ID('tempdb..#Mark')";
  const auto idle = Context();
  auto first = Context();
  auto second = Context();
  first->Connection().Execute("CREATE TABLE #Mark (n int)");
  EXPECT_FALSE(first->ReadConnection().Execute(kProbe)[0].IsNull());
  EXPECT_TRUE(second->Connection().Execute(kProbe)[0].IsNull());
  // The order matters: the connection of first is released last, and idle, which has not asked for
  // one yet, must get that one with its #Mark. Released the other way round, the probe would find
  // NULL.
  second.reset();
  first.reset();
  EXPECT_FALSE(idle->Connection().Execute(kProbe)[0].IsNull());
}

TEST_F(SuiteTest, TracesEachBatchEvenOneThatFails) {
  const auto database = tsql::EmbeddedDatabase::Open(AccountSetPath(), code_page);
  // Declared before the suite, which holds a pointer to it, so that it is destroyed after the
  // suite.
  std::ostringstream trace;
  Suite suite(*database, files, {.sql_trace = &trace});
  ASSERT_TRUE(suite.LogOn(1));
  const auto context = suite.DataAccess().GetContext();
  context->Init(suite.PropsString());
  EXPECT_THROW(context->Connection().Execute("SELECT * FROM t_None"), Error);
  // Compares only the end, since the batches of the logon come before it.
  EXPECT_THAT(trace.str(), EndsWith("\nGO\nSELECT * FROM t_None\nGO\n"));
}

TEST_F(SuiteTest, ListsItemsByAQueryThatSelectsThemAgain) {
  // Runs the SQL text of the returned list instead of reading the list, which shows that the text
  // alone selects the same items in the same order.
  const auto list = [this](std::int32_t flags, std::string_view filter, std::string_view sort) {
    return Rows(CreateObject<ItemInfo>()
                    ->GetList(Props(), item_class::kEmployee, flags, filter, sort, {})
                    .Source());
  };
  EXPECT_THAT(list(0, "", ""), ElementsAre("301", "302", "303"));
  // The OR has to stay enclosed when the filter is joined to the other conditions, or items of
  // other classes could slip in. Only with the flag does the disabled 304 appear.
  EXPECT_THAT(list(ItemInfo::kIncludeDisabled, "t1.FNumber = '004' OR t1.FNumber LIKE '%2'",
                   "t1.FNumber DESC"),
              ElementsAre("304", "302"));

  // Nothing lies above the highest stamp so far, so the list is empty until the update gives 302 a
  // newer one.
  const std::string newer =
      Concat("t1.FModifyTime > 0x", Rows("SELECT MAX(FModifyTime) FROM t_Item")[0]);
  EXPECT_THAT(list(0, newer, ""), IsEmpty());
  CreateObject<ItemUpdate>()->Update(Props(), 302, {{"FDuty", "总监"}});
  EXPECT_THAT(list(0, newer, ""), ElementsAre("302"));
}

TEST_F(SuiteTest, KnowsWhoElseHasAMobileNumber) {
  const auto numbers = CreateObject<ExchangeDataSrv>();
  EXPECT_TRUE(numbers->CheckIsExistsPhoneNumber(Props(), "13800138001", 0));
  // The last argument names the item to leave out. 301 has this number itself, so nobody else
  // does.
  EXPECT_FALSE(numbers->CheckIsExistsPhoneNumber(Props(), "13800138001", 301));
  EXPECT_FALSE(numbers->CheckIsExistsPhoneNumber(Props(), "", 0));
}

TEST_F(SuiteTest, ReplacesAFunctionMenuWholeOrNotAtAll) {
  const auto menu = CreateObject<DatasUpdate>();
  const test::AccountSetDump before = Dump();
  menu->RefreshDetailFunc(Props(), 1, {{{"FFuncName", "旧"}}});
  menu->RefreshDetailFunc(Props(), 1,
                          {{{"FFuncName", "甲"}, {"FVisible", true}}, {{"FFuncName", "乙"}}});
  // The empty second row fails after a valid first one. Neither 丙 nor a gap may remain: the menu
  // of the previous call stays, numbered from 1 in the order given.
  EXPECT_THROW(menu->RefreshDetailFunc(Props(), 1, {{{"FFuncName", "丙"}}, {}}), Error);
  EXPECT_THAT(test::Changes(before, Dump()),
              ElementsAre("+ t_FunctionMenu FSubFuncID=1|FIndex=1|FFuncName=甲|FFuncName_CHT=NULL|"
                          "FFuncName_EN=NULL|FClassName=NULL|FRefresh=NULL|FVisible=True|"
                          "FAcctType=NULL|FFuncType=NULL|FClassParam=NULL|FDetailFuncID=NULL|"
                          "FIsEdit=NULL|FHelpCode=NULL",
                          "+ t_FunctionMenu FSubFuncID=1|FIndex=2|FFuncName=乙|FFuncName_CHT=NULL|"
                          "FFuncName_EN=NULL|FClassName=NULL|FRefresh=NULL|FVisible=NULL|"
                          "FAcctType=NULL|FFuncType=NULL|FClassParam=NULL|FDetailFuncID=NULL|"
                          "FIsEdit=NULL|FHelpCode=NULL"));
}

TEST_F(SuiteTest, TranslatesTheTextsThatItKnows) {
  EXPECT_EQ(LoadResText("删除", "cht"), "刪除");
  EXPECT_EQ(LoadResText("删除", "EN"), "Delete");
  // An unknown language gives the text back unchanged, and so does an unknown text in a known
  // language.
  EXPECT_EQ(LoadResText("删除", "fr"), "删除");
  EXPECT_EQ(LoadResText("茶叶", "en"), "茶叶");
}

}  // namespace
}  // namespace tav::host
