#pragma once

#include <memory>
#include <string>

#include "scores/store/store.h"

// Opens the store at `where`: a postgresql:// (or postgres://) URL, or else a folder holding
// scores.sqlite (made, with its tables, when missing). Returns nullptr and why in `why` when it
// cannot be opened (a database that cannot be reached, a folder that cannot be written).
std::unique_ptr<Store> open_store(const std::string& where, std::string& why);

// The same, for a command: when the store cannot be opened, says so in one line on stderr
// ("velmo-scores: cannot open the store: ...") and returns nullptr.
std::unique_ptr<Store> open_store_for_command(const std::string& where);
