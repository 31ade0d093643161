#pragma once

#include <string>
#include <vector>

#include "scores/store/store.h"

// The tables as a web page, readable without any script: every text from a player or the store
// is escaped, and each entry links to its flight, watched in the browser build under /play/.

// `text` with &, <, >, " and ' written as entities: safe in an element and in a quoted attribute.
std::string html_escape(const std::string& text);

struct Page_board {
  std::string title;
  std::string note;
  Board board;
  Table_page page;
};

// `difficulty` is the one the page shows (0 for every one); `counts` go in its foot.
std::string tables_page(const std::vector<Page_board>& boards, int difficulty,
                        const Flight_counts& counts);
