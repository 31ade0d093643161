/*
 * Counts verdicts and their durations and writes them, with the store's counts, as Prometheus
 * text. The mutex lets verification and text be called from different threads.
 */
#include "scores/http/metrics.h"

#include <cstdio>

namespace {

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

}  // namespace

void Metrics::verification(bool verified, double seconds) {
  const std::lock_guard<std::mutex> hold(mutex_);
  // The buckets are cumulative, as Prometheus expects: 0.25 seconds adds one to the bucket for 0.3
  // and to every larger one, eight of the ten. Anything over 20 is in none of them and shows only
  // in count_.
  for (size_t i = 0; i < bounds.size(); ++i) {
    if (seconds <= bounds[i]) {
      ++buckets_[i];
    }
  }
  ++count_;
  sum_ += seconds;
  ++(verified ? verified_ : rejected_);
}

std::string Metrics::text(const Flight_counts& counts) const {
  std::string out =
      "# HELP velmo_scores_flights Flights in the store, by state (a flying one is queued).\n"
      "# TYPE velmo_scores_flights gauge\n";
  out += "velmo_scores_flights{state=\"queued\"} " + std::to_string(counts.queued) + "\n";
  out += "velmo_scores_flights{state=\"verified\"} " + std::to_string(counts.verified) + "\n";
  out += "velmo_scores_flights{state=\"rejected\"} " + std::to_string(counts.rejected) + "\n";
  // The store's counts come in as an argument and need no lock. From here on it is held to the
  // end, so the buckets, sum and count belong to the same moment.
  const std::lock_guard<std::mutex> hold(mutex_);
  out +=
      "# HELP velmo_scores_verifications_total Flights this service's verifiers flew again.\n"
      "# TYPE velmo_scores_verifications_total counter\n";
  out +=
      "velmo_scores_verifications_total{verdict=\"verified\"} " + std::to_string(verified_) + "\n";
  out +=
      "velmo_scores_verifications_total{verdict=\"rejected\"} " + std::to_string(rejected_) + "\n";
  out +=
      "# HELP velmo_scores_verification_seconds How long flying a flight again took.\n"
      "# TYPE velmo_scores_verification_seconds histogram\n";
  for (size_t i = 0; i < bounds.size(); ++i) {
    out += "velmo_scores_verification_seconds_bucket{le=\"" + number(bounds[i]) + "\"} " +
           std::to_string(buckets_[i]) + "\n";
  }
  // The +Inf bucket has to equal the count, so both print count_.
  out += "velmo_scores_verification_seconds_bucket{le=\"+Inf\"} " + std::to_string(count_) + "\n";
  out += "velmo_scores_verification_seconds_sum " + number(sum_) + "\n";
  out += "velmo_scores_verification_seconds_count " + std::to_string(count_) + "\n";
  return out;
}
