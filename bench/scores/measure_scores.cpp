// The world table's figures, measured on this machine with the real programs: velmo-scores
// serve and velmo-scores verify, on SQLite and on a PostgreSQL server of the measurement's own
// (scripts/measure_scores.sh runs it, and says how):
//
//   velmo-scores-measure --scores PROGRAM --flights DIR --work DIR [--smoke] [--only PHASE,...]
//
// PROGRAM is velmo-scores; DIR holds the generator's flights (velmo-flight-generator); --work
// a folder for the SQLite stores and the programs' output. The phases:
//
//   rate-sqlite, rate-postgres  flights verified a second by 1 to 14 `verify` processes
//   latency-sqlite, -postgres   from POST to verified, at half of what the verifiers can fly
//   table-sqlite, -postgres     GET /api/table with 200 clients at once over a million flights
//   kill-postgres               10,000 flights through 4 verifiers, 2 of them killed midway
//   kill-sqlite                 the same on SQLite (only when asked for)
//
// --smoke runs each briefly, with a few flights, so that the measurement keeps working; its
// figures mean nothing. Every program it starts ends with it, however it ends.

#include <httplib.h>
#include <libpq-fe.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "bulk_load.h"
#include "children.h"
#include "load_client.h"
#include "replay/replay_file.h"
#include "scores/http/submission.h"
#include "scores/postgres_fixture.h"
#include "scores/store/store_opening.h"

namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;

