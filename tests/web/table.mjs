// The page and the world table: a real velmo-scores on 127.0.0.1 (SQLite in a folder of the
// test's own) serving the browser build under /play/. The game's calls to the table
// (src/platform/net/http_call_web.cpp) are made from a page of the tests' own that calls as the
// game does (tests/web/http_probe.cpp, from a loop that sleeps through emscripten_sleep): a
// committed flight sent through them is verified and listed on the table, and the table's watch
// link plays it in the page to its end. Services that answer after 30 s, answer no HTTP, an
// endless body or junk leave the caller's loop turning and the game taking keys, each call failing
// within its deadline. A page from web-serve.py on another port sends flights to a service that
// allows its origin and cannot to one that does not.
// The names on Module it shares with the game and the page: packaging/web/page_contract.md.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';

import { startServer } from './serving.mjs';

const startMs = 20000;
const callMs = 20000;    // a call's answer, well past its deadline of 5 s
const verifyMs = 60000;  // the service flies a flight again
const watchMs = 150000;  // THE BASE at game speed 7 watched in the window (about a minute)

const statusLine = { x: 0, y: 460, w: 300, h: 8 };     // "rockets: ..., bullets: ..." of a flight
const choosePlayer = { x: 50, y: 160, w: 260, h: 8 };  // "Select player by pressing number: "
const menuExit = { x: 50, y: 420, w: 90, h: 8 };       // "ESC -> EXIT"

// velmo-scores serve with `options`; resolves once it says where it listens, with its origin
// (http://127.0.0.1:PORT, no slash after it), what it said and a stop().
function startScores(program, options) {
  const service = spawn(program, ['serve', '--listen', '127.0.0.1:0', '--rate', '0', ...options],
    { stdio: ['ignore', 'pipe', 'pipe'] });
  const said = { out: '', err: '' };
  service.stdout.on('data', (bytes) => { said.out += bytes; });
  service.stderr.on('data', (bytes) => { said.err += bytes; });
  const ended = new Promise((resolve) => service.on('exit', resolve));
  const stop = () => {
    service.kill('SIGTERM');
    const killer = setTimeout(() => service.kill('SIGKILL'), startMs);
    return ended.finally(() => clearTimeout(killer));
  };
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => {
      service.kill('SIGKILL');
      reject(new Error(`velmo-scores said nothing in ${startMs} ms: ${said.err}`));
    }, startMs);
    service.stdout.on('data', () => {
      const found = said.out.match(/the world table is at (http:\/\/127\.0\.0\.1:\d+)\//);
      if (found) {
        clearTimeout(timer);
        resolve({ origin: found[1], said, stop });
      }
    });
    ended.then((status) => {
      clearTimeout(timer);
      reject(new Error(`velmo-scores ended (${status}): ${said.err}`));
    });
  });
}

