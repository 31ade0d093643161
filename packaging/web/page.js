// The page around the game: a button for full screen, the player's replays and screenshots to
// download (and which of them the world table has), a replay file to watch, a link to the world
// table, a line that tells what went wrong where the player looks, and the last screen once the
// game has ended.
// The names on Module it shares with the game and the page: packaging/web/page_contract.md.

(function () {
  var canvas = Module['canvas'];
  var byId = function (id) { return document.getElementById(id); };

  // What the player must know now (a save that could not be kept, a file that is no replay, a
  // tab that waits for another), above the canvas; '' takes it away. `kind` is 'problem' (the
  // default), 'waiting' or 'fine'.
  Module['velmoNotice'] = function (text, kind) {
    var notice = byId('notice');
    notice.textContent = text;
    notice.hidden = text === '';
    notice.setAttribute('data-kind', kind || 'problem');
  };

  // Every end of a copy of the player's files to the browser (pre.js): the player is told at once
  // when a save could not be kept, and again once one is.
  var copyFailed = false;
  Module['velmoCopyEnded'] = function (reason) {
    if (reason !== null) {
      copyFailed = true;
      Module['velmoNotice']('Your latest save could not be kept in this browser: ' + reason +
        '. The game goes on and tries again at the next save; until one is kept, what was saved ' +
        'since is lost if this tab closes.', 'problem');
    } else if (copyFailed) {
      copyFailed = false;
      Module['velmoNotice']('Your saves are kept in this browser again.', 'fine');
    }
  };
  // The game's last word on the console, which tells why a replay cannot be watched.
  var lastWord = null;
  Module['velmoGameSaid'] = function (text) {
    if (text.indexOf('velmo: ') === 0) {
      lastWord = text.slice('velmo: '.length);
    }
  };

  // Full screen is the browser's, of the stage that holds the canvas: the canvas keeps its
  // picture's size, and the page enlarges it by the largest whole scale the screen takes (as the
  // desktop does), centred on black, so that every pixel of the picture is a square of whole
  // pixels. The game asks for it with its keys (ALT+ENTER; F11 where the browser leaves it to the
  // page), within the key's gesture; the button beside the canvas asks for it with a click. Each
  // change, whoever made it (the browser's own Esc too), is told to the game, which keeps the
  // choice for the next visit and switches the other way next.
  var stage = byId('stage');
  var tellTheGame = function (on) {
    if (Module['calledRun'] && Module['_velmo_page_full_screen']) {
      Module['_velmo_page_full_screen'](on ? 1 : 0);
    }
  };
  var fitPicture = function () {
    if (document.fullscreenElement !== stage) {
      canvas.style.width = '';
      canvas.style.height = '';
      return;
    }
    var ratio = window.devicePixelRatio || 1;
    var scale = Math.max(1, Math.floor(Math.min(window.innerWidth * ratio / canvas.width,
      window.innerHeight * ratio / canvas.height)));
    canvas.style.width = (canvas.width * scale / ratio) + 'px';
    canvas.style.height = (canvas.height * scale / ratio) + 'px';
  };
  document.addEventListener('fullscreenchange', function () {
    fitPicture();
    tellTheGame(document.fullscreenElement === stage);
  });
  window.addEventListener('resize', fitPicture);
  Module['velmoFullScreen'] = function (on) {
    if (on && !document.fullscreenElement) {
      stage.requestFullscreen().catch(function (error) {
        console.warn('velmo: full screen was refused (' + error + ')');
        tellTheGame(false);
      });
    } else if (!on && document.fullscreenElement) {
      document.exitFullscreen().catch(function () {});
    }
  };
  // The game opens in full screen when it was left so; the browser allows it at the first key or
  // click on the page.
  Module['velmoFullScreenAtFirstGesture'] = function () {
    var gesture = function () {
      window.removeEventListener('keydown', gesture, true);
      window.removeEventListener('mousedown', gesture, true);
      Module['velmoFullScreen'](true);
    };
    window.addEventListener('keydown', gesture, true);
    window.addEventListener('mousedown', gesture, true);
  };
  byId('full-screen').addEventListener('click', function () {
    Module['velmoFullScreen'](!document.fullscreenElement);
    canvas.focus();
  });

  // The world table, once the page knows where it is (pre.js): a link to its tables below the
  // canvas, and beside each replay it has, a link to that flight there.
  Module['velmoTableFound'] = function () {
    var link = byId('world-table');
    link.href = Module['velmoTable'];
    link.hidden = false;
    showFiles();
  };
  // The player's flights the table has, from the game's data/sent.kro: a line for each,
  // "<replay file name> <the table's id of it>". Lines that say anything else are passed over.
  function flightsSent() {
    var sent = {};
    var text = '';
    try {
      text = FS.readFile('/velmo/data/sent.kro', { encoding: 'utf8' });
    } catch (error) {
      return sent;  // nothing sent yet
    }
    text.split('\n').forEach(function (line) {
      var words = /^([A-Za-z0-9_-][A-Za-z0-9._-]*[.]vrp) ([1-9][0-9]{0,17})\r?$/.exec(line);
      if (words) {
        sent[words[1]] = words[2];
      }
    });
    return sent;
  }
  function tableLink(id) {
    var table = Module['velmoTable'];
    var told = document.createElement(table ? 'a' : 'span');
    told.className = 'on-table';
    told.textContent = 'on the world table: flight ' + id;
    if (table) {
      told.href = table + 'api/flights/' + id;
      told.target = '_blank';
      told.rel = 'noopener';
      told.title = 'what the world table made of this flight';
    }
    return told;
  }

  // The player's files worth taking away, newest first, each a link that downloads it. A file is
  // read only when its link is clicked: the list is made again after every save.
  var kinds = [
    { folder: '/velmo/data/replays', list: 'replays', ending: '.vrp', type: 'application/octet-stream' },
    { folder: '/velmo/screenshots', list: 'screenshots', ending: '.png', type: 'image/png' },
  ];
  var link_url = null;
  function filesIn(folder, ending) {
    var names = [];
    try {
      names = FS.readdir(folder);
    } catch (error) {
      return [];  // not made until the first file
    }
    return names.filter(function (name) {
      return name.slice(-ending.length) === ending && FS.isFile(FS.stat(folder + '/' + name).mode);
    }).sort().reverse();
  }
  function showFiles() {
    var count = 0;
    var sent = flightsSent();
    kinds.forEach(function (kind) {
      var list = byId(kind.list);
      list.textContent = '';
      filesIn(kind.folder, kind.ending).forEach(function (name) {
        var item = document.createElement('li');
        var link = document.createElement('a');
        link.href = '#';
        link.download = name;
        link.addEventListener('click', function () {
          // Set before the browser follows the link, which it does after this handler.
          if (link_url !== null) {
            URL.revokeObjectURL(link_url);
          }
          var bytes = FS.readFile(kind.folder + '/' + name);
          link_url = URL.createObjectURL(new Blob([bytes], { type: kind.type }));
          link.href = link_url;
        });
        link.textContent = name;
        item.appendChild(link);
        if (kind.ending === '.vrp') {
          var watch = document.createElement('a');
          watch.href = '?watch=' + encodeURIComponent(name);
          watch.textContent = 'watch';
          item.appendChild(document.createTextNode(' '));
          item.appendChild(watch);
          if (sent[name]) {
            item.appendChild(document.createTextNode(' · '));
            item.appendChild(tableLink(sent[name]));
          }
        }
        list.appendChild(item);
        count += 1;
      });
    });
    byId('file-count').textContent = String(count);
  }
  Module['velmoFilesChanged'] = showFiles;

  // A replay from elsewhere, watched in the game's window: held by this tab alone while it is
  // watched (pre.js), then the page opens again to fly it. No more of the file is read than a
  // replay can be, and a larger one is refused here, while the game plays on.
  var chooser = byId('replay-file');
  var largest = Module['velmoLargestReplay'];
  byId('watch-replay').addEventListener('click', function () { chooser.click(); });
  chooser.addEventListener('change', function () {
    var file = chooser.files[0];
    chooser.value = '';
    if (!file) {
      return;
    }
    // Only the file's own name, as a bare name of the page's address.
    var name = file.name.replace(/[^A-Za-z0-9._-]/g, '_').replace(/^\.+/, '') || 'replay.vrp';
    var refuse = function (why) {
      Module['velmoNotice']('The replay ' + name + ' cannot be watched: ' + why + '.', 'problem');
    };
    if (file.size > largest) {
      refuse('it holds ' + (file.size / 1048576).toFixed(1) + ' MB, and a replay is at most ' +
        largest / 1048576 + ' MB');
      return;
    }
    file.slice(0, largest + 1).arrayBuffer().then(function (buffer) {
      if (buffer.byteLength > largest) {
        refuse('it is larger than a replay can be');
        return;
      }
      var bytes = new Uint8Array(buffer);
      var text = '';
      for (var at = 0; at < bytes.length; at += 8192) {
        text += String.fromCharCode.apply(null, bytes.subarray(at, at + 8192));
      }
      try {
        sessionStorage.setItem(Module['velmoGivenReplay'], JSON.stringify({ name: name, bytes: text }));
      } catch (error) {
        refuse('this browser has no room to hold it (' + error.name + ')');
        return;
      }
      Module['velmoKeepFiles'](function () {
        window.location.search = '?watch=' + encodeURIComponent(name);
      });
    }, function (error) {
      refuse('it could not be read (' + error + ')');
    });
  });

  // After the game has ended the page says so, once its files are safe in the browser, and what
  // went wrong if anything did; the player's files stay there to download. `refused` is the
  // page's own reason not to start the game at all.
  Module['velmoEnded'] = function (status, kept, refused) {
    Module['velmoFullScreen'](false);
    stage.hidden = true;
    byId('full-screen').hidden = true;
    byId('status').hidden = true;
    byId('ended').hidden = false;
    var watching = Module['velmoMode'] !== 'play';
    var why = refused || (status !== 0 ? lastWord : null);
    var words = why === null ? null : why.match(/^cannot replay (?:.*\/)?([^/]+): (.*)$/);
    byId('ended-title').textContent = watching ? 'THE REPLAY HAS ENDED' : 'VELMO HAS ENDED';
    byId('play-again').textContent = watching ? 'Play' : 'Play again';
    byId('ended-why').hidden = why === null;
    byId('ended-why').textContent = why === null ? ''
      : words ? 'The replay ' + words[1] + ' cannot be watched: ' + words[2] + '.'
      : watching ? 'The replay cannot be watched: ' + why + '.' : why;
    byId('ended-files').textContent = watching
      ? 'Watching a replay saves nothing in this browser; your saves are as the game left them.'
      : kept ? 'Everything is saved in this browser.'
      : 'Your latest files could not be saved in this browser.';
    if (Module['velmoReleaseTheSaves']) {
      Module['velmoReleaseTheSaves']();  // another tab may have them now
    }
    document.body.setAttribute('data-exit', String(status));
  };
})();