// Reads the steady clock, so a change of the machine's wall time can't bend a measured span or a
// deadline.
double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void sleep_ms(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Where a store is: a folder for SQLite, a URL for PostgreSQL.
struct Place {
  std::string kind;
  std::string where;
  // The flag that goes before `where` on the program's command line, for serve and verify alike. A
  // kind other than "sqlite" is taken for PostgreSQL.
  std::string option() const { return kind == "sqlite" ? "--data" : "--database"; }
};

// A started `serve` process: the pid is for reading its memory and processor time, the port for
// the clients.
struct Service {
  pid_t pid = -1;
  int port = 0;
};

// What the phases share: the program under test, the flights read once in main, and the PostgreSQL
// server. A phase takes a fresh place from it, starts processes on that place and ends them itself
// before it returns.
struct Bench {
  std::string scores;
  std::string work;
  bool smoke = false;
  std::vector<Sent_flight> flights;
  // Null until a phase first asks for a PostgreSQL place, so a run on SQLite alone starts no
  // server.
  std::unique_ptr<Postgres_server> server;
  // Numbers the log files and the SQLite folders together, so no two paths made in one run share a
  // number.
  int logs = 0;
  // Set by `fail` and not cleared again: one failed phase turns the exit code to 1, while the
  // phases after it still run.
  bool failed = false;

  // Makes a new path at each call. A caller that wants to read the file later must keep the
  // returned string, since asking again gives another number.
  std::string log(const std::string& what) {
    return work + "/" + std::to_string(++logs) + "-" + what + ".log";
  }

  // A place no earlier phase has used, so that flights left by one measurement don't count in the
  // next. For SQLite it is a new folder name; for PostgreSQL a new database on the one server.
  // Failing to get either ends the program, because there is nothing to measure without a store.
  Place fresh(const std::string& kind) {
    if (kind == "sqlite") {
      return {kind, work + "/store-" + std::to_string(++logs)};
    }
    std::string why;
    // The server is started once and kept for later calls; just the database is new each time.
    if (server == nullptr) {
      server = Postgres_server::start(!smoke, why);
      if (server == nullptr) {
        std::fprintf(stderr, "no PostgreSQL server: %s\n", why.c_str());
        std::exit(1);
      }
    }
    const std::string url = server->fresh_database(why);
    if (url.empty()) {
      std::fprintf(stderr, "no database: %s\n", why.c_str());
      std::exit(1);
    }
    return {kind, url};
  }

  // Starts the service and returns once it has told its address, so the caller can connect at
  // once. With 0 `verifiers` the flights are flown by processes started apart, or not at all.
  Service serve(const Place& place, int verifiers) {
    const std::string output = log("serve");
    Service service;
    // Port 0 lets the system pick a free port, which is why the real one has to be read from the
    // output below.
    service.pid =
        Children::start({scores, "serve", "--listen", "127.0.0.1:0", place.option(), place.where,
                         "--verifiers", std::to_string(verifiers), "--rate", "0"},
                        output);
    const std::string line = wait_for_line(output, "the world table is at", 60);
    // A line without the address, an empty one included, means there is no port to connect to, so
    // the run ends and names the log to look in.
    const size_t at = line.find("127.0.0.1:");
    if (at == std::string::npos) {
      std::fprintf(stderr, "the service did not start (see %s)\n", output.c_str());
      std::exit(1);
    }
    service.port = std::atoi(line.c_str() + at + 10);
    return service;
  }

  // The log's path is not handed back. phase_kill, which reads the reports afterwards, starts its
  // verifiers itself for that reason.
  pid_t verifier(const Place& place) {
    return Children::start({scores, "verify", place.option(), place.where}, log("verify"));
  }

  // Notes a failure without stopping, so the remaining phases still give their figures; main turns
  // the flag into the exit code.
  void fail(const std::string& what) {
    std::printf("  FAILED: %s\n", what.c_str());
    failed = true;
  }
};

// The measurement's own view of the store, beside the processes that work on it: it queues flights
// directly and polls the counts without going through HTTP.
std::unique_ptr<Store> open_or_exit(const Place& place) {
  std::string why;
  std::unique_ptr<Store> store = open_store(place.where, why);
  if (store == nullptr) {
    std::fprintf(stderr, "the store cannot be opened: %s\n", why.c_str());
    std::exit(1);
  }
  return store;
}

// Each thread that sends requests makes its own client, so that requests don't wait for one
// another on a shared connection.
std::unique_ptr<httplib::Client> client_of(const Service& service) {
  auto client = std::make_unique<httplib::Client>("127.0.0.1", service.port);
  // The connection stays open between requests, so a timed request is not charged with a new
  // connection each time.
  client->set_keep_alive(true);
  client->set_connection_timeout(10, 0);
  client->set_read_timeout(30, 0);
  client->set_write_timeout(30, 0);
  return client;
}

// Sends flight `number` under the name of player `player`: its id, or 0 (status in `status`).
int64_t post(httplib::Client& client, const Sent_flight& flight, int64_t player, int& status) {
  const std::string path = "/api/flights?player=" + player_for(player);
  const httplib::Result result =
      client.Post(path.c_str(), flight.bytes, "application/octet-stream");
  // -1 stands for no HTTP answer at all, such as a failed connection or a timeout, to tell it from
  // a status the service sent.
  status = result ? result->status : -1;
  // 202 is the one status taken as accepted. Anything else gives id 0, which the callers count as
  // refused.
  if (!result || result->status != 202) {
    return 0;
  }
  return json::parse(result->body, nullptr, false).value("id", int64_t{0});
}

// Folds the three ways to fail (no answer, a status other than 200, a body that is not JSON) into
// an empty optional. Callers then retry, stop paging or count the flight as unanswered.
std::optional<json> get_json(httplib::Client& client, const std::string& path) {
  const httplib::Result result = client.Get(path.c_str());
  if (!result || result->status != 200) {
    return std::nullopt;
  }
  // The `false` turns exceptions off: a broken body comes back as a discarded value, which the
  // next check catches. An exception leaving one of the reader threads would end the whole
  // program.
  json body = json::parse(result->body, nullptr, false);
  if (body.is_discarded()) {
    return std::nullopt;
  }
  return body;
}

// What the flights sent are: how many of each end, and on average how many ticks.
void describe(const std::vector<Sent_flight>& flights, size_t count) {
  // `count` must be at least 1, as it divides the average, and no more than the number of flights,
  // as it bounds the index. read_flights exits on an empty folder, which keeps the callers' counts
  // above 0.
  std::map<std::string, int> ends;
  double ticks = 0;
  for (size_t i = 0; i < count; ++i) {
    ++ends[replay_end_name(flights[i].replay.outcome.end)];
    ticks += flights[i].replay.outcome.ticks;
  }
  std::printf("  the flights: %zu (", count);
  for (const auto& [end, number] : ends) {
    std::printf("%s %d, ", end.c_str(), number);
  }
  std::printf("%.0f ticks on average)\n", ticks / static_cast<double>(count));
}

// --- Verifications a second ------------------------------------------------------------------

struct Rate {
  // Flights flown per second of wall time, by all the verifiers together; phase_latency derives
  // its sending rate from it.
  double a_second = 0;
  // Flights flown per second of processor time, which shows whether more verifiers cost more work
  // per flight or just wait longer.
  double a_processor_second = 0;
};

// `verifiers` verify processes on a store holding enough flights for some seconds of work:
// how long they take to fly them all.
Rate measure_rate(Bench& bench, const std::string& kind, int verifiers) {
  const Place place = bench.fresh(kind);
  const std::unique_ptr<Store> store = open_or_exit(place);
  // 200 flights for each verifier, or 4 in a smoke run, so the work per process stays the same as
  // processes are added: 4 verifiers get 800 flights, 14 get 2800. A smaller folder caps it.
  const size_t count =
      std::min(bench.flights.size(), static_cast<size_t>(verifiers) * (bench.smoke ? 4 : 8 * 25));
  // The whole queue is filled before the first verifier starts, and without the service, so the
  // time measured holds no sending. The flights are spread over 500 player names.
  for (size_t i = 0; i < count; ++i) {
    const Submission_reading reading =
        read_submission(player_for(static_cast<int64_t>(i % 500)), bench.flights[i].bytes);
    int64_t id = 0;
    if (!reading.ok || !store->add_flight(reading.flight, id)) {
      std::fprintf(stderr, "%s cannot be queued\n", bench.flights[i].file.c_str());
      std::exit(1);
    }
  }
  std::vector<pid_t> processes;
  // Taken before the processes start, so their start-up is part of the time; the many flights per
  // verifier keep its share small.
  const auto start = Clock::now();
  for (int v = 0; v < verifiers; ++v) {
    processes.push_back(bench.verifier(place));
  }
  Flight_counts counts = store->counts();
  // Two minutes plus a second for each flight, so a stuck verifier ends in a reported failure and
  // not in an endless wait.
  const double deadline = 120 + static_cast<double>(count);
  while (counts.queued > 0 && seconds_since(start) < deadline) {
    // The end is noticed up to about 20 ms late, which is little against some seconds of work.
    sleep_ms(20);
    counts = store->counts();
  }
  const double seconds = seconds_since(start);
  double processor = 0;
  // Read before end_all, while the processes still exist to be asked.
  for (const pid_t process : processes) {
    processor += processor_seconds_of(process);
  }
  Children::end_all(5000);
  Rate rate;
  // Rejected flights count as flown, since they took work too; any of them still fails the phase
  // below. With 800 flights in 20 s by 4 verifiers this is 40 a second, printed as 10 a verifier;
  // 64 processor seconds would make 12.5 a processor second.
  rate.a_second = static_cast<double>(counts.verified + counts.rejected) / seconds;
  rate.a_processor_second = static_cast<double>(counts.verified + counts.rejected) / processor;
  std::printf(
      "  %2d verifier%s: %zu flights in %.1f s: %.1f a second, %.1f a verifier, %.2f a "
      "processor second (%.1f processor s)\n",
      verifiers, verifiers == 1 ? " " : "s", count, seconds, rate.a_second,
      rate.a_second / verifiers, rate.a_processor_second, processor);
  if (counts.queued != 0 || counts.rejected != 0) {
    bench.fail(std::to_string(counts.queued) + " still queued, " + std::to_string(counts.rejected) +
               " rejected");
  }
  return rate;
}

// Measures each number of verifiers on a fresh store and returns the rates by that number. main
// hands the one for the latency phase on, so it need not be measured twice.
std::map<int, Rate> phase_rate(Bench& bench, const std::string& kind) {
  std::printf("verifications a second, %s (velmo-scores verify processes):\n", kind.c_str());
  // 14 * 200 is the most flights measure_rate queues, for its 14 verifiers in a full run.
  describe(bench.flights, std::min<size_t>(bench.flights.size(), 14 * 200));
  const std::vector<int> counts = bench.smoke        ? std::vector<int>{1, 2}
                                  : kind == "sqlite" ? std::vector<int>{1, 4, 14}
                                                     : std::vector<int>{1, 2, 4, 8, 14};
  std::map<int, Rate> rates;
  for (const int verifiers : counts) {
    rates[verifiers] = measure_rate(bench, kind, verifiers);
  }
  return rates;
}

// --- From POST to verified ---------------------------------------------------------------------

// Flights sent at half of what `verifiers` verifiers fly (`capacity` a second), evenly spaced;
// the time from each one's arrival to its verdict, as the service wrote both.
void phase_latency(Bench& bench, const std::string& kind, int verifiers, double capacity) {
  // At half load a queue that builds up can drain again, so the times show the path of a flight
  // and not an ever longer queue.
  const double rate = capacity / 2;
  // A minute of sending in a full run: with a capacity of 40 a second the rate is 20, which makes
  // 1200 flights if the folder holds that many.
  const size_t count =
      std::min(bench.flights.size(), static_cast<size_t>(bench.smoke ? 10 : rate * 60));
  std::printf(
      "from POST to verified, %s, %d verifiers of the service, %.1f flights a second "
      "(half of %.1f):\n",
      kind.c_str(), verifiers, rate, capacity);
  const Place place = bench.fresh(kind);
  const Service service = bench.serve(place, verifiers);
  const std::unique_ptr<httplib::Client> client = client_of(service);
  std::vector<int64_t> ids;
  const auto start = Clock::now();
  int refused = 0;
  for (size_t i = 0; i < count; ++i) {
    // Each flight is due at a fixed moment counted from the start, not a pause after the one
    // before, so a slow POST doesn't shift the later ones. At 20 a second flight 30 is due at 1.5
    // s. When the moment has passed the call returns at once and the sender catches up.
    std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                              std::chrono::duration<double>(i / rate)));
    int status = 0;
    const int64_t id = post(*client, bench.flights[i], static_cast<int64_t>(i % 500), status);
    refused += id == 0 ? 1 : 0;
    if (id != 0) {
      ids.push_back(id);
    }
  }
  std::vector<double> times;
  size_t next = 0;
  // The two minutes start after the last flight is sent, so the sending time doesn't eat into
  // them.
  const auto deadline = Clock::now() + std::chrono::seconds(120);
  // Asks for the flights in the order they were sent and stays on one until it has left the queue.
  // A flight verified meanwhile loses nothing by being asked late, because its time is the
  // difference of two stamps the service wrote, not the moment of asking.
  while (next < ids.size() && Clock::now() < deadline) {
    const std::optional<json> flight =
        get_json(*client, "/api/flights/" + std::to_string(ids[next]));
    if (flight && flight->value("state", "") != "queued") {
      times.push_back(static_cast<double>(unix_ms_of(flight->value("verified_at", "")) -
                                          unix_ms_of(flight->value("submitted", ""))));
      ++next;
    } else {
      // Covers a flight still queued and a request that failed; both are asked for again until the
      // deadline.
      sleep_ms(100);
    }
  }
  // Has to come before end_all, as the figures belong to a running process.
  const Resident memory = resident_of(service.pid);
  Children::end_all(30000);
  std::printf("  %zu flights in %.0f s: %s; service %ld MB resident at most\n", ids.size(),
              seconds_since(start), shown(spread_of(times)).c_str(), memory.most_kib / 1024);
  // Ids without a time are flights the deadline cut off. Their times are missing from the spread,
  // so the phase must fail for it not to look better than it was.
  if (refused != 0 || times.size() != ids.size()) {
    bench.fail(std::to_string(refused) + " refused, " + std::to_string(ids.size() - times.size()) +
               " not verified in time");
  }
}

