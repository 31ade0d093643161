/*
 * Checks the two limits a request meets before its flight is looked at. refuse_before_body judges
 * a request by its method and headers and gives a refusal with a status and an error text, or
 * nothing. Rate_limit counts what each address takes against a time the caller passes in, so the
 * test moves through an hour without waiting.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>

#include "scores/http/body_limits.h"
#include "scores/http/rate_limit.h"

namespace {

// The cases also fix which refusal wins: a chunked body is 415 even when a length comes with it. A
// length of twenty nines does not fit 64 bits, yet it is 413 as too large, not 400 as malformed.
TEST(Body_limits, ARequestsHeadAloneTellsWhatBodyIsRefused) {
  const struct {
    const char* what;
    const char* method;
    httplib::Headers headers;
    int status;  // 0: its body may be read
  } cases[] = {
      {"a flight of 1153 bytes", "POST", {{"Content-Length", "1153"}}, 0},
      {"64 KiB exactly", "POST", {{"Content-Length", "65536"}}, 0},
      {"a byte more", "POST", {{"Content-Length", "65537"}}, 413},
      {"a huge length", "POST", {{"Content-Length", "99999999999999999999"}}, 413},
      {"no length", "POST", {}, 411},
      {"a length that is no number", "POST", {{"Content-Length", "12abc"}}, 400},
      {"a negative length", "POST", {{"Content-Length", "-1"}}, 400},
      {"two lengths", "POST", {{"Content-Length", "10"}, {"Content-Length", "20"}}, 400},
      {"chunked", "POST", {{"Transfer-Encoding", "chunked"}}, 415},
      {"chunked with a length too",
       "POST",
       {{"Transfer-Encoding", "chunked"}, {"Content-Length", "10"}},
       415},
      {"gzip", "POST", {{"Content-Encoding", "gzip"}, {"Content-Length", "10"}}, 415},
      {"a GET without a body", "GET", {}, 0},
      {"a GET with a chunked body", "GET", {{"Transfer-Encoding", "chunked"}}, 415},
      {"a GET with a huge body", "GET", {{"Content-Length", "1000000"}}, 413},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    httplib::Request request;
    request.method = c.method;
    request.path = "/api/flights";
    request.headers = c.headers;
    // No body is ever set on the request, so the answer can rest on the head alone.
    const std::optional<Refusal> refusal = refuse_before_body(request);
    EXPECT_EQ(refusal ? refusal->status : 0, c.status);
    if (refusal) {
      EXPECT_FALSE(refusal->error.empty());
    }
  }
}

TEST(Rate_limit, AnAddressSendsItsRateAMinuteAndIsToldWhenItMaySendAgain) {
  using namespace std::chrono_literals;
  Rate_limit limit(6);  // one every ten seconds, six at once after a quiet minute
  const Rate_limit::Clock::time_point start{};
  int retry = 0;
  for (int i = 0; i < 6; ++i) {
    EXPECT_TRUE(limit.take("10.0.0.1", start, retry)) << i;
  }
  EXPECT_FALSE(limit.take("10.0.0.1", start, retry));
  EXPECT_EQ(retry, 10);
  EXPECT_TRUE(limit.take("10.0.0.2", start, retry)) << "another address has its own";
  // A refused try costs nothing: four seconds into the ten-second wait, six are left, and at ten
  // seconds one take succeeds and the next fails.
  EXPECT_FALSE(limit.take("10.0.0.1", start + 4s, retry));
  EXPECT_EQ(retry, 6);
  EXPECT_TRUE(limit.take("10.0.0.1", start + 10s, retry));
  EXPECT_FALSE(limit.take("10.0.0.1", start + 10s, retry));
  EXPECT_TRUE(limit.take("10.0.0.1", start + 1h, retry));

  // A rate of 0 means no limit, not that nothing may pass.
  Rate_limit none(0);
  for (int i = 0; i < 1000; ++i) {
    ASSERT_TRUE(none.take("10.0.0.1", start, retry));
  }
}

}  // namespace
