#pragma once

#include <string>

namespace httplib {
struct Response;
}

// The browser build's files (scripts/web-build.sh makes them: index.html, velmo.js, velmo.wasm,
// velmo.data), served under /play/ from a folder. Only plain names are looked up in it, one
// folder deep at most: an address never leads out of it.
class Site {
 public:
  explicit Site(std::string folder) : folder_(std::move(folder)) {}

  const std::string& folder() const { return folder_; }
  // Whether the folder holds a browser build.
  bool present() const;
  // Puts the file at `path` ("" for index.html) in `response`, read as it is sent; false when
  // the site has no such file.
  bool serve(const std::string& path, httplib::Response& response) const;

 private:
  std::string folder_;
};
