#pragma once

struct BITMAP;

// The box the prompts and panels of a mission stand in: black, in a blue frame five pixels wide
// made of five nested outlines, from (left, top) to (right, bottom), both corners included.
void draw_prompt_box(BITMAP* target, int left, int top, int right, int bottom);
