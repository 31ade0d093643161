// The real velmo-scores serving on 127.0.0.1, sent the committed replays as real flights, as
// players and hostile clients send them; killed and started again as a machine's trouble would.
// Each case runs on every store a build has: the store is a parameter (a store's place gives the
// service its --data or --database), so a PostgreSQL store adds a place of its own.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include <sqlite3.h>
#include <zlib.h>

#include "scores/committed_replays.h"
#include "scores/postgres_fixture.h"
#include "scores/scores_service.h"
#include "scores/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

// Where a service keeps its flights: the arguments that name a store, empty, that lives as long
// as the test (the same arguments for every service of one test: they share the store).
struct Store_place {
  const char* name;
  std::function<std::vector<std::string>(const std::string& scratch)> arguments;
};

std::string place_name(const ::testing::TestParamInfo<Store_place>& info) {
  return info.param.name;
}

void PrintTo(const Store_place& place, std::ostream* out) {
  *out << place.name;
}

nlohmann::json json_of(const Service_answer& answer) {
  return nlohmann::json::parse(answer.body, nullptr, false);
}

// `bytes` packed as gzip packs them.
std::string gzipped(const std::string& bytes) {
  z_stream stream{};
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
  std::string packed(deflateBound(&stream, bytes.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(packed.data());
  stream.avail_out = static_cast<uInt>(packed.size());
  deflate(&stream, Z_FINISH);
  packed.resize(stream.total_out);
  deflateEnd(&stream);
  return packed;
}

std::string forged(const char* name, void (*change)(Replay&)) {
  Replay replay = committed_replay(name);
  change(replay);
  return encode_replay(replay);
}

class Scores_e2e : public ::testing::TestWithParam<Store_place> {
 protected:
  // A service on the test's store; `more` after the store's arguments.
  std::unique_ptr<Scores_service> serve(std::vector<std::string> more = {"--verifiers", "2"}) {
    std::vector<std::string> arguments = {"serve", "--listen", "127.0.0.1:0", "--rate", "0"};
    for (const std::string& word : GetParam().arguments(scratch.path())) {
      arguments.push_back(word);
    }
    arguments.insert(arguments.end(), more.begin(), more.end());
    auto service = std::make_unique<Scores_service>();
    EXPECT_TRUE(service->start(arguments)) << service->errors();
    return service;
  }

  Scratch_folder scratch;
};

TEST_P(Scores_e2e, TheTablesRankWhatTheServerFlewAndShowEachFlightsOwnFigures) {
  const auto service = serve();
  int64_t base = 0;
  int64_t isles = 0;
  int64_t failed = 0;
  int64_t abandoned = 0;
  EXPECT_EQ(service->send_and_wait("ALPHA", committed_bytes("base_completed.vrp"), base),
            "verified");
  EXPECT_EQ(service->send_and_wait("BRAVO", committed_bytes("isles_completed_medal.vrp"), isles),
            "verified");
  EXPECT_EQ(service->send_and_wait("ALPHA", committed_bytes("base_failed.vrp"), failed),
            "verified");
  EXPECT_EQ(
      service->send_and_wait("DELTA", committed_bytes("base_abandoned_window.vrp"), abandoned),
      "verified");

  const nlohmann::json flight = json_of(service->get("/api/flights/" + std::to_string(base)));
  EXPECT_EQ(flight.at("player"), "ALPHA");
  EXPECT_EQ(flight.at("mission"), 1);
  EXPECT_EQ(flight.at("difficulty"), 1);
  EXPECT_EQ(flight.at("game_speed"), 7);
  EXPECT_EQ(flight.at("end"), "completed");
  EXPECT_EQ(flight.at("ticks"), 3101);
  EXPECT_EQ(flight.at("enemies"), 39);
  EXPECT_EQ(flight.at("energy"), 150);
  EXPECT_EQ(flight.at("score"), 7900);
  EXPECT_TRUE(flight.at("reason").is_null());
  EXPECT_TRUE(flight.at("first_mismatch_tick").is_null());
  EXPECT_TRUE(flight.at("verified_at").is_string());
  EXPECT_EQ(json_of(service->get("/api/flights/" + std::to_string(failed))).at("end"), "failed");

  // Only completed flights are entries; the totals add each player's best of each mission.
  const struct {
    const char* query;
    std::vector<std::pair<std::string, int>> entries;
  } boards[] = {
      {"mission=1", {{"ALPHA", 7900}}},
      {"mission=2", {{"BRAVO", 6700}}},
      {"mission=total", {{"ALPHA", 7900}, {"BRAVO", 6700}}},
      {"mission=1&difficulty=1", {{"ALPHA", 7900}}},
      {"mission=1&difficulty=2", {}},
  };
  for (const auto& board : boards) {
    SCOPED_TRACE(board.query);
    const Service_answer answer = service->get(std::string("/api/table?") + board.query);
    ASSERT_EQ(answer.status, 200) << answer.body;
    const nlohmann::json table = json_of(answer);
    std::vector<std::pair<std::string, int>> entries;
    for (const nlohmann::json& entry : table.at("entries")) {
      entries.emplace_back(entry.at("player"), entry.at("score"));
    }
    EXPECT_EQ(entries, board.entries);
    EXPECT_EQ(table.at("count"), board.entries.size());
  }
  const nlohmann::json first = json_of(service->get("/api/table?mission=total&limit=1"));
  ASSERT_EQ(first.at("entries").size(), 1u);
  EXPECT_EQ(first.at("entries")[0].at("rank"), 1);
  const nlohmann::json second = json_of(service->get("/api/table?mission=total&limit=1&after=" +
                                                     first.at("next").get<std::string>()));
  ASSERT_EQ(second.at("entries").size(), 1u);
  EXPECT_EQ(second.at("entries")[0].at("player"), "BRAVO");
  EXPECT_EQ(second.at("entries")[0].at("rank"), 2);
  EXPECT_TRUE(second.at("next").is_null());

  const nlohmann::json alpha = json_of(service->get("/api/players/ALPHA"));
  EXPECT_EQ(alpha.at("entries").size(), 4u) << alpha.dump() << ": mission 1 and totals, twice";
  EXPECT_EQ(service->get("/api/players/DELTA").status, 404) << "an abandoned flight is no entry";

  const Service_answer replay = service->get("/api/flights/" + std::to_string(isles) + "/replay");
  EXPECT_EQ(replay.status, 200);
  EXPECT_EQ(replay.body, committed_bytes("isles_completed_medal.vrp")) << "the bytes as sent";
  EXPECT_EQ(service->get("/play/watch/" + std::to_string(isles) + ".vrp").body, replay.body);

  const Service_answer metrics = service->get("/metrics");
  EXPECT_NE(metrics.body.find("velmo_scores_flights{state=\"verified\"} 4\n"), std::string::npos)
      << metrics.body;
  EXPECT_NE(metrics.body.find("velmo_scores_verification_seconds_count 4\n"), std::string::npos);
  EXPECT_EQ(service->get("/healthz").status, 200);
  EXPECT_EQ(service->stop(), 0) << service->errors();
}

TEST_P(Scores_e2e, ForgedFlightsAreRejectedWithTheirFirstTickThatDiffers) {
  const auto service = serve();
  const struct {
    const char* what;
    std::string bytes;
    int first_mismatch_tick;  // 0: any before the end
  } cases[] = {
      {"a forged outcome", forged("base_completed.vrp", [](Replay& r) { r.outcome.score = 99900; }),
       3101},
      {"a changed key",
       forged("isles_completed_medal.vrp", [](Replay& r) { r.runs[2].keys ^= replay_left; }), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int64_t id = 0;
    EXPECT_EQ(service->send_and_wait("MALLORY", c.bytes, id), "rejected");
    const nlohmann::json flight = json_of(service->get("/api/flights/" + std::to_string(id)));
    ASSERT_TRUE(flight.at("first_mismatch_tick").is_number()) << flight.dump();
    const int tick = flight.at("first_mismatch_tick");
    if (c.first_mismatch_tick != 0) {
      EXPECT_EQ(tick, c.first_mismatch_tick);
    } else {
      EXPECT_LT(tick, 3101);
    }
    EXPECT_EQ(flight.at("reason").get<std::string>().rfind("tick " + std::to_string(tick), 0), 0u)
        << flight.at("reason");
    EXPECT_NE(flight.at("score"), 99900) << "the server's own figure";
  }
  EXPECT_EQ(json_of(service->get("/api/table")).at("count"), 0);
  EXPECT_EQ(service->get("/api/players/MALLORY").status, 404);
}

TEST_P(Scores_e2e, WhatIsNoFlightIsRefusedWithWhy) {
  const auto service = serve({"--verifiers", "0"});
  const std::string flight = committed_bytes("base_completed.vrp");
  int64_t id = 0;
  const Service_answer sent = service->post_flight("ALPHA", flight);
  ASSERT_EQ(sent.status, 202) << sent.body;
  id = json_of(sent).at("id");
  EXPECT_EQ(json_of(sent).at("state"), "queued");
  EXPECT_EQ(sent.header("Location"), "/api/flights/" + std::to_string(id));

  const auto post_as = [](const std::string& player) {
    return "POST /api/flights?player=" + player + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  };
  const std::string post = post_as("ALPHA");
  const std::string binary = "Content-Type: application/octet-stream\r\n";
  const std::string chunk = "10000\r\n" + std::string(4096, 'x');  // a chunk never finished
  const std::string packed = gzipped(flight);
  const struct {
    const char* what;
    std::string request;
    int status;
  } cases[] = {
      {"a renamed copy",
       post_as("BRAVO") + binary + "Content-Length: " + std::to_string(flight.size()) + "\r\n\r\n" +
           flight,
       409},
      {"a damaged flight", post + binary + "Content-Length: 600\r\n\r\n" + flight.substr(0, 600),
       400},
      {"a name the game would not take",
       post_as("al%3Cb%3E") + binary + "Content-Length: " + std::to_string(flight.size()) +
           "\r\n\r\n" + flight,
       400},
      {"no length", post + binary + "\r\n", 411},
      {"over 64 KiB", post + binary + "Content-Length: 65537\r\n\r\n" + std::string(65537, 'x'),
       413},
      {"chunked, never ending", post + binary + "Transfer-Encoding: chunked\r\n\r\n" + chunk, 415},
      {"compressed",
       post + binary + "Content-Encoding: gzip\r\nContent-Length: " +
           std::to_string(packed.size()) + "\r\n\r\n" + packed,
       415},
      {"not sent as bytes",
       post + "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
           std::to_string(flight.size()) + "\r\n\r\n" + flight,
       415},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Sooner than the library would give up waiting for a body: the refusal came first.
    const Service_answer answer = raw_http(service->port(), c.request, Seconds(4));
    EXPECT_EQ(answer.status, c.status) << answer.head << answer.body;
    const nlohmann::json body = json_of(answer);
    ASSERT_TRUE(body.is_object()) << answer.body;
    EXPECT_TRUE(body.at("error").is_string());
    if (c.status == 409) {
      EXPECT_EQ(body.at("id"), id) << "the flight already there";
    }
  }
  EXPECT_EQ(json_of(service->get("/metrics")).is_discarded(), true) << "metrics are text";
  for (const char* query : {"mission=3", "difficulty=4", "limit=0", "limit=101", "limit=x",
                            "after=garbage", "after=1.1.0.5.5.5.0"}) {
    const Service_answer answer = service->get(std::string("/api/table?") + query);
    EXPECT_EQ(answer.status, 400) << query;
    EXPECT_TRUE(json_of(answer).at("error").is_string()) << query;
  }
  EXPECT_EQ(service->get("/api/players/al%22ice").status, 400);
  EXPECT_EQ(service->get("/api/flights/99999").status, 404);
  EXPECT_EQ(json_of(service->get("/nowhere")).at("error").is_string(), true);
}

// The library reads a request's line and headers into a buffer that grows with them: a line of
// 64 MB was read, and held, whole. No request now makes the service read more than its head
// and the largest body: its connection is closed long before.
TEST_P(Scores_e2e, NoRequestLineOrHeaderIsReadPastItsCap) {
  const auto service = serve({"--verifiers", "0"});
  const std::string piece(1 << 20, 'a');
  for (const std::string head : {"GET /", "GET / HTTP/1.1\r\nX-Long: "}) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(service->port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    timeval patience{10, 0};
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
    size_t sent = send(fd, head.data(), head.size(), MSG_NOSIGNAL);
    for (int i = 0; i < 64; ++i) {
      const ssize_t wrote = send(fd, piece.data(), piece.size(), MSG_NOSIGNAL);
      if (wrote <= 0) {
        break;
      }
      sent += static_cast<size_t>(wrote);
    }
    close(fd);
    EXPECT_LT(sent, size_t{32} << 20) << head << ": the service read on";
  }
  EXPECT_EQ(service->get("/healthz").status, 200);
}

TEST_P(Scores_e2e, AnAddressPastItsRateIsToldWhenToSendAgain) {
  std::vector<std::string> arguments = {"serve",  "--listen", "127.0.0.1:0", "--verifiers", "0",
                                        "--rate", "3"};
  for (const std::string& word : GetParam().arguments(scratch.path())) {
    arguments.push_back(word);
  }
  Scores_service service;
  ASSERT_TRUE(service.start(arguments)) << service.errors();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(service.post_flight("ALPHA", "not a flight").status, 400) << i;
  }
  const Service_answer refused =
      service.post_flight("ALPHA", committed_bytes("base_completed.vrp"));
  EXPECT_EQ(refused.status, 429);
  const int retry_after = std::atoi(refused.header("Retry-After").c_str());
  EXPECT_GE(retry_after, 1);
  EXPECT_LE(retry_after, 20);
  EXPECT_TRUE(json_of(refused).at("error").is_string());
  EXPECT_EQ(service.get("/api/table").status, 200) << "reading is not sending";
}

// A verifier killed while it flies: its flight's lease runs out, and another verifier flies it
// to its one final state.
TEST_P(Scores_e2e, AFlightWhoseVerifierIsKilledMidFlightIsFlownByAnother) {
  const auto service = serve({"--verifiers", "1"});
  std::vector<pid_t> verifiers;
  ASSERT_TRUE(
      wait_until([&] { return !(verifiers = children_of(service->pid())).empty(); }, Seconds(20)));
  const Service_answer sent = service->post_flight("ALPHA", committed_bytes("base_completed.vrp"));
  ASSERT_EQ(sent.status, 202);
  const int64_t id = json_of(sent).at("id");
  // Its flight is a child of the verifier, for the fraction of a second it flies.
  ASSERT_TRUE(wait_until([&] { return !children_of(verifiers[0]).empty(); }, Seconds(30)))
      << "the verifier never flew it";
  kill(verifiers[0], SIGKILL);
  std::vector<pid_t> now;
  EXPECT_TRUE(wait_until(
      [&] {
        now = children_of(service->pid());
        return !now.empty() && now[0] != verifiers[0];
      },
      Seconds(20)))
      << "another verifier is started";
  EXPECT_EQ(service->final_state(id, Seconds(90)), "verified");
  const std::string metrics = service->get("/metrics").body;
  EXPECT_NE(metrics.find("velmo_scores_verifications_total{verdict=\"verified\"} 1\n"),
            std::string::npos)
      << metrics << ": flown to its end once";
  EXPECT_EQ(service->stop(), 0);
}

// A service killed outright, flights waiting and flying: every one that got its 202 is flown to
// its final state by the service started again, and its verifiers go with it.
TEST_P(Scores_e2e, FlightsSentToAServiceKilledOutrightAreFlownWhenItStartsAgain) {
  std::vector<int64_t> ids;
  pid_t old_verifier = 0;
  {
    const auto service = serve({"--verifiers", "1"});
    for (const char* name :
         {"base_completed.vrp", "isles_completed_medal.vrp", "base_failed.vrp"}) {
      const Service_answer sent = service->post_flight("ALPHA", committed_bytes(name));
      ASSERT_EQ(sent.status, 202) << sent.body;
      ids.push_back(json_of(sent).at("id"));
    }
    // The service starts its verifier as it starts serving: it may not be there yet.
    std::vector<pid_t> verifiers;
    ASSERT_TRUE(wait_until(
        [&] {
          verifiers = children_of(service->pid());
          return !verifiers.empty();
        },
        Seconds(20)))
        << "the service's verifier";
    old_verifier = verifiers[0];
    service->kill_now();
  }
  EXPECT_TRUE(wait_until([&] { return kill(old_verifier, 0) != 0; }, Seconds(40)))
      << "the killed service's verifier ends too";
  const auto again = serve({"--verifiers", "2"});
  for (const int64_t id : ids) {
    EXPECT_EQ(again->final_state(id, Seconds(90)), "verified") << id;
  }
  EXPECT_EQ(json_of(again->get("/api/table?mission=total")).at("count"), 1);
}

TEST_P(Scores_e2e, TwoServicesOnOneStoreServeTheSameTables) {
  const auto flying = serve({"--verifiers", "1"});
  const auto other = serve({"--verifiers", "0"});
  int64_t id = 0;
  EXPECT_EQ(other->send_and_wait("ALPHA", committed_bytes("base_completed.vrp"), id), "verified");
  EXPECT_EQ(flying->get("/api/table").body, other->get("/api/table").body);
  EXPECT_EQ(flying->post_flight("BRAVO", committed_bytes("base_completed.vrp")).status, 409);
}

TEST_P(Scores_e2e, ThePageListsEachEntryWithItsWatchLinkAndNoScript) {
  const auto service = serve();
  int64_t base = 0;
  int64_t isles = 0;
  ASSERT_EQ(service->send_and_wait("ALPHA", committed_bytes("base_completed.vrp"), base),
            "verified");
  ASSERT_EQ(service->send_and_wait("ALPHA", committed_bytes("isles_completed_medal.vrp"), isles),
            "verified");
  const Service_answer page = service->get("/");
  ASSERT_EQ(page.status, 200);
  EXPECT_NE(page.header("Content-Type").find("text/html"), std::string::npos);
  EXPECT_NE(page.header("Content-Security-Policy").find("default-src 'none'"), std::string::npos);
  EXPECT_EQ(page.body.find("<script"), std::string::npos);
  for (const int64_t id : {base, isles}) {
    EXPECT_NE(page.body.find("href=\"/play/?watch=" + std::to_string(id) + ".vrp\""),
              std::string::npos)
        << id;
  }
  EXPECT_NE(page.body.find(">14600<"), std::string::npos) << "the total";
  EXPECT_EQ(service->get("/?difficulty=2").body.find(">ALPHA<"), std::string::npos);
  EXPECT_EQ(service->get("/?difficulty=9").status, 400);
}

TEST_P(Scores_e2e, TheBrowserBuildIsServedUnderPlayAndNothingOutsideIt) {
  fs::create_directories(scratch.path() + "/site/sub");
  std::ofstream(scratch.path() + "/site/index.html") << "<!doctype html>the game";
  std::ofstream(scratch.path() + "/site/velmo.wasm") << std::string(300000, 'w');
  std::ofstream(scratch.path() + "/site/sub/x.js") << "1;";
  std::ofstream(scratch.path() + "/secret.txt") << "not the site's";
  const auto service = serve({"--verifiers", "0", "--site", scratch.path() + "/site"});
  EXPECT_EQ(service->get("/play/").body, "<!doctype html>the game");
  const Service_answer wasm = service->get("/play/velmo.wasm");
  EXPECT_EQ(wasm.header("Content-Type"), "application/wasm");
  EXPECT_EQ(wasm.body.size(), 300000u);
  EXPECT_EQ(service->get("/play/sub/x.js").body, "1;");
  for (const char* outside : {"/play/../secret.txt", "/play/%2e%2e/secret.txt",
                              "/play/sub/../../secret.txt", "/play/.hidden", "/play/nothing.js"}) {
    const Service_answer answer =
        raw_http(service->port(), std::string("GET ") + outside +
                                      " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    EXPECT_NE(answer.status, 200) << outside;
    EXPECT_EQ(answer.body.find("not the site's"), std::string::npos) << outside;
  }
  const Service_answer redirected = service->get("/play");
  EXPECT_EQ(redirected.status, 301);
  EXPECT_EQ(redirected.header("Location"), "/play/");
  service->stop();

  // A program with no browser build beside it (a checkout may have one in build/web).
  fs::create_directories(scratch.path() + "/bare/bin");
  fs::copy_file(VELMO_SCORES, scratch.path() + "/bare/bin/velmo-scores");
  std::vector<std::string> arguments = {"serve", "--listen", "127.0.0.1:0", "--verifiers", "0"};
  for (const std::string& word : GetParam().arguments(scratch.path())) {
    arguments.push_back(word);
  }
  Scores_service bare;
  ASSERT_TRUE(bare.start(arguments, scratch.path() + "/bare/bin/velmo-scores")) << bare.errors();
  const Service_answer missing = bare.get("/play/");
  EXPECT_EQ(missing.status, 404);
  EXPECT_NE(json_of(missing).at("error").get<std::string>().find("web-build.sh"),
            std::string::npos);
}

TEST_P(Scores_e2e, WhatKeepsTheServiceFromServingIsOneLineAndStatusTwo) {
  const auto service = serve({"--verifiers", "0"});
  std::vector<std::string> taken = {"serve", "--listen",
                                    "127.0.0.1:" + std::to_string(service->port())};
  for (const std::string& word : GetParam().arguments(scratch.path())) {
    taken.push_back(word);
  }
  const struct {
    const char* what;
    std::vector<std::string> arguments;
    const char* told;
  } cases[] = {
      {"a port in use", taken, "cannot listen on 127.0.0.1:"},
      {"a database that is not there",
       {"serve", "--listen", "127.0.0.1:0", "--database", "postgresql://127.0.0.1:1/none"},
       "cannot open the store"},
      {"a verifier's database that is not there",
       {"verify", "--database", "postgresql://127.0.0.1:1/none"},
       "cannot open the store"},
      {"a folder that cannot be made",
       {"serve", "--listen", "127.0.0.1:0", "--data", "/proc/velmo-scores"},
       "cannot open the store"},
      {"a wrong option", {"serve", "--verifiers", "lots"}, "--verifiers needs"},
      {"no command", {}, "serve or verify"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scores_service other;
    EXPECT_EQ(other.run(c.arguments), 2);
    const std::string told = other.errors();
    EXPECT_NE(told.find(c.told), std::string::npos) << told;
    EXPECT_EQ(told.rfind("velmo-scores: ", 0), 0u) << told;
    EXPECT_LE(std::count(told.begin(), told.end(), '\n'), 2) << told;
  }
  Scores_service help;
  EXPECT_EQ(help.run({"--help"}), 0);
  EXPECT_NE(help.output().find("velmo-scores serve"), std::string::npos);
  Scores_service version;
  EXPECT_EQ(version.run({"--version"}), 0);
  EXPECT_EQ(version.output(), std::string("velmo-scores ") + VELMO_VERSION + "\n");
}

// Installed, it finds the game's pictures from where it is, as the game does.
TEST_P(Scores_e2e, InstalledItFliesWithThePicturesInstalledBesideIt) {
  const std::string prefix = scratch.path() + "/installed";
  Scores_service install;
  ASSERT_TRUE(install.launch({"--install", VELMO_BUILD_DIR, "--prefix", prefix}, VELMO_CMAKE));
  ASSERT_EQ(install.exit_status(Seconds(120)), 0) << install.errors();
  ASSERT_TRUE(fs::exists(prefix + "/share/velmo/menu.bmp"));
  std::vector<std::string> arguments = {"serve", "--listen", "127.0.0.1:0", "--verifiers", "1"};
  for (const std::string& word : GetParam().arguments(scratch.path())) {
    arguments.push_back(word);
  }
  Scores_service installed;
  ASSERT_TRUE(installed.start(arguments, prefix + "/bin/velmo-scores")) << installed.errors();
  int64_t id = 0;
  EXPECT_EQ(installed.send_and_wait("ALPHA", committed_bytes("isles_completed_medal.vrp"), id),
            "verified")
      << installed.errors();
  EXPECT_EQ(installed.stop(), 0);
}

// A store that fails under a request (here a table taken from the SQLite file under the running
// service) answers that request with a 500; the service goes on with the rest.
TEST(Scores_e2e_sqlite, AFailureInAnAnswerIsA500AndTheServiceGoesOn) {
  Scratch_folder scratch;
  Scores_service service;
  ASSERT_TRUE(service.start(
      {"serve", "--listen", "127.0.0.1:0", "--verifiers", "0", "--data", scratch.path()}))
      << service.errors();
  ASSERT_EQ(service.get("/api/table").status, 200);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((scratch.path() + "/scores.sqlite").c_str(), &db), SQLITE_OK);
  sqlite3_busy_timeout(db, 10000);
  EXPECT_EQ(sqlite3_exec(db, "DROP TABLE entries", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  for (int i = 0; i < 3; ++i) {
    const Service_answer failed = service.get("/api/table");
    EXPECT_EQ(failed.status, 500);
    EXPECT_TRUE(json_of(failed).at("error").is_string()) << failed.body;
  }
  EXPECT_EQ(service.get("/healthz").status, 200);
  EXPECT_EQ(service.post_flight("ALPHA", committed_bytes("base_failed.vrp")).status, 202);
  EXPECT_NE(service.errors().find("GET /api/table failed"), std::string::npos);
  EXPECT_EQ(service.stop(), 0);
}

// A new database on the tests' own PostgreSQL server for each test: every service of the test
// (named by its scratch folder) is given the same one.
std::vector<std::string> postgres_database(const std::string& scratch) {
  static std::map<std::string, std::string> urls;
  std::string& url = urls[scratch];
  std::string why;
  if (url.empty()) {
    Postgres_server* server = Postgres_server::shared(why);
    url = server != nullptr ? server->fresh_database(why) : "";
  }
  EXPECT_FALSE(url.empty()) << why;
  return {"--database", url};
}

INSTANTIATE_TEST_SUITE_P(Sqlite, Scores_e2e,
                         ::testing::Values(Store_place{
                             "sqlite",
                             [](const std::string& scratch) {
                               return std::vector<std::string>{"--data", scratch + "/data"};
                             }}),
                         place_name);
INSTANTIATE_TEST_SUITE_P(PostgreSQL, Scores_e2e,
                         ::testing::Values(Store_place{"postgresql", postgres_database}),
                         place_name);

}  // namespace
