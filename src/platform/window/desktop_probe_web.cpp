#include "platform/window/desktop_probe.h"

#include <cstring>

// The browser draws the canvas with WebGL, on the GPU where it has one and in its own software
// (SwiftShader) where not; either way SDL's renderer is the only way onto the page. Full screen
// is the browser's to give.

Desktop_facts probe_desktop() {
  return Desktop_facts();
}

bool software_gl_renderer(const char* name) {
  return name == nullptr || std::strstr(name, "SwiftShader") != nullptr;
}
