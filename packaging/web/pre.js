// Set up before the game starts in the page: its home folder kept in the browser, where its
// installed pictures are, what the page's address asks for, and which tab owns the saves.
// The names on Module it shares with the game and the page: packaging/web/page_contract.md.

// What the page's address asks for (the array is filled in once the player's files are read; the
// runtime takes this very array before then):
//   (nothing)         the game, which owns the player's files in this browser while it runs;
//   ?replay=NAME.vrp  flies one of the replays packed with the page, without a window, and tells
//                     its verdict on the console, as `velmo --replay NAME --headless` does;
//   ?watch=NAME.vrp   shows a replay in the game's window at its own speed: one given to the page
//                     ("Watch a replay…", held by this tab alone), a flight of the world table
//                     that serves the page (ID.vrp, fetched and held by this tab alone), one of
//                     the player's flights (data/replays/), or one packed with the page.
// A tab that flies or watches a replay writes nothing of the player's into the browser: its view
// of the files is the one it started with, and copying it back would undo what the game in another
// tab saved since.
Module['arguments'] = [];
(function () {
  var query = new URLSearchParams(window.location.search);
  Module['velmoMode'] = query.has('replay') ? 'replay' : query.has('watch') ? 'watch' : 'play';
  Module['velmoWrites'] = Module['velmoMode'] === 'play';
})();

// A replay given to the page is kept for this tab alone (sessionStorage, one byte a character)
// from the choice of the file to the end of its watching; never in the player's files.
Module['velmoGivenReplay'] = 'velmo-given-replay';
Module['velmoLargestReplay'] = 4 * 1024 * 1024;  // as the game's own reader (src/replay)

// The game's command line; `then` is told why there is none (null when there is): a name that is
// no bare file name, or a flight the world table would not give.
function velmoCommandLine(then) {
  var query = new URLSearchParams(window.location.search);
  var mode = Module['velmoMode'];
  if (mode === 'play') {
    then(null);
    return;
  }
  var name = query.get(mode);
  // A bare file name: the address chooses among the page's folders, never a path.
  if (!/^[A-Za-z0-9_-][A-Za-z0-9._-]*$/.test(name)) {
    then('that is no name of a replay file');
    return;
  }
  if (mode === 'replay') {
    Module['arguments'].push('--replay', '/replays/' + name, '--headless');
    then(null);
    return;
  }
  var given = null;
  try {
    given = JSON.parse(sessionStorage.getItem(Module['velmoGivenReplay']) || 'null');
  } catch (error) {
    // nothing given, or not by this page
  }
  var watch = function (bytes) {
    FS.mkdirTree('/watch');
    FS.writeFile('/watch/' + name, bytes);
  };
  if (given && given.name === name && typeof given.bytes === 'string') {
    var bytes = new Uint8Array(given.bytes.length);
    for (var at = 0; at < bytes.length; at += 1) {
      bytes[at] = given.bytes.charCodeAt(at);
    }
    watch(bytes);
  } else if (Module['velmoTableFlights'] && /^[1-9][0-9]{0,17}[.]vrp$/.test(name)) {
    velmoFetchFlight(name, function (bytes, why) {
      if (bytes === null) {
        then('cannot replay ' + name + ': ' + why);
        return;
      }
      watch(bytes);
      Module['arguments'].push('--replay', '/watch/' + name);
      then(null);
    });
    return;
  }
  var folders = ['/watch/', '/velmo/data/replays/', '/replays/'];
  var found = folders.find(function (folder) { return FS.analyzePath(folder + name).exists; });
  Module['arguments'].push('--replay', (found || folders[0]) + name);
  then(null);
}

// A flight of the world table that serves the page (ID.vrp), as the table keeps it, read no
// further than a replay can be; `then(bytes, null)`, or `then(null, why)`.
var velmoFlightMs = 20000;
function velmoFetchFlight(name, then) {
  var id = name.slice(0, -'.vrp'.length);
  var words = {
    large: 'it is larger than a replay can be',
    late: 'the world table did not send it within ' + velmoFlightMs / 1000 + ' s',
    unreachable: 'the world table cannot be reached',
  };
  Module['velmoFetch'](Module['velmoTableFlights'] + name,
    { most: Module['velmoLargestReplay'], ms: velmoFlightMs }).then(function (answer) {
    if (answer.status === 200) {
      then(answer.bytes, null);
    } else if (answer.status === 404) {
      then(null, 'the world table has no flight ' + id);
    } else {
      then(null, 'the world table answered ' + answer.status);
    }
  }, function (error) {
    then(null, words[error.velmoWhy] || words.unreachable);
  });
}

