// The browser and the web server the page's tests and measurements share: Debian's Chromium
// from PATH, headless, and the site served as ./play --web serves it, on 127.0.0.1.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

import { startServer } from './serving.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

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

// Headless Chromium with the page's sound muted (it plays all the same) and its rule of sound
// after a gesture kept, unless `more` says otherwise (a later flag wins).
export function launchChromium(more = []) {
  const args = ['--disable-gpu-sandbox', '--mute-audio', '--autoplay-policy=user-gesture-required', ...more];
  if (process.getuid && process.getuid() === 0) {
    args.push('--no-sandbox');  // Chromium refuses its sandbox to root
  }
  return chromium.launch({ executablePath: chromiumOnPath(), args, timeout: 30000 });
}

// Serves SITE and starts Chromium (with the flags `more`) for `work(browser, origin)`, then ends
// both; a measurement's whole run, which prints what went wrong and sets the exit status.
export function measure(site, work, more = []) {
  const run = async () => {
    const server = await startServer(root, site);
    if (server.origin === null) {
      throw new Error(`the site's server did not start: ${server.said.err}`);
    }
    const browser = await launchChromium(more);
    try {
      await work(browser, server.origin);
    } finally {
      await browser.close();
      await server.stop();
    }
  };
  run().then(() => process.exit(0), (error) => {
    console.log(`failed: ${error.stack || error}`);
    process.exit(1);
  });
}

// An init script for a page: every buffer SDL's script processor fills is copied, as the browser
// is handed it, into window.velmoHeard (its rate, and per channel the buffers).
export function tapTheSound() {
  window.velmoHeard = { rate: 0, channels: [] };
  const create = AudioContext.prototype.createScriptProcessor;
  AudioContext.prototype.createScriptProcessor = function (...args) {
    const node = create.apply(this, args);
    const context = this;
    let handler = null;
    Object.defineProperty(node, 'onaudioprocess', {
      get: () => handler,
      set: (given) => {
        handler = given;
        node.addEventListener('audioprocess', (event) => {
          handler(event);
          const heard = window.velmoHeard;
          heard.rate = context.sampleRate;
          for (let channel = 0; channel < event.outputBuffer.numberOfChannels; channel += 1) {
            heard.channels[channel] = heard.channels[channel] || [];
            heard.channels[channel].push(Array.from(event.outputBuffer.getChannelData(channel)));
          }
        });
      },
    });
    return node;
  };
}
