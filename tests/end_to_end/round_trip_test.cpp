// The sample's books, carried by a workbook into a blank account set, lose nothing on the way.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "common/text.h"
#include "end_to_end/program_fixture.h"
#include "support/workbook_dump.h"

namespace tav::test {
namespace {

using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

// The cells of a data sheet, without the columns of database ids.
std::vector<std::string> Content(const SheetDump& sheet) {
  std::vector<std::string> rows;
  for (const std::vector<std::string>& cells : sheet.rows) {
    std::string& row = rows.emplace_back();
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (!sheet.rows[0][i].ends_with("内码")) row += cells[i] + '|';
    }
  }
  return rows;
}

std::vector<std::string> DataSheetNames(const WorkbookDump& book) {
  std::vector<std::string> names = book.SheetNames();
  std::erase_if(names, [](const std::string& name) { return name.ends_with("_Schema"); });
  return names;
}

// The parameter is the extension of the workbooks.
class RoundTrip : public ProgramFixture, public testing::WithParamInterface<std::string> {
 protected:
  // The parts of a combination are joined by a separator with blanks at its ends, and the
  // combinations lack their parts, their last part and their first part.
  RoundTrip() {
    Init();
    SeparateWithBlanks();
    Rows(
        "UPDATE t_Item_3004 SET F_101 = NULL, F_102 = NULL WHERE FItemID = 5\n"
        "UPDATE t_Item_3004 SET F_102 = NULL WHERE FItemID = 6\n"
        "UPDATE t_Item_3004 SET F_101 = NULL WHERE FItemID = 7");
  }

  void SeparateWithBlanks() const { Rows("UPDATE t_HostInfo SET FAuxSpaceMark = ' / '"); }

  // Each workbook has a folder of its own, for the pictures that lie beside it.
  static std::string Book(std::string_view side) { return Concat(side, "/book.", GetParam()); }

  WorkbookDump Export(std::string_view side) {
    std::filesystem::create_directory(folder.Path(side));
    EXPECT_THAT(Tavhost({"export", Book(side), "--include-disabled"}), Exits(0));
    return DumpWorkbook(folder.Path(Book(side)));
  }

  // Twice, since employees and customers come before the departments that they name.
  void ImportIntoBlankBooks(std::string_view side) {
    Init({});
    SeparateWithBlanks();
    EXPECT_THAT(Tavhost({"import", Book(side)}), Exits(0));
    EXPECT_THAT(Tavhost({"import", Book(side)}), Exits(0, Not(HasSubstr("失败")), testing::_));
  }

  // The bytes of each picture by its path.
  std::map<std::string, std::string> Pictures(std::string_view side) const {
    const std::string root = Concat(side, "/图片/");
    std::map<std::string, std::string> pictures;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path(root))) {
      const std::string name = entry.path().lexically_relative(folder.Path(root));
      if (entry.is_regular_file()) pictures[name] = folder.Read(root + name);
    }
    return pictures;
  }

  static void ExpectSameData(const WorkbookDump& before, const WorkbookDump& after) {
    // All but the sample's own class, which a blank account set does not list.
    ASSERT_THAT(DataSheetNames(after), SizeIs(DataSheetNames(before).size() - 1));
    for (const std::string& name : DataSheetNames(after)) {
      EXPECT_GT(before.Sheet(name).rows.size(), 2U) << name;
      EXPECT_EQ(Content(after.Sheet(name)), Content(before.Sheet(name))) << name;
    }
  }
};

TEST_P(RoundTrip, KeepsEverySheetAndPicture) {
  const WorkbookDump before = Export("before");
  EXPECT_EQ(before.format, GetParam());
  ImportIntoBlankBooks("before");
  ExpectSameData(before, Export("after"));

  EXPECT_THAT(Pictures("before"), SizeIs(3));
  EXPECT_EQ(Pictures("after"), Pictures("before"));
  EXPECT_THAT(temp.List(), IsEmpty());
}

