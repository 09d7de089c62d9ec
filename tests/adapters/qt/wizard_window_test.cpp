/*
 * Drives the import and export window through its own controls, as a user would, and checks what
 * it shows, writes and asks. InWizard runs a lambda against the open window, and the lambda finds
 * controls by their object names. A test fills file_names and answers and sets the on_ hooks
 * before the click that brings up a dialog, since they act for the user while that click is still
 * running. The texts of message boxes gather in boxes, to be compared in order. Tests that need
 * data export currencies to a workbook, change it and import it back.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>
#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "adapters/qt/window_fixture.h"
#include "common/text.h"
#include "session/progress.h"

namespace tav::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

using Texts = std::vector<std::string>;

// What each control of the window says, by its name.
const std::map<std::string, std::string> kCaptions = {
    {"cheProhibit", "引出禁用的基础资料"},
    {"cmdAllChooseExp", "全选"},
    {"cmdAllChooseImp", "全选"},
    {"cmdAllNoChooseExp", "全清"},
    {"cmdAllNoChooseImp", "全清"},
    {"cmdCheck", "校验(&C)"},
    {"cmdExit(0)", "退出(&X)"},
    {"cmdExit(1)", "退出(&X)"},
    {"cmdExport", "引出(&E)"},
    {"cmdImport", "引入(&I)"},
    {"cmdTemplate", "模板(&T)"},
    {"cmdUpload", "上传(U)"},
    {"lblCaption(0)", "引入文件："},
    {"lblCaption(1)", "引入方式："},
    {"lblCaption(2)", "日志显示："},
    {"lblCaption(3)", "引出文件："},
    {"lblProgress", "正在引入："},
    {"optImportMode(0)", "覆盖"},
    {"optImportMode(1)", "追加"},
    {"optLogShowTypeAll", "全部日志"},
    {"optLogShowTypeError", "错误日志"},
};

// Holds the steps that several tests share. They all work on the one workbook at book, so the
// export has to come before RenameDollar or an import reads it.
class WizardOnScreen : public WindowFixture {
 protected:
  // Leaves cheProhibit as the caller set it, which decides how many rows come out: four when it is
  // ticked, three when it is not.
  void ExportCurrencies() {
    Tick("lvExport", "币别");
    Type("txtFileNameExp", book);
    Click("cmdExport");
  }

  void PrepareImport() {
    ClickTab(Tab::kImport);
    Tick("lvImport", "币别");
    Type("txtFileNameImp", book);
  }

  // Changes the workbook alone, so that an import afterwards has a difference to bring into the
  // database. Rows count from 1 and the search begins at row 2, below the headings; column 1 holds
  // the number and column 2 the name. An empty name makes the row one that the import reports.
  void RenameDollar(std::string_view name) {
    const auto workbook = CurrentPlatform().excel.Open(book);
    Worksheet& sheet = workbook->Sheet("币别");
    for (std::int32_t row = 2; row <= sheet.UsedRows(); ++row) {
      if (sheet.Text(row, 1) == "USD") sheet.SetText(row, 2, name);
    }
    workbook->Save();
  }

  std::string Dollar() {
    return Scalar("SELECT FName FROM t_Currency WHERE FNumber = 'USD'").ToText();
  }

  // Lists the first column of the checked rows, in the order of the list. The iterator skips
  // unchecked rows itself, so an empty result means that nothing is ticked.
  Texts Ticked(const char* list) const {
    Texts names;
    for (QTreeWidgetItemIterator row(&Find<QTreeWidget>(list), QTreeWidgetItemIterator::Checked);
         *row != nullptr; ++row) {
      names.push_back((*row)->text(0).toStdString());
    }
    return names;
  }

  std::string TextOf(const char* box) const { return Find<QLineEdit>(box).text().toStdString(); }
  std::string Focused() const { return window->focusWidget()->objectName().toStdString(); }

  // From the tabs round to the tabs again.
  Texts FocusOrder() const {
    // A tab widget passes the focus on to its tab bar, so the starting point is read back from the
    // window; comparing with sstab itself would miss the end of the round.
    Find("sstab").setFocus();
    const QWidget* first = window->focusWidget();
    Texts names;
    // The bound ends the walk when the focus gets caught somewhere and does not come round; the
    // list of names then fails the comparison instead of the test hanging.
    while (names.size() < 30) {
      QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
      if (window->focusWidget() == first) break;
      names.push_back(Focused());
    }
    return names;
  }

  const std::string book = folder.Path("资料.xlsx");
};

// Counts how often a widget is painted.
class PaintCount : public QObject {
 public:
  explicit PaintCount(QWidget& widget) { widget.installEventFilter(this); }

  int count = 0;

 private:
  // Returning false passes the event on, so the widget still paints itself and the count does not
  // disturb what it measures.
  bool eventFilter(QObject* /*object*/, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count;
    return false;
  }
};