// --- GET /api/table ----------------------------------------------------------------------------

void phase_table(Bench& bench, const std::string& kind) {
  // Loads the table in bulk, starts a service with no verifiers so that reading is its whole work,
  // and lets the clients ask for pages until the time is up. Every client thread keeps its own
  // times, which are merged after the threads have ended.
  const int flights = bench.smoke ? 2000 : 1000000;
  const int clients = bench.smoke ? 20 : 200;
  const double seconds = bench.smoke ? 1 : 20;
  std::printf("GET /api/table, %s, %d stored flights, %d clients at once (keep-alive):\n",
              kind.c_str(), flights, clients);
  const Place place = bench.fresh(kind);
  auto start = Clock::now();
  if (kind == "sqlite") {
    const std::string why = load_sqlite_flights(place.where, flights);
    if (!why.empty()) {
      std::fprintf(stderr, "the flights cannot be loaded: %s\n", why.c_str());
      std::exit(1);
    }
  } else {
    // The returned store is a temporary, destroyed at the end of this statement, so it is closed
    // again before the bulk load opens its own connection.
    open_or_exit(place);
    PGconn* db = PQconnectdb(place.where.c_str());
    load_postgres_flights(db, flights);
    PQfinish(db);
  }
  std::printf("  loaded in %.1f s, in bulk into the store's tables\n", seconds_since(start));
  const Service service = bench.serve(place, 0);

  // The twelve boards' first pages, and pages deep in three of them, reached page by page.
  std::vector<std::string> first_pages;
  // Three missions by four difficulties, the empty one leaving the parameter out. The order
  // matters below: indexes 0, 4 and 8 are the boards of mission 1, mission 2 and the total at any
  // difficulty.
  for (const char* mission : {"1", "2", "total"}) {
    for (const char* difficulty : {"", "1", "2", "3"}) {
      first_pages.push_back(
          std::string("/api/table?mission=") + mission +
          (difficulty[0] != '\0' ? std::string("&difficulty=") + difficulty : "") + "&limit=100");
    }
  }
  std::vector<std::string> deep_pages;
  const std::unique_ptr<httplib::Client> walker = client_of(service);
  // A page deep in a board can't be named by a number; its path needs the `next` mark of the page
  // before. So the boards are walked once here, ahead of the timed part, and the paths kept.
  for (const int board : {0, 4, 8}) {
    std::string path = first_pages[static_cast<size_t>(board)];
    for (int page = 0; page < (bench.smoke ? 3 : 60); ++page) {
      const std::optional<json> body = get_json(*walker, path);
      // A `next` that is no string marks the last page, so a short board gives fewer deep pages
      // than the limit of 60, or 3 in a smoke run.
      if (!body || !(*body)["next"].is_string()) {
        break;
      }
      path =
          first_pages[static_cast<size_t>(board)] + "&after=" + (*body)["next"].get<std::string>();
      deep_pages.push_back(path);
    }
  }
  const std::optional<json> first = get_json(*walker, first_pages[0]);
  std::printf(
      "  mission 1's board holds %lld entries; %zu pages deep in three boards, down to "
      "entry %zu\n",
      first ? static_cast<long long>(first->value("count", int64_t{0})) : -1LL, deep_pages.size(),
      deep_pages.size() / 3 * 100);

  std::atomic<bool> running{true};
  // Written by the sampler thread alone and read after it has been joined, so it needs no lock.
  Resident most;
  std::thread sampler([&] {
    while (running) {
      const Resident now = resident_of(service.pid);
      most.now_kib = std::max(most.now_kib, now.now_kib);
      most.most_kib = std::max(most.most_kib, now.most_kib);
      sleep_ms(100);
    }
  });
  // One list of times for each client, made before the threads start. No thread touches another's
  // list and the outer vector doesn't grow, so adding a time needs no lock that would slow the
  // clients.
  std::vector<std::vector<double>> times(static_cast<size_t>(clients));
  std::atomic<int> errors{0};
  std::vector<std::thread> threads;
  // Both processor times so far are noted just before the clients start, so that loading, walking
  // the pages and starting up can be taken off.
  const double service_before = processor_seconds_of(service.pid);
  const double clients_before = processor_seconds_of(getpid());
  start = Clock::now();
  const auto until =
      start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  for (int c = 0; c < clients; ++c) {
    threads.emplace_back([&, c] {
      const std::unique_ptr<httplib::Client> client = client_of(service);
      // Seeded with the client's number: the clients differ from each other, but each draws the
      // same sequence of pages in every run.
      std::mt19937 chance(static_cast<unsigned>(c));
      // Bounded in time and in count.
      for (int request = 0; request < 100000 && Clock::now() < until; ++request) {
        // About one request in four goes to a deep page, the others to first pages. With no deep
        // pages the first test fails before the modulo, which would divide by zero.
        const bool deep = !deep_pages.empty() && chance() % 4 == 0;
        const std::string& path = deep ? deep_pages[chance() % deep_pages.size()]
                                       : first_pages[chance() % first_pages.size()];
        const auto sent = Clock::now();
        const httplib::Result result = client->Get(path.c_str());
        // The time is noted before the result is looked at, so failed requests are in the spread
        // as well as in `errors`.
        times[static_cast<size_t>(c)].push_back(seconds_since(sent) * 1000);
        if (!result || result->status != 200) {
          ++errors;
        }
      }
    });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  // Measured after the joins, since a request begun just before `until` may end after it; the rate
  // then counts that time too.
  const double took = seconds_since(start);
  // Processor seconds divided by wall seconds give the average number of busy cores: 30 processor
  // seconds in 20 s are 1.5 cores. The clients' figure shows how much of the machine the
  // measurement itself takes.
  const double service_cores = (processor_seconds_of(service.pid) - service_before) / took;
  const double clients_cores = (processor_seconds_of(getpid()) - clients_before) / took;
  // The sampler stops after the clients are done, so its peak covers the whole load. It sees the
  // flag after its current pause, up to about 100 ms later.
  running = false;
  sampler.join();
  std::vector<double> all;
  for (const std::vector<double>& some : times) {
    all.insert(all.end(), some.begin(), some.end());
  }
  std::printf(
      "  %zu requests in %.1f s, %.0f a second: %s; %d failed; service %ld MB resident "
      "at most\n",
      all.size(), took, static_cast<double>(all.size()) / took, shown(spread_of(all)).c_str(),
      errors.load(), most.most_kib / 1024);
  std::printf("  processor: the service %.1f cores, the clients %.1f cores\n", service_cores,
              clients_cores);
  // Asked before end_all, while the service still holds its connections. The query takes off 1 for
  // the connection that asks.
  if (kind == "postgres") {
    PGconn* db = PQconnectdb(place.where.c_str());
    std::printf("  the service's connections to the database: %s\n",
                postgres_sql(db,
                             "SELECT count(*) - 1 FROM pg_stat_activity WHERE datname = "
                             "current_database()")
                    .c_str());
    PQfinish(db);
  }
  Children::end_all(30000);
  if (errors != 0) {
    bench.fail(std::to_string(errors.load()) + " requests failed");
  }
}

// --- Verifiers killed midway -------------------------------------------------------------------

struct Flown {
  int64_t id = 0;
  std::string player, state, end;
  int mission = 0, difficulty = 0, score = 0;
  int64_t submitted_ms = 0;
};

// What a board must hold: each player's best completed flight of `mission` (0: the sum of the
// best of each) at `difficulty` (0: any), best first. For the totals the ids are left out.
std::vector<std::pair<std::string, std::pair<int, int64_t>>> expected_board(
    const std::vector<Flown>& flown, int mission, int difficulty) {
  // Keyed by player and mission. On a mission's board that leaves one flight a player; on the
  // total it leaves the best of each mission, which are then added up.
  std::map<std::pair<std::string, int>, const Flown*> best;
  for (const Flown& flight : flown) {
    if (flight.state != "verified" || flight.end != "completed" ||
        (difficulty != 0 && flight.difficulty != difficulty) ||
        (mission != 0 && flight.mission != mission)) {
      continue;
    }
    // A reference into the map, null when the key is new, so the assignment below replaces the
    // held flight in place. The pointers lead into `flown`, which must not change while they are
    // used.
    const Flown*& held = best[{flight.player, flight.mission}];
    // The smaller tuple wins: the higher score, as it is negated, then the earlier arrival, then
    // the lower id. Of two flights with 900 points, sent at 5000 and 6000 ms, the first is held.
    if (held == nullptr || std::make_tuple(-flight.score, flight.submitted_ms, flight.id) <
                               std::make_tuple(-held->score, held->submitted_ms, held->id)) {
      held = &flight;
    }
  }
  std::map<std::string, std::tuple<int, int64_t, int64_t>> entries;  // score, when, id
  for (const auto& [key, flight] : best) {
    auto& entry = entries[key.first];
    // For mission 0 this sums the player's best flights, 900 and 700 making 1600, and time and id
    // stay 0. On a mission's board the next step overwrites the entry with the one flight.
    std::get<0>(entry) += flight->score;
    if (mission != 0) {
      entry = {flight->score, flight->submitted_ms, flight->id};
    }
  }
  std::vector<std::tuple<int, int64_t, int64_t, std::string>> order;
  for (const auto& [player, entry] : entries) {
    order.emplace_back(-std::get<0>(entry), std::get<1>(entry), std::get<2>(entry), player);
  }
  // Ascending order with the score negated puts the highest score first; the sign is turned back
  // when the board is filled.
  std::sort(order.begin(), order.end());
  std::vector<std::pair<std::string, std::pair<int, int64_t>>> board;
  for (const auto& [minus, when, id, player] : order) {
    board.push_back({player, {-minus, id}});
  }
  if (mission == 0) {
    // The order of equal totals follows their newer flight, which is not kept here.
    std::sort(board.begin(), board.end());
  }
  return board;
}

// Every page of a board, as the service shows it.
std::vector<std::pair<std::string, std::pair<int, int64_t>>> shown_board(httplib::Client& client,
                                                                         int mission,
                                                                         int difficulty) {
  const std::string base =
      "/api/table?mission=" + (mission == 0 ? std::string("total") : std::to_string(mission)) +
      (difficulty != 0 ? "&difficulty=" + std::to_string(difficulty) : "") + "&limit=100";
  std::vector<std::pair<std::string, std::pair<int, int64_t>>> board;
  std::string path = base;
  // Follows the `next` marks until there is none. The bound of 10000 pages keeps a mark that leads
  // in circles from running forever.
  for (int page = 0; page < 10000; ++page) {
    const std::optional<json> body = get_json(client, path);
    if (!body) {
      // A page that can't be read discards the whole board, so it shows up as differing wherever
      // entries were expected, and isn't compared in part.
      return {};
    }
    for (const json& entry : (*body)["entries"]) {
      board.push_back(
          {entry.value("player", ""),
           {entry.value("score", 0), mission == 0 ? 0 : entry.value("id", int64_t{0})}});
    }
    if (!(*body)["next"].is_string()) {
      break;
    }
    path = base + "&after=" + (*body)["next"].get<std::string>();
  }
  if (mission == 0) {
    std::sort(board.begin(), board.end());
  }
  return board;
}

// The ids each verifier's report says it wrote (a line without "not kept"), and how many it
// flew that another had written meanwhile.
void read_reports(const std::vector<std::string>& logs, std::map<int64_t, int>& written,
                  int& not_kept) {
  for (const std::string& log : logs) {
    std::ifstream file(log);
    std::string line;
    while (std::getline(file, line)) {
      long long id = 0;
      // Other lines of a verifier's output, which don't start with "flight" and a number, are
      // passed over.
      if (std::sscanf(line.c_str(), "flight %lld:", &id) != 1) {
        continue;
      }
      if (line.find("not kept") != std::string::npos) {
        ++not_kept;
      } else {
        // Counted and not just noted, so that an id written by two verifiers, or twice by one,
        // reaches 2 and can be reported.
        ++written[id];
      }
    }
  }
}

// Checks that no flight is lost or judged twice when verifiers die at work. Flights are sent and
// flown at the same time, two verifiers are killed at the half, and the rest must finish the
// queue. Afterwards the service's answers are compared with the replay files, the verifiers'
// reports, the store's counts and the boards rebuilt from the flights.
void phase_kill(Bench& bench, const std::string& kind) {
  const size_t count = std::min<size_t>(bench.flights.size(), bench.smoke ? 40 : 10000);
  // About 20 flights for each player, so the boards have to pick the best of many: 10000 flights
  // make 500 players. The 40 of a smoke run would give 2, so it is raised to 10.
  const int players = std::max<int>(10, static_cast<int>(count / 20));
  std::printf("%zu flights through 4 verify processes on %s, 2 of them killed (SIGKILL) midway:\n",
              count, kind.c_str());
  describe(bench.flights, count);
  const Place place = bench.fresh(kind);
  // No verifiers inside the service: the four processes below do all the flying, and their logs
  // hold all the reports.
  const Service service = bench.serve(place, 0);
  const std::unique_ptr<Store> store = open_or_exit(place);
  std::vector<pid_t> verifiers;
  std::vector<std::string> logs;
  for (int v = 0; v < 4; ++v) {
    logs.push_back(bench.log("verify"));
    verifiers.push_back(
        Children::start({bench.scores, "verify", place.option(), place.where}, logs.back()));
  }
  const auto start = Clock::now();
  // Sized in advance, so each sender writes its own elements without a lock. A 0 that stays means
  // the flight was refused.
  std::vector<int64_t> ids(count, 0);
  std::atomic<size_t> next{0};
  std::atomic<int> refused{0};
  std::vector<std::thread> senders;
  for (int s = 0; s < 8; ++s) {
    senders.emplace_back([&] {
      const std::unique_ptr<httplib::Client> client = client_of(service);
      // `next++` is atomic and hands each index to one sender. Every sender takes one index past
      // the end before it stops, so `next` ends above `count`.
      for (size_t i = next++; i < count; i = next++) {
        int status = 0;
        ids[i] = post(*client, bench.flights[i], static_cast<int64_t>(i) % players, status);
        refused += ids[i] == 0 ? 1 : 0;
      }
    });
  }
  bool killed = false;
  Flight_counts counts = store->counts();
  long most_kib = 0;
  // The lease of the killed verifiers' flights (30 s) and the rest flown by two.
  const double deadline = 120 + static_cast<double>(count);
  // Three conditions, as none is enough alone: all indexes may be handed out while the last POSTs
  // are still on their way, and an empty queue doesn't show that every flight sent has its
  // verdict. Refused flights are taken off the target, since they will get none.
  while (seconds_since(start) < deadline &&
         (next < count || counts.queued > 0 ||
          counts.verified + counts.rejected < static_cast<int64_t>(count) - refused)) {
    sleep_ms(100);
    counts = store->counts();
    most_kib = std::max(most_kib, resident_of(service.pid).most_kib);
    // Looked at every 100 ms, so the kill comes at or a little after the half: from 5000 verdicts
    // of 10000. The flag makes it happen once.
    if (!killed && counts.verified + counts.rejected >= static_cast<int64_t>(count / 2)) {
      killed = true;
      // SIGKILL can't be caught, so these two get no chance to finish or hand back the flights
      // they hold; the others have to take them over.
      Children::end(verifiers[0], SIGKILL);
      Children::end(verifiers[1], SIGKILL);
      std::printf("  killed 2 verifiers after %.1f s, with %lld flights flown, %lld waiting\n",
                  seconds_since(start), static_cast<long long>(counts.verified + counts.rejected),
                  static_cast<long long>(counts.queued));
    }
  }
  // Joined before `ids` is read, as the loop above may also end by its deadline with a sender
  // still writing.
  for (std::thread& sender : senders) {
    sender.join();
  }
  const double took = seconds_since(start);
  std::printf("  all flown after %.1f s (%.1f a second); service %ld MB resident at most\n", took,
              static_cast<double>(counts.verified + counts.rejected) / took, most_kib / 1024);

  // Each flight as the service tells it, against what its file claims.
  std::vector<Flown> flown(count);
  std::atomic<size_t> asked{0};
  std::atomic<int> unanswered{0}, differing{0};
  std::vector<std::thread> readers;
  for (int r = 0; r < 8; ++r) {
    readers.emplace_back([&] {
      const std::unique_ptr<httplib::Client> client = client_of(service);
      // Shares the flights out among the readers as the senders did. Each reader fills its own
      // elements of `flown`, so these need no lock.
      for (size_t i = asked++; i < count; i = asked++) {
        const std::optional<json> flight =
            ids[i] != 0 ? get_json(*client, "/api/flights/" + std::to_string(ids[i]))
                        : std::nullopt;
        if (!flight) {
          ++unanswered;
          continue;
        }
        Flown& f = flown[i];
        f.id = ids[i];
        f.player = flight->value("player", "");
        f.state = flight->value("state", "");
        // An end or score that the service gives as null becomes an empty string or -1.
        f.end = (*flight)["end"].is_string() ? (*flight)["end"].get<std::string>() : "";
        f.mission = flight->value("mission", 0);
        f.difficulty = flight->value("difficulty", 0);
        f.score = (*flight)["score"].is_number() ? (*flight)["score"].get<int>() : -1;
        f.submitted_ms = unix_ms_of(flight->value("submitted", ""));
        const Replay_outcome& claimed = bench.flights[i].replay.outcome;
        // The verdict must repeat the end and the score the file claims; a flight judged otherwise
        // after being taken over would show here.
        if (f.end != replay_end_name(claimed.end) || f.score != claimed.score) {
          ++differing;
        }
      }
    });
  }
  for (std::thread& reader : readers) {
    reader.join();
  }
  std::map<std::string, int> states;
  for (const Flown& f : flown) {
    // Refused and unanswered flights have an empty state and are counted as "(none)".
    ++states[f.state.empty() ? "(none)" : f.state];
  }
  std::map<int64_t, int> written;
  int not_kept = 0;
  read_reports(logs, written, not_kept);
  int twice = 0;
  for (const auto& [id, times] : written) {
    twice += times > 1 ? 1 : 0;
  }
  size_t unwritten = 0;
  // Flights that were accepted but stand in no report. This is printed and doesn't fail the phase,
  // because a killed verifier may have written a verdict and died before its line reached the log.
  for (const int64_t id : ids) {
    unwritten += id != 0 && written.count(id) == 0 ? 1 : 0;
  }
  std::printf("  states:");
  for (const auto& [state, number] : states) {
    std::printf(" %s %d", state.c_str(), number);
  }
  std::printf("; the store counts verified %lld, rejected %lld, waiting %lld\n",
              static_cast<long long>(counts.verified), static_cast<long long>(counts.rejected),
              static_cast<long long>(counts.queued));
  std::printf(
      "  verdicts written: %zu flights once, %d more than once, %zu flights not in the "
      "reports (a killed verifier's last lines); %d flown again and not kept\n",
      written.size(), twice, unwritten, not_kept);
  // Asks the database itself, past the service and the store's own counts, so the rows can be
  // compared with both.
  if (kind == "postgres") {
    PGconn* db = PQconnectdb(place.where.c_str());
    std::printf("  flights taken more than once (their verifier killed): %s\n",
                postgres_sql(db, "SELECT count(*) FROM flights WHERE tries > 1").c_str());
    const std::string stored = postgres_sql(
        db,
        "SELECT count(*) FILTER (WHERE state = 'verified') || ' verified, ' || count(*) "
        "FILTER (WHERE state = 'rejected') || ' rejected, ' || count(*) FILTER (WHERE state "
        "IN ('queued', 'flying')) || ' waiting' FROM flights");
    std::printf("  the rows: %s\n", stored.c_str());
    PQfinish(db);
  }
  int boards_differing = 0;
  size_t entries = 0;
  const std::unique_ptr<httplib::Client> client = client_of(service);
  // 0 stands for the total among the missions and for any difficulty among the difficulties, as in
  // expected_board and shown_board.
  for (const int mission : {1, 2, 0}) {
    for (const int difficulty : {0, 1, 2, 3}) {
      const auto expected = expected_board(flown, mission, difficulty);
      const auto shown = shown_board(*client, mission, difficulty);
      entries += shown.size();
      if (expected != shown) {
        ++boards_differing;
        std::printf("  board %d/%d: %zu entries shown, %zu expected\n", mission, difficulty,
                    shown.size(), expected.size());
      }
    }
  }
  std::printf("  the 12 boards: %zu entries, %d boards differing from the flights' verdicts\n",
              entries, boards_differing);
  Children::end_all(30000);
  // Flights that did not end as verified or rejected, refused and unanswered ones included: of
  // 10000 with 9990 verified and 8 rejected, 2 are lost. Looking up a state nobody had gives 0.
  const int64_t lost = static_cast<int64_t>(count) - states["verified"] - states["rejected"];
  std::printf("  lost: %lld; flown to two states: %d\n", static_cast<long long>(lost), twice);
  // The last two conditions hold the store's counts against the states the service told flight by
  // flight, so a wrong counter fails the phase even when no flight is lost.
  if (lost != 0 || twice != 0 || refused != 0 || unanswered != 0 || differing != 0 ||
      boards_differing != 0 || counts.verified != states["verified"] ||
      counts.rejected != states["rejected"]) {
    bench.fail(std::to_string(refused.load()) + " refused, " + std::to_string(unanswered.load()) +
               " unanswered, " + std::to_string(differing.load()) + " differing from their files");
  }
}

}  // namespace

