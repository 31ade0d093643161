#pragma once

#include <libpq-fe.h>

#include <string>

// A table of `flights` verified completed flights of a quarter as many players, sent over the
// last year, written straight into a store's own tables in a few statements, with the boards'
// entries and counts as the store would have kept them had the flights come one by one. For
// measuring pages of a table of a million flights without flying a million.

// Runs SQL on its own connection; exits with its error if it fails. Its first value, or "".
std::string postgres_sql(PGconn* connection, const std::string& text);

// SQL for a player's name of letters ("P" and the digits as letters) for the SQL number.
std::string postgres_player_name(const std::string& number);

// Into the PostgreSQL store of `connection`, whose tables the store has made.
void load_postgres_flights(PGconn* connection, int flights);

// Into the SQLite store in `folder` (its tables made by opening it first): "" or what failed.
std::string load_sqlite_flights(const std::string& folder, int flights);
