#include "platform/files/file_keeping.h"

#include <emscripten.h>

#include <cerrno>
#include <cstdio>

#include <sys/stat.h>

// In the browser the game's files live in memory, under a folder the page keeps in the browser's
// IndexedDB (packaging/web/pre.js mounts it). A save is made whole as on the desktop, and then
// handed to IndexedDB at once: the browser copies asynchronously, and a tab closed before a later
// save would otherwise lose this one.
// Its names on Module, shared with the page: packaging/web/page_contract.md.

void before_writing() {}

bool settle_written(int) {
  return true;
}

bool take_free_name(const std::string& temporary, const std::string& path) {
  // The browser's file system has no hard links; the page's one thread is the only writer, so a
  // name free now is still free at the rename.
  struct stat taken {};
  if (lstat(path.c_str(), &taken) == 0) {
    errno = EEXIST;
    return false;
  }
  return std::rename(temporary.c_str(), path.c_str()) == 0;
}

void after_saving() {
  // Copies what changed in the kept folder to IndexedDB (the page queues a copy asked for while
  // another runs).
  EM_ASM({
    if (Module.velmoKeepFiles) {
      Module.velmoKeepFiles();
    }
  });
}
