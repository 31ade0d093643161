#pragma once

#include <memory>
#include <string>

#include "scores/store/store.h"

// The store in one SQLite file, `folder`/scores.sqlite, made with its tables when missing. Any
// number of services and verifiers on this machine may open the same file at once: every write
// is a transaction that takes the file's one writer's lock at its start, and waits for it a while.
// Returns nullptr and why in `why` when the folder or the file cannot be used.
std::unique_ptr<Store> open_sqlite_store(const std::string& folder, std::string& why);
