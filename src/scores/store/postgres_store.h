#pragma once

#include <memory>
#include <string>

#include "scores/store/store.h"

// The store on a PostgreSQL server, for `url` (postgresql://... or postgres://...). Returns
// nullptr and why in `why` when the server cannot be reached or its tables cannot be made.
std::unique_ptr<Store> open_postgres_store(const std::string& url, std::string& why);
