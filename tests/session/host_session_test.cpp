/*
 * Drives the session layer through its free functions: login and the properties it publishes, SQL
 * queries with fallbacks, and the lookup of resource texts. Components that those functions obtain
 * by ProgID are swapped through `objects`, either for a scripted class or for a factory that
 * returns nullptr. `desktop.messages` records what the user would have been shown, so a test can
 * tell a silent failure from a reported one.
 */
#include <gmock/gmock.h>

#include "session/host_sql.h"
#include "session/login.h"
#include "session/records.h"
#include "session/resource_text.h"
#include "support/errors.h"
#include "support/suite_fixture.h"

namespace tav {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;

class HostSessionTest : public test::BlankSuiteFixture {
 protected:
  // The factory keeps references to the arguments and reads them each time a component is made. A
  // test can therefore change a variable after Replace and the next component sees the change, but
  // the variables must live as long as components may still be made.
  template <class Component, class... Arguments>
  void Replace(Arguments&... arguments) {
    objects.Override(Component::kProgID, [&] { return std::make_unique<Component>(arguments...); });
  }
};

// Lets in whoever has an account set.
class ScriptedLogin : public clsLogin {
 public:
  explicit ScriptedLogin(const LoginProperties& session) : session_(session) {}
  bool Login(std::string_view, std::string_view, bool) override { return !session_.AcctID.empty(); }
  void Shutdown() override {}
  const LoginProperties& Properties() const override { return session_; }

 private:
  LoginProperties session_;
};

TEST_F(HostSessionTest, OnlyASuccessfulLoginReplacesThePublishedSession) {
  EXPECT_EQ(GetPropsString(), Props());
  LoginProperties session{.PropsString = "own",
                          .UserName = "王五",
                          .LogStatus = "1",
                          .AcctName = "总账",
                          .AcctType = "2",
                          .SetupType = "standard",
                          .UUID = "u-1"};
  Replace<ScriptedLogin>(session);

  // AcctID is still empty, so ScriptedLogin::Login returns false and the published string must
  // stay what it was.
  EXPECT_FALSE(HostLogin(true));
  EXPECT_EQ(GetPropsString(), Props());

  // No second Replace is needed, because the factory refers to this very variable.
  session.AcctID = "1";
  EXPECT_TRUE(HostLogin(true));
  EXPECT_EQ(GetPropsString(), "own");
  EXPECT_EQ(GetSharedPropsString(), "own");
  for (const auto& [key, value] : {std::pair{"UserName", "王五"},
                                   {"LogStatus", "1"},
                                   {"AcctName", "总账"},
                                   {"AcctType", "2"},
                                   {"Setuptype", "standard"},
                                   {"UUID", "u-1"}}) {
    EXPECT_EQ(std::get<Value>(GetShareProp(key)), Value(value)) << key;
  }
  EXPECT_NE(std::get<std::shared_ptr<HostComponent>>(GetShareProp("TAVLogin")), nullptr);

  // The first call with false ends the session and returns false; the second finds no session and
  // throws instead.
  EXPECT_FALSE(HostLogin(false));
  EXPECT_THAT([] { HostLogin(false); },
              test::ThrowsError(errors::kObjectNotSet, "HostLogin", "尚未登录"));
}

TEST_F(HostSessionTest, QueriesGiveValuesOrTheirFallback) {
  ASSERT_TRUE(ExecuteSql("CREATE TABLE t(a int NULL, b int NULL) INSERT t VALUES (1,NULL),(2,5)"));

  // The row a=2 holds 5, the row a=1 holds Null and a=3 has no row. Null and a missing row both
  // give the fallback.
  EXPECT_EQ(GetFieldValue("t", "b", "a=2", 0), Value(5));
  EXPECT_EQ(GetFieldValue("t", "b", "a=1", "null"), Value("null"));
  EXPECT_EQ(GetFieldValue("t", "b", "a=3", "none"), Value("none"));
  EXPECT_TRUE(RecordExists("t", ""));
  EXPECT_FALSE(RecordExists("t", "a=3"));

  Recordset rows = OpenQuery("SELECT a, b FROM t ORDER BY a").value();
  // The list starts at the current record, so after one step only the row a=2 is left of the two.
  // Its column b is then found as "B".
  rows.MoveNext();
  const List rest = RecordsetToList(rows);
  ASSERT_EQ(rest.size(), 1U);
  EXPECT_EQ(rest[0]["B"], Value(5));
  EXPECT_THAT(desktop.messages, IsEmpty());
}

TEST_F(HostSessionTest, AFailureIsShownWithItsStatementAndNeverLooksLikeTheFallback) {
  FailBatchesWith("t_Item");
  // Blank statements fail without a message, as do a call whose last argument is false and the
  // variant that throws.
  EXPECT_FALSE(OpenQuery(" "));
  EXPECT_FALSE(ExecuteSql(" "));
  EXPECT_FALSE(ExecuteSql("Delete From t_Item", "", false));
  EXPECT_THROW(RecordExistsOrThrow("t_Item", ""), Error);
  EXPECT_THAT(desktop.messages, IsEmpty());

  // An empty value, not "fallback", comes back, so a caller can tell a failed query from a row
  // that is not there.
  EXPECT_TRUE(GetFieldValue("t_Item", "FName", "FItemID=1", "fallback").IsEmpty());

  const std::string sql = "Select top 1 FName From t_Item Where FItemID=1";
  EXPECT_THAT(desktop.messages,
              ElementsAre(Concat(kFault, kCrLf, sql), EndsWith("\r执行语句:\r" + sql)));
  EXPECT_EQ(desktop.last_icon, Icon::kExclamation);
}

TEST_F(HostSessionTest, WithoutASessionStatementsRunOnTheApplicationsConnection) {
  objects.Override(ShareProps::kProgID, [] { return nullptr; });
  objects.Override(ClassUpdate::kProgID, [] { return nullptr; });

  EXPECT_TRUE(ExecuteSql("CREATE TABLE t(a int NULL) INSERT t VALUES (7)"));

  EXPECT_EQ(Scalar("SELECT a FROM t"), Value(7));
}

TEST_F(HostSessionTest, ResourceTextsKeepTheirBlanksAndUnmarkedSegments) {
  EXPECT_EQ(LoadResText("  删除 ", "cht"), "  刪除 ");
  // The text is cut at "^|^" into three segments. The first and third carry "~$~" and are
  // converted, the middle one does not and stays, and the separators vanish. A text without
  // separators, as above, is converted without any mark.
  EXPECT_EQ(LoadResText("~$~删除^|^删除^|^~$~删除", "cht"), "刪除删除刪除");
  EXPECT_EQ(LoadResText("删除", "chs"), "删除");
}

TEST_F(HostSessionTest, AResourceTextStaysWhenTheLoaderIsMissing) {
  objects.Override(ResLoader::kProgID, [] { return nullptr; });
  EXPECT_EQ(LoadResText("删除", "cht"), "删除");
}

}  // namespace
}  // namespace tav