// The first pass leaves a ticked option, a ticked class, a file name, a log and other radio
// buttons behind. The second pass runs the same opening checks, so anything kept from one opening
// to the next fails there.
TEST_F(WizardOnScreen, OpensAfreshOnTheExportTabEachTime) {
  for (int time = 0; time < 2; ++time) {
    InWizard([&] {
      EXPECT_EQ(window->windowTitle().toStdString(), "基础资料引入引出");
      EXPECT_EQ(window->size(), QSize(780, 477));
      EXPECT_TRUE(Find("lvExport").isVisible());
      EXPECT_FALSE(Find("picProg").isVisible());
      EXPECT_EQ(Find<QLabel>("lblProgress").text().toStdString(), "正在引入：");
      EXPECT_EQ(Find<QProgressBar>("prgBar").value(), 0);
      EXPECT_THAT(Ticked("lvExport"), IsEmpty());
      EXPECT_EQ(TextOf("txtFileNameExp"), "");
      EXPECT_EQ(LogText("txtExpLogInfo"), "");
      EXPECT_FALSE(Find<QAbstractButton>("cheProhibit").isChecked());
      EXPECT_TRUE(Find<QAbstractButton>("optImportMode(0)").isChecked());
      EXPECT_TRUE(Find<QAbstractButton>("optLogShowTypeError").isChecked());

      Click("cheProhibit");
      ExportCurrencies();
      // Four rows because cheProhibit is ticked; the export without it, in
      // ExportsChecksAndImports, counts three.
      EXPECT_THAT(LogText("txtExpLogInfo"), HasSubstr("成功引出行数：4\n"));
      ClickTab(Tab::kImport);
      Click("optImportMode(1)");
      Click("optLogShowTypeAll");
      // The first pass exits from the import tab, so that the next opening has to return to the
      // export tab by itself. The second goes back first, because cmdExit(1) stands on the export
      // tab.
      if (time == 1) ClickTab(Tab::kExport);
      Click(time == 0 ? "cmdExit(0)" : "cmdExit(1)");
      EXPECT_FALSE(window->isVisible());
    });
  }
}

TEST_F(WizardOnScreen, EveryCaptionIsRightAndFitsAndTheFramesStandWhereTheyBelong) {
  InWizard([&] {
    std::map<std::string, std::string> captions;
    // Takes in hidden controls and those of the tab behind as well, so both tabs are measured in
    // one go.
    for (const QWidget* control : window->findChildren<QWidget*>()) {
      const QString caption = control->property("text").toString();
      // A widget without a text property yields an empty string here, so containers drop out
      // together with the unnamed inner parts of Qt's own widgets.
      if (caption.isEmpty() || control->objectName().isEmpty()) continue;
      if (!control->inherits("QProgressBar")) {  // Its text, the percentage, is not shown.
        captions[control->objectName().toStdString()] = caption.toStdString();
      }
      SCOPED_TRACE(control->objectName().toStdString());
      // The size hint of a push button includes the margins of the style, which a tight button may
      // go without, so only its text is measured. TextShowMnemonic leaves the & out of the width.
      // Other controls need room for their indicator too, which the hint includes.
      const QSize needed = qobject_cast<const QPushButton*>(control) != nullptr
                               ? control->fontMetrics().size(Qt::TextShowMnemonic, caption)
                               : control->sizeHint();
      EXPECT_LE(needed.width(), control->width());
      // A geometry is given in the coordinates of the parent, so it is compared with the parent's
      // own rectangle; a control reaching over the edge would be cut off.
      EXPECT_TRUE(control->parentWidget()->rect().contains(control->geometry()));
    }
    // Comparing whole maps also catches a caption that is missing or one that kCaptions does not
    // know.
    EXPECT_EQ(captions, kCaptions);
    const auto& tabs = Find<QTabWidget>("sstab");
    EXPECT_EQ(tabs.tabText(0).toStdString(), "资料引入");
    EXPECT_EQ(tabs.tabText(1).toStdString(), "资料引出");
    EXPECT_EQ(Find("cmdUpload").toolTip().toStdString(), "未上传的图片上传到云盘");
    EXPECT_EQ(Find("framExpOpt").mapTo(&Find("sstab"), QPoint()), QPoint(191, 21));

    const auto& list = Find<QTreeWidget>("lvExport");
    EXPECT_EQ(list.columnCount(), 5);
    EXPECT_TRUE(list.isColumnHidden(1) && list.isColumnHidden(4));
    EXPECT_FALSE(list.horizontalScrollBar()->isVisible());
  });
}

