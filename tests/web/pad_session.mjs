// The browser build played with a gamepad alone. Headless Chromium has no gamepads, so the page's
// are a virtual pad the test holds, which the game reaches as a player's: through SDL's browser
// joystick driver and its game controllers. The pad, plugged in once the game runs, chooses a
// profile, walks the menu into THE BASE, steers, pauses with start and flies on with b; unplugged
// it pauses the flight, plugged in again it leaves with back; it binds a trigger on the controls
// screen and ends the game from the menu. A pad there before the game starts chooses a profile
// too. Called by web_test.mjs, whose helpers it is handed; every wait has a deadline.

// The buttons and axes of the browser's standard mapping, by their numbers there.
const button = { a: 0, b: 1, x: 2, y: 3, back: 8, start: 9, up: 12, down: 13, righttrigger: 7 };
const leftStickX = 0;

// The boxes of the 640 x 480 picture the checks read (a line of the font is 8 pixels high; the
// screens of the options draw into a panel whose corner is at 31, 148).
const choosePlayer = { x: 50, y: 160, w: 260, h: 8 };  // "Select player by pressing number: "
const menuExit = { x: 50, y: 420, w: 90, h: 8 };       // "ESC -> EXIT"
const firstMission = { x: 50, y: 180, w: 96, h: 8 };   // "1. THE BASE."
const pausePrompt = { x: 250, y: 240, w: 152, h: 8 };  // "PAUSED, QUIT? (Y/N)"
const fighterStart = { x: 305, y: 415, w: 70, h: 65 }; // the fighter, where a flight starts it
const optionsLine = { x: 41, y: 338, w: 312, h: 8 };   // "Press S for sound, window and controls."
// The settings' row "Controls", their fourth in the page: the window's scale and vsync, which
// change nothing there, are left out.
const settingsControls = { x: 57, y: 283, w: 64, h: 8 };
const controlsNote = { x: 41, y: 413, w: 296, h: 8 };  // "The stick and the d-pad always steer."
// The controls' message line: its characters 21 to 30 are blank after "Rocket is button y." and
// written after "Rocket is button righttrigger."; its characters 31 to 35 are written only in the
// question "Press a key or a button for Rocket.".
const messageEnd = { x: 41 + 20 * 8, y: 393, w: 80, h: 8 };
const questionEnd = { x: 41 + 30 * 8, y: 393, w: 40, h: 8 };

// How the test knows that the game has read the pad. SDL samples the browser's gamepads in each
// pump of events and again in each read of the pad: a pass of a screen (or a tick) does both one
// after the other, without giving the page back in between, while a rest only pumps. So a stretch
// of the game's own time between two turns of the page that sampled the pads twice or more is a
// read; one look alone (a rest) is not, and a button let go of and pressed again across two rests
// would never be seen let go of.
const looksInARead = 2;
const padMs = 5000;

// Runs in the page before its own scripts: the browser's gamepads are one virtual pad, there from
// the start or only once the test plugs it in (a 'gamepadconnected' event, as a browser sends for
// a pad plugged in or first pressed). Each change gets a new timestamp, as a browser gives it, and
// every look the game takes at the gamepads is counted, as are its reads (see looksInARead).
function installVirtualPad({ present, looksInARead }) {
  const pad = {
    id: 'Velmo test pad (STANDARD GAMEPAD Vendor: 1209 Product: 0001)',
    index: 0,
    connected: true,
    mapping: 'standard',
    timestamp: 1,
    buttons: Array.from({ length: 17 }, () => ({ pressed: false, value: 0, touched: false })),
    axes: [0, 0, 0, 0],
  };
  let plugged = present;
  let looks = 0;
  let reads = 0;
  // The looks since the game last gave the page back: a microtask runs only once it has.
  let turnLooks = 0;
  navigator.getGamepads = () => {
    looks += 1;
    if (turnLooks === 0) {
      queueMicrotask(() => { turnLooks = 0; });
    }
    turnLooks += 1;
    if (turnLooks === looksInARead) {
      reads += 1;
    }
    return [plugged ? pad : null, null, null, null];
  };
  const tell = (type) => {
    const event = new Event(type);
    Object.defineProperty(event, 'gamepad', { value: pad });
    window.dispatchEvent(event);
  };
  const changed = () => {
    pad.timestamp += 1;
    return reads;
  };
  window.velmoTestPad = {
    reads: () => reads,
    looks: () => looks,
    plug(on) {
      plugged = on;
      pad.connected = on;
      tell(on ? 'gamepadconnected' : 'gamepaddisconnected');
      return changed();
    },
    // A button as a browser gives it: `pressed` is the browser's own say, which for an analog
    // button (a trigger) comes well before it is pulled all the way.
    hold(number, value, pressed = value > 0) {
      pad.buttons[number] = { pressed, value, touched: value > 0 };
      return changed();
    },
    tilt(axis, value) {
      pad.axes[axis] = value;
      return changed();
    },
  };
  if (present) {
    tell('gamepadconnected');
  }
}

