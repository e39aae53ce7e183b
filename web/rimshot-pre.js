// The module's own side of the page (linked into rimshot.js before the game): the save folder kept in
// IndexedDB, where the game's data and font are, and writing the save folder back when asked.

// The game reads its data and font from the packed files and keeps its saves and preferences in /save;
// the page's address may ask for the developer's lines (?verbose).
Module['arguments'] = ['--data-dir', '/save'].concat(Module['verbose'] ? ['--verbose'] : []);

Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  ENV['RIMSHOT_DATA'] = '/data';
  ENV['RIMSHOT_FONT_DIR'] = '/font';
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  // The game starts once the saves of the last visit are in place.
  addRunDependency('rimshot-saves');
  FS.syncfs(true, function (error) {
    if (error) {
      console.warn('rimshot: the saves of the last visit could not be read', error);
    }
    removeRunDependency('rimshot-saves');
  });
});

// Writes the save folder to IndexedDB. One write runs at a time; a change meanwhile asks for one more.
// Returns a promise kept once everything changed before the call is stored.
(function () {
  var running = null;
  var again = null;
  function write() {
    return new Promise(function (resolve) {
      FS.syncfs(false, function (error) {
        if (error) {
          console.warn('rimshot: the saves could not be stored', error);
        }
        resolve();
      });
    });
  }
  Module['persist'] = function () {
    if (!running) {
      running = write().then(function () {
        running = null;
      });
      return running;
    }
    if (!again) {
      again = running.then(function () {
        again = null;
        return Module['persist']();
      });
    }
    return again;
  };
})();
