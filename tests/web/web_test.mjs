// The browser build in headless Chromium: every committed replay flies in the page to the verdict
// the native game gives, and a session driven by keys goes from the choice of a profile through
// a name and a flight (abandoned with ESC and Y, then flown by the native game to every check and
// downloaded from the page) to full screen and back, ends with ESC on the page's last screen,
// watches replays in the page, and finds the profile again after a reload. Run by
// scripts/web-test.sh:
//   node web_test.mjs SITE NATIVE_VELMO PICTURES REPLAYS...
// Every wait has a deadline; the whole run has one too, after which it fails and ends everything
// it started.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { fileURLToPath } from 'node:url';

import { launchChromium, tapTheSound } from './browser.mjs';

import { keepingChecks } from './keeping.mjs';
import { padSession } from './pad_session.mjs';
import { scriptChecks, startServer } from './serving.mjs';
import { tableChecks } from './table.mjs';

const [site, nativeGame, pictures, ...replays] = process.argv.slice(2);
const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const wholeRunMs = 900000 * Number(process.env.VELMO_WEB_TIMES || 1);
const replayMs = 60000;
const screenMs = 20000;

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) {
    failures += 1;
  }
}
// A check of one value (a number, a text, or an object of them, compared as JSON): on failure
// it says what it expected and what it saw.
function checkIs(seen, expected, what) {
  const ok = JSON.stringify(seen) === JSON.stringify(expected);
  check(ok, ok ? `${what}: ${JSON.stringify(seen)}`
    : `${what}: expected ${JSON.stringify(expected)}, seen ${JSON.stringify(seen)}`);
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
  checkIs(status, expected.status, `${name} in the page (${took} ms): the exit status the native game gives`);
  checkIs(verdict ? verdict.text : `no verdict among ${JSON.stringify(lines)}`, expected.line,
    `${name} in the page: the native game's verdict`);
  await page.close();
}

// The game's picture within a box, read off a screenshot of the canvas, decoded by the page
// itself: how many of its pixels are near white (the game's text), and a sum that tells one
// picture from another. A canvas no longer shown (the game has ended) shows nothing.
async function boxPixels(page, box) {
  const canvas = page.locator('#canvas');
  if (!await canvas.isVisible()) {
    return { white: 0, sum: -1 };
  }
  const shot = (await canvas.screenshot()).toString('base64');
  return page.evaluate(async ({ shot, box }) => {
    const picture = new Image();
    picture.src = `data:image/png;base64,${shot}`;
    await picture.decode();
    // The picture as the canvas shows it: enlarged whole and centred, as in full screen.
    const scale = Math.min(picture.width / 640, picture.height / 480);
    const left = (picture.width - 640 * scale) / 2;
    const top = (picture.height - 480 * scale) / 2;
    const board = document.createElement('canvas');
    board.width = picture.width;
    board.height = picture.height;
    const drawing = board.getContext('2d');
    drawing.drawImage(picture, 0, 0);
    const pixels = drawing.getImageData(left + box.x * scale, top + box.y * scale, box.w * scale, box.h * scale).data;
    let white = 0;
    let sum = 0;
    for (let at = 0; at < pixels.length; at += 4) {
      white += pixels[at] > 200 && pixels[at + 1] > 200 && pixels[at + 2] > 200 ? 1 : 0;
      sum = (sum * 31 + pixels[at] + pixels[at + 1] * 3 + pixels[at + 2] * 7) % 1000000007;
    }
    return { white, sum };
  }, { shot, box });
}
async function whitePixels(page, box) {
  return (await boxPixels(page, box)).white;
}
// A check of a wait for a text in a box of the picture (more than `least` near-white pixels): on
// failure it says what the box was to show and what it shows now.
async function checkShows(page, shown, what, box, least = 30) {
  check(shown, shown ? what : `${what}: expected over ${least} near-white pixels in the ` +
    `${box.w} x ${box.h} box at (${box.x}, ${box.y}), seen ${await whitePixels(page, box)}`);
}

