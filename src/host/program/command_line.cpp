#include "host/program/command_line.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <limits>
#include <string>
#include <utility>

#include <CLI/CLI.hpp>

#include "common/text.h"

namespace tav::host {
namespace {

constexpr const char* kOdbcVariable = "TAVHOST_ODBC";
constexpr const char* kOptions = "选项";
constexpr const char* kCommands = "命令";
constexpr const char* kFooter = R"(
日志写到标准输出，消息框和进度写到标准错误。
退出状态：0 全部成功；1 有类别或操作失败，或回答为“否”；
          2 用法错误、登录被拒绝、账套无法打开或建立，或没有图形显示。)";

// The component wants whole paths, as a file dialog gives them.
std::string MakeAbsolute(std::string path) {
  if (path.empty()) throw CLI::ValidationError("路径不能为空");
  return std::filesystem::absolute(std::move(path)).string();
}

template <class Text>
CLI::Option* AddPath(CLI::App& app, const char* name, Text& path, const char* description) {
  return app.add_option(name, path, description)->transform(MakeAbsolute)->type_name("FILE");
}

void AddSessionOptions(CLI::App& app, Invocation& call) {
  CLI::Option* file = AddPath(app, "--account-set", call.account_set, "内嵌账套的文件");
  app.add_option("--odbc", call.odbc,
                 Concat("SQL Server 账套的连接串，也可放在环境变量 ", kOdbcVariable, " 中"))
      ->type_name("CONNECTION")
      ->excludes(file);
  app.add_option("--user", call.user, "登录的用户，默认为 Manager")->type_name("NAME");
  AddPath(app, "--install-dir", call.install_dir, "安装目录，默认为账套所在的目录")
      ->type_name("DIR");
  AddPath(app, "--trace-sql", call.trace_file, "把发出的每批 T-SQL 追加到此文件");
  app.add_option_function<std::int32_t>(
         "--lock-timeout",
         [&call](std::int32_t seconds) { call.lock_timeout = std::chrono::seconds(seconds); },
         Concat("内嵌账套等待其他用户释放账套的秒数，默认为 ", call.lock_timeout.count()))
      ->type_name("SECONDS")
      ->check(CLI::Range(0, std::numeric_limits<std::int32_t>::max()).description(""));
}

CLI::App& AddCommand(CLI::App& app, Invocation& call, Command command, const char* name,
                     const char* description) {
  return *app.add_subcommand(name, description)
              ->group(kCommands)
              ->parse_complete_callback([&call, command] { call.command = command; });
}

void AddWorkbook(CLI::App& command, console::Job& job) {
  AddPath(command, "BOOK", job.workbook, "工作簿（.xlsx 或 .xls）")->required()->group("参数");
}

CLI::App& AddButton(CLI::App& app, Invocation& call, console::Button button, const char* name,
                    const char* description) {
  CLI::App& command = AddCommand(app, call, Command::kJob, name, description);
  command.final_callback([&call, button] { call.job.button = button; });
  AddWorkbook(command, call.job);
  if (button != console::Button::kTemplate) {
    command.add_option("--class", call.job.classes, "勾选此类别，可多次给出；默认勾选全部")
        ->type_name("NAME")
        ->allow_extra_args(false);
  }
  return command;
}

void AddOperations(CLI::App& app, Invocation& call) {
  CLI::App& init = AddCommand(app, call, Command::kInit, "init", "新建账套，从不覆盖已有的账套");
  init.add_flag("--sample", call.init.sample, "带示例数据");
  init.add_option("--materials", call.init.materials, "在示例数据之外再加 N 个物料")
      ->type_name("N")
      ->check(CLI::Range(0, std::numeric_limits<std::int32_t>::max()).description(""));

  AddCommand(app, call, Command::kShow, "show", "打开“基础资料引入引出”窗口");
  AddCommand(app, call, Command::kIsManager, "is-manager", "用户是否属于管理员组");
  AddWorkbook(AddCommand(app, call, Command::kExportAccounts, "export-accounts", "引出科目表"),
              call.job);
}

void AddButtons(CLI::App& app, Invocation& call) {
  using console::Button;
  console::Job& job = call.job;
  AddButton(app, call, Button::kExport, "export", "引出基础资料")
      .add_flag("--include-disabled", job.options.bProhibit, "引出禁用的基础资料");
  AddButton(app, call, Button::kTemplate, "template", "引出全部类别的模板");
  AddButton(app, call, Button::kCheck, "check", "校验工作簿，不引入记录");

  CLI::App& command = AddButton(app, call, Button::kImport, "import", "引入工作簿");
  command.add_flag_callback(
      "--append", [&job] { job.options.bOverride = false; }, "追加：不覆盖已有的记录");
  command.add_flag_callback(
      "--full-log", [&job] { job.options.bShowError = false; }, "显示全部日志，而不只是错误日志");
  AddPath(command, "--error-workbook", job.error_workbook,
          "存在错误数据时，把错误信息引出到此文件");
  command.add_flag("--upload", job.upload, "引入后把未上传的图片上传到云盘");
}

void Describe(CLI::App& app, Invocation& call) {
  app.option_defaults()->group(kOptions);
  app.set_help_flag("-h,--help", "显示帮助");
  for (const auto& [label, text] : {std::pair{"Usage", "用法"},
                                    {"OPTIONS", kOptions},
                                    {"SUBCOMMAND", kCommands},
                                    {"Positionals", "参数"},
                                    {"REQUIRED", "必填"},
                                    {"Excludes", "不能同用"}}) {
    app.get_formatter()->label(label, text);
  }
  app.footer(kFooter);
  app.fallthrough();  // The session's options may also follow the command.
  app.allow_extras();
  app.require_subcommand(0, 1);
  AddSessionOptions(app, call);
  AddOperations(app, call);
  AddButtons(app, call);
  for (CLI::App* command : app.get_subcommands({})) command->get_help_ptr()->group(kOptions);
}

// Names the first stray argument only, and only up to a "=": what follows a misspelt --odbc is a
// connection text.
void CheckComplete(const CLI::App& app) {
  if (const auto stray = app.remaining(true); !stray.empty()) {
    throw CLI::ValidationError("不认识的参数 " + stray[0].substr(0, stray[0].find('=')));
  }
  if (app.get_subcommands().empty()) throw CLI::ValidationError("缺少命令");
}

void FillDefaults(const CLI::App& app, Invocation& call) {
  if (call.account_set.empty() && app.count("--odbc") == 0) {
    if (const char* text = std::getenv(kOdbcVariable)) call.odbc = text;
  }
  if (call.account_set.empty() && call.odbc.empty()) {
    throw CLI::ValidationError(
        Concat("请用 --account-set、--odbc 或 ", kOdbcVariable, " 指定账套"));
  }
  if (call.install_dir.empty()) {
    call.install_dir = call.account_set.empty()
                           ? std::filesystem::current_path()
                           : std::filesystem::path(call.account_set).parent_path();
  }
}

}  // namespace

std::variant<Invocation, ExitStatus> ParseCommandLine(int argc, const char* const* argv) {
  Invocation call;
  CLI::App app("基础资料引入引出：在账套和 Excel 工作簿之间交换基础资料。", "tavhost");
  Describe(app, call);
  try {
    app.parse(argc, argv);
    CheckComplete(app);
    FillDefaults(app, call);
    return call;
  } catch (const CLI::Success&) {
    std::cout << app.help();
    return ExitStatus::kSucceeded;
  } catch (const CLI::ParseError& error) {
    std::cerr << "用法错误：" << error.what() << "\n用 tavhost --help 查看用法。\n";
    return ExitStatus::kNotStarted;
  }
}

}  // namespace tav::host
