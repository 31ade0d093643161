// The player's files in the browser, where several tabs share one IndexedDB: one tab plays at a
// time and a second waits, saying so; a tab that watches a replay writes nothing of the player's;
// a copy to IndexedDB that fails (an aborted write, a full quota) is told on the page at once and
// the next save is kept all the same; a replay the game refuses is refused on the page with its
// reason, and no file given to watch stays in the browser. Called by web_test.mjs, whose helpers
// it is handed; every wait has a deadline.
// The names on Module it shares with the game and the page: packaging/web/page_contract.md.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const screenMs = 20000;
const replayMs = 90000;

// The texts the checks look for, as boxes of the 640 x 480 picture.
const choosePlayer = { x: 50, y: 160, w: 260, h: 8 };  // "Select player by pressing number: "
const firstName = { x: 74, y: 180, w: 40, h: 8 };      // the name after "1: " of the choice
const menuExit = { x: 50, y: 420, w: 90, h: 8 };       // "ESC -> EXIT"
const nameHelp = { x: 50, y: 180, w: 330, h: 8 };      // "ENTER to accept, SPACE to delete…"
const nameLine = { x: 0, y: 200, w: 640, h: 8 };       // the name as it is typed
const nameUpdated = { x: 50, y: 220, w: 100, h: 8 };   // "Name updated!"
const theBase = { x: 50, y: 180, w: 96, h: 8 };        // "1. THE BASE." of the mission choice
const statusLine = { x: 0, y: 460, w: 300, h: 8 };     // "rockets: ..., bullets: ..." of a flight
const pausePrompt = { x: 250, y: 240, w: 150, h: 8 };  // "PAUSED, QUIT? (Y/N)"
const speedLine = { x: 41, y: 218, w: 150, h: 8 };     // "Current game speed: " of the options
const speedDigits = { x: 201, y: 218, w: 16, h: 8 };   // its N

// Every file IndexedDB holds for the page (the game's home is its database '/velmo'), by path:
// the first line of each file's text, '' for a folder. Read from `page`, a tab of the browser;
// the connection is closed at once, so that no copy of the game's waits on it.
export function storedFiles(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/velmo');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) {
        db.close();
        resolve({});
        return;
      }
      const files = {};
      const transaction = db.transaction(['FILE_DATA'], 'readonly');
      transaction.objectStore('FILE_DATA').openCursor().onsuccess = (event) => {
        const cursor = event.target.result;
        if (cursor) {
          const contents = cursor.value.contents;
          files[cursor.key] = contents ? new TextDecoder('latin1').decode(contents).split('\n')[0] : '';
          cursor.continue();
        }
      };
      transaction.oncomplete = () => {
        db.close();
        resolve(files);
      };
      transaction.onabort = () => reject(transaction.error);
    };
  }));
}

