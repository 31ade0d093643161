#pragma once

#include <optional>
#include <string>

#include "scores/store/postgres_connection.h"
#include "scores/store/table_cursor.h"

// Makes the store's tables where they are missing, and gives the key of its table cursors
// (made with the tables, so that every service on one database reads the others' cursors).
// Safe when several services start at once on a new database.
Cursor_key make_tables(postgres::Connection& connection);
