// Set up before the game starts in the page: its home folder kept in the browser, where its
// installed pictures are, and what the page's address asks for.

// The game's command line, from the page's address. The array is filled in once the player's
// files are read (the runtime takes this very array before then):
//   ?replay=NAME.vrp  flies one of the replays packed with the page, without a window, and tells
//                     its verdict on the console, as `velmo --replay NAME --headless` does;
//   ?watch=NAME.vrp   shows a replay in the game's window at its own speed: one given to the page
//                     (watch/), one of the player's flights (data/replays/), or one packed with it.
Module['arguments'] = [];
function velmoCommandLine() {
  var query = new URLSearchParams(window.location.search);
  // A bare file name: the address chooses among the page's folders, never a path.
  var named = function (key) {
    var name = query.get(key);
    return name !== null && /^[A-Za-z0-9_-][A-Za-z0-9._-]*$/.test(name) ? name : null;
  };
  var replay = named('replay');
  var watch = named('watch');
  if (replay !== null) {
    Module['arguments'].push('--replay', '/replays/' + replay, '--headless');
  } else if (watch !== null) {
    var folders = ['/velmo/watch/', '/velmo/data/replays/', '/replays/'];
    var found = folders.find(function (folder) { return FS.analyzePath(folder + watch).exists; });
    Module['arguments'].push('--replay', (found || folders[0]) + watch);
  }
}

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
    velmoCommandLine();
    if (Module['velmoFilesChanged']) {
      Module['velmoFilesChanged']();
    }
    removeRunDependency('velmo-files');
  });
  // The game finds its installed pictures from where its program is, as on the desktop:
  // /usr/bin/velmo, beside /usr/share/velmo.
  FS.symlink('/usr/bin/velmo', '/proc/self/exe');
});

// Called after every save: copies the player's files to IndexedDB. A copy asked for while one
// runs follows it; `done` (optional) is told, once no copy is due, whether everything is kept.
(function () {
  var copying = false;
  var again = false;
  var waiting = [];
  Module['velmoKeepFiles'] = function keep(done) {
    if (done) {
      waiting.push(done);
    }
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
      if (Module['velmoFilesChanged']) {
        Module['velmoFilesChanged']();
      }
      if (again) {
        again = false;
        keep();
        return;
      }
      // Each copy takes all that differs, so the last one tells whether everything is kept.
      var told = waiting;
      waiting = [];
      told.forEach(function (tell) { tell(!error); });
    });
  };
})();

// When the game started and ended in the page's clock, for measuring it against the desktop's.
Module['onRuntimeInitialized'] = function () {
  Module['velmoStartedAt'] = performance.now();
};

// The game has ended: once the last copy of its files is done, the page's last screen.
Module['onExit'] = function (status) {
  Module['velmoEndedAt'] = performance.now();
  Module['velmoKeepFiles'](function (kept) {
    Module['velmoEnded'](status, kept);
  });
};
