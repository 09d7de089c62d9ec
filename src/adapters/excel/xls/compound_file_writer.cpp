/*
 * Wraps a workbook stream in a compound file with libgsf: the pieces go one after the other into a
 * single child of the root, and the finished container reaches the pending file in one Append. A
 * failure on the way throws before anything is appended.
 */
#include <memory>
#include <mutex>

#include <gsf/gsf.h>

#include "adapters/excel/failure.h"
#include "adapters/excel/xls/compound_file.h"

namespace tav::excel::xls {
namespace {

struct Unref {
  void operator()(void* object) const { g_object_unref(object); }
};
template <class T>
using Owned = std::unique_ptr<T, Unref>;

}  // namespace

// The file is put together in memory, so that a failed write is ours to see, with its reason.
void WriteWorkbookStream(std::span<const std::string_view> pieces, PendingFile& file) {
  static std::once_flag started;
  std::call_once(started, gsf_init);
  const Owned<GsfOutput> memory(gsf_output_memory_new());
  const Owned<GsfOutfile> root(gsf_outfile_msole_new(memory.get()));
  const Owned<GsfOutput> stream(gsf_outfile_new_child(root.get(), kWorkbookStream, FALSE));
  bool complete = true;
  for (const std::string_view piece : pieces) {
    const auto* bytes = reinterpret_cast<const guint8*>(piece.data());
    complete = complete && gsf_output_write(stream.get(), piece.size(), bytes);
  }
  // The order matters: the child closes first, then the root, which completes the container. Only
  // then are the bytes in `memory` fit to fetch.
  if (!complete || !gsf_output_close(stream.get()) || !gsf_output_close(GSF_OUTPUT(root.get()))) {
    ThrowRefused("工作簿太大，无法保存为.xls文件");
  }
  const guint8* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory.get()));
  // The bytes belong to `memory`, which lives until the function returns.
  file.Append({reinterpret_cast<const char*>(bytes),
               static_cast<std::size_t>(gsf_output_size(memory.get()))});
}

}  // namespace tav::excel::xls
