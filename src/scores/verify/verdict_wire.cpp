/*
 * Writes a verdict as one JSON object and reads it back, for the pipe between a flight's child and
 * its verifier. The keys must be the same on both sides, and `seconds` is not among them.
 */
#include "scores/verify/verdict_wire.h"

#include <nlohmann/json.hpp>

std::string verdict_to_text(const Verdict& verdict) {
  const nlohmann::json text = {
      {"verified", verdict.verified}, {"end", verdict.end},
      {"ticks", verdict.ticks},       {"enemies", verdict.enemies},
      {"energy", verdict.energy},     {"score", verdict.score},
      {"reason", verdict.reason},     {"first_mismatch_tick", verdict.first_mismatch_tick},
      {"rules", verdict.rules},       {"game_version", verdict.game_version}};
  // Bytes that are not valid UTF-8 are replaced; by default dump would throw on them.
  return text.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool verdict_from_text(const std::string& text, Verdict& verdict) {
  // With exceptions off, text that does not parse gives a discarded value, which is no object.
  const nlohmann::json read = nlohmann::json::parse(text, nullptr, false);
  if (!read.is_object()) {
    return false;
  }
  try {
    // at() throws on a missing key and get on a wrong type; fields read before that stay changed.
    verdict.verified = read.at("verified").get<bool>();
    verdict.end = read.at("end").get<std::string>();
    verdict.ticks = read.at("ticks").get<int>();
    verdict.enemies = read.at("enemies").get<int>();
    verdict.energy = read.at("energy").get<int>();
    verdict.score = read.at("score").get<int>();
    verdict.reason = read.at("reason").get<std::string>();
    verdict.first_mismatch_tick = read.at("first_mismatch_tick").get<int>();
    verdict.rules = read.at("rules").get<int>();
    verdict.game_version = read.at("game_version").get<std::string>();
  } catch (const nlohmann::json::exception&) {
    return false;
  }
  return true;
}
