// A page of the tests' own (tests/web/table.mjs) that makes the game's calls to the world table
// through src/platform/net/http_call.h as the game makes them: from a loop whose every pass
// sleeps through emscripten_sleep, looking on each pass whether each call is done. The test
// asks for calls in window.velmoProbe.asks ({ method, url, body: an array of bytes }) and reads
// in window.velmoProbe.answers what each came to, how long it took and how many passes the loop
// made meanwhile.
#include <emscripten.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/net/http_call.h"

// clang-format off
EM_JS(int, probe_next, (), {
  var probe = window.velmoProbe;
  if (probe.taken >= probe.asks.length) {
    return -1;
  }
  probe.taken += 1;
  return probe.taken - 1;
});

EM_JS(int, probe_length, (int index, int field), {
  var ask = window.velmoProbe.asks[index];
  return field === 2 ? (ask.body || []).length : lengthBytesUTF8(field === 0 ? ask.method : ask.url);
});

EM_JS(void, probe_copy, (int index, int field, char* into, int size), {
  var ask = window.velmoProbe.asks[index];
  if (field === 2) {
    HEAPU8.set(new Uint8Array(ask.body || []), into);
  } else {
    stringToUTF8(field === 0 ? ask.method : ask.url, into, size);
  }
});

EM_JS(void, probe_tell, (int index, int status, const char* body, int length, const char* failure,
                         double ms, int passes), {
  window.velmoProbe.answers[index] = {
    status: status, body: Array.from(HEAPU8.subarray(body, body + length)),
    failure: UTF8ToString(failure), ms: ms, passes: passes,
  };
});

EM_JS(void, probe_turned, (int passes), { window.velmoProbe.passes = passes; });
// clang-format on

namespace {

std::string field_of(int index, int field) {
  std::string text(static_cast<size_t>(probe_length(index, field)) + 1, '\0');
  probe_copy(index, field, text.data(), static_cast<int>(text.size()));
  text.pop_back();
  return text;
}

struct Pending {
  int index;
  std::unique_ptr<Http_call> call;
  double started_ms;
  int passes_at_start;
};

}  // namespace

int main() {
  std::vector<Pending> pending;
  int passes = 0;
  while (true) {
    for (int index = probe_next(); index >= 0; index = probe_next()) {
      std::string body = field_of(index, 2);
      std::unique_ptr<Http_call> call =
          start_http_call(field_of(index, 0), field_of(index, 1), body);
      pending.push_back({index, std::move(call), emscripten_get_now(), passes});
    }
    for (auto it = pending.begin(); it != pending.end();) {
      if (!it->call->done()) {
        ++it;
        continue;
      }
      const Http_answer answer = it->call->answer();
      probe_tell(it->index, answer.status, answer.body.data(), static_cast<int>(answer.body.size()),
                 answer.failure.c_str(), emscripten_get_now() - it->started_ms,
                 passes - it->passes_at_start);
      it = pending.erase(it);
    }
    passes += 1;
    probe_turned(passes);
    emscripten_sleep(5);
  }
}
