// Measures the browser build against the desktop's game in the same run (scripts/measure_web.sh):
//   node measure_web.mjs SITE NATIVE_VELMO PICTURES FAST_REPLAY RUNS [ticks]
// - the work of a tick: the committed completed flights flown headless (as fast as they go) in the
//   page with ?replay= and by the native game, the fastest of RUNS each;
// - the pace: FAST_REPLAY (THE BASE at game speed 10) watched in the page's window at its speed,
//   given to the page with its "Watch a replay…" button, against the same on the desktop ($DISPLAY);
// - the site as ./play --web's server sends it to a browser (gzipped);
// - the page's first picture after it starts loading, read in the very frame it is drawn (the
//   canvas's WebGL keeps no picture after the frame), and the idle menu's share of a core in the
//   page's own renderer process (and the browser's GPU process) over 20 s: this browser's
//   processes as it names them (CDP SystemInfo.getProcessInfo), the renderer the one that works
//   while the page alone is made busy, not every Chromium renderer of the machine.
// With `ticks`, only the first. Prints the figures; checks nothing.
// The names on Module it shares with the game and the page: packaging/web/page_contract.md.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { measure } from '../../tests/web/browser.mjs';

const [site, nativeGame, pictures, fastReplay, runsText, what] = process.argv.slice(2);
const runs = Number(runsText || 3);
const ticksOnly = what === 'ticks';
const replaysFolder = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../tests/replays');