// Servers that answer as no table should, each on a port of its own: `slow` answers after 30 s,
// `garbage` with bytes that are no HTTP, `endless` with a body that never ends, `trickle` with a
// byte a second, `junk` with an HTTP 200 of random bytes. Each lets any page read it, so that what
// the page meets is the answer itself.
async function badServers() {
  const junk = Buffer.from(Array.from({ length: 3000 }, (_, at) => (at * 7919 + 13) % 256));
  const open = 'Access-Control-Allow-Origin: *\r\nConnection: close\r\n';
  const answers = {
    slow: (socket) => setTimeout(() => socket.end(`HTTP/1.1 200 OK\r\n${open}Content-Length: 2\r\n\r\n{}`), 30000),
    garbage: (socket) => socket.end(Buffer.from('\x00\xff\x13garbage\r\n\r\n\x7f\x80 no http here\r\n\r\n', 'latin1')),
    endless: (socket) => {
      socket.write(`HTTP/1.1 200 OK\r\n${open}Content-Type: application/octet-stream\r\n\r\n`);
      const piece = Buffer.alloc(64 * 1024, 0x5a);
      const more = () => {
        while (!socket.destroyed && socket.write(piece)) {
          // until the socket's buffer is full
        }
      };
      socket.on('drain', more);
      more();
    },
    trickle: (socket) => {
      socket.write(`HTTP/1.1 200 OK\r\n${open}Content-Length: 100\r\n\r\n`);
      const timer = setInterval(() => socket.write('x'), 1000);
      socket.on('close', () => clearInterval(timer));
    },
    junk: (socket) => {
      socket.write(`HTTP/1.1 200 OK\r\n${open}Content-Type: application/json\r\nContent-Length: ${junk.length}\r\n\r\n`);
      socket.end(junk);
    },
  };
  const servers = [];
  const origins = {};
  for (const [name, answer] of Object.entries(answers)) {
    const sockets = new Set();
    const server = net.createServer((socket) => {
      sockets.add(socket);
      socket.on('close', () => sockets.delete(socket));
      socket.on('error', () => {});
      // The request's head first, as a server reads it.
      let head = '';
      const read = (bytes) => {
        head += bytes.toString('latin1');
        if (head.includes('\r\n\r\n')) {
          socket.off('data', read);
          answer(socket);
        }
      };
      socket.on('data', read);
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    servers.push({ server, sockets });
    origins[name] = `http://127.0.0.1:${server.address().port}`;
  }
  const close = () => Promise.all(servers.map(({ server, sockets }) => {
    sockets.forEach((socket) => socket.destroy());
    return new Promise((resolve) => server.close(resolve));
  }));
  return { origins, junk, close };
}

// The probe page's call: what it came to ({ status, body (a Buffer), failure, ms, passes }), or
// null when none came by the deadline.
async function probeCall(page, ask) {
  const index = await page.evaluate((ask) => window.velmoProbe.asks.push(ask) - 1, ask);
  try {
    await page.waitForFunction((index) => window.velmoProbe.answers[index] !== undefined, index,
      { timeout: callMs, polling: 50 });
  } catch (error) {
    return null;
  }
  const answer = await page.evaluate((index) => window.velmoProbe.answers[index], index);
  return { ...answer, body: Buffer.from(answer.body) };
}

function jsonOf(bytes) {
  try {
    return JSON.parse(bytes.toString('utf8'));
  } catch (error) {
    return null;
  }
}

async function waitFor(what, deadlineMs) {
  const deadline = Date.now() + deadlineMs;
  while (Date.now() < deadline) {
    const value = await what();
    if (value) {
      return value;
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  return null;
}

// The browser build with the probe beside it, as a folder of the test's own.
function siteWithProbe(site, probeFolder, into) {
  fs.mkdirSync(into, { recursive: true });
  for (const name of fs.readdirSync(site)) {
    if (name !== 'table.json') {
      fs.copyFileSync(path.join(site, name), path.join(into, name));
    }
  }
  for (const name of ['velmo_http_probe.js', 'velmo_http_probe.wasm']) {
    fs.copyFileSync(path.join(probeFolder, name), path.join(into, name));
  }
  fs.copyFileSync(path.join(path.dirname(new URL(import.meta.url).pathname), 'http_probe.html'),
    path.join(into, 'http_probe.html'));
}

// The game's own calls, sent and told: a committed flight POSTed through them is taken, the same
// again is the flight already there (its id readable), and the service flies it to verified and
// lists it. Returns the flight's id, or null.
async function sendThroughTheGamesCalls(browser, check, service, replays) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(`${service.origin}/play/http_probe.html`);
  await page.waitForFunction(() => window.velmoProbe.passes > 0, null, { timeout: startMs });
  const bytes = Array.from(fs.readFileSync(path.join(replays, 'base_completed.vrp')));
  const flights = `${service.origin}/api/flights?player=PAGE`;
  const sent = await probeCall(page, { method: 'POST', url: flights, body: bytes });
  const taken = sent && jsonOf(sent.body);
  check(sent !== null && sent.status === 202 && sent.failure === '' && taken && taken.state === 'queued',
    `a committed flight POSTed from the page through the game's calls is taken: ${sent && sent.status} ${sent && sent.body}`);
  const again = await probeCall(page, { method: 'POST', url: flights, body: bytes });
  const known = again && jsonOf(again.body);
  check(again !== null && again.status === 409 && known && taken && known.id === taken.id,
    `the same flight again is told as the one already there, its id readable: ${again && again.status} ${again && again.body}`);
  const refused = await probeCall(page, { method: 'POST', url: flights, body: [1, 2, 3] });
  const why = refused && jsonOf(refused.body);
  check(refused !== null && refused.status === 400 && why && typeof why.error === 'string',
    `what is no replay is refused with the reader's reason: ${refused && refused.body}`);
  if (!taken) {
    await context.close();
    return null;
  }
  const state = await waitFor(async () => {
    const flight = await (await fetch(`${service.origin}/api/flights/${taken.id}`)).json();
    return flight.state !== 'queued' && flight.state !== 'flying' ? flight.state : null;
  }, verifyMs);
  const table = await probeCall(page, { method: 'GET', url: `${service.origin}/api/table?mission=1` });
  const entries = (table && jsonOf(table.body) || { entries: [] }).entries;
  const listed = entries.find((entry) => entry.player === 'PAGE' && entry.id === taken.id);
  check(state === 'verified' && listed && listed.score === 7900,
    `the service flies it again (${state}) and its table lists it, read through the game's calls: ${JSON.stringify(entries)}`);
  await context.close();
  return taken.id;
}

// The table's page, as a player opens it: its entry's watch link opens the page under /play/,
// which fetches the table's flight and plays it to its end with every check matching. A flight
// the table has not is told on the page.
async function watchFromTheTable(browser, check, helpers, service, id) {
  const context = await browser.newContext();
  const page = await context.newPage();
  const lines = helpers.watchPage(page);
  await page.goto(`${service.origin}/`);
  const link = page.locator(`a[href="/play/?watch=${id}.vrp"]`).first();
  const row = await page.locator('tr', { has: link }).first().innerText().catch(() => '');
  check(row.includes('PAGE') && row.includes('7900'), `the table's page lists the flight: ${JSON.stringify(row)}`);
  await helpers.showScreen(page, 'table page with the flight sent from the page');
  await link.click();
  await page.waitForURL(new RegExp(`/play/[?]watch=${id}[.]vrp$`), { timeout: startMs });
  const flies = await helpers.until(page, async () => (await helpers.whitePixels(page, statusLine)) > 100);
  check(flies, 'the watch link opens the game, which flies the table\'s flight in its window');
  await helpers.showScreen(page, 'the table flight watched in the page');
  let status = null;
  try {
    status = flies ? await helpers.exitStatus(page, watchMs) : null;
  } catch (error) {
    status = String(error);
  }
  const verdict = lines.find((line) => line.text.startsWith(`replay /watch/${id}.vrp: `));
  check(status === 0 && verdict && verdict.text.endsWith('score 7900; every check matches'),
    `and plays it to its end (${status}): ${verdict ? verdict.text : JSON.stringify(lines.slice(-5))}`);
  await page.goto(`${service.origin}/play/?watch=987654.vrp`);
  try {
    await helpers.exitStatus(page, startMs);
  } catch (error) {
    // told below
  }
  const told = await page.locator('#ended-why').innerText().catch(() => '');
  check(told === 'The replay 987654.vrp cannot be watched: the world table has no flight 987654.',
    `a flight the table has not is told on the page: ${JSON.stringify(told)}`);
  await helpers.showScreen(page, 'a flight the table has not');
  await context.close();
}

// The game's page under /play/: it knows its table (the game's default address, the link below
// the canvas), marks the replays the table has from data/sent.kro, and goes on taking keys while
// a call to a table that answers late is waiting; the flights it fetches to watch are capped.
async function thePageOfTheTable(browser, check, helpers, service, id, bad) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(`${service.origin}/play/`);
  const up = await helpers.until(page, async () => (await helpers.whitePixels(page, choosePlayer)) > 50);
  check(up, 'the game starts in the page the table serves');
  const known = await page.evaluate(() => {
    const link = document.getElementById('world-table');
    return { address: ENV.VELMO_SCORES_URL, link: link && link.href, shown: link !== null && !link.hidden };
  });
  check(known.address === service.origin && known.link === `${service.origin}/` && known.shown,
    `its world table is the service that serves it: VELMO_SCORES_URL ${known.address}, the link ${known.link}`);

  // The game's list of flights the table has: a line per flight, and lines of anything else.
  await page.evaluate((id) => {
    FS.mkdirTree('/velmo/data/replays');
    FS.writeFile('/velmo/data/replays/base_sent.vrp', new Uint8Array([1]));
    FS.writeFile('/velmo/data/replays/base_kept.vrp', new Uint8Array([2]));
    FS.writeFile('/velmo/data/sent.kro', `base_sent.vrp ${id}\n../base_kept.vrp 5\nbase_kept.vrp x\n<b>.vrp 6\n`);
    Module.velmoFilesChanged();
  }, id);
  const onTable = page.locator('#replays li .on-table');
  await page.locator('#files summary').click();
  await helpers.until(page, async () => (await onTable.count()) > 0, 2000);
  const items = await page.locator('#replays li').allInnerTexts();
  const href = await onTable.first().getAttribute('href', { timeout: 2000 }).catch(() => null);
  check(items.length === 2 && (await onTable.count()) === 1 &&
    items.some((item) => item.startsWith('base_sent.vrp') && item.includes(`on the world table: flight ${id}`)) &&
    href === `${service.origin}/api/flights/${id}`,
  `the replays list marks the one the table has, linked to it there: ${JSON.stringify(items)} ${href}`);
  await helpers.showScreen(page, 'the replays list marks the flight the table has');
  const entry = href && await (await fetch(href)).json();
  check(entry && entry.id === id && entry.state === 'verified', `its link leads to the flight on the table (${entry && entry.state})`);

  // A call to a table that answers after 30 s waits while the game takes keys, and fails at its
  // deadline.
  await page.evaluate((url) => {
    window.slowCall = { ended: null, ms: 0 };
    const started = performance.now();
    Module.velmoFetch(url, { most: 65536, ms: 5000 }).then(() => { window.slowCall.ended = 'answered'; },
      (error) => { window.slowCall.ended = error.velmoWhy; window.slowCall.ms = performance.now() - started; });
  }, `${bad.origins.slow}/api/table`);
  await page.locator('#canvas').focus();
  const menu = await helpers.tapUntil(page, '1', async () => (await helpers.whitePixels(page, menuExit)) > 30);
  const meanwhile = await page.evaluate(() => window.slowCall.ended);
  check(menu && meanwhile === null, `while a call waits for a slow table the game takes keys: the menu is up (${meanwhile})`);
  const slow = await waitFor(() => page.evaluate(() => window.slowCall.ended && window.slowCall), callMs);
  check(slow && slow.ended === 'late' && slow.ms >= 4900 && slow.ms < 15000,
    `and the call fails at its deadline: ${JSON.stringify(slow)}`);
  // A flight fetched to watch is read no further than a replay can be.
  const capped = await page.evaluate((url) => Module.velmoFetch(url, { most: Module.velmoLargestReplay, ms: 15000 })
    .then((answer) => `answered ${answer.bytes.length}`, (error) => error.velmoWhy), `${bad.origins.endless}/play/watch/1.vrp`);
  check(capped === 'large', `a flight that goes on past 4 MiB is refused as larger than a replay (${capped})`);
  await context.close();
}

// The game's calls to services that answer badly, from the probe's loop: each fails within its
// deadline (or is an answer the game must read with care), and the loop turns all the while.
async function badAnswers(browser, check, service, bad) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(`${service.origin}/play/http_probe.html`);
  await page.waitForFunction(() => window.velmoProbe.passes > 0, null, { timeout: startMs });
  const cases = [
    { what: 'a table that answers after 30 s', url: `${bad.origins.slow}/api/table`, failure: 'the table did not answer within 5 s', late: true },
    { what: 'a table that sends a byte a second', url: `${bad.origins.trickle}/api/table`, failure: 'the table did not answer within 5 s', late: true },
    // (The browser asks first whether it may send, and that question waits.)
    { what: 'a POST to a table that answers after 30 s', method: 'POST', url: `${bad.origins.slow}/api/flights?player=PAGE`, body: [1, 2, 3], failure: 'the table did not answer within 5 s', late: true },
    { what: 'an answer that is no HTTP', url: `${bad.origins.garbage}/api/table`, failure: 'the table cannot be reached' },
    { what: 'an answer that never ends', url: `${bad.origins.endless}/api/table`, failure: 'the table\'s answer is larger than 64 KiB' },
    { what: 'an answer of junk', url: `${bad.origins.junk}/api/table`, status: 200, body: bad.junk },
    { what: 'an address that is no http one', url: 'javascript:alert(1)', failure: 'the table\'s address is no http:// or https:// one' },
    { what: 'an address without a host', url: 'http:///api/table', failure: 'the table\'s address is no http:// or https:// one' },
  ];
  // All at once, as the game's loop goes on.
  const answers = await Promise.all(cases.map((c) => probeCall(page, { method: c.method || 'GET', url: c.url, body: c.body || [] })));
  cases.forEach((c, at) => {
    const answer = answers[at];
    const told = answer === null ? 'no answer by the deadline'
      : `${answer.status} "${answer.failure}" after ${Math.round(answer.ms)} ms, ${answer.passes} passes of the loop`;
    const as = c.failure === undefined
      ? answer !== null && answer.status === c.status && answer.failure === '' && answer.body.equals(c.body)
      : answer !== null && answer.status === 0 && answer.failure === c.failure && answer.body.length === 0;
    const timely = answer !== null && answer.ms < 15000 && (!c.late || (answer.ms >= 4900 && answer.passes > 10));
    check(as && timely, `${c.what}: ${told}`);
  });
  await context.close();
}

// A page of another origin (web-serve.py, as ./play --web serves it) sends its flights to a
// service that allows its origin; to one that does not, nothing is sent, though any page reads its
// tables. web-serve.py --table tells the page where its table is.
async function otherOrigins(browser, check, places, scratch) {
  const page_server = await startServer(places.root, path.join(scratch, 'site'));
  if (page_server.origin === null) {
    check(false, `web-serve.py serves the page: ${page_server.said.err}`);
    return;
  }
  const allowing = await startScores(places.scores, ['--data', path.join(scratch, 'allowing'),
    '--verifiers', '0', '--allow-origin', page_server.origin]);
  const closed = await startScores(places.scores, ['--data', path.join(scratch, 'closed'), '--verifiers', '0']);
  const context = await browser.newContext();
  try {
    const page = await context.newPage();
    await page.goto(`${page_server.origin}/http_probe.html`);
    await page.waitForFunction(() => window.velmoProbe.passes > 0, null, { timeout: startMs });
    const bytes = Array.from(fs.readFileSync(path.join(places.replays, 'isles_completed_medal.vrp')));
    const sent = await probeCall(page, { method: 'POST', url: `${allowing.origin}/api/flights?player=PAGE`, body: bytes });
    check(sent && sent.status === 202, `a page of ${page_server.origin} sends a flight to a service that allows it: ${sent && sent.status} ${sent && sent.body}`);
    const refused = await probeCall(page, { method: 'POST', url: `${closed.origin}/api/flights?player=PAGE`, body: bytes });
    const metrics = await (await fetch(`${closed.origin}/metrics`)).text();
    check(refused && refused.status === 0 && refused.failure === 'the table cannot be reached' &&
      metrics.includes('velmo_scores_flights{state="queued"} 0'),
    `and cannot to one that does not: ${refused && refused.failure}; it took nothing`);
    const read = await probeCall(page, { method: 'GET', url: `${closed.origin}/api/table?mission=2` });
    check(read && read.status === 200 && jsonOf(read.body) !== null, `any page reads its tables: ${read && read.status}`);
  } finally {
    await context.close();
    await page_server.stop();
  }
  // ./play --web with VELMO_SCORES_URL: the page's table is that one.
  const told = await startServer(places.root, path.join(scratch, 'site'), ['--table', `${allowing.origin}/`]);
  const gameContext = await browser.newContext();
  try {
    const page = await gameContext.newPage();
    await page.goto(`${told.origin}/`);
    const address = await waitFor(() => page.evaluate(() => typeof ENV !== 'undefined' && Module.calledRun && ENV.VELMO_SCORES_URL), startMs);
    const link = await page.locator('#world-table').getAttribute('href', { timeout: 2000 }).catch(() => null);
    check(address === allowing.origin && link === `${allowing.origin}/`,
      `web-serve.py --table gives the page its table: VELMO_SCORES_URL ${address}, the link ${link}`);
  } finally {
    await gameContext.close();
    await told.stop();
    await allowing.stop();
    await closed.stop();
  }
}

// places: { root, site, scores (the velmo-scores program), probe (the folder of the probe's
// build), replays (the committed replays' folder) }.
export async function tableChecks(browser, check, helpers, places) {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'velmo-web-table-'));
  const bad = await badServers();
  let service = null;
  try {
    siteWithProbe(places.site, places.probe, path.join(scratch, 'site'));
    service = await startScores(places.scores, ['--data', path.join(scratch, 'data'), '--site',
      path.join(scratch, 'site'), '--verifiers', '1']);
    const id = await sendThroughTheGamesCalls(browser, check, service, places.replays);
    await badAnswers(browser, check, service, bad);
    if (id !== null) {
      await thePageOfTheTable(browser, check, helpers, service, id, bad);
      await watchFromTheTable(browser, check, helpers, service, id);
    }
    await otherOrigins(browser, check, places, scratch);
  } finally {
    if (service !== null) {
      await service.stop();
    }
    await bad.close();
    fs.rmSync(scratch, { recursive: true, force: true });
  }
}
