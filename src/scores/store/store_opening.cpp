#include "scores/store/store_opening.h"

#include "scores/store/postgres_store.h"
#include "scores/store/sqlite_store.h"

std::unique_ptr<Store> open_store(const std::string& where, std::string& why) {
  for (const char* scheme : {"postgresql://", "postgres://"}) {
    if (where.rfind(scheme, 0) == 0) {
      return open_postgres_store(where, why);
    }
  }
  return open_sqlite_store(where, why);
}
