/*
 * Turns batches and procedure bodies into trees of statements. AnyStatement picks a method by the
 * leading keyword, and the bodies of blocks, IF and WHILE come back to it, as does StatementsUpTo
 * for each statement in a row. Variables sit in one list for the whole batch and are referred to
 * by slot; declaring appends to it, so a slot stays valid once given and a variable must be
 * declared earlier in the text than it is used. Values and conditions are wrapped by QueryOf and
 * ConditionQuery, so that the statements hold queries instead of bare expressions.
 */
#include <algorithm>
#include <array>
#include <utility>

#include "adapters/tsql/failure.h"
#include "adapters/tsql/parser.h"

namespace tav::tsql {

Batch Parser::ReadBatch() {
  Batch batch;
  // A batch may begin with the bare name of a procedure.
  if (tokens_.IsName()) batch.statements.push_back(ExecuteStatement());
  // The remaining statements go in as a single nested block, so a batch has one entry, or two when
  // it begins with a bare procedure name.
  batch.statements.push_back({StatementsUpTo("")});
  // Moved out after the last statement is read, because parsing looks variables up in this list
  // until then.
  batch.variables = std::move(variables_);
  batch.pinned = tokens_.Pinned();
  return batch;
}

Batch Parser::ReadProcedure() {
  const bool parenthesized = tokens_.Accept("(");
  // With AS next there are no parameters, and the list, which needs at least one, is skipped.
  if (!tokens_.Is("AS")) ListOf(&Parser::DeclareVariable);
  if (parenthesized) tokens_.Expect(")");
  tokens_.Expect("AS");
  // Must be taken before the body is read, as its declarations go into the same list. Parameters
  // fill the first slots: with @a and @b as parameters and @c declared inside, the count is 2 of 3
  // variables.
  const std::size_t parameter_count = variables_.size();
  Batch body = ReadBatch();
  body.parameter_count = parameter_count;
  return body;
}

void Parser::ExpectEnd() {
  tokens_.Accept(";");
  if (!tokens_.AtEnd()) tokens_.FailHere();
}

// Stops in front of the closing word and leaves it for the caller. Semicolons are optional between
// statements, and extra ones are skipped.
Block Parser::StatementsUpTo(std::string_view closing) {
  Block statements;
  while (!tokens_.Is(closing)) {
    if (!tokens_.Accept(";")) statements.push_back(AnyStatement());
  }
  return statements;
}

Statement Parser::AnyStatement() {
  static constexpr auto kByKeyword =
      std::to_array<std::pair<std::string_view, Statement (Parser::*)()>>({
          {"INSERT", &Parser::InsertStatement},
          {"UPDATE", &Parser::UpdateStatement},
          {"DELETE", &Parser::DeleteStatement},
          {"DECLARE", &Parser::DeclareStatement},
          {"SET", &Parser::SetStatement},
          {"IF", &Parser::IfStatement},
          {"WHILE", &Parser::WhileStatement},
          {"BEGIN", &Parser::BeginStatement},
          {"COMMIT", &Parser::CommitStatement},
          {"ROLLBACK", &Parser::RollbackStatement},
          {"RETURN", &Parser::ReturnStatement},
          {"PRINT", &Parser::PrintStatement},
          {"EXEC", &Parser::ExecuteStatement},
          {"EXECUTE", &Parser::ExecuteStatement},
          {"CREATE", &Parser::CreateStatement},
          {"ALTER", &Parser::AlterStatement},
          {"DROP", &Parser::DropStatement},
      });
  // Counts nested blocks, IFs and loops towards the same limit as expressions.
  const Nesting nesting(*this);
  // SELECT is only looked at, since OneSelect expects to take it; the keywords in the table are
  // taken before their method runs.
  if (tokens_.Is("SELECT")) return SelectStatement();
  for (const auto& [keyword, parse] : kByKeyword) {
    if (tokens_.Accept(keyword)) return (this->*parse)();
  }
  using enum CursorStep::Action;
  if (tokens_.Accept("OPEN")) return CursorStatement(kOpen);
  if (tokens_.Accept("FETCH")) return CursorStatement(kFetch);
  if (tokens_.Accept("CLOSE")) return CursorStatement(kClose);
  // The last possibility, so a token that starts no known statement fails here.
  tokens_.Expect("DEALLOCATE");
  return CursorStatement(kDeallocate);
}

// BEGIN opens either a transaction, which is a single step with no matching END, or a block, which
// must hold at least one statement.
Statement Parser::BeginStatement() {
  if (!tokens_.AcceptAny({"TRAN", "TRANSACTION"}).empty()) return {TransactionStep::kBegin};
  Block statements = StatementsUpTo("END");
  if (statements.empty()) tokens_.FailHere();
  tokens_.Expect("END");
  return {std::move(statements)};
}

Statement Parser::CommitStatement() {
  tokens_.AcceptAny({"TRAN", "TRANSACTION"});
  return {TransactionStep::kCommit};
}

Statement Parser::RollbackStatement() {
  tokens_.AcceptAny({"TRAN", "TRANSACTION"});
  return {TransactionStep::kRollback};
}

// The variables themselves are recorded while parsing; what remains to run is a block of
// assignments. "DECLARE @a int = 1, @b int" gives one, and without initial values the block is
// empty.
Statement Parser::DeclareStatement() {
  Block initializers;
  do {
    const std::size_t slot = DeclareVariable();
    // The variable is already in the list here, so an initial value can use those declared before
    // it in the same statement.
    if (!variables_[slot].cursor && tokens_.Accept("=")) {
      initializers.push_back({Assign{{slot}, QueryOf({Scalar()})}});
    }
  } while (tokens_.Accept(","));
  return {std::move(initializers)};
}

Statement Parser::SetStatement() {
  if (tokens_.Peek().kind != TokenKind::kVariable) return OptionStatement();
  const std::size_t slot = TakeVariable();
  tokens_.Expect("=");
  // Whether the variable was declared as a cursor decides how the right-hand side is read.
  if (variables_[slot].cursor) return CursorDefinition(slot);
  return {Assign{{slot}, QueryOf({Scalar()})}};
}

Statement Parser::OptionStatement() {
  const auto switched_on = [this] {
    if (tokens_.Accept("ON")) return true;
    tokens_.Expect("OFF");
    return false;
  };
  if (tokens_.Accept("IDENTITY_INSERT")) {
    return {SetIdentityInsert{.table = tokens_.TakeObjectName(), .on = switched_on()}};
  }
  // No row count is ever sent, and a failure always ends the batch and its transaction.
  if (tokens_.Accept("XACT_ABORT")) {
    // OFF is refused here, while NOCOUNT accepts either setting and drops it.
    tokens_.Expect("ON");
  } else {
    tokens_.Expect("NOCOUNT");
    switched_on();
  }
  // An empty block stands for an option that needs no action.
  return {Block{}};
}

Statement Parser::IfStatement() {
  If choice{.condition = ConditionQuery()};
  choice.then.push_back(AnyStatement());
  // Lets a semicolon stand between the first branch and ELSE. If no ELSE follows, it was an
  // ordinary separator. An ELSE goes to the innermost IF, which looks for it first.
  tokens_.Accept(";");
  if (tokens_.Accept("ELSE")) choice.otherwise.push_back(AnyStatement());
  return {std::move(choice)};
}

Statement Parser::WhileStatement() {
  While loop{.condition = ConditionQuery()};
  loop.body.push_back(AnyStatement());
  return {std::move(loop)};
}

// The status is optional and nothing marks its absence, so the next token decides: in "RETURN
// SELECT 1" the keyword SELECT starts a new statement and the RETURN has no status.
Statement Parser::ReturnStatement() {
  const TokenKind next = tokens_.Peek().kind;
  const bool has_status = next == TokenKind::kLiteral || next == TokenKind::kVariable ||
                          tokens_.IsName() || tokens_.Is("(") || tokens_.Is("-") ||
                          tokens_.Is("CASE");
  if (!has_status) return {Return{}};
  return {Return{QueryOf({Scalar()})}};
}

Statement Parser::PrintStatement() { return {Print{QueryOf({Scalar()})}}; }

Statement Parser::ExecuteStatement() {
  // Primary takes the parentheses itself, so they are not taken here.
  if (tokens_.Is("(")) return {ExecuteText{QueryOf({Primary()})}};
  Call call;
  if (tokens_.Peek().kind == TokenKind::kVariable) {
    call.status_variable = ValueVariable();
    tokens_.Expect("=");
  }
  // Qualifiers such as a schema are dropped.
  call.procedure = tokens_.TakeObjectName().name;

  // Arguments may start with a literal, a variable or a minus sign. A bare word is left alone, as
  // it may begin the next statement.
  const auto at_argument = [this] {
    const TokenKind next = tokens_.Peek().kind;
    return next == TokenKind::kLiteral || next == TokenKind::kVariable || tokens_.Is("-");
  };
  if (!at_argument()) return {std::move(call)};
  std::vector<Expression> arguments;
  do {
    // "@p = 1" is a named argument, while "@p" alone passes the variable's value.
    const bool named = tokens_.Peek().kind == TokenKind::kVariable && tokens_.Is("=", 1);
    // An empty name is stored for a positional argument, keeping the names in step with the values
    // by index.
    call.argument_names.emplace_back(named ? tokens_.Take().text : "");
    if (named) tokens_.Expect("=");
    if (!at_argument()) tokens_.FailHere();
    // Reads a signed primary, not a full expression, so "1 + 2" is not taken as one argument.
    arguments.push_back(Signed());
  } while (tokens_.Accept(","));
  call.arguments = QueryOf(std::move(arguments));
  return {std::move(call)};
}

// Every cursor reads forward through a copy of its rows, so the options make no difference.
Statement Parser::CursorDefinition(std::size_t cursor) {
  tokens_.Expect("CURSOR");
  // Any listed options may precede FOR, in any order and number; other words fail.
  while (!tokens_.Accept("FOR")) {
    if (tokens_.AcceptAny({"LOCAL", "FORWARD_ONLY", "STATIC", "FAST_FORWARD", "READ_ONLY"})
            .empty()) {
      tokens_.FailHere();
    }
  }
  return {CursorStep{.action = CursorStep::Action::kDefine, .cursor = cursor, .query = AnyQuery()}};
}

Statement Parser::CursorStatement(CursorStep::Action action) {
  const bool fetch = action == CursorStep::Action::kFetch;
  if (fetch) {
    // NEXT and FROM are each optional, so "FETCH @c INTO @x" is enough.
    tokens_.Accept("NEXT");
    tokens_.Accept("FROM");
  }
  CursorStep step{.action = action, .cursor = TakeVariable()};
  // The reference holds to the end because nothing below appends to the list.
  const Variable& variable = variables_[step.cursor];
  if (!variable.cursor) Fail("变量 '", variable.name, "' 不是游标变量。");
  if (fetch) {
    tokens_.Expect("INTO");
    step.variables = ListOf(&Parser::ValueVariable);
  }
  return {std::move(step)};
}

// Gives a query with no items and no source, whose WHERE is the condition.
Query Parser::ConditionQuery() {
  Query query = QueryOf({});
  query.selects.front().where = Condition();
  return query;
}

// Names are compared without case, so @A after @a is a duplicate. Blocks open no scope of their
// own: a variable declared inside one stays visible to the rest of the batch.
std::size_t Parser::DeclareVariable() {
  if (tokens_.Peek().kind != TokenKind::kVariable) tokens_.FailHere();
  Variable variable{.name = std::string(tokens_.Take().text)};
  for (const Variable& earlier : variables_) {
    if (EqualsNoCase(earlier.name, variable.name)) Fail("变量名 '", variable.name, "' 已声明。");
  }
  tokens_.Accept("AS");
  variable.cursor = tokens_.Accept("CURSOR");
  if (!variable.cursor) variable.type = Type();
  variables_.push_back(std::move(variable));
  return variables_.size() - 1;
}

// Returns the position in the list, the number by which statements refer to the variable.
std::size_t Parser::TakeVariable() {
  if (tokens_.Peek().kind != TokenKind::kVariable) tokens_.FailHere();
  const std::string_view name = tokens_.Take().text;
  const auto found = std::ranges::find_if(
      variables_, [&](const Variable& variable) { return EqualsNoCase(variable.name, name); });
  if (found == variables_.end()) Fail("必须声明变量 '", name, "'。");
  return static_cast<std::size_t>(found - variables_.begin());
}

// For places that need a value, such as assignment and FETCH targets, where a cursor is refused.
std::size_t Parser::ValueVariable() {
  const std::size_t slot = TakeVariable();
  if (variables_[slot].cursor) Fail("游标变量 '", variables_[slot].name, "' 不能用在此处。");
  return slot;
}

// Makes a single SELECT without a source, with one item per value in the given order; an empty
// list leaves it without items.
Query Parser::QueryOf(std::vector<Expression> values) {
  Query query;
  Select& select = query.selects.emplace_back();
  for (Expression& value : values) select.items.push_back({.value = std::move(value)});
  return query;
}

}  // namespace tav::tsql
