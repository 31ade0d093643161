// What the page asks of the world table over the network: the game's calls to it
// (src/platform/net/http_call_web.cpp) and the flights the page is asked to watch (pre.js). Each
// is the browser's fetch with a deadline for the whole answer and a cap on what of it is read:
// no answer makes the page wait longer or hold more than its caller allows.
//
// Module.velmoFetch(url, ask) starts one; `ask` holds `most` (the bytes read at most), `ms` (the
// deadline, from now to the answer's last byte), and may hold `method` and `body` (a
// Uint8Array, sent as application/octet-stream). It resolves with { status, bytes }, or rejects
// with an Error whose `velmoWhy` says why there is no answer: 'unreachable' (no answer that is
// HTTP, a refused address, a page of another origin not allowed to read it), 'late' or 'large'.
// `ask.abort`, set here, ends it early ('unreachable').
// The names on Module it shares with the game and the page: packaging/web/page_contract.md.
Module['velmoFetch'] = function (url, ask) {
  var controller = new AbortController();
  var why = null;
  var tagged = function (reason) {
    var error = new Error(reason);
    error.velmoWhy = reason;
    return error;
  };
  var stop = function (reason) {
    why = why || reason;
    controller.abort();
  };
  ask.abort = function () { stop('unreachable'); };
  var timer = setTimeout(function () { stop('late'); }, ask.ms);
  var asked = {
    method: ask.method || 'GET',
    signal: controller.signal,
    // The table wants nothing of the player's but the flight: no cookies, nothing cached, and no
    // redirect to another address.
    credentials: 'omit',
    cache: 'no-store',
    redirect: 'error',
  };
  if (ask.body && ask.body.length > 0) {
    asked.body = ask.body;
    asked.headers = { 'Content-Type': 'application/octet-stream' };
  }
  var answer;
  try {
    answer = fetch(url, asked);
  } catch (thrown) {
    answer = Promise.reject(thrown);
  }
  return answer.then(function (response) {
    var declared = Number(response.headers.get('Content-Length'));
    if (declared > ask.most) {
      stop('large');
      throw tagged('large');
    }
    if (!response.body) {
      return { status: response.status, bytes: new Uint8Array(0) };
    }
    // Read as it comes: an answer that goes on past the cap is broken off there.
    var reader = response.body.getReader();
    var parts = [];
    var held = 0;
    var next = function () {
      return reader.read().then(function (part) {
        if (part.done) {
          var bytes = new Uint8Array(held);
          var at = 0;
          parts.forEach(function (piece) {
            bytes.set(piece, at);
            at += piece.length;
          });
          return { status: response.status, bytes: bytes };
        }
        held += part.value.length;
        if (held > ask.most) {
          stop('large');
          throw tagged('large');
        }
        parts.push(part.value);
        return next();
      });
    };
    return next();
  }).then(function (whole) {
    clearTimeout(timer);
    if (why !== null) {
      throw tagged(why);  // ended early, though its last byte had come
    }
    return whole;
  }, function (error) {
    clearTimeout(timer);
    throw tagged(why || (error && error.velmoWhy) || 'unreachable');
  });
};
