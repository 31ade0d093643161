#pragma once

// While a screen asks for text, the window takes typed characters (platform/input/typed_text.h)
// as well as keys. Otherwise it takes keys alone, so that no input method ever holds one back.
void start_typing();
void stop_typing();