TEST_P(RoundTrip, KeepsNamesThatLookLikeFormulasMarkupOrSql) {
  const std::string name = "=O'N <a b=\"&lt;\"> '); DELETE t_Item --";
  // Most are records that others refer to.
  const struct {
    std::string sheet, table, column, record;
  } places[] = {
      {"币别", "t_Currency", "FName", "FNumber = 'USD'"},
      {"计量单位", "t_MeasureUnit", "FName", "FNumber = 'DA'"},
      {"计量单位", "t_UnitGroup", "FName", "FUnitGroupID = 2"},
      {"辅助资料", "t_SubMessage", "FName", "FID = 'FZ'"},
      {"科目", "t_Account", "FName", "FNumber = '1405'"},
      {"凭证字", "t_VoucherGroup", "FNote", "FName = N'记'"},
      {"结算方式", "t_Settle", "FName", "FNumber = 'JF02'"},
      {"收支类别", "t_RP_InOutType", "FName", "FNumber = '01'"},
      {"职员", "t_Item", "FName", "FItemClassID = 3 AND FNumber = '002'"},
      {"部门", "t_Item", "FName", "FItemClassID = 2 AND FNumber = '02.01'"},
      {"物料", "t_Item", "FName", "FItemClassID = 4 AND FNumber = '01.001'"},
      {"物料", "t_BarCode", "FRemark", "FBarCode = '6901234000030'"},
      {"客户", "t_Contact", "FContact", "FEmail = 'sean@example.com'"},
  };
  for (const auto& [sheet, table, column, record] : places) {
    Rows(Concat("UPDATE ", table, " SET ", column, " = '", ReplaceAll(name, "'", "''"), "' WHERE ",
                record));
  }
  const WorkbookDump before = Export("before");
  ImportIntoBlankBooks("before");
  ExpectSameData(before, Export("after"));

  for (const auto& [sheet, table, column, record] : places) {
    EXPECT_THAT(before.Sheet(sheet).values, Contains(testing::Pair(testing::_, name))) << sheet;
    EXPECT_THAT(before.Sheet(sheet).kinds, Each(testing::Pair(testing::_, "text"))) << sheet;
    EXPECT_THAT(Rows(Concat("SELECT ", column, " FROM ", table, " WHERE ", record)),
                ElementsAre(name))
        << table;
  }
}

// The fields of accounts, units and materials that no sheet holds, which the import fills for a new
// record. Here the sample's records have other values in all of them, a service too.
constexpr std::string_view kFieldsNoSheetHolds =
    "UPDATE t_Account SET FIsCashFlow = 1, FAcctint = 1, FintRate = 2.5, FControlSystem = 1,"
    " FIsBudget = 1 WHERE FNumber IN ('1001', '1002.01')\n"
    "UPDATE t_MeasureUnit SET FConversation = 2, FPrecision = 3 WHERE FName IN ('千克', '克')\n"
    "UPDATE t_ICItem SET FWWHghPrc = 12, FIsSale = 1, FPOHighPrice = 30, FSOLowPrc = 20,"
    " FProductUnitID = 2, FPOHghPrcMnyType = 2, FSOLowPrcMnyType = 3, FWWHghPrcMnyType = 4"
    " WHERE FNumber = '01.001'\n"
    "UPDATE t_ICItem SET FPOHghPrcMnyType = 4, FSOLowPrcMnyType = 3, FWWHghPrcMnyType = 2"
    " WHERE FNumber = '03'";

// A full image that is larger than the small picture which the export writes, and two pictures
// that have been uploaded, a material's and a customer's. A picture whose file comes back is that
// picture, whatever it holds.
std::string PicturesOfTheCloud() {
  return Concat("UPDATE t_UploadPictures SET FFileStreamData = 0x424D", std::string(400, 'F'),
                " WHERE FFileName = 'red.bmp'\n"
                "UPDATE t_UploadPictures SET FFileKey = FFileName, FSrc = 'uploads/' + FFileName"
                " WHERE FFileName IN ('red.bmp', 'logo.bmp')");
}