int main(int argc, char** argv) {
  Bench bench;
  std::string folder;
  std::set<std::string> only;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if (word == "--scores" && i + 1 < argc) {
      bench.scores = argv[++i];
    } else if (word == "--flights" && i + 1 < argc) {
      folder = argv[++i];
    } else if (word == "--work" && i + 1 < argc) {
      bench.work = argv[++i];
    } else if (word == "--smoke") {
      bench.smoke = true;
    } else if (word == "--only" && i + 1 < argc) {
      std::stringstream phases(argv[++i]);
      std::string phase;
      while (std::getline(phases, phase, ',')) {
        only.insert(phase);
      }
    } else {
      // Reached by an unknown word and by an option whose value is missing. Clearing `scores`
      // makes the check below print the usage, whatever was read before.
      bench.scores.clear();
      break;
    }
  }
  if (bench.scores.empty() || folder.empty() || bench.work.empty()) {
    std::fprintf(stderr,
                 "usage: velmo-scores-measure --scores PROGRAM --flights DIR --work DIR "
                 "[--smoke] [--only PHASE,...]\n");
    return 2;
  }
  // Set up before the first program is started, so that none can outlive an early exit.
  Children::clean_up_at_exit();
  // Buffered by line even when the output goes to a file or a pipe, so finished lines are there to
  // read during long phases and if the run is cut short.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  bench.flights = read_flights(folder);
  // With no --only each phase asked about here runs; otherwise just those named.
  const auto wanted = [&](const std::string& phase) { return only.empty() || only.count(phase); };
  for (const std::string kind : {"sqlite", "postgres"}) {
    std::map<int, Rate> rates;
    if (wanted("rate-" + kind)) {
      rates = phase_rate(bench, kind);
    }
    if (wanted("latency-" + kind)) {
      const int verifiers = bench.smoke ? 2 : 4;
      // The latency phase needs the capacity of exactly this many verifiers. phase_rate covers 4
      // in a full run and 2 in a smoke run, so this measures just when the rate phase was left
      // out.
      if (rates.count(verifiers) == 0) {
        rates[verifiers] = measure_rate(bench, kind, verifiers);
      }
      phase_latency(bench, kind, verifiers, rates[verifiers].a_second);
    }
    if (wanted("table-" + kind)) {
      phase_table(bench, kind);
    }
  }
  if (wanted("kill-postgres")) {
    phase_kill(bench, "postgres");
  }
  // Looks in `only` directly and not through `wanted`, which would also say yes when no phases are
  // named.
  if (only.count("kill-sqlite") != 0) {
    phase_kill(bench, "sqlite");
  }
  Children::end_all(30000);
  std::printf(bench.failed ? "some measurement FAILED\n" : "every measurement ran\n");
  return bench.failed ? 1 : 0;
}
