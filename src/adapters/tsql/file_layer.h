#pragma once

#include <sqlite3.h>

namespace tav::tsql {

// A layer of files between SQLite and the layer below it, whose files each stand for one file
// below: `Below` gives that file. `kForwarding` is a table in which each method calls the method
// of the same name on the file below; a layer copies it and replaces the methods that it changes,
// which reach the file below through `Forward`.
template <sqlite3_file* (*Below)(sqlite3_file*)>
struct FileLayer {
  template <auto kMethod>
  struct Forward;

  template <class Result, class... Arguments,
            Result (*sqlite3_io_methods::*kMethod)(sqlite3_file*, Arguments...)>
  struct Forward<kMethod> {
    static Result Call(sqlite3_file* file, Arguments... arguments) {
      sqlite3_file* const below = Below(file);
      return (below->pMethods->*kMethod)(below, arguments...);
    }
  };

  static constexpr sqlite3_io_methods kForwarding = {
      3,
      Forward<&sqlite3_io_methods::xClose>::Call,
      Forward<&sqlite3_io_methods::xRead>::Call,
      Forward<&sqlite3_io_methods::xWrite>::Call,
      Forward<&sqlite3_io_methods::xTruncate>::Call,
      Forward<&sqlite3_io_methods::xSync>::Call,
      Forward<&sqlite3_io_methods::xFileSize>::Call,
      Forward<&sqlite3_io_methods::xLock>::Call,
      Forward<&sqlite3_io_methods::xUnlock>::Call,
      Forward<&sqlite3_io_methods::xCheckReservedLock>::Call,
      Forward<&sqlite3_io_methods::xFileControl>::Call,
      Forward<&sqlite3_io_methods::xSectorSize>::Call,
      Forward<&sqlite3_io_methods::xDeviceCharacteristics>::Call,
      Forward<&sqlite3_io_methods::xShmMap>::Call,
      Forward<&sqlite3_io_methods::xShmLock>::Call,
      Forward<&sqlite3_io_methods::xShmBarrier>::Call,
      Forward<&sqlite3_io_methods::xShmUnmap>::Call,
      Forward<&sqlite3_io_methods::xFetch>::Call,
      Forward<&sqlite3_io_methods::xUnfetch>::Call,
  };
};

}  // namespace tav::tsql