// The whole page as it is now, saved for a failed check to point at: the path of the PNG file
// (under build/web-test-screens/, beside the site), or why it could not be taken.
const screensFolder = path.join(path.dirname(path.resolve(site)), 'web-test-screens');
async function showScreen(page, what) {
  const name = `${what.toLowerCase().replace(/[^a-z0-9]+/g, '-').replace(/^-|-$/g, '').slice(0, 60)}.png`;
  const file = path.join(screensFolder, name);
  try {
    fs.mkdirSync(screensFolder, { recursive: true });
    await page.screenshot({ path: file, timeout: 10000 });
    return file;
  } catch (error) {
    return `none (${String(error).split('\n')[0]})`;
  }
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

// Types one key as a player does, once, and waits for the picture to show `shows`. For a key that
// counts each time it is taken (a letter of a name): a second tap, when the page is only slow to
// draw, would type the letter twice.
async function tapOnce(page, key, shows) {
  await page.keyboard.down(key);
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  await page.keyboard.up(key);
  return until(page, shows);
}

// Holds a key as a player does until the picture shows `shows`, then lets it go.
async function holdUntil(page, key, shows) {
  await page.keyboard.down(key);
  const shown = await until(page, shows);
  await page.keyboard.up(key);
  return shown;
}

// A file of the game's, as its bytes, read out of the page.
async function pageFile(page, file) {
  const bytes = await page.evaluate((file) => Array.from(FS.readFile(file)), file);
  return Buffer.from(bytes);
}

// What the native game says of a flight recorded in the page: it flies it headless.
function nativeVerdictOfBytes(bytes, name) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'velmo-web-replay-'));
  try {
    const file = path.join(folder, name);
    fs.writeFileSync(file, bytes);
    return nativeVerdict(file);
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// The texts the checks look for, as boxes of the 640 x 480 picture (a line of the font is 8
// pixels high).
const choosePlayer = { x: 50, y: 160, w: 260, h: 8 };  // "Select player by pressing number: "
const menuExit = { x: 50, y: 420, w: 90, h: 8 };       // "ESC -> EXIT"
const firstName = { x: 74, y: 180, w: 40, h: 8 };      // the name after "1: " of the choice
const nameHelp = { x: 50, y: 180, w: 330, h: 8 };      // "ENTER to accept, SPACE to delete…"
const nameUpdated = { x: 50, y: 220, w: 100, h: 8 };   // "Name updated!"
const theBase = { x: 50, y: 180, w: 96, h: 8 };        // "1. THE BASE." of the mission choice
const statusLine = { x: 0, y: 460, w: 300, h: 8 };     // "rockets: ..., bullets: ..." of a flight
const bullets = { x: 104, y: 460, w: 96, h: 8 };       // "bullets: 400" of the status line
const pausePrompt = { x: 250, y: 240, w: 150, h: 8 };  // "PAUSED, QUIT? (Y/N)"

// START GAME and THE BASE, ESC and Y: the flight is abandoned and back in the menu. The flight
// was recorded in the page: the native game flies it to every check, and the page's list offers
// it to download, byte for byte. Returns the replay's name, or null.
async function flyAndAbandon(page, shows) {
  const replays = '/velmo/data/replays';
  const chosen = await tapUntil(page, '3', shows(theBase));
  await checkShows(page, chosen, 'START GAME: the mission choice offers THE BASE', theBase);
  const flew = chosen && await holdUntil(page, '1', async () => (await whitePixels(page, statusLine)) > 100);
  await checkShows(page, flew, 'THE BASE flies: its status line shows', statusLine, 100);
  // S held fires the machine gun until the status line counts the bullets down.
  const before = flew && (await boxPixels(page, bullets)).sum;
  const fired = flew && await holdUntil(page, 's', async () => (await boxPixels(page, bullets)).sum !== before);
  check(fired, fired ? 'S fires the machine gun: the bullets are counted down'
    : `S fires the machine gun: expected the bullets' count to change from its picture ${before}, ` +
      `seen ${(await boxPixels(page, bullets)).sum}`);
  const paused = flew && await holdUntil(page, 'Escape', shows(pausePrompt));
  await checkShows(page, paused, 'ESC pauses the flight', pausePrompt);
  const abandoned = paused && await holdUntil(page, 'y', shows(menuExit));
  await checkShows(page, abandoned, 'Y abandons it: back in the menu', menuExit);
  if (!abandoned) {
    return null;
  }
  const link = page.locator('#replays a[download]');
  const listed = await until(page, async () => (await link.count()) === 1);
  check(listed, 'the page lists the flight among the replays to download');
  if (!listed) {
    return null;
  }
  const name = await link.getAttribute('download');
  const bytes = await pageFile(page, `${replays}/${name}`);
  const verdict = nativeVerdictOfBytes(bytes, name);
  checkIs(verdict.status, 0, 'the flight recorded in the page, flown by the native game: its status');
  check(verdict.line.endsWith('every check matches'),
    `and it says every check matches: ${verdict.line}`);
  await page.locator('#files summary').click();
  const [download] = await Promise.all([page.waitForEvent('download', { timeout: screenMs }), link.click()]);
  const downloaded = fs.readFileSync(await download.path());
  checkIs(download.suggestedFilename(), name, 'the replay downloads from the page under its name');
  check(downloaded.equals(bytes), `and whole: ${bytes.length} bytes in the page, ${downloaded.length} ` +
    `downloaded, the same ${downloaded.equals(bytes)}`);
  await page.locator('#canvas').focus();
  return name;
}

// Full screen and back by every way there is to it, each followed by the game: the button beside
// the canvas, ALT+ENTER and F11 in the game, and the browser's own way out (its Esc, which a page
// meets as document.exitFullscreen). After each the game's picture is shown, enlarged by a whole
// scale and centred, the next ALT+ENTER goes the other way, and the choice is what the game keeps
// for the next visit (the first line of data/settings.kro: 1 a window, 2 full screen). Ends in full
// screen.
async function fullScreen(page, shows) {
  const state = () => page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    let mode = null;
    try {
      mode = new TextDecoder().decode(FS.readFile('/velmo/data/settings.kro')).split('\n')[0];
    } catch (error) {
      // not written yet
    }
    return {
      full: document.fullscreenElement !== null, width: canvas.width, mode,
      box: [box.left, box.top, box.width, box.height], viewport: [innerWidth, innerHeight],
    };
  });
  const keys = (...names) => async () => {
    for (const name of names) {
      await page.keyboard.down(name);
    }
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    for (const name of [...names].reverse()) {
      await page.keyboard.up(name);
    }
  };
  const button = () => page.locator('#full-screen').click();
  // In full screen the button is under the picture: reached by the keyboard, its click is all
  // the same.
  const buttonBeneath = () => page.locator('#full-screen').dispatchEvent('click');
  const browsersWayOut = () => page.evaluate(() => document.exitFullscreen());
  const ways = [
    ['the button beside the canvas', button, true],
    ['ALT+ENTER right after it', keys('Alt', 'Enter'), false],
    ['ALT+ENTER', keys('Alt', 'Enter'), true],
    ['the browser\'s own way out', browsersWayOut, false],
    ['F11', keys('F11'), true],
    ['the button again', buttonBeneath, false],
    ['ALT+ENTER, to be left so for the next visit', keys('Alt', 'Enter'), true],
  ];
  for (const [way, act, full] of ways) {
    await act();
    await page.locator('#canvas').focus();
    const wanted = full ? '2' : '1';
    await until(page, async () => {
      const now = await state();
      return now.full === full && now.mode === wanted && now.width === 640;
    });
    const menu = await until(page, shows(menuExit));
    const now = await state();
    checkIs({ full: now.full, mode: now.mode, width: now.width }, { full, mode: wanted, width: 640 },
      `${way}: ${full ? 'full screen' : 'back in the page'}, the game's choice of mode and its canvas`);
    await checkShows(page, menu, `${way}: the menu shows`, menuExit);
    const whole = full ? Math.max(1, Math.floor(Math.min(now.viewport[0] / 640, now.viewport[1] / 480))) : 1;
    checkIs(`${now.box[2]} x ${now.box[3]}`, `${640 * whole} x ${480 * whole}`,
      `${way}: the picture enlarged x ${whole} in ${now.viewport.join(' x ')}`);
    if (full) {
      // Left margin less right, and top less bottom: a pixel of rounding either way.
      const off = [now.box[0] * 2 + now.box[2] - now.viewport[0], now.box[1] * 2 + now.box[3] - now.viewport[1]];
      const centred = off.every((pixels) => Math.abs(pixels) <= 1);
      check(centred, `${way}: the picture centred: ${centred ? '' : 'expected margins alike to a pixel, seen '}` +
        `left less right ${off[0]}, top less bottom ${off[1]}`);
    }
  }
  // A larger screen enlarges it by the largest whole scale that fits, not by a fraction of one.
  for (const [width, height, whole] of [[1400, 1000, 2], [1024, 625, 1], [1920, 1080, 2], [2000, 1500, 3]]) {
    await page.setViewportSize({ width, height });
    await until(page, async () => (await state()).box[2] === 640 * whole);
    const now = await state();
    checkIs(`${now.box[2]} x ${now.box[3]}`, `${640 * whole} x ${480 * whole}`,
      `full screen in ${width} x ${height}: the picture x ${whole}`);
    checkIs(now.full, true, `full screen in ${width} x ${height}: still full screen`);
  }
  await page.setViewportSize({ width: 1280, height: 720 });
}

