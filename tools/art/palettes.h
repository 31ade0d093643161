#pragma once

#include "canvas.h"

// The colours of the game. Each mission has its own small palette chosen against the colour the
// game clears its frames to (green ground, blue sea); the player's jet, its weapons and the fire
// of explosions are shared by both.

// The paint of one aircraft or missile. The tables below list the fields in this order.
struct Livery {
  Rgb wing;    // the large flat surfaces
  Rgb body;    // the fuselage
  Rgb dark;    // intakes, nozzles, engines
  Rgb canopy;  // glass
  Rgb accent;  // markings
  Rgb nose;    // nose cone or spinner
  Rgb edge;    // the one-pixel outline
};

namespace hero {
// Liveries: wing, body, dark, canopy, accent, nose, edge.
constexpr Livery jet{{176, 186, 200}, {196, 204, 216}, {70, 78, 92}, {50, 120, 200},
                     {250, 170, 30},  {120, 128, 140}, {18, 22, 34}};
constexpr Rgb rocket_body{226, 230, 236};
constexpr Rgb rocket_band{50, 120, 200};
}  // namespace hero

namespace fire {
constexpr Rgb white{255, 252, 230};
constexpr Rgb yellow{255, 226, 90};
constexpr Rgb orange{250, 150, 30};
constexpr Rgb red{214, 64, 20};
constexpr Rgb ember{140, 32, 12};
constexpr Rgb smoke_light{150, 142, 134};
constexpr Rgb smoke{98, 90, 86};
constexpr Rgb smoke_dark{52, 46, 44};
constexpr Rgb soot{60, 14, 6};  // the outline of flames
}  // namespace fire

// Mission 1, THE BASE: green ground (0, 128, 0), forests, concrete, red roofs; the enemy in
// crimson, which stands out best on green.
namespace base {
constexpr Rgb ground{0, 128, 0};
constexpr Rgb grass_dark{0, 100, 8};
constexpr Rgb grass_light{52, 156, 28};
constexpr Rgb meadow{120, 176, 48};
constexpr Rgb hay{172, 180, 84};
constexpr Rgb flower{236, 220, 90};
constexpr Rgb soil{118, 86, 48};
constexpr Rgb soil_light{156, 120, 72};
constexpr Rgb leaf_deep{0, 64, 20};
constexpr Rgb leaf{20, 104, 28};
constexpr Rgb leaf_light{70, 150, 40};
constexpr Rgb pine{8, 84, 52};
constexpr Rgb trunk{92, 60, 30};
constexpr Rgb concrete{172, 172, 160};
constexpr Rgb concrete_dark{128, 128, 118};
constexpr Rgb asphalt{72, 74, 80};
constexpr Rgb paint{236, 236, 224};
constexpr Rgb paint_yellow{236, 196, 56};
constexpr Rgb roof_tiles{164, 100, 70};  // muted, so red enemies stand out over the town
constexpr Rgb roof_olive{96, 112, 72};
constexpr Rgb roof_slate{88, 98, 116};
constexpr Rgb roof_steel{150, 160, 168};
constexpr Rgb wall{214, 200, 170};
// Shadows are see-through: every other pixel, so they darken whatever lies under them.
constexpr Rgb shadow{12, 40, 12};
constexpr Rgb edge{14, 30, 14};
// Liveries: wing, body, dark, canopy, accent, nose, edge.
constexpr Livery enemy{{168, 44, 40},   {188, 58, 50}, {60, 30, 34}, {36, 40, 56},
                       {236, 220, 200}, {96, 24, 24},  {36, 8, 10}};
constexpr Livery enemy_plane{{190, 70, 44},   {206, 86, 56},  {66, 40, 36}, {36, 40, 56},
                             {236, 220, 200}, {236, 196, 64}, {36, 10, 8}};
constexpr Rgb rocket_body{104, 104, 112};
constexpr Rgb rocket_tip{200, 40, 32};
}  // namespace base

// Mission 2, ISLES: blue sea (0, 0, 255), sand, jungle and rock; the enemy in ochre and
// olive, which stands out best on blue.
namespace isles {
constexpr Rgb sea{0, 0, 255};
constexpr Rgb swell{64, 96, 255};
constexpr Rgb trough{6, 12, 200};
constexpr Rgb rough{24, 44, 226};
constexpr Rgb spray{190, 212, 255};
constexpr Rgb crest{150, 186, 255};
constexpr Rgb foam{236, 244, 255};
constexpr Rgb shallows{30, 110, 250};
constexpr Rgb lagoon{70, 176, 236};
constexpr Rgb sand{232, 208, 140};
constexpr Rgb sand_dark{196, 164, 100};
constexpr Rgb jungle_deep{10, 76, 36};
constexpr Rgb jungle{30, 118, 44};
constexpr Rgb jungle_light{96, 168, 56};
constexpr Rgb rock{124, 112, 100};
constexpr Rgb rock_light{168, 156, 138};
constexpr Rgb palm_trunk{128, 94, 50};
constexpr Rgb edge{10, 14, 44};
// Liveries: wing, body, dark, canopy, accent, nose, edge.
constexpr Livery enemy{{214, 138, 48}, {226, 158, 66}, {82, 62, 40}, {36, 40, 56},
                       {190, 40, 30},  {170, 40, 28},  {40, 24, 10}};
constexpr Livery seaplane{{226, 206, 150}, {236, 218, 166}, {86, 70, 48}, {36, 40, 56},
                          {190, 40, 30},   {240, 236, 224}, {40, 24, 10}};
constexpr Livery heavy{{92, 96, 70},   {106, 110, 82}, {46, 46, 40}, {36, 40, 56},
                       {220, 160, 50}, {190, 40, 30},  {16, 16, 10}};
// The big rocket in the enemy's colours, an ochre body with red wings and warhead, so it can
// never be taken for the player's grey jet.
constexpr Livery missile{{184, 52, 36}, {216, 150, 62}, {82, 62, 40}, {36, 40, 56},
                         {96, 30, 22},  {196, 40, 30},  {40, 18, 10}};
constexpr Rgb rocket_body{214, 176, 90};
constexpr Rgb rocket_tip{190, 40, 30};
constexpr Rgb heavy_rocket_body{92, 96, 70};
constexpr Rgb heavy_rocket_tip{236, 200, 60};
}  // namespace isles
