/*
 * Answers the scores API, the web page and the browser build's files from one HTTP server on top
 * of the store. The constructor sets the server up and registers the handlers; bind() then has to
 * succeed before listen(), which blocks until stop(). A request passes the pre-routing handler,
 * which may refuse it with its body unread, then its route, then the error and post-routing
 * handlers, which complete the response. Handlers run on many threads at once and share the
 * members through `this`.
 */
#include "scores/http/service.h"

#include <httplib.h>

#include <cstdio>
#include <cstdlib>

#include "replay/rules_edition.h"
#include "scores/http/body_limits.h"
#include "scores/http/capped_server.h"
#include "scores/http/cross_origin.h"
#include "scores/http/json_views.h"
#include "scores/http/page.h"
#include "scores/http/rate_limit.h"
#include "scores/http/site.h"
#include "scores/http/submission.h"
#include "scores/store/player_name.h"

namespace {

// One blocking thread per connection: browsers keep theirs open, so many threads and a short
// keep-alive, or 200 clients at once starve the library's default pool.
constexpr size_t threads = 256;
constexpr time_t keep_alive_seconds = 2;
// Connections the kernel holds for the service until a thread takes them (the system's own
// limit, somaxconn, may hold fewer).
constexpr int waiting_connections = 1024;
constexpr time_t read_seconds = 5;
constexpr int largest_page = 100;
constexpr int default_page = 20;
constexpr int page_entries = 20;  // a board's entries on the web page

void send_json(httplib::Response& response, int status, const nlohmann::json& body) {
  // `replace` writes U+FFFD where a string is not valid UTF-8; with the default handler dump()
  // would throw on such a text and the answer become a 500.
  response.status = status;
  response.set_content(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                       "application/json");
}

void send_error(httplib::Response& response, int status, const std::string& error) {
  response.status = status;
  response.set_content(error_body(error), "application/json");
}

// A flight's id from the address; 0 when it is no id.
int64_t id_of(const std::string& text) {
  // Eighteen digits reach at most 999999999999999999, below the int64_t limit of about 9.22e18, so
  // strtoll cannot overflow. A leading 0 is refused: "007" gives 0, not flight 7.
  if (text.empty() || text.size() > 18 || text[0] == '0') {
    return 0;
  }
  return std::strtoll(text.c_str(), nullptr, 10);
}

// A handler that answers 500, and says so on stderr, when it fails, whatever it throws.
httplib::Server::Handler guarded(httplib::Server::Handler handler) {
  // The closure owns a copy of the handler, so routes may pass temporaries. When a handler throws
  // midway its status and body are overwritten, but headers it had already set stay on the 500.
  return [handler](const httplib::Request& request, httplib::Response& response) {
    try {
      handler(request, response);
    } catch (const std::exception& failure) {
      std::fprintf(stderr, "velmo-scores: %s %s failed: %s\n", request.method.c_str(),
                   request.path.c_str(), failure.what());
      send_error(response, 500, "the service failed to answer; try again");
    } catch (...) {
      std::fprintf(stderr, "velmo-scores: %s %s failed\n", request.method.c_str(),
                   request.path.c_str());
      send_error(response, 500, "the service failed to answer; try again");
    }
  };
}

// A table's address as /api/table and the web page both read it. The other fields count only while
// `error` is empty; otherwise it is the text for a 400.
struct Table_query {
  Board board;
  int limit = default_page;
  std::string after;
  std::string error;
};

// Stops at the first wrong parameter. An absent or empty mission or difficulty is no error and
// means the same as "total" or "all". `after` is passed on unchecked: the store judges whether it
// is a cursor.
Table_query read_table_query(const httplib::Request& request) {
  Table_query query;
  query.board.mission = 0;
  const std::string mission = request.get_param_value("mission");
  if (mission == "1" || mission == "2") {
    query.board.mission = mission[0] - '0';
  } else if (!mission.empty() && mission != "total") {
    query.error = "mission is 1, 2 or total";
    return query;
  }
  const std::string difficulty = request.get_param_value("difficulty");
  if (difficulty == "1" || difficulty == "2" || difficulty == "3") {
    query.board.difficulty = difficulty[0] - '0';
  } else if (!difficulty.empty() && difficulty != "all") {
    query.error = "difficulty is 1, 2 or 3 (or all)";
    return query;
  }
  if (request.has_param("limit")) {
    const std::string limit = request.get_param_value("limit");
    // The length is tested first, so "1000" becomes 0 and is refused, as are "0", "050" and an
    // empty limit.
    const int64_t value = limit.size() <= 3 ? id_of(limit) : 0;
    if (value < 1 || value > largest_page) {
      query.error = "limit is a number from 1 to 100";
      return query;
    }
    query.limit = static_cast<int>(value);
  }
  query.after = request.get_param_value("after");
  return query;
}

}  // namespace

