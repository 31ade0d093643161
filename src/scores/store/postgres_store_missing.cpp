// Built in place of postgres_store.cpp while this build has no PostgreSQL store.
#include "scores/store/postgres_store.h"

__attribute__((weak)) std::unique_ptr<Store> open_postgres_store(const std::string&,
                                                                 std::string& why) {
  why = "PostgreSQL is not built in";
  return nullptr;
}
