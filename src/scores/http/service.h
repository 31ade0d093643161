#pragma once

#include <memory>
#include <string>
#include <vector>

#include "scores/http/metrics.h"
#include "scores/store/store.h"

class Capped_server;
class Cross_origin;
class Rate_limit;
class Site;

struct Http_options {
  int rate_per_minute = 30;  // flights an address may send; 0 for no limit
  std::string site;          // the browser build's folder, served under /play/; "" for none
  std::vector<std::string> allowed_origins;  // pages of other origins that may send flights
};

// The world table over HTTP: the API, the page, the browser build, health and metrics. Every
// request is answered from its own thread of a large pool; a handler's failure is a 500 and
// never the service's end.
class Scores_http {
 public:
  Scores_http(Store& store, Metrics& metrics, const Http_options& options);
  ~Scores_http();
  Scores_http(const Scores_http&) = delete;
  Scores_http& operator=(const Scores_http&) = delete;

  // Takes `host`:`port` (0: any free port). Returns the port, or -1 when it cannot be had.
  int bind(const std::string& host, int port);
  // Serves until stop() (from any thread). False when it could not serve at all.
  bool listen();
  void stop();

 private:
  void add_routes();
  void add_api_routes();
  void add_page_routes();

  Store& store_;
  Metrics& metrics_;
  std::unique_ptr<Rate_limit> rate_;
  std::unique_ptr<Cross_origin> cross_origin_;
  std::unique_ptr<Site> site_;
  std::unique_ptr<Capped_server> server_;
};