// Where the world table is, for the game (the default of its "World table" address, as
// VELMO_SCORES_URL) and for the page's links to it: the page's table.json tells, beside
// index.html. velmo-scores answers it for the page it serves under /play/ with itself and where
// its flights are ({"table": "/", "flights": "watch/"}); a build or a server given
// VELMO_SCORES_URL writes its own ({"table": URL}). A page without one knows no table. Resolves
// once known, whatever the answer.
var velmoTableMs = 5000;
function velmoFindTheTable() {
  var address = function (text) {
    var url = typeof text === 'string' ? new URL(text, window.location.href) : null;
    return url && (url.protocol === 'http:' || url.protocol === 'https:') ? url.href : null;
  };
  return Module['velmoFetch']('table.json', { most: 4096, ms: velmoTableMs }).then(function (answer) {
    if (answer.status !== 200) {
      return;
    }
    var told = JSON.parse(new TextDecoder().decode(answer.bytes));
    var table = address(told && told.table);
    if (table === null) {
      return;
    }
    Module['velmoTable'] = table;
    ENV['VELMO_SCORES_URL'] = table.replace(/[/]+$/, '');
    Module['velmoTableFlights'] = address(told.flights);
    if (Module['velmoTableFound']) {
      Module['velmoTableFound']();
    }
  }).catch(function () {
    // no table, or no word of one that can be read
  });
}

// One tab of a browser owns the player's files at a time, as one game owns a data folder on the
// desktop: two would each write back what they loaded, and the last would undo the other. The
// browser's Web Locks give the owner a lock that goes with its tab however it ends (closed,
// crashed, gone to another page), atomically between tabs opened at once; a message between tabs
// could not tell a tab that has gone from one that is slow to answer. A second tab says so and
// starts by itself once the first lets go.
function velmoTakeTheSaves(then) {
  var name = 'velmo-player-files';
  if (!navigator.locks) {
    Module['velmoNotice']('This browser cannot tell whether velmo is open in another tab: ' +
      'play it in one tab at a time, or the later one undoes what the other saved.', 'problem');
    then();
    return;
  }
  var hold = function () {
    then();
    // Let go of once the game has ended and its files are copied (Module.velmoEnded).
    return new Promise(function (release) { Module['velmoReleaseTheSaves'] = release; });
  };
  navigator.locks.request(name, { ifAvailable: true }, function (lock) {
    if (lock) {
      return hold();
    }
    Module['velmoNotice']('velmo is already open in another tab of this browser. Its saves ' +
      'belong to that game until it ends there (ESC in its main menu, or close that tab); this ' +
      'tab starts the game by itself then.', 'waiting');
    navigator.locks.request(name, function () {
      Module['velmoNotice']('');
      return hold();
    });
    return null;
  });
}

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  velmoMendTheCopies();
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
  // IndexedDB, read back before the game starts, once this tab may have them.
  ENV['VELMO_HOME'] = '/velmo';
  FS.mkdir('/velmo');
  FS.mount(IDBFS, {}, '/velmo');
  addRunDependency('velmo-files');
  var tableKnown = Module['velmoMode'] === 'replay' ? Promise.resolve() : velmoFindTheTable();
  var read = function () {
    FS.syncfs(true, function (error) {
      if (error && Module['velmoWrites']) {
        // Copying this tab's empty view back would remove what could not be read.
        Module['velmoWrites'] = false;
        Module['velmoNotice']('Your saved files could not be read from this browser (' +
          velmoReason(error) + '): the game starts without them, and this tab saves nothing, ' +
          'so that they stay as they are.', 'problem');
      }
      Module['velmoFilesRead'] = true;
      if (Module['velmoWrites']) {
        velmoForgetOldWatchedFiles();
      }
      tableKnown.then(function () {
        velmoCommandLine(function (refused) {
          if (Module['velmoFilesChanged']) {
            Module['velmoFilesChanged']();
          }
          if (refused !== null) {
            // The game does not start: there is nothing it could do with the address.
            Module['velmoEnded'](2, true, refused);
            return;
          }
          removeRunDependency('velmo-files');
        });
      });
    });
  };
  if (Module['velmoWrites']) {
    velmoTakeTheSaves(read);
  } else {
    if (Module['velmoMode'] === 'watch') {
      Module['velmoNotice']('Watching a replay: this tab saves nothing in this browser (a ' +
        'screenshot taken here with F12 is listed below to download until the tab closes).', 'fine');
    }
    read();
  }
  // The game finds its installed pictures from where its program is, as on the desktop:
  // /usr/bin/velmo, beside /usr/share/velmo.
  FS.symlink('/usr/bin/velmo', '/proc/self/exe');
});

