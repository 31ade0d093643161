/*
 * Runs velmo-scores for a test, giving each start the same data folder, so that flights sent
 * before a stop are there afterwards.
 */
#include "world_table/table_service.h"

#include <fstream>
#include <iterator>

bool Table_service::start(int port) {
  service_ = std::make_unique<Scores_service>();
  const bool up = service_->start({"serve", "--listen", "127.0.0.1:" + std::to_string(port),
                                   "--data", store_.path(), "--rate", "0", "--verifiers", "2"});
  if (up) {
    // With port 0 the real port is known only now.
    port_ = service_->port();
  }
  return up;
}

void Table_service::stop() {
  if (service_) {
    service_->stop();
  }
}

// Needs an earlier start: service_ is null until then.
int64_t Table_service::send_verified(const std::string& player, const std::string& bytes) {
  int64_t id = 0;
  return service_->send_and_wait(player, bytes, id) == "verified" ? id : 0;
}

std::string committed_bytes(const std::string& name) {
  std::ifstream file(std::string(VELMO_REPLAYS) + "/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
