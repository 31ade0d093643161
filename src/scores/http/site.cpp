/*
 * Serves files of one folder, each with a type chosen from its name. serve() first checks the
 * asked path against a strict pattern, then sizes and opens the file, and hands the library a
 * callback that reads it while it is sent. The response is changed only once the file is open, so
 * after a false the caller can still write its own error.
 */
#include "scores/http/site.h"

#include <httplib.h>
#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <regex>

namespace {

struct Content_type {
  const char* extension;
  const char* type;
};

const Content_type content_types[] = {
    {".html", "text/html; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".wasm", "application/wasm"},  // which browsers compile as it streams in
    {".css", "text/css; charset=utf-8"},
    {".json", "application/json"},
    {".png", "image/png"},
    {".svg", "image/svg+xml"},
    {".ico", "image/x-icon"},
    {".txt", "text/plain; charset=utf-8"},
};

const char* type_of(const std::string& path) {
  for (const Content_type& known : content_types) {
    const std::string extension = known.extension;
    // Strictly longer, so that the subtraction below cannot wrap around and a bare ".js" does not
    // count as a script.
    if (path.size() > extension.size() &&
        path.compare(path.size() - extension.size(), extension.size(), extension) == 0) {
      return known.type;
    }
  }
  return "application/octet-stream";
}

bool plain_path(const std::string& path) {
  // No part may begin with a dot: "index.html" and "img/a.png" pass, while "../x", ".git/config",
  // "/etc" and "a/b/c.js" do not.
  static const std::regex plain(R"([A-Za-z0-9_-][A-Za-z0-9._-]*(/[A-Za-z0-9_-][A-Za-z0-9._-]*)?)");
  return path.size() < 200 && std::regex_match(path, plain) && path.find("..") == std::string::npos;
}

// The size of the regular file at `path`; -1 when there is none.
long long file_size(const std::string& path) {
  struct stat about {};
  if (stat(path.c_str(), &about) != 0 || !S_ISREG(about.st_mode)) {
    return -1;
  }
  return static_cast<long long>(about.st_size);
}

}  // namespace

bool Site::present() const {
  return !folder_.empty() && file_size(folder_ + "/index.html") >= 0;
}

bool Site::serve(const std::string& asked, httplib::Response& response) const {
  const std::string path = asked.empty() ? "index.html" : asked;
  if (folder_.empty() || !plain_path(path)) {
    return false;
  }
  const std::string file_path = folder_ + "/" + path;
  const long long size = file_size(file_path);
  std::shared_ptr<std::FILE> file(size >= 0 ? std::fopen(file_path.c_str(), "rb") : nullptr,
                                  [](std::FILE* f) {
                                    // shared_ptr calls its deleter even for a null pointer, and
                                    // fclose() must not get one.
                                    if (f != nullptr) {
                                      std::fclose(f);
                                    }
                                  });
  if (!file) {
    return false;
  }
  // Sent a piece at a time, so that a large file costs no more memory than a piece, whatever
  // the number of browsers loading it at once.
  response.set_content_provider(
      static_cast<size_t>(size), type_of(path),
      [file](size_t offset, size_t length, httplib::DataSink& sink) {
        // The library calls again with a new offset until all is sent: 150000 bytes go as 65536,
        // 65536 and 18928. If the file has shrunk meanwhile, fread() gives 0 and the false ends
        // the transfer.
        char piece[64 * 1024];
        const size_t wanted = std::min(length, sizeof piece);
        if (std::fseek(file.get(), static_cast<long>(offset), SEEK_SET) != 0) {
          return false;
        }
        const size_t read = std::fread(piece, 1, wanted, file.get());
        return read > 0 && sink.write(piece, read);
      });
  response.set_header("Cache-Control", "no-cache");
  return true;
}