// Replays given to earlier versions of the page were kept with the player's files for good.
function velmoForgetOldWatchedFiles() {
  var folder = '/velmo/watch';
  if (!FS.analyzePath(folder).exists) {
    return;
  }
  FS.readdir(folder).forEach(function (name) {
    if (name !== '.' && name !== '..') {
      FS.unlink(folder + '/' + name);
    }
  });
  FS.rmdir(folder);
  Module['velmoForgotWatchedFiles'] = true;
}

// Why a copy went wrong, in words for the player.
function velmoReason(error) {
  var name = error && error.name;
  if (name === 'QuotaExceededError') {
    return 'the browser has no more room for this page\'s files';
  }
  if (name === 'AbortError') {
    return 'the browser broke the copy off';
  }
  return String((error && error.message) || error || 'no reason given');
}

// Emscripten's copies to IndexedDB (its IDBFS) hear a transaction's 'complete' and 'error' but
// not its 'abort', which is how a quota or a disk error at commit ends one: such a copy never
// answered, and no later save was copied. Its request errors are also kept from aborting the
// transaction, which then completes without the file. These take their place, with every end of
// a transaction heard once: a request that fails aborts the whole copy, which the next save
// makes again (it copies all that still differs).
function velmoMendTheCopies() {
  var once = function (callback) {
    var told = false;
    return function (error, value) {
      if (!told) {
        told = true;
        callback(error, value);
      }
    };
  };
  var forget = function (name, db) {
    if (IDBFS.dbs[name] === db) {
      delete IDBFS.dbs[name];
    }
  };
  var openDB = IDBFS.getDB;
  IDBFS.getDB = function (name, callback) {
    var answer = once(callback);
    openDB(name, function (error, db) {
      if (error || !db) {
        answer(error || new Error('IndexedDB could not be opened'));
        return;
      }
      // A connection the browser closes is opened again for the next copy.
      db.onclose = function () { forget(name, db); };
      db.onversionchange = function () {
        db.close();
        forget(name, db);
      };
      answer(null, db);
    });
  };
  IDBFS.getRemoteSet = function (mount, callback) {
    var answer = once(callback);
    IDBFS.getDB(mount.mountpoint, function (error, db) {
      if (error) {
        answer(error);
        return;
      }
      var entries = {};
      try {
        var transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readonly');
        transaction.oncomplete = function () {
          answer(null, { type: 'remote', db: db, entries: entries });
        };
        transaction.onabort = function () {
          answer(transaction.error || new Error('reading IndexedDB was broken off'));
        };
        var index = transaction.objectStore(IDBFS.DB_STORE_NAME).index('timestamp');
        index.openKeyCursor().onsuccess = function (event) {
          var cursor = event.target.result;
          if (cursor) {
            entries[cursor.primaryKey] = { 'timestamp': cursor.key };
            cursor.continue();
          }
        };
      } catch (thrown) {
        forget(mount.mountpoint, db);
        answer(thrown);
      }
    });
  };
  IDBFS.reconcile = function (src, dst, callback) {
    var answer = once(callback);
    var create = Object.keys(src.entries).filter(function (key) {
      var there = dst.entries[key];
      return !there || src.entries[key]['timestamp'].getTime() !== there['timestamp'].getTime();
    }).sort();
    // Files before the folders that hold them.
    var remove = Object.keys(dst.entries).filter(function (key) {
      return !src.entries[key];
    }).sort().reverse();
    if (create.length === 0 && remove.length === 0) {
      answer(null);
      return;
    }
    var db = src.type === 'remote' ? src.db : dst.db;
    var transaction;
    try {
      transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
    } catch (thrown) {
      forget(db.name, db);
      answer(thrown);
      return;
    }
    var failure = null;
    var fail = function (error) {
      if (failure === null) {
        failure = error || new Error('a file could not be copied');
        try {
          transaction.abort();
        } catch (thrown) {
          // ended already: its own end tells
        }
      }
    };
    transaction.oncomplete = function () { answer(failure); };
    // The browser's own reason first (a full quota); a write refused after the abort says only
    // that the copy had ended.
    transaction.onabort = function () {
      var own = failure && failure.name !== 'TransactionInactiveError' ? failure : null;
      answer(transaction.error || own || new DOMException('the copy was broken off', 'AbortError'));
    };
    var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
    var toLocal = dst.type === 'local';
    try {
      create.forEach(function (path) {
        if (toLocal) {
          var request = store.get(path);
          request.onsuccess = function () {
            IDBFS.storeLocalEntry(path, request.result, function (error) {
              if (error) {
                fail(error);
              }
            });
          };
        } else {
          IDBFS.loadLocalEntry(path, function (error, entry) {
            if (error) {
              fail(error);
            } else {
              store.put(entry, path);
            }
          });
        }
      });
      remove.forEach(function (path) {
        if (toLocal) {
          IDBFS.removeLocalEntry(path, function (error) {
            if (error) {
              fail(error);
            }
          });
        } else {
          store.delete(path);
        }
      });
    } catch (thrown) {
      fail(thrown);
    }
  };
}

