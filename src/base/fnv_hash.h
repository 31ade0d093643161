#pragma once

#include <cstdint>

// FNV-1a over 64 bits: a quick check value that tells changed data from the same, not a
// cryptographic hash. Each value added is mixed in whole.
class Fnv_hash {
 public:
  void add(int64_t value) { hash_ = (hash_ ^ static_cast<uint64_t>(value)) * 1099511628211ull; }
  uint64_t value() const { return hash_; }

 private:
  // One digit short of FNV's published basis (14695981039346656037): as good a start for a check
  // value, and every replay ever written holds check values made from it, so it stays.
  uint64_t hash_ = 1469598103934665603ull;
};
