#include <cstddef>
#include <cstdint>

// The C library of the browser build (emscripten's musl) compares memory byte by byte. The window
// compares the whole picture with the one last shown once a refresh, to show only what changed:
// byte by byte, that alone took an idle menu several per cent of a core in the browser. Here
// sixteen bytes are compared at once while they agree (the compiler makes it one SIMD compare),
// and the first byte that differs gives the answer, as the C library's does. Built without the
// compiler's own idea of memcmp (web.cmake), which would call this very function from it.

extern "C" int memcmp(const void* left, const void* right, size_t size) {
  const unsigned char* l = static_cast<const unsigned char*>(left);
  const unsigned char* r = static_cast<const unsigned char*>(right);
  size_t at = 0;
  for (; at + 16 <= size; at += 16) {
    uint64_t a[2];
    uint64_t b[2];
    __builtin_memcpy(a, l + at, sizeof a);
    __builtin_memcpy(b, r + at, sizeof b);
    if (((a[0] ^ b[0]) | (a[1] ^ b[1])) != 0) {
      break;
    }
  }
  for (; at < size; ++at) {
    if (l[at] != r[at]) {
      return l[at] - r[at];
    }
  }
  return 0;
}
