// Records what the page plays while it shows a replay at its recorded speed, as the browser
// hands it to the sound card, into a WAV file to measure and look at (sox, its spectrogram):
//   node record_sound.mjs SITE REPLAY SECONDS OUT.wav
// The page's sound is taken where SDL hands it to the browser (its script processor's output),
// in an init script; nothing of the page is changed.
// It needs the browser build in SITE and the page's test tools (playwright-core in
// tests/web/node_modules): ./run-tests, or scripts/web-test.sh alone, makes both.
// The names on Module it shares with the game and the page: packaging/web/page_contract.md.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const usage = 'usage: node bench/web/record_sound.mjs SITE REPLAY SECONDS OUT.wav\n' +
  '  e.g. node bench/web/record_sound.mjs build/web base_completed.vrp 25 /tmp/base.wav';
const firstRun = 'run ./run-tests first (or scripts/web-test.sh): it builds the page into build/web ' +
  'and installs the page\'s test tools into tests/web/node_modules';

const [site, replay, secondsText, out] = process.argv.slice(2);
const seconds = Number(secondsText);
if (!out || !(seconds > 0)) {
  console.error(usage);
  process.exit(2);
}
const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
if (!fs.existsSync(path.join(root, 'tests/web/node_modules/playwright-core'))) {
  console.error(`record_sound: the page's test tools are not installed: ${firstRun}.`);
  process.exit(2);
}
if (!fs.existsSync(path.join(site, 'index.html'))) {
  console.error(`record_sound: ${site} holds no browser build (no index.html): ${firstRun}.`);
  process.exit(2);
}
// Imported only once it is there, so that a missing tool is told as above.
const { measure, tapTheSound } = await import('../../tests/web/browser.mjs');

function wav(rate, channels) {
  const frames = channels[0].length;
  const bytes = Buffer.alloc(44 + frames * channels.length * 2);
  bytes.write('RIFF', 0);
  bytes.writeUInt32LE(36 + frames * channels.length * 2, 4);
  bytes.write('WAVEfmt ', 8);
  bytes.writeUInt32LE(16, 16);
  bytes.writeUInt16LE(1, 20);
  bytes.writeUInt16LE(channels.length, 22);
  bytes.writeUInt32LE(rate, 24);
  bytes.writeUInt32LE(rate * channels.length * 2, 28);
  bytes.writeUInt16LE(channels.length * 2, 32);
  bytes.writeUInt16LE(16, 34);
  bytes.write('data', 36);
  bytes.writeUInt32LE(frames * channels.length * 2, 40);
  let at = 44;
  for (let frame = 0; frame < frames; frame += 1) {
    for (const channel of channels) {
      const sample = Math.max(-1, Math.min(1, channel[frame]));
      bytes.writeInt16LE(Math.round(sample * 32767), at);
      at += 2;
    }
  }
  return bytes;
}

measure(site, async (browser, origin) => {
  const page = await browser.newPage();
  await page.addInitScript(tapTheSound);
  await page.goto(`${origin}/index.html?watch=${path.basename(replay)}`);
  await page.waitForFunction((seconds) => Module.velmoStartedAt &&
    performance.now() - Module.velmoStartedAt > seconds * 1000, seconds,
  { timeout: (seconds + 30) * 1000, polling: 100 });
  const heard = await page.evaluate(() => ({
    rate: window.velmoHeard.rate,
    channels: window.velmoHeard.channels.map((buffers) => buffers.flat()),
  }));
  if (heard.channels.length === 0) {
    throw new Error('the page played nothing');
  }
  fs.writeFileSync(out, wav(heard.rate, heard.channels));
  console.log(`${out}: ${(heard.channels[0].length / heard.rate).toFixed(1)} s at ${heard.rate} Hz, ` +
    `${heard.channels.length} channels`);
}, ['--autoplay-policy=no-user-gesture-required']);
