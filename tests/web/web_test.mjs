// The browser build in headless Chromium: every committed replay flies in the page to the verdict
// the native game gives, and a session driven by keys goes from the choice of a profile to the
// menu and ends with ESC. Run by scripts/web-test.sh:
//   node web_test.mjs SITE NATIVE_VELMO PICTURES REPLAYS...
// Every wait has a deadline; the whole run has one too, after which it fails and ends everything
// it started.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

import { chromium } from 'playwright-core';

import { padSession } from './pad_session.mjs';

const [site, nativeGame, pictures, ...replays] = process.argv.slice(2);
const wholeRunMs = 240000;
const replayMs = 60000;
const screenMs = 20000;

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) {
    failures += 1;
  }
}

// The browser from PATH, as a player's machine has it.
function chromiumOnPath() {
  for (const folder of (process.env.PATH || '').split(':')) {
    const candidate = path.join(folder, 'chromium');
    if (folder && fs.existsSync(candidate)) {
      return candidate;
    }
  }
  throw new Error('no chromium on PATH (Debian: apt-get install chromium)');
}

// A plain static server of SITE on 127.0.0.1, on a port the system picks.
const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};
function serve(folder) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    const wanted = new URL(request.url, 'http://127.0.0.1').pathname;
    const file = path.join(root, path.normalize(wanted === '/' ? '/index.html' : wanted));
    if (!file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, bytes) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { 'content-type': types[path.extname(file)] || 'text/plain' });
      response.end(bytes);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// What the native game says of a replay, with its path written as the page's.