export async function keepingChecks(browser, origin, check, helpers, replaysFolder) {
  const { whitePixels, until, tapUntil, tapOnce, holdUntil, exitStatus, watchPage, showScreen } = helpers;
  const shows = (page, box) => async () => (await whitePixels(page, box)) > 30;
  const noticeOf = (page) => page.evaluate(() => {
    const notice = document.getElementById('notice');
    return !notice || notice.hidden ? '' : notice.textContent;
  });
  const endedText = async (page) => (await page.locator('#ended').isVisible()) && page.locator('#ended').innerText();
  const say = async (page, ok, what) => {
    check(ok, ok ? what : `${what} (the screen: ${await showScreen(page, what)})`);
    return ok;
  };
  const opened = async (page, address) => {
    await page.goto(`${origin}/index.html${address}`);
    await page.locator('#canvas').focus().catch(() => {});
  };
  const chooseProfile = async (page, slot) => await until(page, shows(page, choosePlayer)) &&
    await page.locator('#canvas').focus().then(() => true) && tapUntil(page, String(slot), shows(page, menuExit));
  // Names the chosen profile: each letter typed once and the name seen to grow, then ENTER keeps it.
  const typeName = async (page, name) => {
    if (!await tapUntil(page, '1', shows(page, nameHelp))) {
      return false;
    }
    await tapUntil(page, 'Space', async () => (await whitePixels(page, nameLine)) === 0);
    for (const letter of name.toLowerCase()) {
      const before = await whitePixels(page, nameLine);
      if (!await tapOnce(page, letter, async () => (await whitePixels(page, nameLine)) > before)) {
        return false;
      }
    }
    return await tapUntil(page, 'Enter', shows(page, nameUpdated)) && until(page, shows(page, menuExit));
  };
  // THE BASE, and abandoned at once: back in the menu, its replay saved.
  const flyAndLeave = async (page) => await tapUntil(page, '3', shows(page, theBase)) &&
    await holdUntil(page, '1', shows(page, statusLine)) &&
    await holdUntil(page, 'Escape', shows(page, pausePrompt)) && holdUntil(page, 'y', shows(page, menuExit));
  // UP on the options: the game speed shown goes up by one.
  const speedUp = async (page) => {
    const before = await whitePixels(page, speedDigits);
    return tapUntil(page, 'ArrowUp', async () => (await whitePixels(page, speedDigits)) !== before);
  };
  const endGame = async (page) => {
    await page.keyboard.down('Escape');
    const status = await exitStatus(page, screenMs).catch(() => null);
    await page.keyboard.up('Escape').catch(() => {});
    return status;
  };
  const fileOf = (page, file) => page.evaluate((file) => {
    try {
      return new TextDecoder('latin1').decode(FS.readFile(file));
    } catch (error) {
      return null;
    }
  }, file);

  // Two tabs that would play, and one that watches, in one browser: the second waits for the
  // first, the watcher rolls nothing back, and a third finds what each saved.
  {
    const context = await browser.newContext();
    const alpha = await context.newPage();
    const alphaLines = watchPage(alpha);
    await opened(alpha, '');
    // Named once before the watcher opens, so that the watcher's view holds that name.
    const chosen = await chooseProfile(alpha, 1) && await typeName(alpha, 'OLD') &&
      await until(alpha, async () => (await storedFiles(alpha))['/velmo/data/1.kro'] === 'OLD');
    await say(alpha, chosen, 'two tabs: the first tab plays, profile 1 chosen and named OLD');
    const watcher = await context.newPage();
    await opened(watcher, '?watch=base_failed.vrp');
    const watching = await until(watcher, shows(watcher, statusLine));
    await say(watcher, watching, 'two tabs: a tab opened to watch a replay flies it at once, beside the game');
    const bravo = await context.newPage();
    await opened(bravo, '');
    const waits = await until(bravo, async () => (await noticeOf(bravo)).includes('already open in another tab'));
    const notStarted = await bravo.evaluate(() => !Module.calledRun);
    await say(bravo, waits && notStarted,
      `two tabs: a second tab that would play waits, and says why (${JSON.stringify(await noticeOf(bravo))})`);
    // A copy asked of the waiting tab (as "Watch a replay…" asks before it leaves) copies nothing:
    // it has not read the files, and its empty view would remove them.
    await bravo.evaluate(() => new Promise((done) => Module.velmoKeepFiles(done)));
    const untouched = await storedFiles(alpha);
    check(untouched['/velmo/data/1.kro'] === 'OLD',
      `two tabs: a copy asked of the waiting tab removes nothing (profile 1: ${untouched['/velmo/data/1.kro']})`);
    // Saved in the first tab after the watcher read the files.
    const saved = chosen && await typeName(alpha, 'ALPHA') && await flyAndLeave(alpha);
    await say(alpha, saved, 'two tabs: the first tab names profile 1 ALPHA and flies, the watcher still flying');
    const watcherStatus = await exitStatus(watcher, replayMs).catch((error) => String(error));
    const watcherEnded = await endedText(watcher);
    await say(watcher, watcherStatus === 0 && watcherEnded.includes('THE REPLAY HAS ENDED') &&
      !watcherEnded.includes('Everything is saved'),
    `two tabs: the watched flight ends, and its tab claims no saves (${JSON.stringify(watcherEnded)})`);
    const afterWatch = await storedFiles(alpha);
    const alphaReplays = Object.keys(afterWatch).filter((key) => key.startsWith('/velmo/data/replays/') && key.endsWith('.vrp'));
    check(afterWatch['/velmo/data/1.kro'] === 'ALPHA' && alphaReplays.length === 1,
      `two tabs: after the watcher's end the browser still holds ALPHA (${afterWatch['/velmo/data/1.kro']}) and its flight (${alphaReplays.join(' ')})`);
    const stillWaits = await bravo.evaluate(() => !Module.calledRun);
    check(stillWaits, 'two tabs: the second tab waits as long as the first plays');
    check(await endGame(alpha) === 0, 'two tabs: ESC ends the first tab\'s game');
    // The second tab starts by itself, with what the first saved, and saves its own.
    const started = await until(bravo, async () => await shows(bravo, choosePlayer)() &&
      (await whitePixels(bravo, firstName)) > 10);
    await say(bravo, started && (await noticeOf(bravo)) === '',
      'two tabs: once the first has ended, the second starts by itself and offers ALPHA');
    const bravoSaved = started && await chooseProfile(bravo, 2) && await typeName(bravo, 'BRAVO') &&
      await tapUntil(bravo, '5', shows(bravo, speedLine)) && await speedUp(bravo) &&
      await tapUntil(bravo, 'Escape', shows(bravo, menuExit));
    await say(bravo, bravoSaved, 'two tabs: the second names profile 2 BRAVO and changes the game speed');
    const bravoSpeed = bravoSaved ? await fileOf(bravo, '/velmo/data/settings.kro') : null;
    check(bravoSpeed !== null && bravoSpeed.split('\n')[1] === '8',
      `two tabs: the second tab's game speed is saved (${JSON.stringify(bravoSpeed)})`);
    check(await endGame(bravo) === 0, 'two tabs: ESC ends the second tab\'s game');
    // A third tab finds all of it.
    const third = await context.newPage();
    await opened(third, '');
    await until(third, shows(third, choosePlayer));
    const found = await storedFiles(third);
    const replays = Object.keys(found).filter((key) => key.startsWith('/velmo/data/replays/') && key.endsWith('.vrp'));
    const speed = found['/velmo/data/settings.kro'] !== undefined ? await fileOf(third, '/velmo/data/settings.kro') : null;
    check(found['/velmo/data/1.kro'] === 'ALPHA' && found['/velmo/data/2.kro'] === 'BRAVO' &&
      replays.length === 1 && bravoSpeed !== null && speed === bravoSpeed,
    `two tabs: a third tab finds ALPHA, BRAVO, the first's flight and the second's speed (${found['/velmo/data/1.kro']}, ` +
      `${found['/velmo/data/2.kro']}, ${replays.length} replay, settings ${JSON.stringify(speed)})`);
    const errors = alphaLines.filter((line) => line.type === 'error' || line.type === 'pageerror');
    check(errors.length === 0, `two tabs: nothing went wrong on the first tab's console ${JSON.stringify(errors)}`);
    await context.close();
  }

  // A copy to IndexedDB that fails, two ways: the player is told on the page at once, the next
  // save is kept, a copy asked for is answered, and ESC still ends on the page's last screen.
  const breakCopies = () => {
    // Each armed copy is aborted after its first write, as a disk error at commit aborts one.
    window.velmoBreakCopies = 0;
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (...args) {
      const request = put.apply(this, args);
      if (window.velmoBreakCopies > 0) {
        window.velmoBreakCopies -= 1;
        this.transaction.abort();
      }
      return request;
    };
  };
  const faults = [
    ['an aborted write',
      (page) => page.evaluate(() => { window.velmoBreakCopies = 1; }),
      () => {}],
    ['a quota of 1,000 bytes',
      (page, cdp) => cdp.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 1000 }),
      (page, cdp) => cdp.send('Storage.overrideQuotaForOrigin', { origin })],
  ];
  for (const [fault, arm, lift] of faults) {
    const context = await browser.newContext();
    await context.addInitScript(breakCopies);
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await opened(page, '');
    const ready = await chooseProfile(page, 1);
    await arm(page, cdp);
    const named = ready && await typeName(page, 'LOST');
    const told = named && await until(page, async () => (await noticeOf(page)).includes('could not be kept'));
    await say(page, told, `${fault}: the page tells at once that the save could not be kept ` +
      `(${JSON.stringify(await noticeOf(page))})`);
    await lift(page, cdp);
    const renamed = told && await typeName(page, 'KEPT');
    const keptAgain = renamed && await until(page, async () => (await noticeOf(page)).includes('kept in this browser again'));
    const stored = await storedFiles(page);
    await say(page, keptAgain && stored['/velmo/data/1.kro'] === 'KEPT',
      `${fault}: the next save is kept, and the page says so (${stored['/velmo/data/1.kro']}, ${JSON.stringify(await noticeOf(page))})`);
    const answered = await page.evaluate(() => new Promise((done) => {
      const timer = setTimeout(() => done('no answer'), 15000);
      Module.velmoKeepFiles((kept) => {
        clearTimeout(timer);
        done(kept);
      });
    }));
    check(answered === true, `${fault}: a copy asked for afterwards is answered (${answered})`);
    const status = await endGame(page);
    const ended = await endedText(page);
    await say(page, status === 0 && ended && ended.includes('Everything is saved in this browser.'),
      `${fault}: ESC ends on the page's last screen (${JSON.stringify(ended)})`);
    await context.close();
  }

  // Replays the game cannot watch, given to "Watch a replay…" or named in the address: the reason
  // on the page where the player looks, and nothing of them kept in the browser.
  const completed = fs.readFileSync(path.join(replaysFolder, 'base_completed.vrp'));
  const damaged = Buffer.from(completed);
  damaged[40] ^= 0xff;
  const picture = fs.readFileSync(path.join(replaysFolder, '../../docs/in-the-browser.png'));
  const refusals = [
    ['an empty file', { file: 'empty.vrp', bytes: Buffer.alloc(0) }, 'empty.vrp cannot be watched: it is not a velmo replay'],
    ['a damaged replay', { file: 'damaged.vrp', bytes: damaged }, 'damaged.vrp cannot be watched: it is damaged'],
    ['a PNG picture', { file: 'picture.png', bytes: picture }, 'picture.png cannot be watched: it is not a velmo replay'],
    ['a file of 50 MB', { file: 'huge.vrp', bytes: Buffer.alloc(50 * 1024 * 1024, 7), onThePage: true },
      'huge.vrp cannot be watched: it holds 50.0 MB, and a replay is at most 4 MB'],
    ['a name that no replay has', { address: '?watch=no-such-flight.vrp' },
      'no-such-flight.vrp cannot be watched: there is no such file'],
    ['a name that is no file name', { address: '?watch=..%2Fdata%2F1.kro' },
      'cannot be watched: that is no name of a replay file'],
  ];
  const givenFolder = fs.mkdtempSync(path.join(os.tmpdir(), 'velmo-given-'));
  try {
    const context = await browser.newContext();
    const page = await context.newPage();
    await opened(page, '');
    await chooseProfile(page, 1);
    // A replay given to an earlier page was kept with the player's files: it goes now.
    await page.evaluate(() => new Promise((done) => {
      FS.mkdirTree('/velmo/watch');
      FS.writeFile('/velmo/watch/old.vrp', new Uint8Array(137));
      Module.velmoKeepFiles(done);
    }));
    for (const [what, given, reason] of refusals) {
      await opened(page, '');
      await until(page, shows(page, choosePlayer));
      if (given.address) {
        await opened(page, given.address);
      } else {
        const file = path.join(givenFolder, given.file);
        fs.writeFileSync(file, given.bytes);
        await page.locator('#replay-file').setInputFiles(file);
      }
      let told;
      if (given.onThePage) {
        told = await until(page, async () => (await noticeOf(page)).includes(reason)) &&
          await page.evaluate(() => !document.body.hasAttribute('data-exit')) && await shows(page, choosePlayer)();
        told = told && !page.url().includes('watch=');
      } else {
        const status = await exitStatus(page, screenMs).catch(() => null);
        const ended = await endedText(page);
        told = status !== 0 && ended && ended.includes(reason) && !ended.includes('Everything is saved');
      }
      await say(page, told, `${what}: refused with its reason on the page ("${reason}")` +
        (given.onThePage ? ', the game playing on' : ''));
    }
    await opened(page, '');
    await until(page, shows(page, choosePlayer));
    const held = await page.evaluate(() => Object.keys(sessionStorage));
    const stored = await until(page, async () =>
      !Object.keys(await storedFiles(page)).some((key) => key.startsWith('/velmo/watch')));
    check(held.length === 0 && stored, `no file given to watch stays in the browser (this tab holds ${JSON.stringify(held)}; ` +
      `IndexedDB ${JSON.stringify(Object.keys(await storedFiles(page)).filter((key) => key.includes('watch')))})`);
    await context.close();
  } finally {
    fs.rmSync(givenFolder, { recursive: true, force: true });
  }
}
