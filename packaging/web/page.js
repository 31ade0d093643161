// The page around the game: a button for full screen, the player's replays and screenshots to
// download, a replay of the player's own to watch, and the last screen once the game has ended.

(function () {
  var canvas = Module['canvas'];
  var byId = function (id) { return document.getElementById(id); };

  // Full screen is the browser's: the canvas keeps its picture's size and the browser enlarges
  // it (see the page's style). The game asks for it with its keys (ALT+ENTER; F11 where the browser
  // leaves it to the page), within the key's gesture; the button beside the canvas asks for it with a click.
  Module['velmoFullScreen'] = function (on) {
    if (on && !document.fullscreenElement) {
      canvas.requestFullscreen().catch(function (error) {
        console.error('velmo: full screen was refused (' + error + ')');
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
        }
        list.appendChild(item);
        count += 1;
      });
    });
    byId('file-count').textContent = String(count);
  }
  Module['velmoFilesChanged'] = showFiles;

  // A replay from elsewhere, watched in the game's window: kept with the player's files under
  // watch/, then the page opens again to fly it.
  var chooser = byId('replay-file');
  byId('watch-replay').addEventListener('click', function () { chooser.click(); });
  chooser.addEventListener('change', function () {
    var file = chooser.files[0];
    if (!file) {
      return;
    }
    file.arrayBuffer().then(function (bytes) {
      // Only the file's own name, in the page's one folder for them.
      var name = file.name.replace(/[^A-Za-z0-9._-]/g, '_').replace(/^\.+/, '') || 'replay.vrp';
      try {
        FS.mkdir('/velmo/watch');
      } catch (error) {
        // there already
      }
      FS.writeFile('/velmo/watch/' + name, new Uint8Array(bytes));
      Module['velmoKeepFiles'](function () {
        window.location.search = '?watch=' + encodeURIComponent(name);
      });
    });
  });

  // After the game has ended the page says so, once its files are safe in the browser; the
  // player's files stay there to download.
  Module['velmoEnded'] = function (status, kept) {
    Module['velmoFullScreen'](false);
    canvas.hidden = true;
    byId('full-screen').hidden = true;
    byId('status').hidden = true;
    byId('ended').hidden = false;
    byId('ended-files').textContent = kept
      ? 'Everything is saved in this browser.'
      : 'Your latest files could not be saved in this browser.';
    document.body.setAttribute('data-exit', String(status));
  };
})();