// Called after every save: copies the player's files to IndexedDB. A copy asked for while one
// runs follows it; `done` (optional) is told, once no copy is due, whether everything is kept.
// Every end of a copy is heard (done, failed, aborted, or no answer within copyMs), the page is
// told of each (Module.velmoCopyEnded), and the next save is copied whatever became of this one.
(function () {
  var copyMs = 10000;
  var copying = false;
  var again = false;
  var waiting = [];
  var round = 0;
  var tell = function (kept) {
    var told = waiting;
    waiting = [];
    told.forEach(function (answer) { answer(kept); });
  };
  Module['velmoKeepFiles'] = function keep(done) {
    if (done) {
      waiting.push(done);
    }
    // Nothing of the player's to keep: this tab writes none of it, or has not read the files yet
    // (it waits for another tab), and its empty view would remove them.
    if (!Module['velmoWrites'] || !Module['velmoFilesRead']) {
      tell(true);
      return;
    }
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    round += 1;
    var mine = round;
    var timer = null;
    var ended = function (error) {
      if (mine !== round || !copying) {
        return;  // a copy given up on answers late
      }
      clearTimeout(timer);
      copying = false;
      if (error) {
        console.error('velmo: the saved files could not be kept in the browser (' +
          velmoReason(error) + ')');
      }
      if (Module['velmoCopyEnded']) {
        Module['velmoCopyEnded'](error ? velmoReason(error) : null);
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
      tell(!error);
    };
    timer = setTimeout(function () {
      ended(new Error('the browser did not answer within ' + copyMs / 1000 + ' s'));
    }, copyMs);
    try {
      IDBFS.syncfs(FS.lookupPath('/velmo').node.mount, false, ended);
    } catch (thrown) {
      ended(thrown);
    }
  };
})();

// When the game started and ended in the page's clock, for measuring it against the desktop's.
Module['onRuntimeInitialized'] = function () {
  Module['velmoStartedAt'] = performance.now();
  if (Module['velmoForgotWatchedFiles']) {
    Module['velmoKeepFiles']();
  }
};

// The game has ended: once the last copy of its files is done, the page's last screen.
Module['onExit'] = function (status) {
  Module['velmoEndedAt'] = performance.now();
  // A given replay is held only while it is watched (and never again once refused).
  if (Module['velmoMode'] === 'watch') {
    sessionStorage.removeItem(Module['velmoGivenReplay']);
  }
  Module['velmoKeepFiles'](function (kept) {
    Module['velmoEnded'](status, kept, null);
  });
};
