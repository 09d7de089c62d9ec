/*
 * Takes the workbook stream out of a compound file, and puts one into a new file, by way of
 * libgsf. Reading finds the stream among the root's children and copies it whole into a string;
 * writing builds the container in memory and appends the finished bytes to the pending file. Both
 * start the library first, and hold its objects in owners that drop their reference on every way
 * out, exceptions included.
 */
#include "adapters/excel/xls/compound_file.h"

#include <memory>
#include <mutex>

#include <gsf/gsf.h>

#include "adapters/excel/failure.h"
#include "common/text.h"

namespace tav::excel::xls {
namespace {

constexpr char kStreamName[] = "Workbook";

// Takes `void*` so that one deleter serves all the GObject types here. A unique_ptr does not call
// it for null.
struct Unref {
  void operator()(void* object) const { g_object_unref(object); }
};
template <class T>
using Owned = std::unique_ptr<T, Unref>;

// libgsf would print its own findings about a damaged file, beside the error that reports it.
void StartLibrary() {
  static std::once_flag once;
  std::call_once(once, [] {
    gsf_init();
    for (const char* domain : {"libgsf", "libgsf:msole"}) {
      g_log_set_handler(
          domain, G_LOG_LEVEL_MASK, [](const char*, GLogLevelFlags, const char*, void*) {},
          nullptr);
    }
  });
}

Owned<GsfInput> OpenStream(GsfInfile* root, std::string_view name) {
  const int count = gsf_infile_num_children(root);
  for (int i = 0; i < count; ++i) {
    const char* child = gsf_infile_name_by_index(root, i);
    // A child without a name is passed over, and case does not matter.
    if (!child || !EqualsNoCase(child, name)) continue;
    Owned<GsfInput> stream(gsf_infile_child_by_index(root, i));
    // A child that is listed but cannot be opened is damage; null is kept for a name that is not
    // there.
    if (!stream) ThrowDamaged("复合文档不完整");
    return stream;
  }
  return nullptr;
}

}  // namespace

std::string ReadWorkbookStream(const std::string& path) {
  StartLibrary();
  const Owned<GsfInput> file(gsf_input_stdio_new(path.c_str(), nullptr));
  // A file that could not be opened gives a null root as well, so one check covers both.
  const Owned<GsfInfile> root(file ? gsf_infile_msole_new(file.get(), nullptr) : nullptr);
  if (!root) ThrowDamaged("复合文档不完整");

  const Owned<GsfInput> stream = OpenStream(root.get(), kStreamName);
  if (!stream && OpenStream(root.get(), "EncryptedPackage")) ThrowEncrypted();
  if (!stream) ThrowForeign();

  const gsf_off_t size = gsf_input_size(stream.get());
  // The size is what the file claims. Holding it against the size of the whole file keeps a false
  // claim from causing a huge allocation.
  if (size <= 0 || size > gsf_input_size(file.get())) ThrowDamaged("复合文档不完整");
  std::string bytes(static_cast<std::size_t>(size), '\0');
  if (!gsf_input_read(stream.get(), bytes.size(), reinterpret_cast<guint8*>(bytes.data()))) {
    ThrowDamaged("复合文档不完整");
  }
  return bytes;
}

// The file is put together in memory, so that a failed write is ours to see, with its reason.
void WriteWorkbookStream(std::span<const std::string_view> pieces, PendingFile& file) {
  StartLibrary();
  const Owned<GsfOutput> memory(gsf_output_memory_new());
  const Owned<GsfOutfile> root(gsf_outfile_msole_new(memory.get()));
  const Owned<GsfOutput> stream(gsf_outfile_new_child(root.get(), kStreamName, FALSE));
  bool complete = true;
  for (const std::string_view piece : pieces) {
    const auto* bytes = reinterpret_cast<const guint8*>(piece.data());
    // After the first failure the remaining pieces are not written, and `complete` stays false.
    complete = complete && gsf_output_write(stream.get(), piece.size(), bytes);
  }
  // The stream is closed before its root, whose closing completes the container.
  if (!complete || !gsf_output_close(stream.get()) || !gsf_output_close(GSF_OUTPUT(root.get()))) {
    ThrowRefused("工作簿太大，无法保存为.xls文件");
  }
  const guint8* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory.get()));
  file.Append({reinterpret_cast<const char*>(bytes),
               static_cast<std::size_t>(gsf_output_size(memory.get()))});
}

}  // namespace tav::excel::xls