// The flight recorded before, watched from the page's list: it flies in the window and the game
// ends with it; then a replay file given to the page is watched the same way.
async function watchOwnFlight(page, shows, name) {
  await page.goto(`${page.url().split('?')[0]}?watch=${encodeURIComponent(name)}`);
  const watched = await until(page, async () => (await whitePixels(page, statusLine)) > 100);
  let status = null;
  try {
    status = watched ? await exitStatus(page, replayMs) : null;
  } catch (error) {
    status = String(error);
  }
  await checkShows(page, watched, 'the player\'s own flight watched in the page: it flies', statusLine, 100);
  checkIs(status, 0, 'the player\'s own flight, watched to its end: the exit status');
  const given = path.join(path.dirname(replays[0]), 'base_abandoned_window.vrp');
  await page.locator('#replay-file').setInputFiles(given);
  await page.waitForURL(/[?]watch=base_abandoned_window[.]vrp$/, { timeout: screenMs });
  const flies = await until(page, async () => (await whitePixels(page, statusLine)) > 100);
  check(flies, 'a replay file given to the page flies in the window');
  await page.locator('#canvas').click();  // the sound starts with a click (the game takes none)
  try {
    status = flies ? await exitStatus(page, replayMs) : null;
  } catch (error) {
    status = String(error);
  }
  check(status === 0, `and the game ends with it (${status})`);
  // What it played, as the browser was handed it: its explosions held under the mix's ceiling of
  // -1 dBFS, which a conversion to the browser's rate after the mix would ring over.
  const heard = await page.evaluate(() => {
    const samples = (window.velmoHeard.channels[0] || []).flat();
    const all = window.velmoHeard.channels.flatMap((buffers) => buffers.flat());
    return { seconds: samples.length / (window.velmoHeard.rate || 1), peak: all.reduce((most, v) => Math.max(most, Math.abs(v)), 0) };
  });
  const peak = `peak ${(20 * Math.log10(heard.peak)).toFixed(2)} dBFS`;
  check(heard.seconds > 3, `its sound lasts more than 3 s: ${heard.seconds.toFixed(1)} s`);
  check(heard.peak > 0.1, `its sound is heard, louder than -20 dBFS: ${peak}`);
  check(heard.peak <= 0.8913, `its sound stays under the mix's ceiling of -1 dBFS: ${peak}`);
}

