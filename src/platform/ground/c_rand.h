#pragma once

// The C library's rand() and srand(), through which the game draws every random number: the GNU
// C library's own on the desktop, and the same sequence drawn by Glibc_rand where the C library
// is another.

int c_rand();
void c_srand(unsigned int seed);
