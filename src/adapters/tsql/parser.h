/*
 * Turns T-SQL text into the tree types of syntax.h by recursive descent: a batch, a procedure or a
 * view's query. The methods share one token stream, so what one has read is gone for the next, and
 * they must be called in the order of the text. They also share the variables and a depth count
 * that Nesting keeps. Lists are read by handing a member function to ListOf, which calls it once
 * for each item.
 */
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "adapters/tsql/syntax.h"
#include "adapters/tsql/token_stream.h"

namespace tav::tsql {

// Reads one text by recursive descent. Whatever is malformed, nested too deeply or outside the
// dialect throws Error.
class Parser {
 public:
  explicit Parser(std::string_view sql) : tokens_(sql) {}

  // Each of these reads the whole text.
  Batch ReadBatch();
  Batch ReadProcedure();  // Parameters, AS and the body.
  Query ReadView();

 private:
  // Counts levels of the tree while it lives, so that nothing that walks it runs out of stack.
  class Nesting {
   public:
    explicit Nesting(Parser& parser) : parser_(parser), before_(parser.depth_) { Deepen(); }
    // Puts back the depth found at construction instead of subtracting one, so that further calls
    // of Deepen are undone too, also when an Error unwinds the stack: entered at depth 3, it
    // leaves 3.
    ~Nesting() { parser_.depth_ = before_; }
    void Deepen();

   private:
    Parser& parser_;
    int before_;
  };

  // Reads an item first and looks for a comma after it, so the result is never empty: `a, b, c`
  // makes three calls. After a trailing comma `item` is called once more and meets whatever
  // follows.
  template <class Item>
  std::vector<Item> ListOf(Item (Parser::*item)()) {
    std::vector<Item> items;
    do {
      items.push_back((this->*item)());
    } while (tokens_.Accept(","));
    return items;
  }

  // For `()` the item is called with the closing parenthesis next, so no empty list comes back.
  template <class Item>
  std::vector<Item> ParenthesizedListOf(Item (Parser::*item)()) {
    tokens_.Expect("(");
    std::vector<Item> items = ListOf(item);
    tokens_.Expect(")");
    return items;
  }

  // parse_statement.cpp
  void ExpectEnd();
  Block StatementsUpTo(std::string_view closing);
  Statement AnyStatement();
  Statement BeginStatement();
  Statement CommitStatement();
  Statement RollbackStatement();
  Statement DeclareStatement();
  Statement SetStatement();
  Statement OptionStatement();
  Statement IfStatement();
  Statement WhileStatement();
  Statement ReturnStatement();
  Statement PrintStatement();
  Statement ExecuteStatement();
  Statement CursorDefinition(std::size_t cursor);
  Statement CursorStatement(CursorStep::Action action);
  Query ConditionQuery();
  std::size_t DeclareVariable();
  std::size_t TakeVariable();
  std::size_t ValueVariable();
  static Query QueryOf(std::vector<Expression> values);

  // parse_query.cpp
  Statement SelectStatement();
  Statement InsertStatement();
  Statement UpdateStatement();
  Statement DeleteStatement();
  // `assigned` may be null, which is the default here. OneSelect has no default, so its callers
  // must state what they pass.
  Query AnyQuery(std::vector<std::size_t>* assigned = nullptr);
  std::shared_ptr<const Query> Subquery();
  Select OneSelect(std::vector<std::size_t>* assigned);
  SelectItem Item();
  Ordering OrderItem();
  std::vector<TableSource> From();
  std::string JoinOperator();
  TableSource Source();
  ObjectName Target();
  void SkipTableHints();
  std::string Alias();
  std::optional<Expression> ConditionAfter(std::string_view keyword);
  std::pair<std::string, Expression> ColumnAssignment();
  std::vector<Expression> ValueRow();
  std::string Name() { return tokens_.TakeName(); }

  // parse_expression.cpp
  Expression Condition();
  Expression Conjunction();
  Expression Junction(std::string_view keyword, Expression (Parser::*operand)());
  Expression Negation();
  Expression Predicate();
  Expression Membership(Expression tested);
  Expression Scalar();
  Expression Product();
  // The list does not own its strings' array, which lives only as long as the calling expression,
  // so it must not be kept.
  Expression Chain(std::initializer_list<std::string_view> operators,
                   Expression (Parser::*operand)());
  Expression Signed();
  Expression Primary();
  Expression VariableValue();
  Expression Case();
  Expression Cast();
  Expression FunctionCall();
  Expression ColumnReference();

  // parse_definition.cpp
  Statement CreateStatement();
  Statement AlterStatement();
  Statement DropStatement();
  Statement CreateIndex();
  Statement CreateModuleStatement(ObjectKind kind);
  ObjectKind KindOfObject();
  void TableElement(CreateTable& table);
  bool ColumnOption(TableColumn& column, CreateTable& table);
  std::string DefaultValue();
  std::optional<Index> Key();
  std::string IndexColumn();
  void SkipFileGroups();
  // T-SQL reads a bare varchar as varchar(1) in a declaration but as varchar(30) in CAST, so the
  // default fits only the former.
  SqlType Type(std::int32_t default_length = 1);

  TokenStream tokens_;
  // Growing may move the elements, so a position stays valid where a reference would not.
  std::vector<Variable> variables_;
  int depth_ = 0;
};

}  // namespace tav::tsql
