/*
 * Runs a parsed batch one statement at a time. Execute takes a frame for the text from a cache,
 * and Run picks an overload by the type of each statement, handing reads and writes to the
 * executor and definitions to their own class. Variables, cursors and the RETURN status belong to
 * an Activation, of which the batch, each executed text and each procedure call has its own.
 * Transactions, session state and the first recordset belong to the connection and are shared by
 * all of them. Once an Activation has a status, its blocks and loops stop.
 */
#include "adapters/tsql/interpreter.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "adapters/tsql/conversion.h"
#include "adapters/tsql/failure.h"
#include "adapters/tsql/functions.h"

namespace tav::tsql {
namespace {

constexpr int kMaxNesting = 32;

// With a write-ahead log, a commit needs no sync to be atomic and to outlive its process. The log
// is synced when it is folded into the file, which is rare since it is long, and when MakeDurable
// asks.
const std::string kSettings =
    "PRAGMA synchronous = NORMAL; PRAGMA secure_delete = OFF; PRAGMA cache_size = -65536;"
    "PRAGMA temp_store = MEMORY;";
constexpr int kLogPagesToFold = 16000;

// The column types come from the plan and not from the values, so a selection without rows still
// describes its columns. The rows are moved out of the selection.
Recordset RecordsetOf(Selection selection) {
  std::vector<Column> columns;
  columns.reserve(selection.plan.names.size());
  for (std::size_t i = 0; i < selection.plan.names.size(); ++i) {
    columns.push_back({selection.plan.names[i], TraitsOf(selection.plan.types[i].kind).ado_type});
  }
  Recordset records(std::move(columns));
  for (Row& row : selection.rows) records.AddRecord(std::move(row));
  return records;
}

// An application lock guards what its holders share, and here they share nothing: temporary tables
// are private, and a transaction holds the whole database. So every lock is granted at once.
bool IsApplicationLock(std::string_view procedure) {
  return EqualsNoCase(procedure, "sp_getapplock") || EqualsNoCase(procedure, "sp_releaseapplock");
}

// The slots of a procedure's parameters, in the order in which a call passes them.
std::vector<std::size_t> ParameterSlots(const Call& call, const Batch& procedure) {
  // Parameters come first among a procedure's variables, so a position in this span is also a slot
  // in the frame.
  const auto parameters = std::span(procedure.variables).first(procedure.parameter_count);
  std::vector<std::size_t> slots;
  for (const std::string& name : call.argument_names) {
    const auto named = std::ranges::find_if(
        parameters, [&](const Variable& parameter) { return EqualsNoCase(parameter.name, name); });
    // An argument without a name takes the slot of its own position. A name that matches no
    // parameter gives parameters.size(), which is no valid slot and fails the check below.
    slots.push_back(name.empty() ? slots.size()
                                 : static_cast<std::size_t>(named - parameters.begin()));
  }
  std::vector<std::size_t> each_slot(parameters.size());
  std::iota(each_slot.begin(), each_slot.end(), 0);
  // One test catches missing, surplus, repeated and unknown arguments. With parameters (@a, @b),
  // passing @b and then @a gives slots 1, 0 and passes; an unnamed argument followed by @a gives
  // 0, 0 and fails.
  if (!std::ranges::is_permutation(slots, each_slot)) {
    Fail("为过程 '", call.procedure, "' 提供的参数与其声明不符。");
  }
  return slots;
}

}  // namespace

Interpreter::Interpreter(const std::string& path, const CodePage& code_page,
                         std::chrono::milliseconds lock_timeout, std::shared_ptr<LogState> log)
    : code_page_(code_page), sqlite_(path, lock_timeout) {
  DefineFunctions(sqlite_, code_page_);
  sqlite_.Execute(kSettings);
  sqlite_.ShareLog(kLogPagesToFold, std::move(log));
  catalog_.Install(/*temporary=*/true);
}

Recordset Interpreter::Execute(std::string_view sql) {
  // Reset at the start because a run that fails leaves both as they were: RunNested does not lower
  // the count when an exception passes through it.
  result_.reset();
  nesting_ = 0;
  try {
    if (IsBlank(sql)) Fail("没有设置命令文本。");
    Activation run{batches_.FrameFor(sql)};
    Run(run.program->batch.statements, run);
  } catch (const std::exception&) {
    // A failure anywhere, nested calls included, rolls back the connection's transaction, even one
    // that an earlier batch began. A batch that succeeds leaves an open transaction open.
    transactions_.Rollback();
    throw;
  }
  return result_ ? std::move(*result_) : Recordset();
}

void Interpreter::MakeDurable() { sqlite_.MakeLogDurable(); }

void Interpreter::Run(const Block& block, Activation& run) {
  for (const Statement& statement : block) {
    // Tested before each statement, so that a RETURN deep inside IF or WHILE ends every enclosing
    // block of the same activation.
    if (run.status) return;
    std::visit([&](const auto& node) { Run(node, run); }, statement.node);
  }
}

void Interpreter::Run(const Query& query, Activation& run) {
  Selection selection = executor_.Select(query, run);
  // Later queries still run, but their rows are dropped. A query in a called procedure counts as
  // well, since `result_` belongs to the whole batch.
  if (!result_) result_ = RecordsetOf(std::move(selection));
}

void Interpreter::Run(const Insert& insert, Activation& run) { executor_.Write(insert, run); }

void Interpreter::Run(const Update& update, Activation& run) { executor_.Write(update, run); }

void Interpreter::Run(const Delete& deletion, Activation& run) { executor_.Write(deletion, run); }

void Interpreter::Run(const Definition& definition, Activation&) { definitions_.Run(definition); }

// The last row counts. Without a row, the variables stay as they are.
void Interpreter::Run(const Assign& assign, Activation& run) {
  const auto [plan, rows] = executor_.Select(assign.query, run);
  // The query runs once, with the variables as they were before it. SELECT @s = @s + name is
  // therefore right for one row, but over several rows it would lose all but the last.
  if (rows.size() > 1 && assign.reads_variables) FailUnsupported("在多行上累积的变量赋值");
  if (!rows.empty()) Store(assign.variables, rows.back(), plan.types, run);
}

void Interpreter::Run(const If& choice, Activation& run) {
  Run(Holds(choice.condition, run) ? choice.then : choice.otherwise, run);
}

// The status is tested first, so that the condition is not evaluated again after a RETURN.
void Interpreter::Run(const While& loop, Activation& run) {
  while (!run.status && Holds(loop.condition, run)) Run(loop.body, run);
}

void Interpreter::Run(const Return& exit, Activation& run) {
  // RETURN without a value and RETURN NULL both give 0. The status is set in each case, since its
  // presence is what stops the activation.
  const Value status = exit.status ? IfNull(ValuesOf(*exit.status, run).front(), 0) : 0;
  run.status = Convert(status, {.to = {TypeKind::kInt}}, code_page_);
}

// Nobody listens to a connection's messages.
void Interpreter::Run(const Print& print, Activation& run) { ValuesOf(print.text, run); }

void Interpreter::Run(const ExecuteText& execute, Activation& run) {
  // The text is computed with the caller's variables but runs with its own. A RETURN in it ends
  // only the text, and its status is dropped.
  Activation nested{batches_.FrameFor(ValuesOf(execute.text, run).front().ToText())};
  RunNested(nested);
}

void Interpreter::Run(const Call& call, Activation& run) {
  const Value status = IsApplicationLock(call.procedure) ? 0 : CallProcedure(call, run);
  const SqlType type = {TypeKind::kInt};
  // The status goes into the caller's variable, converted from int to the type declared there.
  if (call.status_variable) Store({&*call.status_variable, 1}, {status}, {&type, 1}, run);
}

void Interpreter::Run(const CursorStep& step, Activation& run) {
  using enum CursorStep::Action;
  // A cursor that was never defined is created here without a query, which the second branch
  // refuses.
  Cursor& cursor = run.cursors[step.cursor];
  if (step.action == kDefine) {
    cursor = {.query = &step.query};
  } else if (!cursor.query) {
    Fail("变量 '", run.program->batch.variables[step.cursor].name, "' 当前未分配游标。");
  } else if (step.action == kDeallocate) {
    cursor = {};
  } else if (cursor.rows.has_value() == (step.action == kOpen)) {
    Fail(cursor.rows ? "游标已打开。" : "游标未打开。");
  } else if (step.action == kOpen) {
    // All rows are read at once, so later changes to the tables or variables do not affect the
    // fetches. The new Cursor also starts again at row 0.
    Selection selection = executor_.Select(*cursor.query, run);
    cursor = {cursor.query, std::move(selection.rows), selection.plan.types};
  } else if (step.action == kFetch) {
    Fetch(step, cursor, run);
  } else {
    // The query stays, so the cursor can be opened again.
    cursor.rows.reset();
  }
}

void Interpreter::Run(TransactionStep step, Activation&) {
  if (step == TransactionStep::kBegin) {
    transactions_.Begin();
  } else if (transactions_.Count() == 0) {
    Fail("COMMIT 或 ROLLBACK 请求没有对应的 BEGIN TRANSACTION。");
  } else if (step == TransactionStep::kCommit) {
    transactions_.Commit();
  } else {
    transactions_.Rollback();
  }
}

void Interpreter::Run(const SetIdentityInsert& option, Activation&) {
  catalog_.Refresh();
  const ObjectName table = catalog_.GetTable(option.table)->name;
  std::optional<ObjectName>& open_table = session_.identity_insert;
  // One table at most has the option on. While it is on for table A, turning it on for B fails and
  // turning it off for B changes nothing.
  if (open_table && open_table->name != table.name) {
    if (option.on) Fail("表 '", open_table->name, "' 的 IDENTITY_INSERT 已经为 ON。");
  } else {
    open_table = option.on ? std::optional(table) : std::nullopt;
  }
}

// A condition is true when its query yields at least one row.
bool Interpreter::Holds(const Query& condition, const Activation& run) {
  return !executor_.Select(condition, run).rows.empty();
}

// The query must yield a row, since front() is undefined on an empty result.
Row Interpreter::ValuesOf(const Query& values, const Activation& run) {
  return std::move(executor_.Select(values, run).rows.front());
}

// Column i goes to slot variables[i], converted from types[i] to the declared type. With variables
// {2, 0}, the first column lands in slot 2. `row` and `types` must be at least as long as
// `variables`.
void Interpreter::Store(std::span<const std::size_t> variables, const Row& row,
                        std::span<const SqlType> types, Activation& run) {
  for (std::size_t i = 0; i < variables.size(); ++i) {
    const SqlType& declared = run.program->batch.variables[variables[i]].type;
    run.variables[variables[i]] = Convert(row[i], {types[i], declared}, code_page_);
  }
}

void Interpreter::Fetch(const CursorStep& step, Cursor& cursor, Activation& run) {
  if (step.variables.size() != cursor.types.size()) Fail("INTO 列表中变量的数目与列的数目不符。");
  // With three rows, the first three fetches set the status to 0 and the fourth sets it to -1,
  // leaving the variables as they are. The position does not move past the end, so further fetches
  // give -1 too.
  const bool found = cursor.fetched < cursor.rows->size();
  if (found) Store(step.variables, (*cursor.rows)[cursor.fetched++], cursor.types, run);
  session_.fetch_status = found ? 0 : -1;
}

Value Interpreter::CallProcedure(const Call& call, const Activation& caller) {
  catalog_.Refresh();
  const std::shared_ptr<const Object> procedure = catalog_.Find({call.procedure});
  if (!procedure || procedure->kind != ObjectKind::kProcedure) {
    Fail("找不到存储过程 '", call.procedure, "'。");
  }
  Activation nested{procedures_.FrameFor(procedure->text)};
  const std::vector<std::size_t> slots = ParameterSlots(call, nested.program->batch);
  if (call.arguments) {
    // The arguments are evaluated with the caller's variables and stored among those of the
    // procedure, which converts them to the parameters' types.
    const auto [plan, rows] = executor_.Select(*call.arguments, caller);
    Store(slots, rows.front(), plan.types, nested);
  }
  return RunNested(nested);
}

Value Interpreter::RunNested(Activation& nested) {
  // Procedures and executed texts count together: the 32nd level still runs and the 33rd fails.
  if (++nesting_ > kMaxNesting) Fail("超出了存储过程的最大嵌套层数 ", kMaxNesting, "。");
  Run(nested.program->batch.statements, nested);
  --nesting_;
  return nested.status.value_or(0);
}

}  // namespace tav::tsql
