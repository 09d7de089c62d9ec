/*
 * Checks which rights the wizard asks the host for, and that a run stops with a logged refusal
 * when one is missing. AnswerWith swaps the host's security component for one that hands each
 * question to a function of the test, which can record it, refuse it or throw. Other tests leave
 * the host's component in place and log on as a user with fewer rights.
 */
#include "common/platform/host_services.h"
#include "wizard/wizard_fixture.h"

namespace tav::test {
namespace {

using namespace testing;

// Equality lets the tests compare whole lists of questions, and the stream operator shows a
// mismatch as type/id/code in decimal.
struct Question {
  std::int32_t type;
  std::int32_t id;
  std::int32_t code;

  bool operator==(const Question&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const Question& asked) {
    return out << asked.type << '/' << asked.id << '/' << asked.code;
  }
};

class AccessTest : public WizardFixture {
 protected:
  // From now on `answer` decides in place of the host.
  void AnswerWith(const std::function<bool(Question)>& answer) {
    struct Scripted : SecurityInfo {
      bool AccessCheck(std::string_view, std::int32_t type, std::int32_t id,
                       std::int32_t code) override {
        return decide({type, id, code});
      }
      std::function<bool(Question)> decide;
    };
    // The maker runs after AnswerWith has returned, so it keeps its own copy of the function. What
    // a test's lambda captures by reference must live until its last run.
    objects.Override(SecurityInfo::kProgID, [answer] {
      auto security = std::make_unique<Scripted>();
      security->decide = answer;
      return security;
    });
  }
};

TEST_F(AccessTest, EachClassIsAskedForUnderItsSecurityObject) {
  using Questions = std::vector<Question>;
  // The last three questions are the check's. usual(5, 0) stands for 5/0 asked with 0x800000
  // twice, then 0x20000, 0x400000 and 0x20000 again; the accounts put 0x1000000 in place of
  // 0x20000.
  const auto usual = [](std::int32_t type, std::int32_t id, std::int32_t code = 0x20000) {
    return Questions{{type, id, 0x800000},
                     {type, id, 0x800000},  // The export's two.
                     {type, id, code},
                     {type, id, 0x400000},
                     {type, id, code}};
  };
  const std::pair<std::string, Questions> cases[] = {
      {"科目", usual(0, 0, 0x1000000)},
      {"币别", usual(1, 0)},
      {"凭证字", usual(5, 0)},
      {"辅助资料", usual(2004, 0)},
      {"计量单位", usual(7, 0)},
      {"结算方式", usual(10, 0)},
      {"职员", usual(3, 3)},
      {"项目", usual(3, 3001)},
      {"商品辅助属性",
       {{1099, 23, 0x100000},
        {3, 4, 0x100000},
        {1099, 23, 0x20000},
        {1099, 23, 0x400000},
        {3, 4, 0x20000}}},
      {"收支类别", {{2005, 1000207, 16}, {2005, 1000207, 0x20000}, {2005, 1000207, 0x400000}}},
  };
  Questions asked;
  // Grants everything it records, since a refusal would cut the run short and hide the later
  // questions.
  AnswerWith([&](Question question) { return asked.push_back(question), true; });
  for (const auto& [name, expected] : cases) {
    asked.clear();
    EXPECT_TRUE(Export({name}) && Check({name})) << name;
    EXPECT_EQ(asked, expected) << name;
  }
}

TEST_F(AccessTest, AClerkMayExportButNeitherCheckNorImport) {
  LogOnAs("Clerk");
  ASSERT_TRUE(Export({"币别"}));
  EXPECT_FALSE(Check({"币别"}));
  EXPECT_THAT(ClassLines(desktop.import_log), ElementsAre(_, "校验【币别】失败！(没有权限)"));
}

TEST_F(AccessTest, AnImportNeedsBothRights) {
  ASSERT_TRUE(Export({"币别"}));
  // Withholds one right at a time and grants the other, so neither is enough alone.
  for (const std::int32_t withheld : {0x20000, 0x400000}) {
    AnswerWith([=](Question question) { return question.code != withheld; });
    EXPECT_FALSE(Import({"币别"}));
    EXPECT_THAT(ClassLines(desktop.import_log), ElementsAre(_, "引入【币别】失败！(没有权限)"));
  }
}

TEST_F(AccessTest, RenamingASheetGetsRoundNoRight) {
  ASSERT_TRUE(Export({"科目"}));
  RenameSheets("科目", "币别");
  for (const std::int32_t withheld : {0x1000000, 0x400000}) {
    // Refuses the right for 0/0 only, which is what the accounts are asked under. The currencies'
    // 1/0 is still granted, so the import would pass if it went by the new sheet name.
    AnswerWith([=](Question question) { return question != Question{0, 0, withheld}; });
    EXPECT_FALSE(Import({"币别"}));
    EXPECT_THAT(ClassLines(desktop.import_log),
                ElementsAre(_, "引入【币别】失败！(没有权限)", "引入【币别】失败。"));
  }
}

TEST_F(AccessTest, AnItemClassNamedLikeTheCategoriesGivesNoRightToThem) {
  ASSERT_TRUE(Export({"收支类别"}));
  Run("UPDATE t_ItemClass SET FName = N'收支类别' WHERE FItemClassID = 5");  // Listed before them.
  // Only the categories' own type is refused, so the import would get through if it took the item
  // class of the same name for them.
  AnswerWith([](Question question) { return question.type != 2005; });
  EXPECT_FALSE(Import({"收支类别"}));
  EXPECT_THAT(ClassLines(desktop.import_log),
              ElementsAre(_, "引入【收支类别】失败！(没有权限)", _));
}

TEST_F(AccessTest, TheClassThatAWorkbookLeadsToIsCheckedBeforeItGetsAProperty) {
  ASSERT_TRUE(Export({"项目"}));
  // With the name blank, the number is what leads to a class.
  EditSchema("项目", "ClassName", "FCaption", "");
  EditSchema("项目", "ClassNumber", "FCaption", "008");  // The suppliers.
  LogOnWithout("FObjectType = 3 AND FObjectID = 8");
  // Taken after the logon, so that only what the check writes can count as a change.
  const AccountSetDump before = Dump();
  EXPECT_FALSE(Check({"项目"}));

  EXPECT_THAT(ClassLines(desktop.import_log), testing::Contains("校验【项目】失败！(没有权限)"));
  EXPECT_THAT(ChangesSince(before), IsEmpty());
}

TEST_F(AccessTest, ACheckThatTheHostCannotAnswerGrantsNothing) {
  int answers = 1;  // The window's check of the first class passes.
  AnswerWith([&](Question) {
    // The count goes from 1 to 0 on the first question and below zero after that, so each later
    // question throws.
    if (answers-- > 0) return true;
    throw Error(errors::kUnspecified, "test", "权限服务故障");
  });
  EXPECT_FALSE(Export({"币别", "科目"}));
  EXPECT_THAT(ClassLines(desktop.export_log), ElementsAre(_, "引出【币别】失败！(权限服务故障)",
                                                          "引出【科目】失败！(权限服务故障)"));
  EXPECT_THAT(desktop.messages, ElementsAre("权限服务故障", "引出失败！"));
}

}  // namespace
}  // namespace tav::test
