/*
 * Turns a SQL text into a Frame, reusing the parsed Program of an earlier text of the same shape.
 * Each frame has its own literals and variables but shares the program, so a frame in use keeps
 * its program alive even when the cache drops or replaces it.
 */
#include "adapters/tsql/batch_cache.h"

#include <algorithm>
#include <utility>

#include "adapters/tsql/lexer.h"

namespace tav::tsql {
namespace {

// A program takes some fifty times the memory of its shape.
constexpr std::size_t kMaxSize = 1 << 20;

// Some literals are fixed in the parsed batch. If literal 0 is pinned at 5 and the new text has 6
// there, the program does not fit, and FrameFor parses again and replaces it.
bool Serves(const Program& program, const Shape& shape) {
  return std::ranges::all_of(program.batch.pinned, [&](const PinnedLiteral& pinned) {
    return shape.literals[pinned.index] == pinned.value;
  });
}

}  // namespace

Frame BatchCache::FrameFor(std::string_view sql) {
  Shape shape = ShapeOf(sql);
  auto found = programs_.find(shape.text);
  if (found == programs_.end() || !Serves(*found->second, shape)) {
    Parser parser(sql);
    auto program = std::make_shared<Program>(Program{.batch = (parser.*reader_)()});
    if (size_ > kMaxSize) {
      programs_.clear();
      size_ = 0;
    }
    size_ += shape.text.size();
    found = programs_.insert_or_assign(std::move(shape.text), std::move(program)).first;
  }
  const std::shared_ptr<Program>& program = found->second;
  return {program, std::move(shape.literals),
          std::vector(program->batch.variables.size(), Value::Null())};
}

}  // namespace tav::tsql
