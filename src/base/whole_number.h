#pragma once

// Reads `text` as a whole number from `least` to `most` and nothing else (no blank, no sign
// beyond a leading '-', no trailing character), as the command lines take their numbers. Leaves
// `value` as it was and returns false otherwise.
bool whole_number_in(const char* text, long least, long most, int& value);