// F12 saves a screenshot into the game's home in the page (/velmo, kept in IndexedDB): a PNG file
// of the whole 640 x 480 picture, as the page itself decodes it.
async function screenshotSaved(page) {
  const shots = () => page.evaluate(() => (FS.analyzePath('/velmo/screenshots').exists
    ? FS.readdir('/velmo/screenshots').filter((name) => name.endsWith('.png')) : []));
  if (!await tapUntil(page, 'F12', async () => (await shots()).length > 0)) {
    return 'no file in /velmo/screenshots';
  }
  return page.evaluate(async (name) => {
    const bytes = FS.readFile(`/velmo/screenshots/${name}`);
    const signature = [137, 80, 78, 71, 13, 10, 26, 10].every((byte, at) => bytes[at] === byte);
    const picture = new Image();
    picture.src = URL.createObjectURL(new Blob([bytes], { type: 'image/png' }));
    const decoded = await picture.decode().then(() => true, () => false);
    return `${name}: ${bytes.length} bytes, PNG signature ${signature}, decoded ${decoded}` +
      ` ${picture.naturalWidth}x${picture.naturalHeight}`;
  }, (await shots())[0]);
}

async function keySession(browser, origin) {
  const context = await browser.newContext();  // an empty IndexedDB: a first visit
  await context.addInitScript(tapTheSound);
  const page = await context.newPage();
  const lines = watchPage(page);
  const started = Date.now();
  await page.goto(`${origin}/index.html`);
  const profiles = await until(page, async () => (await whitePixels(page, choosePlayer)) > 50);
  const firstFrame = Date.now() - started;
  check(profiles, `the page opens on the choice of a profile (first picture after ${firstFrame} ms)`);
  check((await whitePixels(page, menuExit)) === 0, 'the menu is not up yet');
  check((await whitePixels(page, firstName)) === 0, 'profile 1 has no name on a first visit');
  // Below the canvas, the link to the licences: their page opens beside the game with the game's
  // licence and the notices of the libraries the page carries.
  const canvasBox = await page.locator('#canvas').boundingBox();
  const link = page.locator('#licences');
  const linkBox = (await link.count()) === 1 ? await link.boundingBox() : null;
  let opened = 'no link';
  let headings = [];
  let licence = '';
  if (linkBox !== null) {
    const [licences] = await Promise.all([context.waitForEvent('page'), link.click()]);
    await licences.waitForLoadState();
    opened = licences.url();
    headings = await licences.locator('h2').allTextContents();
    licence = (await licences.locator('pre').count()) > 0 ? await licences.locator('pre').first().textContent() : '';
    await licences.close();
  }
  check(canvasBox !== null && linkBox !== null && linkBox.y >= canvasBox.y + canvasBox.height &&
    opened === `${origin}/licences.html` && headings.includes('velmo') &&
    ['SDL2', 'SDL2_mixer', 'Allegro 4.4', 'libpng', 'zlib'].every((name) => headings.includes(name)) &&
    licence.includes('Copyright (c) 2027 the velmo developers'),
  `the Licences link under the canvas opens the licences (${opened}: ${headings.join(', ')})`);
  await page.locator('#canvas').focus();
  const shows = (box) => async () => (await whitePixels(page, box)) > 30;
  const menu = await tapUntil(page, '1', shows(menuExit));
  check(menu, 'profile 1 chosen with the key 1: the menu is up');
  const shot = menu ? await screenshotSaved(page) : 'no menu';
  check(shot.endsWith('PNG signature true, decoded true 640x480'),
    `F12 on the menu saves a screenshot (${shot})`);
  check(await until(page, async () => (await page.locator('#screenshots a[download]').count()) === 1),
    'the page lists the screenshot to download');
  // The name, typed and saved, is kept by the browser: the next visit offers it.
  const nameLine = { x: 0, y: 200, w: 640, h: 8 };
  const naming = menu && await tapUntil(page, '1', shows(nameHelp));
  await checkShows(page, naming, '1 in the menu: the name screen', nameHelp);
  const typed = naming && await tapOnce(page, 'v', shows(nameLine));
  await checkShows(page, typed, 'a letter typed on the name screen shows', nameLine);
  const saved = typed && await tapUntil(page, 'Enter', shows(nameUpdated));
  await checkShows(page, saved, 'ENTER saves the name', nameUpdated);
  const named = saved && await until(page, shows(menuExit));
  await checkShows(page, named, 'and the menu is back', menuExit);
  const flown = named && await flyAndAbandon(page, shows);
  if (flown) {
    await fullScreen(page, shows);
  }
  let status = null;
  if (flown) {
    await page.keyboard.down('Escape');
    try {
      status = await exitStatus(page, screenMs);
    } catch (error) {
      lines.push({ type: 'timeout', text: String(error) });
    }
    await page.keyboard.up('Escape').catch(() => {});
  }
  check(status === 0, `ESC in the menu ends the game with status 0 (${status})`);
  const ended = await page.locator('#ended').isVisible() && await page.locator('#ended').innerText();
  check(await page.evaluate(() => document.fullscreenElement === null), 'the game\'s end leaves full screen');
  for (const said of ['VELMO HAS ENDED', 'Everything is saved in this browser.']) {
    check(typeof ended === 'string' && ended.includes(said),
      `the page's last screen says ${JSON.stringify(said)}: seen ${JSON.stringify(ended)}`);
  }
  if (flown) {
    await watchOwnFlight(page, shows, flown);
  }
  await page.goto(`${origin}/index.html`);
  const kept = await until(page, async () => (await whitePixels(page, choosePlayer)) > 50 &&
    (await whitePixels(page, firstName)) > 10);
  await checkShows(page, kept || (await whitePixels(page, choosePlayer)) > 50,
    'after a reload the page opens on the choice of a profile', choosePlayer, 50);
  await checkShows(page, kept, 'and it shows the name saved before', firstName, 10);
  const again = kept && await tapUntil(page, '1', shows(menuExit));
  await checkShows(page, again, 'profile 1 chosen again: the menu is up', menuExit);
  const screenNow = () => page.evaluate(() => ({
    full: document.fullscreenElement !== null, width: document.getElementById('canvas').width,
  }));
  const fullAgain = again && await until(page, async () => {
    const now = await screenNow();
    return now.full && now.width === 640;
  });
  checkIs(await screenNow(), { full: true, width: 640 },
    'left in full screen, the game is full screen again from the first key of the next visit');
  await checkShows(page, fullAgain && await until(page, shows(menuExit)), 'and the menu shows in full screen',
    menuExit);
  const errors = lines.filter((line) => line.type === 'error' && !line.text.includes('404') || line.type === 'pageerror');
  check(errors.length === 0, `nothing went wrong on the console ${JSON.stringify(errors)}`);
  await context.close();
}

