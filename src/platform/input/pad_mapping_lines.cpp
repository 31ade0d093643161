#include "platform/input/pad_mapping_lines.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string_view>
#include <utility>

namespace {

constexpr std::string_view platform_field = "platform:";
// Where SDL keeps a pad's CRC and its version in a GUID (16-bit fields, bytes 2–3 and 12–13).
constexpr size_t crc_at = 2;
constexpr size_t version_at = 12;
// SDL reads at most 16 bytes of a GUID, written as 32 hexadecimal digits.
constexpr size_t guid_digits = 32;

bool same_ignoring_case(std::string_view text, std::string_view word) {
  return text.size() == word.size() && SDL_strncasecmp(text.data(), word.data(), word.size()) == 0;
}

bool for_this_system(std::string_view line, std::string_view system) {
  const size_t field = line.find(platform_field);
  if (field == std::string_view::npos) {
    return false;
  }
  const size_t name = field + platform_field.size();
  const size_t comma = line.find(',', name);
  return comma != std::string_view::npos &&
         same_ignoring_case(line.substr(name, comma - name), system);
}

// The GUID as SDL reads it from a line: its digits in pairs, anything but a digit as 0.
SDL_JoystickGUID guid_of(std::string_view field) {
  char digits[guid_digits + 1] = {};
  field.copy(digits, guid_digits);
  return SDL_JoystickGetGUIDFromString(digits);
}

SDL_JoystickGUID cleared(SDL_JoystickGUID guid, size_t at) {
  guid.data[at] = 0;
  guid.data[at + 1] = 0;
  return guid;
}

// SDL keeps a line's GUID without its CRC, and never matches a pad to a GUID of zero.
bool names_no_pad(const SDL_JoystickGUID& guid) {
  const SDL_JoystickGUID kept = cleared(guid, crc_at);
  return std::all_of(std::begin(kept.data), std::end(kept.data), [](Uint8 b) { return b == 0; });
}

// The fields of a line after its name, each ended by a comma but perhaps the last (and the line
// perhaps by a CR, of a file written with CR LF).
size_t fields_in(std::string_view rest) {
  if (!rest.empty() && rest.back() == '\r') {
    rest.remove_suffix(1);
  }
  const size_t commas = static_cast<size_t>(std::count(rest.begin(), rest.end(), ','));
  return commas + (!rest.empty() && rest.back() != ',' ? 1 : 0);
}

}  // namespace

Pad_mapping_lines::Kind Pad_mapping_lines::kind_of(const SDL_JoystickGUID& guid) {
  const SDL_JoystickGUID general = cleared(cleared(guid, crc_at), version_at);
  Kind kind;
  std::memcpy(&kind.first, general.data, sizeof kind.first);
  std::memcpy(&kind.second, general.data + sizeof kind.first, sizeof kind.second);
  return kind;
}

Pad_mapping_lines::Pad_mapping_lines(std::string text) : text_(std::move(text)) {
  const std::string_view system = SDL_GetPlatform();
  const std::string_view all(text_.data(), std::min(text_.find('\0'), text_.size()));
  for (size_t start = 0; start < all.size();) {
    const size_t end = std::min(all.find('\n', start), all.size());
    const std::string_view line = all.substr(start, end - start);
    const size_t guid_end = line.find(',');
    const size_t name_end =
        guid_end != std::string_view::npos ? line.find(',', guid_end + 1) : std::string_view::npos;
    if (for_this_system(line, system) && name_end != std::string_view::npos) {
      const std::string_view field = line.substr(0, guid_end);
      const SDL_JoystickGUID guid = guid_of(field);
      if (fields_in(line.substr(name_end + 1)) > most_bindings_per_line) {
        overlong_ = true;
      } else if (same_ignoring_case(field, "default")) {
        every_pad_ = line;
      } else if (!names_no_pad(guid)) {
        lines_.push_back({kind_of(guid), start, line.size()});
      }
    }
    start = end + 1;
  }
  // By kind, and in the file's order within each.
  std::sort(lines_.begin(), lines_.end(), [](const Line& a, const Line& b) {
    return a.kind < b.kind || (a.kind == b.kind && a.start < b.start);
  });
  for (size_t first = 0, next = 0; first < lines_.size(); first = next) {
    next = first + 1;
    while (next < lines_.size() && lines_[next].kind == lines_[first].kind) {
      ++next;
    }
    cut_ = cut_ || next - first > most_lines_per_pad;
  }
}

std::vector<std::string> Pad_mapping_lines::take(const SDL_JoystickGUID& guid) {
  const Kind kind = kind_of(guid);
  if (std::find(taken_.begin(), taken_.end(), kind) != taken_.end()) {
    return {};
  }
  taken_.push_back(kind);
  const auto [first, last] =
      std::equal_range(lines_.begin(), lines_.end(), Line{kind, 0, 0},
                       [](const Line& a, const Line& b) { return a.kind < b.kind; });
  const auto from = last - std::min<std::ptrdiff_t>(last - first, most_lines_per_pad);
  std::vector<std::string> found;
  for (auto line = from; line != last; ++line) {
    found.emplace_back(text_, line->start, line->size);
  }
  return found;
}
