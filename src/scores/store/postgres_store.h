#pragma once

#include <memory>
#include <string>

#include "scores/store/store.h"

// The store on a PostgreSQL server, at a postgresql:// (or postgres://) URL: any number of
// services and verifiers on any number of machines may share one database. Its tables are made
// when missing. Returns nullptr and why in `why` when the database cannot be reached or its
// tables cannot be made.
//
// A page holds at most 1000 entries, whatever its limit asks: each is one range of an index,
// and a request for the whole board would be a scan of it.
//
// A connection is kept for each thread at work (idle ones are kept for the next), and one the
// server dropped is opened again. A failure the store cannot get round (the server gone for
// good) is thrown as Store_failure (store.h).
std::unique_ptr<Store> open_postgres_store(const std::string& url, std::string& why);
