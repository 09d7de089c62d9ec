// tavhost when things go wrong around it: it is killed, it has a rival, its writes fail.

#include <algorithm>
#include <chrono>
#include <csignal>
#include <future>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

#include "common/text.h"
#include "end_to_end/program_fixture.h"
#include "end_to_end/throttle.h"

namespace tav::test {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using Lines = std::vector<std::string>;

class Faults : public ProgramFixture {
 protected:
  void ExportMaterials(const std::string& book) {
    ASSERT_THAT(Tavhost({"export", book, "--class", "物料"}), Exits(0));
  }

  // A line for each material, with its whole rows of both tables and its parent's number, and one
  // for each barcode with its item's number; sorted. None holds an id, which two imports at once
  // hand out in any order, so a part that is missing or hangs on the wrong item makes another line.
  Lines Materials() {
    if (material_columns_.empty()) {
      const AccountSetDump dump = Dump();
      for (const auto& [table, alias] : {std::pair{"t_Item", "i."}, {"t_ICItem", "m."}}) {
        for (const AccountSetDump::Cell& cell : dump.tables.at(table).front()) {
          if (cell.column != "FItemID" && cell.column != "FParentID" &&
              cell.column != "FModifyTime") {
            material_columns_.push_back(alias + cell.column);
          }
        }
      }
    }
    Lines lines = Rows(Concat("SELECT p.FNumber, ", Join(material_columns_, ", "),
                              " FROM t_Item i LEFT JOIN t_Item p ON p.FItemID = i.FParentID"
                              " LEFT JOIN t_ICItem m ON m.FItemID = i.FItemID"
                              " WHERE i.FItemClassID = 4"));
    std::ranges::move(Rows("SELECT b.FTypeID, b.FBarCode, b.FRemark, i.FNumber FROM t_BarCode b"
                           " LEFT JOIN t_Item i ON i.FItemID = b.FItemID"),
                      std::back_inserter(lines));
    std::ranges::sort(lines);
    return lines;
  }

  // The texts of all cells.
  std::string Cells(std::string_view book) {
    const auto workbook = excel.Open(folder.Path(book));
    std::string cells;
    for (const std::string& name : workbook->SheetNames()) {
      const Worksheet& sheet = workbook->Sheet(name);
      for (std::int32_t row = 1; row <= sheet.UsedRows(); ++row) {
        for (std::int32_t column = 1; column <= sheet.UsedColumns(); ++column) {
          cells += Concat(sheet.Text(row, column), '|');
        }
      }
    }
    return cells;
  }

