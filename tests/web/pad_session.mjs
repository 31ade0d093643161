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
const settingsControls = { x: 57, y: 323, w: 64, h: 8 }; // the settings' row "Controls"
const controlsNote = { x: 41, y: 413, w: 296, h: 8 };  // "The stick and the d-pad always steer."
// The controls' message line: its characters 21 to 30 are blank after "Rocket is button y." and
// written after "Rocket is button righttrigger."; its characters 31 to 35 are written only in the
// question "Press a key or a button for Rocket.".
const messageEnd = { x: 41 + 20 * 8, y: 393, w: 80, h: 8 };
const questionEnd = { x: 41 + 30 * 8, y: 393, w: 40, h: 8 };

// How many more times the game must look at the pads after a change for it to count as seen: SDL
// reads them once in each pump of events and again in each read of the pad, one after the other
// in a pass of a screen, so two looks mean a whole pass of a screen that waits for input.
const looksToSee = 2;
const padMs = 5000;

// Runs in the page before its own scripts: the browser's gamepads are one virtual pad, there from
// the start or only once the test plugs it in (a 'gamepadconnected' event, as a browser sends for
// a pad plugged in or first pressed). Each change gets a new timestamp, as a browser gives it, and
// every look the game takes at the gamepads is counted.
function installVirtualPad(present) {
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
  navigator.getGamepads = () => {
    looks += 1;
    return [plugged ? pad : null, null, null, null];
  };
  const tell = (type) => {
    const event = new Event(type);
    Object.defineProperty(event, 'gamepad', { value: pad });
    window.dispatchEvent(event);
  };
  const changed = () => {
    pad.timestamp += 1;
    return looks;
  };
  window.velmoTestPad = {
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
  const { watchPage, whitePixels, until, exitStatus } = helpers;
  const shows = (page, box, least = 30) => async () => (await whitePixels(page, box)) >= least;
  const blank = (page, box) => async () => (await whitePixels(page, box)) < 10;
  const looks = (page) => page.evaluate(() => window.velmoTestPad.looks());
  // Whether the game has looked at the pads `looksToSee` more times than `from`, by the deadline.
  const seen = (page, from) =>
    until(page, async () => (await looks(page)) >= from + looksToSee, padMs);
  const pad = (page, what, ...args) =>
    page.evaluate(([what, args]) => window.velmoTestPad[what](...args), [what, args]);
  const hold = async (page, name, value, pressed) =>
    seen(page, await pad(page, 'hold', button[name], value, pressed));
  // A press as a player makes it: held until the game has seen it and, with `effect`, until the
  // picture shows what it did (a screen that rests first sees it only then), and let go of until
  // the game has seen that too, so that the next press is one of its own.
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

  // A pad plugged in while the game runs.
  {
    const context = await browser.newContext();  // no profile yet; and no key is pressed
    const page = await context.newPage();
    const lines = watchPage(page);
    await page.addInitScript(installVirtualPad, false);
    await page.goto(`${origin}/index.html`);
    const profiles = await until(page, shows(page, choosePlayer, 50));
    check(profiles, 'pad: the page opens on the choice of a profile, no pad plugged in');
    const opened = profiles && await seen(page, await pad(page, 'plug', true));
    check(opened, 'pad: a pad plugged in once the game runs is opened (the game reads it)');
    const menu = opened && await press(page, 'a', shows(page, menuExit));
    check(menu, 'pad: a chooses profile 1: the menu is up');
    // The arrow stands on "1. Set name": two entries down is "3. START GAME".
    const missions = menu && await presses(page, 'down', 2) &&
      await press(page, 'a', shows(page, firstMission));
    check(missions, 'pad: down, down and a open the choice of a mission');
    const flying = missions && await press(page, 'a', async () =>
      await blank(page, firstMission)() && await shows(page, fighterStart, 100)());
    check(flying, 'pad: a flies THE BASE: the fighter is on the screen');
    const steered = flying && await seen(page, await pad(page, 'tilt', leftStickX, -1)) &&
      await until(page, blank(page, fighterStart)) &&
      await seen(page, await pad(page, 'tilt', leftStickX, 0));
    check(steered, 'pad: the left stick pushed left steers the fighter away from the middle');
    const paused = steered && await press(page, 'start', shows(page, pausePrompt));
    check(paused, 'pad: start pauses the flight: "PAUSED, QUIT? (Y/N)"');
    const flownOn = paused && await press(page, 'b', blank(page, pausePrompt));
    check(flownOn, 'pad: b answers no: the flight goes on');
    const unplug = async () => {
      await pad(page, 'plug', false);
      return until(page, shows(page, pausePrompt));
    };
    const lost = flownOn && await unplug();
    check(lost, 'pad: the pad unplugged mid-flight pauses it');
    const back = lost && await seen(page, await pad(page, 'plug', true)) &&
      await press(page, 'back', shows(page, menuExit));
    check(back, 'pad: plugged in again, its back answers yes: the mission is left for the menu');
    // From "3. START GAME" two down to "5. Game options"; x there opens the settings, up goes
    // round to their last row, "Controls", and a opens it; four down is the rocket's row.
    const controls = back && await presses(page, 'down', 2) &&
      await press(page, 'a', shows(page, optionsLine)) &&
      await press(page, 'x', shows(page, settingsControls)) && await press(page, 'up') &&
      await press(page, 'a', shows(page, controlsNote)) && await presses(page, 'down', 4);
    check(controls, 'pad: the menu, the options and the settings lead to the controls screen');
    // A trigger counts as pressed once pulled past half-way, as on the desktop, though a browser
    // calls it pressed much sooner (Chromium past 30/255): a light pull binds nothing, and the y
    // pressed after it is the button bound.
    const asked = () => press(page, 'a', shows(page, questionEnd));
    const answered = (bound) => async () =>
      await blank(page, questionEnd)() && await (bound === 'y' ? blank : shows)(page, messageEnd)();
    const light = controls && await asked() && await hold(page, 'righttrigger', 0.3, true) &&
      await hold(page, 'righttrigger', 0) && await press(page, 'y', answered('y'));
    check(light, 'pad: a trigger pulled a third of the way binds nothing: "Rocket is button y."');
    const pulled = light && await asked() && await hold(page, 'righttrigger', 0.3, true) &&
      await hold(page, 'righttrigger', 0.8) && await until(page, answered('righttrigger')) &&
      await hold(page, 'righttrigger', 0);
    check(pulled, 'pad: a trigger pulled past half-way binds: "Rocket is button righttrigger."');
    // b leaves the controls, the settings and the options; from "5. Game options" up five
    // times goes round to the way out, which a takes.
    const home = pulled && await press(page, 'b', shows(page, settingsControls)) &&
      await press(page, 'b', shows(page, optionsLine)) &&
      await press(page, 'b', shows(page, menuExit)) && await presses(page, 'up', 5);
    let status = null;
    if (home) {
      await pad(page, 'hold', button.a, 1);
      try {
        status = await exitStatus(page, 20000);
      } catch (error) {
        lines.push({ type: 'timeout', text: String(error) });
      }
    }
    check(status === 0,
      `pad: b back to the menu, up to ESC -> EXIT and a end the game with status 0 (${status})`);
    const errors = lines.filter((line) => line.type === 'error' && !line.text.includes('404') ||
      line.type === 'pageerror');
    check(errors.length === 0, `pad: nothing went wrong on the console ${JSON.stringify(errors)}`);
    await context.close();
  }

  // A pad plugged in before the game starts.
  {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.addInitScript(installVirtualPad, true);
    await page.goto(`${origin}/index.html`);
    const profiles = await until(page, shows(page, choosePlayer, 50));
    const menu = profiles && await press(page, 'a', shows(page, menuExit));
    check(menu, 'pad: with a pad plugged in before the start, a chooses profile 1: the menu is up');
    await context.close();
  }
}
