#include "scores/store/store.h"

#include "scores/store/postgres_store.h"
#include "scores/store/sqlite_store.h"

const char* state_name(Flight_state state) {
  switch (state) {
    case Flight_state::queued:
      return "queued";
    case Flight_state::flying:
      return "flying";
    case Flight_state::verified:
      return "verified";
    case Flight_state::rejected:
      break;
  }
  return "rejected";
}

std::unique_ptr<Store> open_store(const std::string& where, std::string& why) {
  for (const char* scheme : {"postgresql://", "postgres://"}) {
    if (where.rfind(scheme, 0) == 0) {
      return open_postgres_store(where, why);
    }
  }
  return open_sqlite_store(where, why);
}
