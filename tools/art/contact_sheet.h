#pragma once

// Writes every picture of the catalogue with its name onto one image, each shown twice, on the
// green ground of mission 1 and on the blue sea of mission 2, so the art can be reviewed at a
// glance. Returns false when the file cannot be written.
bool write_contact_sheet(const char* path);
