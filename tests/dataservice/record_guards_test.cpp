/*
 * Tests two checks against existing records: whether an object is in use, and what becomes of a
 * staged row whose number or name is already taken. CheckConflict answers with a single number,
 * either the id of the existing record or one of the constants kSkipRow and kImportAsStaged. The
 * rules in t_ConflictConfig decide which, so the tests fill that table before they call it.
 */
#include "dataservice/record_guards.h"

#include <gmock/gmock.h>

#include "common/schema.h"
#include "support/suite_fixture.h"

namespace tav::test {
namespace {

using RecordGuards = SuiteFixture;

TEST_F(RecordGuards, InUseIsWhatTheAccountSetSaysAndNeverAGuess) {
  EXPECT_TRUE(IsObjectInUsed(UsedObject::kAccount, 1));
  EXPECT_FALSE(IsObjectInUsed(UsedObject::kItem, 1));
  EXPECT_TRUE(IsObjectInUsed(UsedObject::kItem, 402));
  // The same call that just gave true must now throw, since a plain false would pass for an
  // answer.
  FailBatchesWith("sp_ObjectInUsed");
  EXPECT_THROW(IsObjectInUsed(UsedObject::kItem, 402), Error);
}

TEST_F(RecordGuards, TheRuleOfTheClassSettlesACollision) {
  // Numbers 001 and 002 are taken and 009 is free. Rule 2 turns the collision by name into the id
  // 302. Rule 3 lets a name repeat but not a number, so 009 passes and 002 is skipped.
  const struct {
    std::optional<std::int32_t> rule;
    const char* number;
    const char* name;
    bool flag;
    std::int32_t result;
  } cases[] = {
      {{}, "01", "O'Neil", false, kImportAsStaged},  // Only other classes have that number.
      {{}, "001", "甲", false, kSkipRow},
      {0, "001", "甲", false, kImportAsStaged},
      {0, "001", "甲", true, kSkipRow},
      {1, "009", "张伟", false, kSkipRow},
      {2, "009", "李娜", false, 302},
      {3, "009", "李娜", false, kImportAsStaged},
      {3, "002", "李娜", false, kSkipRow},
      {7, "002", "李娜", false, kImportAsStaged},
  };
  for (const auto& [rule, number, name, flag, result] : cases) {
    // Each case starts from two rules that must not count: one for subclass 3 under DATA and one
    // for another subclass under ITEM.
    Run("Delete t_ConflictConfig Insert t_ConflictConfig Values ('DATA',3,2),('ITEM',4,2)");
    if (rule) Run(Concat("Insert t_ConflictConfig Values ('ITEM',3,", *rule, ')'));
    EXPECT_EQ(CheckConflict(Props(), item_class::kEmployee, number, name, flag, true), result)
        << rule.value_or(-1) << ' ' << number;
  }
}

TEST_F(RecordGuards, BaseDataCollidesInItsOwnTable) {
  Run("Delete t_ConflictConfig Insert t_ConflictConfig Values ('DATA',105,2),('DATA',20,2)");
  // Under rule 2 the answer is the id of the existing row, 5 for account 1122.
  EXPECT_EQ(CheckConflict(Props(), base_class::kAccount, "1122", "x", false, false), 5);
  EXPECT_EQ(CheckConflict(Props(), base_class::kAuxData, "HD", "x", false, false), 1002);
  // Items of other classes have the number 01, but no auxiliary property does.
  EXPECT_EQ(CheckConflict(Props(), item_class::kAuxProp, "01", "x", false, false), kImportAsStaged);
  EXPECT_THROW(CheckConflict(Props(), base_class::kCurrency, "USD", "x", false, false), Error);

  // Auxiliary data that may share a name collides by its name apart from its number.
  Run("Update t_ConflictConfig Set FConflictType=3 Where FSubClass=20");
  EXPECT_EQ(CheckConflict(Props(), base_class::kAuxData, "H9", "华东", false, false),
            kImportAsStaged);
  // Rule 3 frees only the name, so the taken number HD still has the row skipped.
  EXPECT_EQ(CheckConflict(Props(), base_class::kAuxData, "HD", "x", false, false), kSkipRow);
}

TEST_F(RecordGuards, AGoodsAuxiliaryPropertyCollidesInEveryClassOfItsTwoKinds) {
  // 3002 holds base values (FType 3), 3004 their combinations (FType 4), 3001 projects (FType 1),
  // and 3102 and 3105 records of two other kinds.
  Run("SET IDENTITY_INSERT t_ItemClass ON\n"
      "Insert t_ItemClass(FItemClassID,FNumber,FName,FType) Values "
      "(3102,'K2',N'类二',2),(3105,'K5',N'类五',5)\n"
      "SET IDENTITY_INSERT t_ItemClass OFF");
  Run("Insert t_Item(FItemID,FItemClassID,FNumber,FName) Values "
      "(9001,3002,'Y01','红色'),(9002,3004,'Z01','红色/M'),(9003,3001,'P01','蓝色/L'),"
      "(9004,3102,'Q01','绿色/S'),(9005,3105,'R01','白色/XL')");
  Run("Insert t_ConflictConfig Values ('DATA',3333,2)");
  // Y01 collides by its number, and 红色/M by its name although Z09 is free. The last three match
  // rows of t_Item in number and name, but in classes of other kinds, so they are no collision.
  const struct {
    const char* number;
    const char* name;
    std::int32_t result;
  } cases[] = {
      {"Y01", "黑色", 9001},
      {"Z09", "红色/M", 9002},
      {"P01", "蓝色/L", kImportAsStaged},
      {"Q01", "绿色/S", kImportAsStaged},
      {"R01", "白色/XL", kImportAsStaged},
  };
  for (const auto& [number, name, result] : cases) {
    EXPECT_EQ(CheckConflict(Props(), item_class::kAuxProp, number, name, false, false), result)
        << number;
  }
}

}  // namespace
}  // namespace tav::test