 private:
  std::vector<std::string> material_columns_;
};

// What is in `lines` more often than in `others`.
Lines Beyond(const Lines& lines, const Lines& others) {
  Lines extra;
  std::ranges::set_difference(lines, others, std::back_inserter(extra));
  return extra;
}

TEST_F(Faults, AKilledImportLeavesWholeRecordsAndTheNextCompletesIt) {
  Init({"--materials", "100"});
  ExportMaterials("in.xlsx");
  const Arguments import = {"import", "in.xlsx", "--class", "物料"};
  const auto start_traced = [&](const Throttle& trace) {
    Init();
    return Start({"--trace-sql", trace.Path(), "import", "in.xlsx", "--class", "物料"});
  };

  // The moments are spread evenly over the statements that a whole import sends.
  Init();
  Lines whole_or_untouched = Materials();
  Throttle whole_trace;
  const auto whole_run = start_traced(whole_trace);
  const std::size_t length = whole_trace.RunToEnd().size();
  ASSERT_THAT(whole_run->Wait(), Exits(0));
  const AccountSetDump complete = Dump();
  std::ranges::move(Materials(), std::back_inserter(whole_or_untouched));
  std::ranges::sort(whole_or_untouched);

  constexpr std::size_t kSpans = 12;
  std::set<std::size_t> stages;
  for (std::size_t moment = 1; moment < kSpans; ++moment) {
    SCOPED_TRACE(moment);
    Throttle trace;
    const auto run = start_traced(trace);
    trace.RunTo(length * moment / kSpans);
    // Any moment must do, but one that waits for the full pipe is mostly in the midst of a record.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    run->Kill();
    ASSERT_THAT(run->Wait(), Exits(128 + SIGKILL));

    const Lines left = Materials();
    stages.insert(left.size());
    EXPECT_THAT(Beyond(left, whole_or_untouched), IsEmpty());
    EXPECT_THAT(Tavhost(import), Exits(0, Not(HasSubstr("失败")), testing::_));
    // As after the import that nobody stopped. A picture's id counts the pictures written so far.
    EXPECT_THAT(Changes(complete, Dump(), {"FModifyTime", "t_UploadPictures.FID"}), IsEmpty());
  }
  EXPECT_GE(stages.size(), kSpans / 2);
}

TEST_F(Faults, TwoImportsAtOnceBringEachRecordOnce) {
  // Half of the materials are in both workbooks, and the others compete for ids.
  Init({"--materials", "1000"});
  ExportMaterials("a.xlsx");
  const std::size_t count = Materials().size();
  const std::string odd = " WHERE FItemID > 1000 AND FItemID % 2 = 1 ";
  Rows(Concat("UPDATE t_Item SET FNumber = FNumber + 'B', FName = FName + 'B',",
              " FFullName = FFullName + 'B'", odd, "UPDATE t_ICItem SET FNumber = FNumber + 'B'",
              odd, "UPDATE t_BarCode SET FBarCode = FBarCode + 'B'", odd));
  ExportMaterials("b.xlsx");
  // What the two bring when one follows the other.
  Init();
  for (const char* book : {"a.xlsx", "b.xlsx"}) {
    ASSERT_THAT(Tavhost({"import", book, "--class", "物料"}), Exits(0));
  }
  const Lines of_both = Materials();
  Init();

  // Each is held by its log among its first rows, when it takes the later ones for new.
  const auto start_and_hold = [&](const std::string& book, Throttle& log) {
    auto run = Start({"import", book, "--class", "物料", "--full-log"},
                     Concat("exec >'", log.Path(), '\''));
    log.RunTo("正在引入第");
    return run;
  };
  Throttle log_a;
  Throttle log_b;
  const auto a = start_and_hold("a.xlsx", log_a);
  const auto b = start_and_hold("b.xlsx", log_b);
  ASSERT_LT(Materials().size(), count / 2);

  auto rest_of_a = std::async(std::launch::async, &Throttle::RunToEnd, &log_a);
  EXPECT_THAT(log_b.RunToEnd(), HasSubstr("引入【物料】完毕。"));
  EXPECT_THAT(rest_of_a.get(), HasSubstr("引入【物料】完毕。"));
  EXPECT_THAT(a->Wait(), Exits(0));
  EXPECT_THAT(b->Wait(), Exits(0));
  EXPECT_THAT(Beyond(Materials(), of_both), IsEmpty());
  EXPECT_THAT(Beyond(of_both, Materials()), IsEmpty());
}

TEST_F(Faults, AnExportWhoseWritesFailLeavesTheOldFileAndNothingElse) {
  Init({"--materials", "300"});
  for (const std::string name : {"book.xlsx", "book.xls"}) {
    const std::string book = "out/" + name;
    folder.Write(book, "old");
    ExportMaterials(book);
    const std::string whole = Cells(book);
    const Lines files = folder.List("out");
    folder.Write(book, "old");

    // In blocks of 512 bytes. With fewer, the account set does not even open.
    constexpr std::int32_t kFirstLimit = 64;
    std::int32_t limit = kFirstLimit;
    for (;; limit += limit / 4) {
      SCOPED_TRACE(Concat(name, " within ", limit));
      const Finished run =
          Tavhost({"export", book, "--class", "物料"}, Concat("ulimit -f ", limit));
      EXPECT_EQ(folder.List("out"), files);
      EXPECT_THAT(temp.List(), IsEmpty());
      if (run.status == 0) break;
      ASSERT_THAT(run, Exits(1, HasSubstr("失败"), testing::_));
      ASSERT_EQ(folder.Read(book), "old");
      ASSERT_LT(limit, 1000 * kFirstLimit);
    }
    EXPECT_GT(limit, 2 * kFirstLimit);
    EXPECT_TRUE(Cells(book) == whole);
  }
}

}  // namespace
}  // namespace tav::test