// Seconds the native game takes for `args`, in a folder of its own with the pictures.
function native(args, env = {}) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'velmo-measure-'));
  try {
    fs.symlinkSync(path.resolve(pictures), path.join(folder, 'data'));
    const started = process.hrtime.bigint();
    const run = spawnSync(path.resolve(nativeGame), args, { cwd: folder, env: { ...process.env, ...env } });
    const took = Number(process.hrtime.bigint() - started) / 1e9;
    if (run.status !== 0) {
      throw new Error(`velmo ${args.join(' ')}: status ${run.status} ${run.stderr}`);
    }
    return took;
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// Seconds from the game's start in the page (its runtime running) to its end, by the page's clock.
async function pageRun(page, timeout = 120000) {
  await page.waitForSelector('body[data-exit]', { timeout, state: 'attached', polling: 50 });
  const run = await page.evaluate(() => ({
    status: document.body.getAttribute('data-exit'),
    seconds: (Module.velmoEndedAt - Module.velmoStartedAt) / 1000,
  }));
  if (run.status !== '0') {
    throw new Error(`the page's game ended with status ${run.status}`);
  }
  return run.seconds;
}

// This browser's processes of a kind ('renderer', 'GPU'): their ids and processor seconds so far.
async function processes(cdp, type) {
  const { processInfo } = await cdp.send('SystemInfo.getProcessInfo');
  return new Map(processInfo.filter((process) => process.type === type).map((process) => [process.id, process.cpuTime]));
}

// The renderer process of `page`: of this browser's renderers, the one that takes the processor
// time of half a second of work done in the page alone.
async function pageRenderer(cdp, page) {
  const before = await processes(cdp, 'renderer');
  await page.evaluate(() => {
    const end = performance.now() + 500;
    while (performance.now() < end) {
      // busy, on purpose
    }
  });
  const after = await processes(cdp, 'renderer');
  const gains = [...after].map(([id, seconds]) => [id, seconds - (before.get(id) || 0)]).sort((a, b) => b[1] - a[1]);
  if (gains.length === 0 || gains[0][1] < 0.3 || (gains[1] && gains[1][1] > 0.2)) {
    throw new Error(`the page's renderer cannot be told among ${JSON.stringify(gains)}`);
  }
  return gains[0][0];
}

// An init script: the time (performance.now(), from the start of loading) of the first picture
// the page draws that is not all black, read right after the draw, while WebGL still has it.
function watchFirstPicture() {
  window.velmoFirstPicture = null;
  for (const kind of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
    for (const name of ['drawArrays', 'drawElements']) {
      const draw = kind && kind.prototype[name];
      if (!draw) {
        continue;
      }
      kind.prototype[name] = function (...args) {
        const result = draw.apply(this, args);
        if (window.velmoFirstPicture === null) {
          const pixels = new Uint8Array(this.drawingBufferWidth * this.drawingBufferHeight * 4);
          this.readPixels(0, 0, this.drawingBufferWidth, this.drawingBufferHeight, this.RGBA, this.UNSIGNED_BYTE, pixels);
          if (pixels.some((value, at) => at % 4 !== 3 && value !== 0)) {
            window.velmoFirstPicture = performance.now();
          }
        }
        return result;
      };
    }
  }
}

// The bytes of the site as the server sends them to a browser that takes gzip, and whole.
async function servedSize(origin) {
  let packed = 0;
  let whole = 0;
  for (const name of fs.readdirSync(site)) {
    const response = await fetch(`${origin}/${name}`, { headers: { 'accept-encoding': 'gzip' } });
    const body = Buffer.from(await response.arrayBuffer());  // fetch unpacks it
    packed += Number(response.headers.get('content-length'));
    whole += body.length;
  }
  return { packed, whole };
}

measure(site, async (browser, origin) => {
  console.log(`the work of a tick, headless, fastest of ${runs} (3,101 ticks each):`);
  for (const name of ['base_completed.vrp', 'isles_completed_medal.vrp']) {
    let inPage = Infinity;
    let onDesktop = Infinity;
    for (let run = 0; run < runs; run += 1) {
      const page = await browser.newPage();
      await page.goto(`${origin}/index.html?replay=${name}`);
      inPage = Math.min(inPage, await pageRun(page));
      await page.close();
      onDesktop = Math.min(onDesktop, native(['--replay', path.join(replaysFolder, name), '--headless'],
        { SDL_VIDEODRIVER: 'dummy' }));
    }
    console.log(`  ${name}: page ${(inPage * 1e6 / 3101).toFixed(0)} µs a tick, desktop ` +
      `${(onDesktop * 1e6 / 3101).toFixed(0)} µs: ${(inPage / onDesktop).toFixed(2)} x`);
  }

  if (ticksOnly) {
    return;
  }
  console.log(`THE BASE at game speed 10 watched in the window (${runs} runs each):`);
  const desktop = [];
  const inPage = [];
  for (let run = 0; run < runs; run += 1) {
    desktop.push(native(['--replay', path.resolve(fastReplay)]));
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(`${origin}/index.html`);
    await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun, null, { timeout: 30000 });
    await page.locator('#replay-file').setInputFiles(fastReplay);
    await page.waitForURL(/[?]watch=/, { timeout: 30000 });
    inPage.push(await pageRun(page));
    await context.close();
  }
  const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
  console.log(`  desktop ${median(desktop).toFixed(2)} s (${desktop.map((v) => v.toFixed(2)).join(' ')}), ` +
    `page ${median(inPage).toFixed(2)} s (${inPage.map((v) => v.toFixed(2)).join(' ')}): ` +
    `${(100 * (median(inPage) / median(desktop) - 1)).toFixed(1)} %`);

  const size = await servedSize(origin);
  console.log(`the site as ./play --web sends it: ${(size.packed / 1e6).toFixed(2)} MB gzipped ` +
    `(${(size.whole / 1e6).toFixed(2)} MB whole)`);

  const context = await browser.newContext();
  await context.addInitScript(watchFirstPicture);
  const page = await context.newPage();
  await page.goto(`${origin}/index.html`);
  await page.waitForFunction(() => window.velmoFirstPicture !== null, null, { timeout: 30000 });
  console.log(`the menu's first picture ${(await page.evaluate(() => window.velmoFirstPicture)).toFixed(0)} ms ` +
    'after the page starts loading');
  const cdp = await browser.newBrowserCDPSession();
  // The menu's share of a core, with its music and, as the desktop's figure is taken, silent.
  const idleMenu = async (what) => {
    await page.locator('#canvas').focus();
    await page.keyboard.down('1');
    await page.waitForTimeout(300);
    await page.keyboard.up('1');
    await page.waitForTimeout(3000);
    const renderer = await pageRenderer(cdp, page);
    await page.waitForTimeout(1000);
    const before = [(await processes(cdp, 'renderer')).get(renderer), [...(await processes(cdp, 'GPU')).values()]];
    const measured = Date.now();
    await page.waitForTimeout(20000);
    const seconds = (Date.now() - measured) / 1000;
    const after = [(await processes(cdp, 'renderer')).get(renderer), [...(await processes(cdp, 'GPU')).values()]];
    const gpu = after[1].reduce((sum, value) => sum + value, 0) - before[1].reduce((sum, value) => sum + value, 0);
    console.log(`the idle menu ${what} for ${seconds.toFixed(0)} s, share of a core: the page's renderer ` +
      `(process ${renderer}) ${(100 * (after[0] - before[0]) / seconds).toFixed(1)} %, the GPU process ` +
      `${(100 * gpu / seconds).toFixed(1)} %`);
  };
  await idleMenu('with its music');
  await page.evaluate(() => new Promise((done) => {
    FS.writeFile('/velmo/data/preferences.kro', 'volume 0\nmusic 0\nscale 1\n');
    Module.velmoKeepFiles(done);
  }));
  await page.reload();
  await page.waitForFunction(() => Module.velmoStartedAt, null, { timeout: 30000 });
  await page.waitForTimeout(1000);
  await idleMenu('silent');
  await context.close();
});