TEST_F(WizardOnScreen, WorksWithTheKeyboard) {
  InWizard([&] {
    // Ends with the exit button, after which Tab is back at the tabs. Controls of the other tab
    // must not turn up, as they are hidden.
    EXPECT_THAT(FocusOrder(), ElementsAre("txtExpLogInfo", "lvExport", "cmdAllNoChooseExp",
                                          "cmdAllChooseExp", "txtFileNameExp", "btBrowseExp",
                                          "cheProhibit", "cmdExport", "cmdTemplate", "cmdExit(1)"));
    ClickTab(Tab::kImport);
    // Of each group of radio buttons, Tab reaches just the checked one, so optImportMode(1) and
    // optLogShowTypeAll are absent; the arrow keys lead to them, as the next step shows.
    EXPECT_THAT(FocusOrder(),
                ElementsAre("txtImpLogInfo", "lvImport", "cmdAllNoChooseImp", "cmdAllChooseImp",
                            "cmdImport", "cmdCheck", "txtFileNameImp", "btBrowseImp",
                            "optImportMode(0)", "optLogShowTypeError", "cmdExit(0)", "cmdUpload"));

    Find("optImportMode(0)").setFocus();
    QTest::keyClick(window->focusWidget(), Qt::Key_Right);
    EXPECT_TRUE(Find<QAbstractButton>("optImportMode(1)").isChecked());
    Find("cmdAllChooseImp").setFocus();
    QTest::keyClick(window->focusWidget(), Qt::Key_Return);
    EXPECT_THAT(Ticked("lvImport"), Not(IsEmpty()));

    Find("txtFileNameImp").setFocus();
    // Neither key may close the window or start a run while a file name is being typed: the window
    // stays, and no box appears.
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
      QTest::keyClick(&Find("txtFileNameImp"), key);
    }
    EXPECT_TRUE(window->isVisible());
    EXPECT_THAT(boxes, IsEmpty());

    QTest::keyClick(&Find("txtFileNameImp"), Qt::Key_F1);
    EXPECT_NE(help_title, "");

    QTest::keyClick(window, Qt::Key_X, Qt::AltModifier);  // Both tabs have one.
    // A shortcut presses its button with an animated click, which takes effect a moment later, so
    // the closing has to be waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }));
  });
}