// VELMO_WEB_ONLY (a list of: scripts, replays, keys, pad, keeping, table) runs only those parts,
// and VELMO_WEB_TIMES=N runs them N times over, as a flaky check is hunted; by default all, once.
const parts = (process.env.VELMO_WEB_ONLY || 'scripts,replays,keys,pad,keeping,table').split(',');
const times = Number(process.env.VELMO_WEB_TIMES || 1);

async function main() {
  if (parts.includes('scripts')) {
    await scriptChecks(check, root, site);
  }
  // The page as ./play --web serves it.
  const server = await startServer(root, site);
  if (server.origin === null) {
    throw new Error(`the site's server did not start: ${server.said.err}`);
  }
  const origin = server.origin;
  const browser = await launchChromium();
  const helpers = { watchPage, whitePixels, until, tapUntil, tapOnce, holdUntil, exitStatus, showScreen };
  try {
    for (let time = 0; time < times; time += 1) {
      if (parts.includes('replays')) {
        for (const replay of replays) {
          await flyReplay(browser, origin, replay);
        }
      }
      if (parts.includes('keys')) {
        await keySession(browser, origin);
      }
      if (parts.includes('pad')) {
        await padSession(browser, origin, check, helpers);
      }
      if (parts.includes('keeping')) {
        await keepingChecks(browser, origin, check, helpers, path.dirname(replays[0]));
      }
      if (parts.includes('table')) {
        // The world table's service of the same native build, and the tests' own page of the
        // game's calls beside the browser build's (scripts/web-test.sh builds both).
        await tableChecks(browser, check, helpers, {
          root, site, scores: path.join(path.dirname(path.resolve(nativeGame)), 'velmo-scores'),
          probe: path.join(path.dirname(path.resolve(site)), 'web-cmake'), replays: path.dirname(replays[0]),
        });
      }
    }
  } finally {
    await browser.close();
    await server.stop();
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
