/*
 * Runs the same import from two threads against one account set file and checks that the result is
 * what a single import would leave. Each thread builds its own platform, database handle, suite
 * and exchange, so the file is all that the two imports share. Both prepare fully and then wait
 * for each other, and the test compares the joined logs and the stored rows afterwards.
 */
#include <latch>
#include <thread>

#include "adapters/tsql/embedded_database.h"
#include "exchange/aux_prop.h"
#include "exchange/base_item.h"
#include "exchange/exchange_fixture.h"
#include "host/suite.h"

namespace tav::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr std::int32_t kRows = 200;

class TwoImportsTest : public ExchangeFixture {
 protected:
  // Two users import the same pages at the same moment. Gives what both have logged.
  template <class Exchange>
  std::string ImportTwice(std::int32_t class_id, const std::vector<List>& pages) {
    // Counts both users, so neither import starts before the other has staged its pages and
    // fetched its schema. Without it the first could be done before the second begins, and nothing
    // would collide.
    std::latch start(2);
    const auto import_as_a_user = [&](std::string& log) {
      TestPlatform user;
      const auto database = tsql::EmbeddedDatabase::Open(AccountSetPath(), user.code_page);
      host::Suite suite(*database, user.files, {});
      suite.LogOn(user.machine.ProcessID());
      user.Install({&suite.Objects(), &suite.DataAccess()});

      Exchange exchange;
      exchange.ClassTypeID(class_id);
      exchange.PropsString(suite.PropsString());
      exchange.SetImpData(StagedPages(pages));
      const Schema& schema = exchange.GetSchema(false);
      start.arrive_and_wait();
      std::string message;
      exchange.Import(schema, options, message);
      log = user.desktop.import_log.text;
      // Takes the suite's objects out of the platform before the suite goes: locals are destroyed
      // in reverse order, so the suite ends before the user that was given pointers to its
      // members.
      user.Install({});
    };
    std::string first;
    std::string second;
    std::thread other(import_as_a_user, std::ref(first));
    // The first thread is already running when this one is started and joined at once. Both logs
    // are read only after both joins.
    std::thread(import_as_a_user, std::ref(second)).join();
    other.join();
    return first + second;
  }
};

TEST_F(TwoImportsTest, EachGoodsAuxiliaryPropertyAndClassArrivesOnce) {
  List rows;
  for (std::int32_t i = 0; i < kRows; ++i) {
    const std::string text = Concat('V', i);
    rows.push_back({{"FNumber", text},
                    {"FName", text},
                    {"F_101", text},
                    {"FPropName", "值"},
                    {"FNumber0", Concat("NEW", i / 10)},
                    {"FName0", Concat("类", i / 10)},
                    {"FClassType", 3},
                    {"FLength", "20"}});
  }
  EXPECT_THAT(ImportTwice<clsAuxProp>(item_class::kAuxProp, {rows}), IsEmpty());
  // 200 rows above id 7 with a highest id of 207 mean that ids 8 to 207 were used without a gap.
  // The counter in ICMaxNum has to end on the same number.
  EXPECT_THAT(Rows("SELECT COUNT(*), COUNT(DISTINCT FItemClassID), MAX(FItemID) FROM t_AuxItem"
                   " WHERE FItemID > 7"),
              ElementsAre("200|20|207"));
  EXPECT_EQ(Scalar("SELECT FMaxNum FROM ICMaxNum WHERE FTableName = 't_AuxItem'").ToInt(), 207);
}

TEST_F(TwoImportsTest, EachBarcodeArrivesOnce) {
  List codes;
  for (std::int32_t i = 0; i < kRows; ++i) {
    codes.push_back(
        {{"FNumber", "01"}, {"FName", "成品仓"}, {"FBarCode", Concat(i)}, {"FRemark", ""}});
  }
  const AccountSetDump before = Dump();
  // The first page is left empty and only the barcodes on the second are staged, all for the one
  // warehouse 01.
  EXPECT_THAT(ImportTwice<clsbaseItem>(item_class::kWarehouse, {{}, codes}), IsEmpty());
  std::vector<std::string> added;
  for (std::int32_t i = 0; i < kRows; ++i) {
    added.push_back(Concat("+ t_BarCode FTypeID=5|FItemID=501|FBarCode=", i, "|FRemark="));
  }
  EXPECT_THAT(ChangesSince(before), testing::UnorderedElementsAreArray(added));
}

}  // namespace
}  // namespace tav::test