TEST_F(WizardOnScreen, ExportsChecksAndImports) {
  InWizard([&] {
    Click("cmdAllChooseExp");
    EXPECT_THAT(Ticked("lvExport"), SizeIs(Find<QTreeWidget>("lvExport").topLevelItemCount()));
    EXPECT_THAT(Ticked("lvImport"), IsEmpty());
    Click("cmdAllNoChooseExp");
    Tick("lvExport", "币别");
    // The name is given without an extension; the chosen filter adds .xlsx, which makes it equal
    // to book.
    file_names = {folder.Path("资料")};
    Click("btBrowseExp");
    EXPECT_EQ(TextOf("txtFileNameExp"), book);
    Click("cmdExport");
    EXPECT_THAT(LogText("txtExpLogInfo"),
                HasSubstr("\n正在引出币别......\n引出【币别】完毕！成功引出行数：3\n执行"));
    // From here the workbook says 美金 and the database still 美元, which tells the two import modes
    // apart.
    RenameDollar("美金");

    ClickTab(Tab::kImport);
    Click("cmdAllChooseImp");
    EXPECT_THAT(Ticked("lvImport"), Not(IsEmpty()));
    Click("cmdAllNoChooseImp");
    Tick("lvImport", "币别");
    file_names = {book};
    Click("btBrowseImp");
    Click("cmdCheck");
    EXPECT_THAT(LogText("txtImpLogInfo"), HasSubstr("【币别】未校验出明显错误"));

    // Appending leaves a currency that exists as it is, so the name stays 美元; overwriting then
    // takes 美金 from the workbook. The order matters, since after an overwrite both modes would
    // show the same name.
    Click("optImportMode(1)");
    Click("cmdImport");
    EXPECT_EQ(Dollar(), "美元");
    Click("optImportMode(0)");
    Click("cmdImport");
    EXPECT_EQ(Dollar(), "美金");
    const std::string errors_only = LogText("txtImpLogInfo");
    // The line of the check must be gone as well, so a run starts its log anew and does not add to
    // the one before.
    EXPECT_THAT(errors_only, AllOf(HasSubstr("引入【币别】完毕。"), Not(HasSubstr("未校验出"))));
    Click("optLogShowTypeAll");
    Click("cmdImport");
    // The same import again, now with the full log, so the greater length comes from the log type
    // alone.
    EXPECT_GT(LogText("txtImpLogInfo").size(), errors_only.size());
  });
  const auto offer = "引入操作，执行完毕！\n\n存在未上传云盘的图片，是否现在上传?";
  // One box for the export, one for the check and one for each of the three imports, which offer
  // the upload again as long as the pictures are not uploaded.
  EXPECT_THAT(boxes,
              ElementsAre("引出操作，执行完毕！", "校验操作，执行完毕！", offer, offer, offer));
}

TEST_F(WizardOnScreen, TheTemplateButtonAsksForAFileAndThenWritesEveryClass) {
  // Runs while the box is open. The cursor must be an arrow there, although the work around it may
  // show another; after the click no override may be left.
  on_box = [&](QMessageBox& box) {
    EXPECT_EQ(box.icon(), QMessageBox::Information);
    EXPECT_EQ(box.windowTitle().toStdString(), "澜桥提示");
    EXPECT_EQ(box.defaultButton()->text().toStdString(), "确定");
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ArrowCursor);
  };
  InWizard([&] {
    Click("cmdTemplate");
    // Without a file name the click only asks for one and puts the focus where it is to be typed.
    // The second click succeeds without a box, which is why boxes holds a single text at the end.
    EXPECT_EQ(Focused(), "txtFileNameExp");
    Type("txtFileNameExp", book);
    Click("cmdTemplate");
    EXPECT_EQ(Focused(), "cmdTemplate");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  });
  EXPECT_THAT(boxes, ElementsAre("请选择模板引出保存的文件！"));
  // Nothing was ticked, and the sheet of 物料 is there all the same: the template does not depend on
  // the list.
  EXPECT_THAT(CurrentPlatform().excel.Open(book)->SheetNames(), testing::Contains("物料"));
}

