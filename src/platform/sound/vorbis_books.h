#pragma once

#include <cstddef>

// Vorbis's setup header opens with the codebooks, by which every packet of sound is decoded.
// libvorbis reads them when a piece is opened but builds their codes, and so finds out whether
// they make any, only when the first sample is asked for; and a piece whose codes it refuses
// then is left half built, so that the next try divides by zero (or the mixer, whose seek to the
// start fails, plays nothing). The game therefore tests the codebooks itself before the decoder
// sees them, as the decoder will. What follows them in the header the decoder tests on opening.

// The most entries one codebook may hold. libvorbis builds each book's decoding tables when a
// piece first plays or is sought, and sorts the book's codewords there through two arrays it
// takes on the stack (alloca), 12 bytes an entry used: on the game's thread, with Linux's 8 MB
// stack, a book of 698,100 entries overflowed it and the game died (measured through the game
// itself; 352,000 did with a 4 MB stack, 1,000,000 played with 16 MB). 65,536 entries take
// 768 KB there, a tenth of the stack, and still play on a stack of 1 MB; libvorbis's encoder
// writes books of at most 6,561 entries, the game's own pieces of 625. (SDL_mixer's stb_vorbis,
// in the browser, builds its books on the heap.)
constexpr long most_book_entries = 1L << 16;

// The most codebook values all books of a piece may hold together: their entries, times their
// dimension where they have a vector each. The decoders keep some 14 bytes of each entry and 4
// to 12 of each value, and a header of a few bytes could otherwise ask for gigabytes; a piece
// at this many plays with some 9 MB more than one of the game's own, which hold about 10,000.
constexpr long most_book_values = 1L << 20;

// Whether the setup header `packet` of `length` bytes begins as Vorbis's does and holds whole
// codebooks that the decoder can build: each of one dimension or more and at most
// most_book_entries entries, with its values, its codeword lengths making one whole code (every
// codeword claimed, none twice, or a single word of one bit), and all of them together at most
// most_book_values.
bool vorbis_books_sound(const unsigned char* packet, size_t length);
