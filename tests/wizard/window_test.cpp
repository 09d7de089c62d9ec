/*
 * Checks what the wizard window shows and accepts: its class lists on opening, the tick buttons,
 * the file dialogs, the F1 help, events that arrive during a run, and choices that keep a run from
 * starting. A test passes InWindow a callback that plays the user, and looks at `window` and
 * `desktop` inside it or afterwards. InWindow clears the messages before it opens the window, so
 * an expectation on them covers the latest window only, including what was reported while it
 * opened.
 */
#include "common/platform/host_services.h"
#include "wizard/wizard_fixture.h"

namespace tav::test {
namespace {

using namespace testing;
using WindowTest = WizardFixture;

TEST_F(WindowTest, OpensOnTheExportTabWithTheClassesInDisplayOrder) {
  InWindow([](WizardEvents&) {});
  EXPECT_EQ(desktop.tab, Tab::kExport);
  EXPECT_EQ(window.exports.names, kAllClasses);
  EXPECT_EQ(window.imports.names, kAllClasses);
  // Each entry is a header and its width. Only the class name has a width; the other columns carry
  // data for the run.
  EXPECT_THAT(window.exports.columns, ElementsAre("          类别|2440", "文件名|0", "文件类型|0",
                                                  "起始时间戳|0", "过滤条件|0"));
  EXPECT_THAT(window.imports.columns,
              ElementsAre("          类别|2440", "文件名|0", "文件路径|0", "文件类型|0"));
  // Four cells for five columns: an export row has none for the filter condition.
  EXPECT_THAT(window.exports.rows.front(),
              ElementsAre("币别", "币别", "EXCEL", "0x0000000000000000"));
  EXPECT_THAT(window.imports.rows.back(), ElementsAre("项目", "项目", _, "EXCEL"));
  EXPECT_THAT(desktop.messages, IsEmpty());
}

TEST_F(WindowTest, HidesSomeClassesAndKeepsTwoSheetNamesApart) {
  // Both inserted classes must stay out of the list, one of them with a name that begins with an
  // asterisk. Class 20 takes the name that the third entry already bears.
  Run("INSERT t_BaseDataItem (FItemClassID, FNumber, FName, FSQLTableName)"
      " VALUES (9, '009', N'九', 't_Settle'), (140, '140', N'*隐藏', 't_Settle')"
      " UPDATE t_BaseDataItem SET FName = N'商品辅助属性' WHERE FItemClassID = 20");
  InWindow([](WizardEvents&) {});
  Names expected = kAllClasses;
  // Index 3 is the renamed class 20. It appears under a shorter name, so that it does not clash
  // with index 2.
  expected[3] = "辅助属性";
  EXPECT_EQ(window.exports.names, expected);
}

TEST_F(WindowTest, ReportsForEachListWhyItIsEmpty) {
  FailBatchesWith("from t_user");
  InWindow([](WizardEvents&) {});
  // Names(2, text) is a vector of two equal texts: one message for the export list and one for the
  // import list.
  EXPECT_EQ(desktop.messages, Names(2, "frmWizardExpAndImp::AddList  数据库故障"));

  StopFailing();
  Run("DROP TABLE t_BaseDataItem");
  InWindow([](WizardEvents&) {});
  EXPECT_EQ(desktop.messages, Names(2, "账套环境不正，请重新选择账套。"));
  EXPECT_THAT(window.imports.names, IsEmpty());

  // A host that publishes an object where the session's text belongs.
  CreateObject<ShareProps>()->AddProperty(machine.ProcessID(), "PropsString",
                                          std::shared_ptr<HostComponent>(CreateObject<clsLogin>()));
  // The table is still dropped, yet the message is now the type mismatch, so the session's text is
  // read before the table is missed.
  InWindow([](WizardEvents&) {});
  EXPECT_EQ(desktop.messages, Names(2, "frmWizardExpAndImp::AddList  类型不匹配"));
}

TEST_F(WindowTest, TicksAndClearsOneListAtATime) {
  InWindow([&](WizardEvents& events) {
    events.cmdAllChooseImp_Click();
    // Looks at the list that was not clicked, which catches a button that acts on both or on the
    // wrong one.
    EXPECT_THAT(window.exports.ticks, Each(false));
    events.cmdAllChooseExp_Click();
    events.cmdAllNoChooseImp_Click();
    EXPECT_THAT(window.imports.ticks, Each(false));
    EXPECT_THAT(window.exports.ticks, Each(true));
    events.cmdAllNoChooseExp_Click();
    EXPECT_THAT(window.exports.ticks, Each(false));
  });
}

TEST_F(WindowTest, EachFileDialogHasItsOwnSettings) {
  const std::string existing = folder.Write("old.xls", "");
  ASSERT_TRUE(Export({"币别"}));
  // Empties the code in the first line of data, below the header in row 1, so that the import
  // further down fails and offers an error workbook.
  EditBook([](Workbook& opened) {
    Worksheet& sheet = opened.Sheet("币别");
    sheet.SetText(2, ColumnOf(sheet, "币别代码"), "");
  });
  InWindow([&](WizardEvents& events) {
    // This file exists, and the dialog starts from it. The import box below names a missing file,
    // and its dialog starts with an empty name.
    window.export_file.text = existing;
    window.dialog_answer = book;
    events.btBrowseExp_Click();
    EXPECT_THAT(window.last_dialog,
                FieldsAre("指定引出路径和文件名", 0x80806,
                          "Excel文件 (*.xls)|*.xls|Excel文件 (*.xlsx)|*.xlsx", 2, existing));
    EXPECT_EQ(window.export_file.text, book);

    window.import_file.text = "missing.xls";
    window.dialog_answer.reset();
    events.btBrowseImp_Click();
    EXPECT_THAT(window.last_dialog,
                FieldsAre("选择引入文件", 0x81001,
                          StartsWith("Excel文件 (*.xls;*.xlsx)|*.xls;*.xlsx|"), 1, ""));
    EXPECT_EQ(window.import_file.text, "missing.xls");

    // That of the error workbook starts from the name that the dialog last held, also when the
    // user cancelled it.
    Choose(Tab::kImport, {"币别"}, book);
    // dialog_answer is still empty, so this dialog is cancelled too and the box keeps `book`. The
    // import can therefore run; the answer yes then accepts the error workbook, whose own dialog
    // is cancelled in turn.
    events.btBrowseImp_Click();
    desktop.answers = {Answer::kYes};
    EXPECT_FALSE(events.cmdImport_Click());
    EXPECT_THAT(window.last_dialog, FieldsAre("指定引出路径和文件名", 0x80806, _, 2, book));
  });
}

TEST_F(WindowTest, TheDialogsOfferXlsxOnlyWhereExcelCanReadIt) {
  constexpr std::string_view kXls = "Excel文件 (*.xls)|*.xls";
  constexpr std::string_view kXlsx = "Excel文件 (*.xlsx)|*.xlsx";
  const std::string both = Concat("Excel文件 (*.xls;*.xlsx)|*.xls;*.xlsx|", kXls, '|', kXlsx);
  struct Case {
    std::optional<std::string> version;  // None: Excel is not installed.
    std::string open_filter;
    std::string save_filter;
    // Counts from 1: 2 preselects .xlsx where both filters are offered, and 1 is the sole .xls
    // filter.
    std::int32_t save_index;
  };
  // Without Excel, or with 11.0, only .xls is offered; with 12.0 .xlsx joins it. Each case
  // installs its own platform, so none depends on the one before.
  for (const auto& [version, open_filter, save_filter, save_index] :
       {Case{std::nullopt, std::string(kXls), std::string(kXls), 1},
        Case{"11.0", std::string(kXls), std::string(kXls), 1},
        Case{"12.0", both, Concat(kXls, '|', kXlsx), 2}}) {
    // The cases share the expectations below, so a failure has to name its version.
    SCOPED_TRACE(version.value_or("none"));
    if (version) {
      scripted_excel.version = *version;
      ScriptExcel();
    } else {
      UninstallExcel();
    }
    InWindow([&](WizardEvents& events) {
      events.btBrowseImp_Click();
      EXPECT_THAT(window.last_dialog, FieldsAre("选择引入文件", 0x81001, open_filter, 1, ""));
      events.btBrowseExp_Click();
      EXPECT_THAT(window.last_dialog,
                  FieldsAre("指定引出路径和文件名", 0x80806, save_filter, save_index, ""));
    });
  }
  EXPECT_THAT(desktop.messages, IsEmpty());
}

TEST_F(WindowTest, TheImportBrowseTakesOnlyWorkbooks) {
  InWindow([&](WizardEvents& events) {
    // A cancelled dialog leaves the box as it was.
    using Choice = std::pair<std::optional<std::string>, std::string>;
    // The choices build on each other in one window: the mixed-case extension is accepted, the
    // cancelled dialog keeps that path, and .xlsm empties the box and causes the single message
    // expected below.
    for (const auto& [chosen, kept] :
         {Choice{"/a/b.XlsX", "/a/b.XlsX"}, Choice{std::nullopt, "/a/b.XlsX"},
          Choice{"/a/b.xlsm", ""}}) {
      window.dialog_answer = chosen;
      events.btBrowseImp_Click();
      EXPECT_EQ(window.import_file.text, kept);
    }
  });
  EXPECT_THAT(desktop.messages, ElementsAre("选择引入文件类型不正确，请确认是Excel文件！"));
  EXPECT_FALSE(desktop.hourglass);
}

TEST_F(WindowTest, F1OpensTheHelpWhereThereIsOne) {
  // The suite's help file finds the page by the topic alone.
  struct TopicOfHelp : ClsCHMHelp {
    // Writes to a string of the test, because the help object belongs to whoever created it and
    // may be gone when the topic is checked.
    explicit TopicOfHelp(std::string& shown) : topic(shown) {}
    void ShowHelp(std::string_view asked, std::uintptr_t) override { topic = asked; }
    std::string& topic;
  };
  std::string topic;
  InWindow([&](WizardEvents& events) {
    // False leaves the key unhandled. F1 returns true each time below, even when no help component
    // can be made.
    EXPECT_FALSE(events.Form_KeyDown('A'));
    EXPECT_EQ(help_title, "");
    EXPECT_TRUE(events.Form_KeyDown(kKeyF1));
    EXPECT_NE(help_title, "");
    objects.Override(ClsCHMHelp::kProgID, [&] { return std::make_unique<TopicOfHelp>(topic); });
    EXPECT_TRUE(events.Form_KeyDown(kKeyF1));
    EXPECT_EQ(topic, "DOZE12.doz::/基础资料引入引出.htm");
    // A factory that yields null stands for a suite without the help component. F1 must then pass
    // without a message.
    objects.Override(ClsCHMHelp::kProgID, [] { return nullptr; });
    EXPECT_TRUE(events.Form_KeyDown(kKeyF1));
  });
  EXPECT_THAT(desktop.messages, IsEmpty());
}

// Lets the user act whenever a run yields to the message loop.
struct YieldingDesktop : ScriptedDesktop {
  // `meanwhile` must be set before a run yields, since calling an empty std::function throws
  // std::bad_function_call.
  void DoEvents() override { meanwhile(); }
  std::function<void()> meanwhile;
};

TEST_F(WindowTest, DuringARunClicksDoNothingAndClosingWaits) {
  ASSERT_TRUE(Export({"币别"}));
  YieldingDesktop yielding;
  // `window` registered itself only with the fixture's desktop, so this one has to be pointed to
  // it by hand. The tab, the logs and the progress panel still come from `desktop`.
  yielding.windows = &window;
  UseDesktop(yielding);
  int yields = 0;
  InWindow([&](WizardEvents& events) {
    // With no run under way the window may close. The same question during the run must be
    // answered with false.
    EXPECT_TRUE(events.Form_QueryUnload());
    yielding.meanwhile = [&] {
      ++yields;
      EXPECT_TRUE(window.busy);
      // The next button is clicked only if the one before returned false, so the expected result
      // also shows that all three were tried.
      EXPECT_FALSE(events.cmdImport_Click() || events.cmdExport_Click() ||
                   events.cmdUpload_Click());
      events.cmdAllChooseImp_Click();
      // The request to leave is remembered: the window is still open at each yield, but closed
      // once the import has returned.
      events.cmdExit_Click();
      EXPECT_FALSE(events.Form_QueryUnload());
      EXPECT_FALSE(window.closed);
    };
    Choose(Tab::kImport, {"币别"}, book);
    EXPECT_TRUE(events.cmdImport_Click());
    EXPECT_TRUE(window.closed);
  });
  // Shows that the checks in `meanwhile` did run, and ran again after the first click on exit.
  EXPECT_GT(yields, 1);
  // Only the class that Choose ticked, so the click on the button that ticks all had no effect.
  EXPECT_THAT(window.imports.ticks, testing::Contains(true).Times(1));
  EXPECT_THAT(yielding.messages, ElementsAre(StartsWith("引入操作，执行完毕！")));
  // `yielding` ends with this test body while the fixture lives on, so the fixture's desktop has
  // to go back in place first.
  UseDesktop(desktop);
}

TEST_F(WindowTest, ARunDoesNotStartWithoutSoundChoices) {
  // This file exists, so the case that uses it can fail only on its type. `lost` is just a path
  // whose folder is not created, and `book` is not written in this test either.
  const std::string text_file = folder.Write("list.csv", "");
  const std::string lost = folder.Path("lost");
  const struct {
    bool (WizardEvents::*button)();
    Names classes;
    std::string file;
    std::string message;
  } cases[] = {
      {&WizardEvents::cmdExport_Click, {}, book, "请选择引出类别！"},
      {&WizardEvents::cmdExport_Click, {"币别"}, "  ", "请选择资料引出保存的文件！"},
      {&WizardEvents::cmdExport_Click,
       {"币别"},
       lost + "/a.xls",
       "引出资料保存文件的目录不存在！\r\n目录：" + lost},
      {&WizardEvents::cmdTemplate_Click, {}, "", "请选择模板引出保存的文件！"},
      {&WizardEvents::cmdTemplate_Click,
       {},
       lost + "/a.xls",
       "引出模板保存文件的目录不存在！\r\n目录：" + lost},
      {&WizardEvents::cmdImport_Click, {}, book, "请选择要引入的资料类别！"},
      {&WizardEvents::cmdCheck_Click, {"币别"}, "", "请选择要校验的文件！"},
      {&WizardEvents::cmdImport_Click,
       {"币别"},
       book,
       "要引入的文件不存在，请确认选择正确的文件！"},
      {&WizardEvents::cmdCheck_Click,
       {"币别"},
       text_file,
       "选择校验的文件类型不正确，请选择Excel文件！"},
  };
  for (const auto& each : cases) {
    EXPECT_FALSE(Click(each.button, each.classes, each.file));
    EXPECT_THAT(desktop.messages, ElementsAre(each.message));
    // Both logs stay empty, so the refusal comes before a run writes its first line.
    EXPECT_EQ(desktop.import_log.text + desktop.export_log.text, "");
  }
  // The window still shows the last case: the .csv file was refused, its box emptied and given the
  // focus.
  EXPECT_EQ(window.import_file.text, "");
  EXPECT_TRUE(window.import_file.focused);
}

}  // namespace
}  // namespace tav::test
