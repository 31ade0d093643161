#pragma once

struct BITMAP;

// The ground of THE BASE, in six layers. Each layer is a fixed strip of pictures that moves down
// the screen one pixel per call and never wraps: its own scroll position counts the frames of the
// mission. A call made while `stop` is 99 (the last frame of a mission) draws as usual and then
// rewinds the layer, so that the next mission starts from the beginning of the strip.

// `count` ground tiles, the k-th at (x_positions[k], y_positions[k] + scroll).
void display_ground(BITMAP* tile, BITMAP* target, int count, const int* x_positions,
                    const int* y_positions);
void display_forests(BITMAP* first_tree, BITMAP* second_tree, BITMAP* target);
void display_airport(BITMAP* starting_line, BITMAP* left_building, BITMAP* right_building,
                     BITMAP* target);
void display_road(BITMAP* road, BITMAP* target);
// The first and second car are two pictures loaded from one file.
void display_cars(BITMAP* first_car, BITMAP* second_car, BITMAP* third_car, BITMAP* target);
void display_buildings(BITMAP* first_building, BITMAP* second_building, BITMAP* third_building,
                       BITMAP* target);