TEST_F(WizardOnScreen, SavesTheErrorWorkbookAndUploadsThePictures) {
  InWizard([&] {
    ExportCurrencies();
    // The empty name makes the import report an error, without which there would be no error
    // workbook to save.
    RenameDollar("");
    PrepareImport();
    // Set only after the export, whose closing box is no question. The boxes of the import are
    // questions, with No as the button that Return would press.
    on_box = [](QMessageBox& box) {
      EXPECT_EQ(box.icon(), QMessageBox::Question);
      EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::No));
    };
    int upload_windows = 0;
    on_upload_window = [&](QDialog& upload) {
      ++upload_windows;
      EXPECT_EQ(upload.findChild<QLabel*>("lblTip")->text().toStdString(), "正在上传...");
      // The upload window refuses to close while it works. Its final texts are checked when it
      // finishes, since they are not there yet at this point.
      EXPECT_FALSE(upload.close());
      QObject::connect(&upload, &QDialog::finished, [&upload] {
        EXPECT_EQ(upload.findChild<QLabel*>("lblTip")->text().toStdString(), "上传完成!");
        EXPECT_EQ(upload.findChild<QProgressBar*>("pgBar")->text().toStdString(), "100%");
      });
    };
    // One Yes saves the errors, under the name queued below, and one starts the upload.
    answers = {QMessageBox::Yes, QMessageBox::Yes};
    file_names = {folder.Path("errors.xls")};
    Click("cmdImport");

    // The next box is a plain message and would fail the checks for a question. It replaces the
    // upload window, so the count stays at 1.
    on_box = nullptr;
    Click("cmdUpload");
    EXPECT_EQ(upload_windows, 1);
    EXPECT_EQ(boxes.back(), "没有未上传云盘的图片需要上传!");
  });
  EXPECT_EQ(files.ListFiles(UploadFolder()).size(), 3);
  const auto errors = CurrentPlatform().excel.Open(folder.Path("errors.xls"));
  EXPECT_THAT(std::string(errors->Sheet("错误原因_Schema").Text(2, 1)), HasSubstr("【币别】"));
}

TEST_F(WizardOnScreen, TheSaveDialogFollowsItsFilterAndAsksBeforeOverwriting) {
  const std::string old = folder.Write("old.xls", "");
  on_file_dialog = [](QFileDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle().toStdString(), "指定引出路径和文件名");
    auto* filters = dialog.findChild<QComboBox*>("fileTypeCombo");
    EXPECT_EQ(filters->currentText().toStdString(), "Excel文件 (*.xlsx)");
    // Moves to the filter before .xlsx, so that the bare name "old" becomes old.xls, the file that
    // exists already.
    QTest::keyClick(filters, Qt::Key_Up);
  };
  InWizard([&] {
    Type("txtFileNameExp", "kept");
    Click("btBrowseExp");
    // With the click above, which has no name queued, there are four tries: no name, a folder that
    // does not exist, an overwrite declined and an overwrite agreed to. The first three leave
    // "kept" in the box, and the last puts in the path of old.xls.
    file_names = {folder.Path("missing/a.xls"), folder.Path("old"), folder.Path("old")};
    answers = {QMessageBox::No, QMessageBox::Yes};
    Click("btBrowseExp");
    Click("btBrowseExp");
    EXPECT_EQ(TextOf("txtFileNameExp"), "kept");
    Click("btBrowseExp");
    EXPECT_EQ(TextOf("txtFileNameExp"), old);
  });
}

TEST_F(WizardOnScreen, TheOpenDialogStartsWithTheFileInTheBoxAndTakesOnlyExistingOnes) {
  // The capital extension checks that the filter ignores case: this file and new.xlsx make the two
  // rows expected below, and other.csv is left out.
  const std::string old = folder.Write("old.XLS", "");
  folder.Write("new.xlsx", "");
  folder.Write("other.csv", "");
  on_file_dialog = [&](QFileDialog& dialog) {
    EXPECT_EQ(dialog.selectedFiles().value(0).toStdString(), old);
    EXPECT_EQ(dialog.findChild<QComboBox*>("fileTypeCombo")->currentText().toStdString(),
              "Excel文件 (*.xls;*.xlsx)");
    const auto* names = dialog.findChild<QListView*>("listView");
    // The model of the dialog reads the folder in the background, so the rows may appear only
    // after a while.
    EXPECT_TRUE(QTest::qWaitFor([&] { return names->model()->rowCount(names->rootIndex()) == 2; }));
  };
  InWizard([&] {
    ClickTab(Tab::kImport);
    Type("txtFileNameImp", old);
    file_names = {folder.Path("missing.xls")};
    Click("btBrowseImp");
    EXPECT_EQ(TextOf("txtFileNameImp"), old);
  });
}

