#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "adapters/tsql/parser.h"
#include "adapters/tsql/plan.h"
#include "adapters/tsql/syntax.h"

namespace tav::tsql {

// What all batches of one shape share.
struct Program {
  Batch batch;
  // Made when a statement first runs, and found by the address of its node.
  std::unordered_map<const void*, Plan> plans;
};

// One run of a batch or a procedure.
struct Frame {
  std::shared_ptr<Program> program;
  std::vector<Value> literals;
  std::vector<Value> variables;
};

// Parses a text only when it differs from the earlier ones in more than its literals.
class BatchCache {
 public:
  using Reader = Batch (Parser::*)();

  explicit BatchCache(Reader reader) : reader_(reader) {}

  // A frame whose variables are all Null.
  Frame FrameFor(std::string_view sql);

 private:
  Reader reader_;
  std::unordered_map<std::string, std::shared_ptr<Program>> programs_;
  std::size_t size_ = 0;  // Of all shapes, in bytes.
};

}  // namespace tav::tsql