Scores_http::Scores_http(Store& store, Metrics& metrics, const Http_options& options)
    : store_(store),
      metrics_(metrics),
      rate_(std::make_unique<Rate_limit>(options.rate_per_minute)),
      cross_origin_(std::make_unique<Cross_origin>(options.allowed_origins)),
      site_(std::make_unique<Site>(options.site)),
      server_(std::make_unique<Capped_server>(largest_body)) {
  server_->new_task_queue = [] { return new httplib::ThreadPool(threads); };
  server_->set_keep_alive_timeout(keep_alive_seconds);
  server_->set_read_timeout(read_seconds, 0);
  server_->set_write_timeout(read_seconds, 0);
  server_->set_payload_max_length(largest_body);
  server_->set_default_headers({{"X-Content-Type-Options", "nosniff"}});
  // The library's own choice is SO_REUSEPORT, with which a second service binds the same port
  // and the kernel shares the clients between them: a port in use must be refused. SO_REUSEADDR
  // alone lets the service start again at once after it stopped.
  server_->set_socket_options([](socket_t socket) {
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  add_routes();
}

// Defined here because unique_ptr needs the complete classes to delete them, and the header only
// declares them. Members are destroyed in reverse order, so server_, declared last, goes before
// the rate limit and site that its handlers use.
Scores_http::~Scores_http() = default;

int Scores_http::bind(const std::string& host, int port) {
  const int bound =
      port == 0 ? server_->bind_to_any_port(host) : (server_->bind_to_port(host, port) ? port : -1);
  // Done after binding, when there is a socket whose queue can be set. If the room cannot be had,
  // the whole bind() counts as failed.
  if (bound >= 0 && !server_->make_room_for(waiting_connections)) {
    return -1;
  }
  return bound;
}

bool Scores_http::listen() {
  return server_->listen_after_bind();
}

void Scores_http::stop() {
  server_->stop();
}

void Scores_http::add_routes() {
  // Before a byte of the body is read: what the head alone refuses, then the rate of sending.
  server_->set_pre_routing_handler(
      [this](const httplib::Request& request, httplib::Response& response) {
        std::optional<Refusal> refusal = refuse_before_body(request);
        int retry_after = 0;
        // The && chain ends before take() for a request already refused or meant for another
        // route, so that costs its address nothing. A flight that gets through has spent its one,
        // even if the route then answers 400 or 409.
        if (!refusal && request.method == "POST" && request.path == "/api/flights" &&
            !rate_->take(request.remote_addr, Rate_limit::Clock::now(), retry_after)) {
          response.set_header("Retry-After", std::to_string(retry_after));
          refusal = Refusal{429, "too many flights sent from this address; try again in " +
                                     std::to_string(retry_after) + " s"};
        }
        if (!refusal) {
          return httplib::Server::HandlerResponse::Unhandled;
        }
        send_error(response, refusal->status, refusal->error);
        // The body it came with, read or not, is no request of its own.
        response.set_header("Connection", "close");
        Capped_server::close_after_this_request();
        return httplib::Server::HandlerResponse::Handled;
      });
  // Whatever answered (a route, a refusal before the body, the error handler): who may read it.
  server_->set_post_routing_handler(
      [this](const httplib::Request& request, httplib::Response& response) {
        cross_origin_->add_headers(request, response);
      });
  server_->set_error_handler([](const httplib::Request&, httplib::Response& response) {
    // The library comes here for any status of 400 or more, including those the routes set
    // themselves. A body already present is therefore kept, with its more exact message, and only
    // a bare status, such as the 404 of an unknown address, gets a text.
    if (response.body.empty() && !response.content_provider_) {
      send_error(response, response.status,
                 response.status == 404   ? "there is nothing at this address"
                 : response.status == 413 ? "a flight is at most 64 KiB"
                 : response.status < 500  ? "this request cannot be answered"
                                          : "the service failed to answer; try again");
    }
  });
  server_->set_exception_handler(
      [](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
        send_error(response, 500, "the service failed to answer; try again");
      });
  add_api_routes();
  add_page_routes();
}

void Scores_http::add_api_routes() {
  server_->Post(
      "/api/flights", guarded([this](const httplib::Request& request, httplib::Response& response) {
        // Browsers do not send this type across origins without asking first, so requiring it
        // brings a page of another origin to the preflight below. The comparison is exact: a
        // parameter after the type gives 415 too.
        if (request.get_header_value("Content-Type") != "application/octet-stream") {
          send_error(response, 415, "a flight is sent as application/octet-stream");
          return;
        }
        const Submission_reading reading =
            read_submission(request.get_param_value("player"), request.body);
        if (!reading.ok) {
          send_error(response, 400, reading.error);
          return;
        }
        int64_t id = 0;
        // On false, `id` names the flight stored earlier. It goes into the 409 as a number as well
        // as in the text, so a client that sent twice can still follow its flight.
        if (!store_.add_flight(reading.flight, id)) {
          send_json(
              response, 409,
              {{"error", "this flight has been sent already, as flight " + std::to_string(id)},
               {"id", id}});
          return;
        }
        response.set_header("Location", "/api/flights/" + std::to_string(id));
        // 202 and not 201: the flight is stored but its result is still to come. The client asks
        // for it at the Location given above.
        send_json(response, 202, {{"id", id}, {"state", "queued"}});
      }));

  // A page of another origin asks before it sends a flight's bytes.
  server_->Options("/api/flights",
                   [this](const httplib::Request& request, httplib::Response& response) {
                     cross_origin_->answer_preflight(request, response);
                   });

  server_->Get(R"(/api/flights/(\d{1,18}))",
               guarded([this](const httplib::Request& request, httplib::Response& response) {
                 const std::optional<Flight_record> flight =
                     store_.flight(id_of(request.matches[1]));
                 if (!flight) {
                   send_error(response, 404, "there is no such flight");
                   return;
                 }
                 send_json(response, 200, flight_json(*flight));
               }));

  server_->Get(R"(/api/flights/(\d{1,18})/replay)",
               guarded([this](const httplib::Request& request, httplib::Response& response) {
                 const int64_t id = id_of(request.matches[1]);
                 const std::optional<std::string> bytes = store_.replay_bytes(id);
                 if (!bytes) {
                   send_error(response, 404, "there is no such flight");
                   return;
                 }
                 response.set_header("Content-Disposition",
                                     "attachment; filename=\"" + std::to_string(id) + ".vrp\"");
                 response.set_content(*bytes, "application/octet-stream");
               }));

  server_->Get("/api/table",
               guarded([this](const httplib::Request& request, httplib::Response& response) {
                 const Table_query query = read_table_query(request);
                 if (!query.error.empty()) {
                   send_error(response, 400, query.error);
                   return;
                 }
                 // The rules edition is the program's own and cannot be chosen in the request. No
                 // page at all means that the cursor was not accepted, which is the client's
                 // error, hence 400 and not 404.
                 const std::optional<Table_page> page =
                     store_.table(query.board, rules_edition, query.limit, query.after);
                 if (!page) {
                   send_error(response, 400, "after is no cursor of this table");
                   return;
                 }
                 send_json(response, 200, table_json(*page));
               }));

  server_->Get(R"(/api/players/([^/]{1,64}))",
               guarded([this](const httplib::Request& request, httplib::Response& response) {
                 const std::string name = request.matches[1];
                 // The route takes up to 64 characters, more than a name may have, so that a name
                 // of 14 letters is told the rule here instead of getting the general 404. Past
                 // this test the name is plain letters and can be repeated in the message below.
                 if (!valid_player_name(name)) {
                   send_error(response, 400, "a player's name is 1 to 13 letters A-Z");
                   return;
                 }
                 const auto entries = store_.player(name, rules_edition);
                 if (entries.empty()) {
                   send_error(response, 404, "no flight of " + name + " is on the tables");
                   return;
                 }
                 send_json(response, 200, player_json(name, entries));
               }));

  server_->Get("/healthz", guarded([this](const httplib::Request&, httplib::Response& response) {
                 // The counts are thrown away: the call is made so that a store that throws turns
                 // the answer into a 500 through guarded(), instead of "up".
                 store_.counts();  // the store answers
                 send_json(response, 200, {{"status", "up"}});
               }));

  server_->Get("/metrics", guarded([this](const httplib::Request&, httplib::Response& response) {
                 response.set_content(metrics_.text(store_.counts()), "text/plain; version=0.0.4");
               }));
}

void Scores_http::add_page_routes() {
  server_->Get(
      "/", guarded([this](const httplib::Request& request, httplib::Response& response) {
        // Only the difficulty is used here, yet the other parameters are checked as well:
        // /?mission=9 gives a 400.
        Table_query query = read_table_query(request);
        if (!query.error.empty()) {
          send_error(response, 400, query.error);
          return;
        }
        const int difficulty = query.board.difficulty;
        std::vector<Page_board> boards = {
            {"Totals", "the best of THE BASE and of ISLES added up", {0, difficulty}, {}},
            {"THE BASE", "mission 1", {1, difficulty}, {}},
            {"ISLES", "mission 2", {2, difficulty}, {}},
        };
        for (Page_board& board : boards) {
          // The empty cursor asks for the top of the board, as /api/table does without `after`.
          // Should the store give no page, this board is shown empty and the others still appear.
          board.page =
              store_.table(board.board, rules_edition, page_entries, "").value_or(Table_page{});
        }
        // Scripts, images and requests to other places are all shut off by default-src, and only
        // the page's inline styles are let in. form-action is named separately because it does not
        // fall back to default-src.
        response.set_header("Content-Security-Policy",
                            "default-src 'none'; style-src 'unsafe-inline'; form-action 'none'");
        response.set_content(tables_page(boards, difficulty, store_.counts()),
                             "text/html; charset=utf-8");
      }));

  server_->Get("/play", [](const httplib::Request&, httplib::Response& response) {
    // The slash matters: from /play a relative name such as velmo.js would be looked up at the
    // root, from /play/ it is found under it.
    response.set_redirect("/play/", 301);
  });

  // Tells the browser build that it is served by the table: its flights go to this origin, and
  // the flights it is asked to watch are at watch/ID.vrp beside it (a file of the same name in
  // the site, written for another table, is not what this one says).
  server_->Get("/play/table.json", [](const httplib::Request&, httplib::Response& response) {
    response.set_header("Cache-Control", "no-cache");
    send_json(response, 200, {{"table", "/"}, {"flights", "watch/"}});
  });

  // A stored flight, where the browser build looks for the one it is asked to watch.
  server_->Get(R"(/play/watch/(\d{1,18})\.vrp)",
               guarded([this](const httplib::Request& request, httplib::Response& response) {
                 const std::optional<std::string> bytes =
                     store_.replay_bytes(id_of(request.matches[1]));
                 if (!bytes) {
                   send_error(response, 404, "there is no such flight");
                   return;
                 }
                 response.set_content(*bytes, "application/octet-stream");
               }));

  // Has to stay after the other /play/ routes: the library takes the first pattern that matches,
  // in the order of registration, and this one would also match table.json and watch/ID.vrp. For
  // /play/ itself the group is empty, which serve() reads as index.html.
  server_->Get(R"(/play/(.*))",
               guarded([this](const httplib::Request& request, httplib::Response& response) {
                 // Looked up on disk at each request, so a build put in the folder while the
                 // service runs is found without a restart.
                 if (!site_->present()) {
                   send_error(response, 404,
                              "the browser build is not here: scripts/web-build.sh builds it, and "
                              "velmo-scores serve --site DIR serves it");
                   return;
                 }
                 if (!site_->serve(request.matches[1], response)) {
                   send_error(response, 404, "the browser build has no such file");
                 }
               }));
}
