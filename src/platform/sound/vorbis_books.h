#pragma once

#include <cstddef>

// Vorbis's setup header opens with the codebooks, by which every packet of sound is decoded.
// libvorbis reads them when a piece is opened but builds their codes, and so finds out whether
// they make any, only when the first sample is asked for; and a piece whose codes it refuses
// then is left half built, so that the next try divides by zero (or the mixer, whose seek to the
// start fails, plays nothing). The game therefore tests the codebooks itself before the decoder
// sees them, as the decoder will. What follows them in the header the decoder tests on opening.

// The most codebook values a piece may hold: its entries, times their dimension where they have
// a vector each. libvorbis keeps about four bytes of each, and a header of a few bytes could
// otherwise ask for gigabytes; the encoder's own pieces hold at most some 64,000.
constexpr long most_book_values = 1L << 20;

// Whether the setup header `packet` of `length` bytes begins as Vorbis's does and holds whole
// codebooks that the decoder can build: each of one dimension or more, with its values, its
// codeword lengths making one whole code (every codeword claimed, none twice, or a single word
// of one bit), and all of them together at most most_book_values.
bool vorbis_books_sound(const unsigned char* packet, size_t length);
