/*
 * Lays out and saves one image of the whole catalogue in two passes. The first draws each picture,
 * gives its cell a place and finds the height of the sheet; only then can the bitmap be created
 * and the second pass paint headings and cells. Cell::w and Cell::h must agree with what draw_cell
 * paints, or neighbours overlap.
 */
#include "contact_sheet.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "canvas.h"
#include "catalogue.h"
#include "palettes.h"

namespace {

constexpr int sheet_w = 1400;
constexpr int margin = 8;
constexpr int pad = 6;  // background shown around each picture
constexpr int label_h = 12;
constexpr int heading_h = 28;
constexpr Rgb heading_gold{250, 204, 70};
constexpr Rgb sheet_grey{44, 44, 48};
constexpr Rgb label_white{230, 230, 230};

// Does not free its picture: copies share the pointer, and write_contact_sheet destroys it once
// after drawing. x and y are the label's top-left corner, set by the layout.
struct Cell {
  BITMAP* picture;
  const char* name;
  const char* group;
  int x = 0, y = 0;
  // Pictures without a transparent corner (the menu) cover any ground: shown once.
  bool opaque() const { return !is_clear(picture, 0, 0); }
  int grounds() const { return opaque() ? 1 : 2; }
  int w() const {
    const int name_w = text_length(font, name);
    // A picture 83 wide takes 2 * (83 + 12) + 6 = 196 pixels on two grounds, or 95 when opaque,
    // unless its name is wider.
    return std::max(name_w, grounds() * (picture->w + 2 * pad) + (grounds() - 1) * pad);
  }
  int h() const { return label_h + picture->h + 2 * pad; }
};

void draw_cell(BITMAP* sheet, const Cell& cell) {
  textout_ex(sheet, font, cell.name, cell.x, cell.y, colour(label_white), -1);
  const Rgb grounds[] = {base::ground, isles::sea};
  int x = cell.x;
  for (int g = 0; g < cell.grounds(); ++g) {
    const Rgb& ground = grounds[g];
    const int top = cell.y + label_h;
    rectfill(sheet, x, top, x + cell.picture->w + 2 * pad - 1, top + cell.picture->h + 2 * pad - 1,
             colour(ground));
    masked_blit(cell.picture, sheet, 0, 0, x + pad, top + pad, cell.picture->w, cell.picture->h);
    // The panel's own width plus a gap of one pad, as Cell::w counts it.
    x += cell.picture->w + 3 * pad;
  }
}

}  // namespace

bool write_contact_sheet(const char* path) {
  std::vector<Cell> cells;
  for (int p = 0; p < catalogue_size; ++p) {
    cells.push_back({catalogue[p].draw(), catalogue[p].file_name, catalogue[p].group});
  }
  // Lay the cells out in rows, left to right, each group under its heading.
  struct Heading {
    const char* text;
    int y;
  };
  std::vector<Heading> headings;
  int x = margin;
  int y = margin;
  int row_h = 0;
  const char* group = nullptr;
  for (Cell& cell : cells) {
    const bool new_group = group == nullptr || std::strcmp(group, cell.group) != 0;
    // The x > margin test lets a cell too wide for the sheet stay on an empty row, where it is
    // clipped at the right.
    if (new_group || (x > margin && x + cell.w() > sheet_w - margin)) {
      x = margin;
      y += row_h + (row_h > 0 ? margin : 0);
      row_h = 0;
    }
    if (new_group) {
      group = cell.group;
      headings.push_back({group, y});
      y += heading_h;
    }
    cell.x = x;
    cell.y = y;
    x += cell.w() + 2 * margin;
    row_h = std::max(row_h, cell.h());
  }
  BITMAP* sheet = create_bitmap(sheet_w, y + row_h + margin);
  clear_to_color(sheet, colour(sheet_grey));
  for (const Heading& heading : headings) {
    big_text(sheet, heading.text, margin, heading.y + 4, 2, heading_gold);
  }
  for (const Cell& cell : cells) {
    draw_cell(sheet, cell);
    destroy_bitmap(cell.picture);
  }
  // save_bmp returns 0 on success.
  const bool written = save_bmp(path, sheet, nullptr) == 0;
  destroy_bitmap(sheet);
  return written;
}