TEST_F(WizardOnScreen, DuringARunTheControlsRestAndClosingWaits) {
  InWizard([&] {
    ExportCurrencies();
    PrepareImport();
    bool interrupted = false;
    QTimer impatient_user;
    // The run goes on in the same thread and handles events in between, which is when this timer
    // fires. It returns until the progress panel shows, then stops itself so that the interference
    // happens once.
    QObject::connect(&impatient_user, &QTimer::timeout, [&] {
      if (!Find("picProg").isVisible()) return;
      impatient_user.stop();
      interrupted = true;
      const QWidget& log = Find("txtImpLogInfo");
      // The log gives up height to the panel while the run lasts, and has its 344 pixels back
      // afterwards.
      EXPECT_LT(log.mapTo(window, log.rect().bottomLeft()).y(), Find("picProg").y());
      for (const char* name : {"cmdCheck", "cmdAllChooseImp", "optImportMode(1)", "cmdExit(0)"}) {
        Click(name);
      }
      Tick("lvImport", "科目");
      Type("txtFileNameImp", "other");
      ClickTab(Tab::kExport);
      // The request is refused but remembered: the window is closed once the run is over and its
      // box has been answered.
      EXPECT_FALSE(window->close());
    });
    impatient_user.start(0);
    // The list still shows while the box is open, so neither the click on the other tab nor the
    // early closing has taken effect.
    on_box = [&](QMessageBox&) { EXPECT_TRUE(Find("lvImport").isVisible()); };
    Click("cmdImport");

    EXPECT_TRUE(interrupted);
    EXPECT_FALSE(window->isVisible());
    EXPECT_THAT(Ticked("lvImport"), ElementsAre("币别"));
    EXPECT_EQ(TextOf("txtFileNameImp"), book);
    EXPECT_TRUE(Find<QAbstractButton>("optImportMode(0)").isChecked());
    EXPECT_EQ(Find("txtImpLogInfo").height(), 344);
  });
  // The boxes of the export and the import; a third would mean that the click on cmdCheck had got
  // through during the run.
  EXPECT_THAT(boxes, SizeIs(2));
}

TEST_F(WizardOnScreen, ALargeRunIsPaintedNowAndThenAndLosesNoLine) {
  constexpr int kRows = 100'000;
  InWizard([&] {
    auto& log = Find<QPlainTextEdit>("txtExpLogInfo");
    // A text edit paints its contents on its viewport, so a filter on the edit itself would miss
    // these events.
    const PaintCount log_paints(*log.viewport());
    const PaintCount caption_paints(Find("lblProgress"));
    InitProgress(0, kRows);
    for (int row = 1; row <= kRows; ++row) {
      SetProgressValue(row);
      ShowProgressText(Concat("<b>", row));
      screen.Display().Log(Tab::kExport).Append(Concat("\r\n第", row, "行"));
      // Gives the window a chance to paint after each row. Painting must still stay rare: below
      // 100,000 / 50 = 2,000 times for the log and for the caption.
      DoEvents();
    }
    EXPECT_THAT(log_paints.count, AllOf(testing::Gt(0), testing::Lt(kRows / 50)));
    EXPECT_THAT(caption_paints.count, AllOf(testing::Gt(0), testing::Lt(kRows / 50)));

    EXPECT_THAT(LogText("txtExpLogInfo"), EndsWith("\n第99999行\n第100000行"));
    // Each text begins with a line break, so the empty first line comes on top of the 100,000
    // rows.
    EXPECT_EQ(log.blockCount(), kRows + 1);
    // The log has followed its end: the cursor stands behind the last line and within the visible
    // part.
    EXPECT_TRUE(log.viewport()->rect().contains(log.cursorRect()) && log.textCursor().atEnd());
    EXPECT_EQ(Find<QProgressBar>("prgBar").value(), kRows);
  });
}

TEST_F(WizardOnScreen, KeepsOneHelpWindowThatBlocksNothing) {
  InWizard([&] {
    screen.ShowHelp("帮助", "<h1>一</h1>");
    screen.ShowHelp("帮助", "<h1>二</h1>");
    const auto pages = window->findChildren<QTextBrowser*>();
    // The second call must reuse the window of the first and replace its page.
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0]->isVisible());
    EXPECT_EQ(pages[0]->toPlainText().toStdString(), "二");
    // The wizard is still the active modal widget, so the help has not put itself in front of it
    // as a modal window.
    EXPECT_EQ(QApplication::activeModalWidget(), window);
  });
}

}  // namespace
}  // namespace tav::test
