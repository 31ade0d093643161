/*
 * Picks the kind of store from how `where` begins: a PostgreSQL URL goes to one opener, and the
 * rest, a mistyped scheme included, is taken as a SQLite folder.
 */
#include "scores/store/store_opening.h"

#include <cstdio>

#include "scores/store/postgres_store.h"
#include "scores/store/sqlite_store.h"

std::unique_ptr<Store> open_store(const std::string& where, std::string& why) {
  for (const char* scheme : {"postgresql://", "postgres://"}) {
    // Searching backwards from position 0 can match only at the start.
    if (where.rfind(scheme, 0) == 0) {
      return open_postgres_store(where, why);
    }
  }
  return open_sqlite_store(where, why);
}

std::unique_ptr<Store> open_store_for_command(const std::string& where) {
  std::string why;
  std::unique_ptr<Store> store = open_store(where, why);
  if (!store) {
    std::fprintf(stderr, "velmo-scores: cannot open the store: %s\n", why.c_str());
  }
  return store;
}
