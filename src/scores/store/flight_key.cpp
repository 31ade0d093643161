/*
 * Turns a replay into its key: neighbouring runs with the same keys are joined, the fields are
 * laid out as bytes by Canonical, and those are hashed. Any change to the tag, the order or a
 * width gives every flight another key.
 */
#include "scores/store/flight_key.h"

#include <openssl/evp.h>

#include <cstdint>
#include <stdexcept>

namespace {

// The canonical form: a tag for the form's own edition, then every field at a fixed width,
// lowest byte first.
class Canonical {
 public:
  explicit Canonical(const char* tag) : bytes_(tag) { bytes_.push_back('\0'); }
  void fixed(uint64_t value, int length) {
    for (int i = 0; i < length; ++i) {
      // The cast keeps the low byte: 258 at length 4 becomes 02 01 00 00. length must not pass 8,
      // the bytes of a uint64_t.
      bytes_.push_back(static_cast<char>(value >> (8 * i)));
    }
  }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

std::string sha256_hex(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
    throw std::runtime_error("SHA-256 is not to be had from OpenSSL");
  }
  static const char digits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    hex.push_back(digits[digest[i] >> 4]);
    hex.push_back(digits[digest[i] & 15]);
  }
  return hex;
}

}  // namespace

std::string flight_key(const Replay& replay) {
  std::vector<Key_run> runs;
  for (const Key_run& run : replay.runs) {
    // Runs of 3 and 2 ticks with the same keys become one of 5.
    if (!runs.empty() && runs.back().keys == run.keys) {
      runs.back().ticks += run.ticks;
    } else {
      runs.push_back(run);
    }
  }
  Canonical form("velmo flight 1");
  form.fixed(static_cast<uint32_t>(replay.mission), 4);
  form.fixed(static_cast<uint32_t>(replay.difficulty), 4);
  form.fixed(replay.random_draws, 8);
  // The count goes ahead of the list, so bytes of runs cannot pass for events.
  form.fixed(runs.size(), 8);
  for (const Key_run& run : runs) {
    form.fixed(run.ticks, 4);
    form.fixed(run.keys, 1);
  }
  form.fixed(replay.events.size(), 8);
  for (const Replay_event& event : replay.events) {
    form.fixed(event.tick, 4);
    form.fixed(static_cast<uint8_t>(event.kind), 1);
  }
  return sha256_hex(form.bytes());
}
