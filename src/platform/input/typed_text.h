#pragma once

#include <string>

// The characters typed while a screen asks for text (platform/window/typing.h), as the keyboard's
// layout types them (':' is SHIFT and ';' on one keyboard, another key on the next): key[] only
// tells where a key is, and readkey() knows no shift but for the letters.

// Text the window typed (UTF-8), or a test's.
void text_typed(const char* text);

// What has been typed since the last call, and forgets it.
std::string take_typed_text();
