// Set up before the game starts in the page: its home folder kept in the browser, where its
// installed pictures are, and what the page's address asks for.

// ?replay=NAME.vrp flies one of the replays packed with the page, without a window, and tells
// its verdict on the console, as `velmo --replay NAME --headless` does on the desktop.
(function () {
  var query = new URLSearchParams(window.location.search);
  var replay = query.get('replay');
  if (replay !== null) {
    Module['arguments'] = ['--replay', '/replays/' + replay, '--headless'];
  }
})();

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  // mkdir("/") reaches emscripten's file system as a folder named "" and fails as a bad name
  // (EINVAL), where a system says the root is there (EEXIST): making the game's home, which
  // makes each folder on its way from the root, would fail at its first step.
  var make_folder = FS.mkdir;
  FS.mkdir = function (path, mode) {
    if (path === '' || path === '/') {
      throw new FS.ErrnoError(20);  // EEXIST
    }
    return make_folder(path, mode);
  };
  // The player's files (settings, profiles, high scores, replays, screenshots) live in
  // IndexedDB, read back before the game starts.
  ENV['VELMO_HOME'] = '/velmo';
  FS.mkdir('/velmo');
  FS.mount(IDBFS, {}, '/velmo');
  addRunDependency('velmo-files');
  FS.syncfs(true, function (error) {
    if (error) {
      console.error('velmo: the saved files could not be read from the browser (' + error + ')');
    }
    removeRunDependency('velmo-files');
  });
  // The game finds its installed pictures from where its program is, as on the desktop:
  // /usr/bin/velmo, beside /usr/share/velmo.
  FS.symlink('/usr/bin/velmo', '/proc/self/exe');
});

// Called after every save: copies the player's files to IndexedDB. A copy asked for while one
// runs follows it.
(function () {
  var copying = false;
  var again = false;
  Module['velmoKeepFiles'] = function keep() {
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    FS.syncfs(false, function (error) {
      copying = false;
      if (error) {
        console.error('velmo: the saved files could not be kept in the browser (' + error + ')');
      }
      if (again) {
        again = false;
        keep();
      }
    });
  };
})();

// The browser's gamepads reach the game through SDL's browser joystick driver, which gives every
// pad the browser's standard mapping. The triggers count as pressed once pulled past half-way, as
// on the desktop, where SDL reads them as axes; here they are the mapping's buttons 6 and 7, which
// the driver reads only by whether the browser calls them pressed, and browsers do so at a light
// pull (Chromium past 30/255 of the way). So the pads the page hands on say so from half-way.
(function () {
  if (typeof navigator === 'undefined' || !navigator.getGamepads) {
    return;
  }
  var browsers_pads = navigator.getGamepads.bind(navigator);
  var triggers = [6, 7];
  var half_way = 0.5;
  function as_the_game_counts(pad) {
    if (!pad || pad.mapping !== 'standard') {
      return pad;
    }
    var buttons = Array.prototype.slice.call(pad.buttons);
    triggers.forEach(function (number) {
      var trigger = buttons[number];
      if (trigger) {
        buttons[number] = {
          pressed: trigger.value > half_way, touched: trigger.touched, value: trigger.value
        };
      }
    });
    return {
      id: pad.id, index: pad.index, connected: pad.connected, mapping: pad.mapping,
      timestamp: pad.timestamp, axes: pad.axes, buttons: buttons
    };
  }
  navigator.getGamepads = function () {
    return Array.prototype.map.call(browsers_pads(), as_the_game_counts);
  };
})();

Module['onExit'] = function (status) {
  document.body.setAttribute('data-exit', String(status));
};