export async function padSession(browser, origin, check, helpers) {
  const { watchPage, whitePixels, until, exitStatus, showScreen } = helpers;
  const shows = (page, box, least = 30) => async () => (await whitePixels(page, box)) >= least;
  const blank = (page, box) => async () => (await whitePixels(page, box)) < 10;
  const both = (first, second) => async () => await first() && await second();
  const reads = (page) => page.evaluate(() => window.velmoTestPad.reads());
  // Whether the game has read the pad since the change that found it read `from` times, by the
  // deadline.
  const seen = (page, from) => until(page, async () => (await reads(page)) > from, padMs);
  const pad = (page, what, ...args) =>
    page.evaluate(([what, args]) => window.velmoTestPad[what](...args), [what, args]);
  const hold = async (page, name, value, pressed) =>
    seen(page, await pad(page, 'hold', button[name], value, pressed));
  // A press as a player makes it: held until the game has read it and, with `effect`, until the
  // picture shows what it did (a screen that rests first reads it only then), and let go of until
  // the game has read that too, so that the next press is one of its own.
  const press = async (page, name, effect) =>
    await hold(page, name, 1) && (!effect || await until(page, effect)) &&
    await hold(page, name, 0);
  const presses = async (page, name, count) => {
    for (let done = 0; done < count; done += 1) {
      if (!await press(page, name)) {
        return false;
      }
    }
    return true;
  };
  // The steps of a session in order, each a check; the first that fails ends it, saying how often
  // the game had read the pad and where the picture it showed then is saved.
  const steps = async (page, list) => {
    for (const [what, run] of list) {
      const done = await run();
      if (!done) {
        const read = await reads(page).catch(() => 'unknown');
        const picture = await showScreen(page, `pad ${what}`);
        check(false, `pad: ${what} (the game had read the pad ${read} times; the screen: ${picture})`);
        return false;
      }
      check(true, `pad: ${what}`);
    }
    return true;
  };

  // A pad plugged in while the game runs.
  {
    const context = await browser.newContext();  // no profile yet; and no key is pressed
    const page = await context.newPage();
    const lines = watchPage(page);
    await page.addInitScript(installVirtualPad, { present: false, looksInARead });
    await page.goto(`${origin}/index.html`);
    // Each screen as only it shows itself: the controls' row "Up" reaches into the box of the
    // settings' row "Controls", so the settings are up once the controls' note is gone; the
    // menu's row "7. Delete current player" reaches into the options' line, so the options are up
    // once "ESC -> EXIT" is gone.
    const menuUp = shows(page, menuExit);
    const optionsUp = both(shows(page, optionsLine), blank(page, menuExit));
    const settingsUp = both(shows(page, settingsControls), blank(page, controlsNote));
    const controlsUp = shows(page, controlsNote);
    // A trigger counts as pressed once pulled past half-way, as on the desktop, though a browser
    // calls it pressed much sooner (Chromium past 30/255): a light pull binds nothing, and the y
    // pressed after it is the button bound.
    const asked = () => press(page, 'a', shows(page, questionEnd));
    const answered = (bound) => async () =>
      await blank(page, questionEnd)() && await (bound === 'y' ? blank : shows)(page, messageEnd)();
    let status = null;
    await steps(page, [
      ['the page opens on the choice of a profile, no pad plugged in',
        () => until(page, shows(page, choosePlayer, 50))],
      ['a pad plugged in once the game runs is opened (the game reads it)',
        async () => seen(page, await pad(page, 'plug', true))],
      ['a chooses profile 1: the menu is up', () => press(page, 'a', menuUp)],
      // The arrow stands on "1. Set name": two entries down is "3. START GAME".
      ['down, down and a open the choice of a mission', async () =>
        await presses(page, 'down', 2) && press(page, 'a', shows(page, firstMission))],
      ['a flies THE BASE: the fighter is on the screen', () => press(page, 'a',
        both(blank(page, firstMission), shows(page, fighterStart, 100)))],
      ['the left stick pushed left steers the fighter away from the middle', async () =>
        await seen(page, await pad(page, 'tilt', leftStickX, -1)) &&
        await until(page, blank(page, fighterStart)) &&
        seen(page, await pad(page, 'tilt', leftStickX, 0))],
      ['start pauses the flight: "PAUSED, QUIT? (Y/N)"',
        () => press(page, 'start', shows(page, pausePrompt))],
      ['b answers no: the flight goes on', () => press(page, 'b', blank(page, pausePrompt))],
      ['the pad unplugged mid-flight pauses it', async () => {
        await pad(page, 'plug', false);
        return until(page, shows(page, pausePrompt));
      }],
      ['plugged in again, its back answers yes: the mission is left for the menu', async () =>
        await seen(page, await pad(page, 'plug', true)) && press(page, 'back', menuUp)],
      // From "3. START GAME" two down to "5. Game options"; x there opens the settings, up goes
      // round to their last row, "Controls", and a opens it; four down is the rocket's row.
      ['down, down and a open the game options', async () =>
        await presses(page, 'down', 2) && press(page, 'a', optionsUp)],
      ['x opens the settings, without the window\'s scale and vsync: "Controls" is their fourth row',
        () => press(page, 'x', settingsUp)],
      ['up and a open the controls', async () =>
        await press(page, 'up') && press(page, 'a', controlsUp)],
      ['four down choose the rocket\'s row', () => presses(page, 'down', 4)],
      ['a trigger pulled a third of the way binds nothing: "Rocket is button y."', async () =>
        await asked() && await hold(page, 'righttrigger', 0.3, true) &&
        await hold(page, 'righttrigger', 0) && press(page, 'y', answered('y'))],
      ['a trigger pulled past half-way binds: "Rocket is button righttrigger."', async () =>
        await asked() && await hold(page, 'righttrigger', 0.3, true) &&
        await hold(page, 'righttrigger', 0.8) && await until(page, answered('righttrigger')) &&
        hold(page, 'righttrigger', 0)],
      // b leaves the controls, the settings and the options; from "5. Game options" up five
      // times goes round to the way out, which a takes.
      ['b leaves the controls for the settings', () => press(page, 'b', settingsUp)],
      ['b leaves the settings for the options', () => press(page, 'b', optionsUp)],
      ['b leaves the options for the menu', () => press(page, 'b', menuUp)],
      ['up five times to ESC -> EXIT and a end the game with status 0', async () => {
        if (!await presses(page, 'up', 5)) {
          return false;
        }
        await pad(page, 'hold', button.a, 1);
        status = await exitStatus(page, 20000).catch((error) => String(error));
        return status === 0;
      }],
    ]);
    const errors = lines.filter((line) => line.type === 'error' && !line.text.includes('404') ||
      line.type === 'pageerror');
    check(errors.length === 0, `pad: nothing went wrong on the console ${JSON.stringify(errors)}`);
    await context.close();
  }

  // A pad plugged in before the game starts.
  {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.addInitScript(installVirtualPad, { present: true, looksInARead });
    await page.goto(`${origin}/index.html`);
    await steps(page, [
      ['with a pad plugged in before the start, the page opens on the choice of a profile',
        () => until(page, shows(page, choosePlayer, 50))],
      ['with a pad plugged in before the start, a chooses profile 1: the menu is up',
        () => press(page, 'a', shows(page, menuExit))],
    ]);
    await context.close();
  }
}