TEST_P(RoundTrip, AnUnchangedWorkbookKeepsWhatNoSheetHoldsAndNewRecordsGetItsDefaults) {
  Rows(kFieldsNoSheetHolds);
  Rows(PicturesOfTheCloud());
  std::filesystem::create_directory(folder.Path("before"));
  const Arguments classes = {"--class", "科目", "--class", "计量单位",
                             "--class", "客户", "--class", "物料"};
  const auto with_classes = [&](Arguments arguments) {
    arguments.insert(arguments.end(), classes.begin(), classes.end());
    return arguments;
  };
  ASSERT_THAT(Tavhost(with_classes({"export", Book("before")})), Exits(0));
  const AccountSetDump sample = Dump();
  EXPECT_THAT(Tavhost(with_classes({"import", Book("before")})),
              Exits(0, Not(HasSubstr("失败")), testing::_));
  // A customer's contacts are written whole, so their Null texts come back as empty ones.
  const auto contact_texts = [](std::int32_t id) {
    return Concat(
        "t_Contact FID=", id,
        ": FPhone NULL → ; FFax NULL → ; FQQNum NULL → ; FPhoto NULL → ; FAddress NULL → ");
  };
  EXPECT_THAT(Changes(sample, Dump(), {"FModifyTime"}),
              ElementsAre(contact_texts(1), contact_texts(2), contact_texts(3)));

  // Twice, so that the second finds the records that the first made.
  Init({});
  EXPECT_THAT(Tavhost(with_classes({"import", Book("before")})), Exits(0));
  EXPECT_THAT(Tavhost(with_classes({"import", Book("before")})), Exits(0));
  EXPECT_THAT(Rows("SELECT FNumber, FIsCashFlow, FAcctint, FintRate, FControlSystem, FIsBudget"
                   " FROM t_Account WHERE FNumber IN ('1001', '1002.01') ORDER BY FNumber"),
              ElementsAre("1001|False|False|0|0|False", "1002.01|False|False|0|0|False"));
  EXPECT_THAT(Rows("SELECT FName, FConversation, FPrecision FROM t_MeasureUnit"
                   " WHERE FName IN ('千克', '克') ORDER BY FNumber"),
              ElementsAre("克|1|0", "千克|1|0"));
  // Each goods material is produced in its base unit, and prices its limits in the home currency.
  // A service has only a lowest sale price.
  EXPECT_THAT(
      Rows("SELECT I.FNumber, B.FName, P.FName, M.FWWHghPrc, M.FIsSale, M.FPOHighPrice,"
           " M.FSOLowPrc, M.FPOHghPrcMnyType, M.FSOLowPrcMnyType, M.FWWHghPrcMnyType"
           " FROM t_ICItem M INNER JOIN t_Item I ON I.FItemID = M.FItemID"
           " INNER JOIN t_MeasureUnit B ON B.FMeasureUnitID = M.FUnitID"
           " INNER JOIN t_MeasureUnit P ON P.FMeasureUnitID = M.FProductUnitID"
           " ORDER BY I.FNumber"),
      ElementsAre("01.001|件|件|0|False|0|0|1|1|1", "01.002|件|件|0|False|0|0|1|1|1",
                  "02.01.001|千克|千克|0|False|0|0|1|1|1", "02.01.002|千克|千克|0|False|0|0|1|1|1",
                  "02.02|件|件|0|False|0|0|1|1|1", "03|次|次|0|False|0|0|0|1|0"));
}

std::string NameOf(const testing::TestParamInfo<std::string>& format) { return format.param; }

INSTANTIATE_TEST_SUITE_P(Formats, RoundTrip, testing::Values("xlsx", "xls"), NameOf);

class ForeignRoundTrip : public RoundTrip {};

TEST_P(ForeignRoundTrip, KeepsEverySheetOfAWorkbookThatAnotherProgramHasSaved) {
  const WorkbookDump before = Export("before");
  Process save_again({"/usr/bin/python3", "-c",
                      "import sys, openpyxl; openpyxl.load_workbook(sys.argv[1]).save(sys.argv[1])",
                      folder.Path(Book("before"))});
  ASSERT_THAT(save_again.Wait(), Exits(0));

  EXPECT_THAT(Tavhost({"check", Book("before")}), Exits(0));
  ImportIntoBlankBooks("before");
  ExpectSameData(before, Export("after"));
}

INSTANTIATE_TEST_SUITE_P(Formats, ForeignRoundTrip, testing::Values("xlsx"), NameOf);

}  // namespace
}  // namespace tav::test
