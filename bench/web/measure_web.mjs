// Measures the browser build against the desktop's game in the same run (scripts/measure_web.sh):
//   node measure_web.mjs SITE NATIVE_VELMO PICTURES FAST_REPLAY RUNS [ticks]
// - the work of a tick: the committed completed flights flown headless (as fast as they go) in the
//   page with ?replay= and by the native game, the fastest of RUNS each;
// - the pace: FAST_REPLAY (THE BASE at game speed 10) watched in the page's window at its speed,
//   given to the page with its "Watch a replay…" button, against the same on the desktop ($DISPLAY);
// - the page's first picture after it starts loading, and the idle menu's share of a core in
//   Chromium's renderer process (and its GPU process) over 20 s.
// With `ticks`, only the first. Prints the figures; checks nothing.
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
const clockTicks = Number(spawnSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }).stdout);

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

// Processor seconds used so far by a process.
function cpuSeconds(pid) {
  if (!fs.existsSync(`/proc/${pid}/stat`)) {
    return 0;
  }
  const fields = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
  return (Number(fields[11]) + Number(fields[12])) / clockTicks;
}

// Chromium's processes of a type (renderer, gpu-process), by their command lines.
function chromiumProcesses(type) {
  return fs.readdirSync('/proc').filter((name) => /^\d+$/.test(name)).filter((pid) => {
    try {
      const line = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      return line.includes('chromium') && line.includes(`--type=${type}`);
    } catch (error) {
      return false;
    }
  });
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

  const context = await browser.newContext();
  const page = await context.newPage();
  const loading = Date.now();
  await page.goto(`${origin}/index.html`);
  await page.waitForFunction(() => {
    const canvas = document.getElementById('canvas');
    const board = document.createElement('canvas');
    board.width = 640;
    board.height = 480;
    const drawing = board.getContext('2d');
    drawing.drawImage(canvas, 0, 0);
    const pixels = drawing.getImageData(0, 0, 640, 480).data;
    return pixels.some((value, at) => at % 4 !== 3 && value !== 0);
  }, null, { timeout: 30000, polling: 10 });
  console.log(`the menu's first picture ${Date.now() - loading} ms after the page starts loading`);
  // The menu's share of a core, with its music and, as the desktop's figure is taken, silent.
  const idleMenu = async (what) => {
    await page.locator('#canvas').focus();
    await page.keyboard.down('1');
    await page.waitForTimeout(300);
    await page.keyboard.up('1');
    await page.waitForTimeout(3000);
    const renderers = chromiumProcesses('renderer');
    const gpus = chromiumProcesses('gpu-process');
    const usage = (pids) => pids.reduce((sum, pid) => sum + cpuSeconds(pid), 0);
    const before = [usage(renderers), usage(gpus)];
    const measured = Date.now();
    await page.waitForTimeout(20000);
    const seconds = (Date.now() - measured) / 1000;
    const after = [usage(renderers), usage(gpus)];
    console.log(`the idle menu ${what} for ${seconds.toFixed(0)} s, share of a core: renderer ` +
      `${(100 * (after[0] - before[0]) / seconds).toFixed(1)} %, GPU process ` +
      `${(100 * (after[1] - before[1]) / seconds).toFixed(1)} %`);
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