function nativeVerdict(replay) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'velmo-web-test-'));
  try {
    fs.symlinkSync(path.resolve(pictures), path.join(folder, 'data'));
    const run = spawnSync(path.resolve(nativeGame), ['--replay', path.resolve(replay), '--headless'],
      { cwd: folder, encoding: 'utf8', timeout: replayMs, env: { ...process.env, SDL_VIDEODRIVER: 'dummy' } });
    const line = `${run.stdout}${run.stderr}`.trim().split('\n').pop();
    return {
      status: run.status,
      line: line.split(path.resolve(replay)).join(`/replays/${path.basename(replay)}`),
    };
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// The page's console lines, and its exit status once the game has ended (null before).
function watchPage(page) {
  const lines = [];
  page.on('console', (message) => lines.push({ type: message.type(), text: message.text() }));
  page.on('pageerror', (error) => lines.push({ type: 'pageerror', text: String(error) }));
  return lines;
}
async function exitStatus(page, timeout) {
  await page.waitForSelector('body[data-exit]', { timeout, state: 'attached' });
  return Number(await page.evaluate(() => document.body.getAttribute('data-exit')));
}

async function flyReplay(browser, origin, replay) {
  const name = path.basename(replay);
  const expected = nativeVerdict(replay);
  const page = await browser.newPage();
  const lines = watchPage(page);
  const started = Date.now();
  await page.goto(`${origin}/index.html?replay=${encodeURIComponent(name)}`);
  let status = null;
  try {
    status = await exitStatus(page, replayMs);
  } catch (error) {
    lines.push({ type: 'timeout', text: String(error) });
  }
  const took = Date.now() - started;
  const verdict = lines.find((line) => line.text.startsWith('replay ') || line.text.startsWith('velmo:'));
  check(expected.status === 0, `${name}: the native game says ${expected.line}`);
  check(status === expected.status && verdict !== undefined && verdict.text === expected.line,
    `${name} in the page (${took} ms): ${verdict ? verdict.text : JSON.stringify(lines)}`);
  await page.close();
}

// How many pixels of the game's picture within a box are near white (the game's text), read off
// a screenshot of the canvas, decoded by the page itself.
async function whitePixels(page, box) {
  const canvas = page.locator('#canvas');
  const shot = (await canvas.screenshot()).toString('base64');
  return page.evaluate(async ({ shot, box }) => {
    const picture = new Image();
    picture.src = `data:image/png;base64,${shot}`;
    await picture.decode();
    const scale = picture.width / 640;
    const board = document.createElement('canvas');
    board.width = picture.width;
    board.height = picture.height;
    const drawing = board.getContext('2d');
    drawing.drawImage(picture, 0, 0);
    const pixels = drawing.getImageData(box.x * scale, box.y * scale, box.w * scale, box.h * scale).data;
    let white = 0;
    for (let at = 0; at < pixels.length; at += 4) {
      white += pixels[at] > 200 && pixels[at + 1] > 200 && pixels[at + 2] > 200 ? 1 : 0;
    }
    return white;
  }, { shot, box });
}

// Waits until `shows` holds of the picture; false at the deadline.
async function until(page, shows, timeout = screenMs) {
  const deadline = Date.now() + timeout;
  while (Date.now() < deadline) {
    if (await shows()) {
      return true;
    }
    await page.waitForTimeout(50);
  }
  return false;
}

// Taps a key as a player does, long enough for the game's next look at the keys and no longer
// (a key still held on the next screen would count there too), until the picture shows `shows`.
async function tapUntil(page, key, shows) {
  for (let attempt = 0; attempt < 5; attempt += 1) {
    await page.keyboard.down(key);
    // Two frames of the browser: the game has given the page back and read its keys in between.
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    await page.keyboard.up(key);
    if (await until(page, shows, 2000)) {
      return true;
    }
  }
  return false;
}

// The texts the checks look for, as boxes of the 640 x 480 picture (a line of the font is 8
// pixels high).
const choosePlayer = { x: 50, y: 160, w: 260, h: 8 };  // "Select player by pressing number: "
const menuExit = { x: 50, y: 420, w: 90, h: 8 };       // "ESC -> EXIT"
const firstName = { x: 74, y: 180, w: 40, h: 8 };      // the name after "1: " of the choice
const nameHelp = { x: 50, y: 180, w: 330, h: 8 };      // "ENTER to accept, SPACE to delete…"
const nameUpdated = { x: 50, y: 220, w: 100, h: 8 };   // "Name updated!"

async function keySession(browser, origin) {
  const context = await browser.newContext();  // an empty IndexedDB: a first visit
  const page = await context.newPage();
  const lines = watchPage(page);
  const started = Date.now();
  await page.goto(`${origin}/index.html`);
  const profiles = await until(page, async () => (await whitePixels(page, choosePlayer)) > 50);
  const firstFrame = Date.now() - started;
  check(profiles, `the page opens on the choice of a profile (first picture after ${firstFrame} ms)`);
  check((await whitePixels(page, menuExit)) === 0, 'the menu is not up yet');
  check((await whitePixels(page, firstName)) === 0, 'profile 1 has no name on a first visit');
  await page.locator('#canvas').focus();
  const shows = (box) => async () => (await whitePixels(page, box)) > 30;
  const menu = await tapUntil(page, '1', shows(menuExit));
  check(menu, 'profile 1 chosen with the key 1: the menu is up');
  // The name, typed and saved, is kept by the browser: the next visit offers it.
  const named = menu && await tapUntil(page, '1', shows(nameHelp)) &&
    await tapUntil(page, 'v', shows({ x: 0, y: 200, w: 640, h: 8 })) &&
    await tapUntil(page, 'Enter', shows(nameUpdated)) && await until(page, shows(menuExit));
  check(named, 'a name typed on the name screen, and back in the menu');
  let status = null;
  if (named) {
    await page.keyboard.down('Escape');
    try {
      status = await exitStatus(page, screenMs);
    } catch (error) {
      lines.push({ type: 'timeout', text: String(error) });
    }
    await page.keyboard.up('Escape').catch(() => {});
  }
  check(status === 0, `ESC in the menu ends the game with status 0 (${status})`);
  await page.reload();
  const kept = await until(page, async () => (await whitePixels(page, choosePlayer)) > 50 &&
    (await whitePixels(page, firstName)) > 10);
  check(kept, 'after a reload the choice of a profile shows the name saved before');
  const errors = lines.filter((line) => line.type === 'error' && !line.text.includes('404') || line.type === 'pageerror');
  check(errors.length === 0, `nothing went wrong on the console ${JSON.stringify(errors)}`);
  await context.close();
}

async function main() {
  const server = await serve(site);
  const origin = `http://127.0.0.1:${server.address().port}`;
  const args = ['--disable-gpu-sandbox', '--mute-audio', '--autoplay-policy=user-gesture-required'];
  if (process.getuid && process.getuid() === 0) {
    args.push('--no-sandbox');  // Chromium refuses its sandbox to root
  }
  const browser = await chromium.launch({ executablePath: chromiumOnPath(), args, timeout: 30000 });
  try {
    for (const replay of replays) {
      await flyReplay(browser, origin, replay);
    }
    await keySession(browser, origin);
    await padSession(browser, origin, check, { watchPage, whitePixels, until, exitStatus });
  } finally {
    await browser.close();
    server.close();
  }
}

const watchdog = setTimeout(() => {
  console.log(`FAIL the whole run took longer than ${wholeRunMs / 1000} s`);
  process.exit(1);
}, wholeRunMs);
main().then(() => {
  clearTimeout(watchdog);
  console.log(failures === 0 ? 'all checks passed' : `${failures} checks failed`);
  process.exit(failures === 0 ? 0 : 1);
}, (error) => {
  clearTimeout(watchdog);
  console.log(`FAIL ${error.stack || error}`);
  process.exit(1);
});
