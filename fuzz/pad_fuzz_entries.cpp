// The fuzz entry of the pad mappings file (see fuzz_entries.h).

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_entries.h"
#include "platform/input/pad_mapping_lines.h"

namespace {

// The GUID a line begins with, as SDL reads it: at most 32 digits, up to the first comma.
SDL_JoystickGUID guid_of(std::string_view line) {
  char digits[33] = {};
  line.substr(0, std::min(line.find(','), line.size())).copy(digits, 32);
  return SDL_JoystickGetGUIDFromString(digits);
}

// Whether `line` is a whole line of `file`.
bool whole_line_of(std::string_view file, std::string_view line) {
  for (size_t at = file.find(line); at != std::string_view::npos; at = file.find(line, at + 1)) {
    if ((at == 0 || file[at - 1] == '\n') &&
        (at + line.size() == file.size() || file[at + line.size()] == '\n')) {
      return true;
    }
  }
  return false;
}

// Whether `line` may serve a pad: a whole line of the file before its first NUL byte, for this
// system (its first "platform:" field, in any case), of no more fields after its name than a
// line may hold.
bool may_serve(std::string_view file, std::string_view line) {
  if (line.find('\n') != std::string_view::npos || !whole_line_of(file, line)) {
    return false;
  }
  const size_t platform = line.find("platform:");
  const std::string_view system = SDL_GetPlatform();
  const size_t name_end = line.find(',', line.find(',') + 1);
  if (platform == std::string_view::npos || name_end == std::string_view::npos ||
      line.size() < platform + 9 + system.size() ||
      SDL_strncasecmp(line.data() + platform + 9, system.data(), system.size()) != 0 ||
      line.substr(platform + 9 + system.size(), 1) != ",") {
    return false;
  }
  std::string_view fields = line.substr(name_end + 1);
  if (!fields.empty() && fields.back() == '\r') {
    fields.remove_suffix(1);
  }
  const auto commas = static_cast<size_t>(std::count(fields.begin(), fields.end(), ','));
  return commas + (!fields.empty() && fields.back() != ',' ? 1 : 0) <=
         Pad_mapping_lines::most_bindings_per_line;
}

}  // namespace

bool fuzz_pad_mappings(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string_view file(text.data(), std::min(text.find('\0'), text.size()));
  Pad_mapping_lines lines(text);
  bool served = !lines.for_every_pad().empty();
  if (served && !may_serve(file, lines.for_every_pad())) {
    return false;
  }
  // Every pad a line of the file names, as SDL would hand its GUID.
  for (size_t start = 0; start < file.size();) {
    const size_t end = std::min(file.find('\n', start), file.size());
    const std::vector<std::string> taken = lines.take(guid_of(file.substr(start, end - start)));
    if (taken.size() > Pad_mapping_lines::most_lines_per_pad) {
      return false;
    }
    for (const std::string& line : taken) {
      if (!may_serve(file, line)) {
        return false;
      }
    }
    served = served || !taken.empty();
    start = end + 1;
  }
  return served == lines.any();
}
