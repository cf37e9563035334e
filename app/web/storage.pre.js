// The data folder of the browser build: /data, kept in IndexedDB (IDBFS). It is loaded before
// main() runs (a run dependency), and the whole folder is copied back on every
// Module.weldrunFlushStorage() call, every half minute, when the page is hidden and when it is
// closed. The save file goes on its own as soon as it is written (Module.weldrunKeepFile, which
// the save store calls after each write): the analytics log and the rest are not copied with
// every save.
//
// IndexedDB takes its copy some milliseconds after the file is written (it is asynchronous), and
// a tab that dies in between would lose the save. So the save file is also kept in
// localStorage, written in the same call as the file, and that copy, never older than
// IndexedDB's, is put back over the file when the game starts.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var keptPrefix = 'weldrun-file:';
  function storage() {
    try { return window.localStorage; } catch (error) { return null; } // blocked by the browser's settings
  }

  function restoreKeptFiles() {
    var store = storage();
    if (!store) return;
    for (var n = 0; n < store.length; ++n) {
      var key = store.key(n);
      if (!key || key.indexOf(keptPrefix) !== 0) continue;
      var path = key.substring(keptPrefix.length);
      if (path.indexOf('/data/') !== 0 || path.indexOf('/..') >= 0) continue;
      var text = store.getItem(key);
      var current = null;
      try { current = FS.readFile(path, {encoding: 'utf8'}); } catch (missing) {}
      if (current !== text) FS.writeFile(path, text);
    }
  }

  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('weldrun-storage');
  FS.syncfs(true, function (error) {
    if (error) console.error('weldrun: the saved data cannot be read from IndexedDB: ' + error);
    try {
      restoreKeptFiles();
    } catch (error) {
      console.error('weldrun: the copy of the save in localStorage cannot be read: ' + error);
    }
    removeRunDependency('weldrun-storage');
  });

  var running = false, again = false, storing = 0;
  Module.weldrunStorageIdle = function () { return !running && !again && storing === 0; };
  Module.weldrunFlushStorage = function () {
    if (running) { again = true; return; }
    running = true;
    FS.syncfs(false, function (error) {
      if (error) console.error('weldrun: saving to IndexedDB failed: ' + error);
      running = false;
      if (again) { again = false; Module.weldrunFlushStorage(); }
    });
  };
  // One file into IndexedDB, as the folder's copy would store it (its next copy then skips it).
  function storeFile(path) {
    ++storing;
    function done(error) {
      if (error) console.error('weldrun: saving ' + path + ' to IndexedDB failed: ' + error);
      --storing;
    }
    IDBFS.getDB('/data', function (error, db) {
      if (error) return done(error);
      IDBFS.loadLocalEntry(path, function (error, entry) {
        if (error) return done(error);
        var transaction;
        try {
          transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
        } catch (refused) {
          return done(refused);
        }
        var failed = null;
        transaction.oncomplete = function () { done(failed); };
        transaction.onabort = function () { done(failed || transaction.error || 'aborted'); };
        IDBFS.storeRemoteEntry(transaction.objectStore(IDBFS.DB_STORE_NAME), path, entry, function (error) {
          if (error) failed = error;
        });
      });
    });
  }
  setInterval(function () { Module.weldrunFlushStorage(); }, 30000);

  Module.weldrunKeepFile = function (path) {
    var store = storage();
    if (store) {
      try {
        store.setItem(keptPrefix + path, FS.readFile(path, {encoding: 'utf8'}));
      } catch (error) {
        // No stale copy may outlive a newer file.
        try { store.removeItem(keptPrefix + path); } catch (ignored) {}
        console.warn('weldrun: no copy of ' + path + ' in localStorage (' + error + '); IndexedDB keeps it');
      }
    }
    storeFile(path);
  };
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') Module.weldrunFlushStorage();
  });
  window.addEventListener('pagehide', function () { Module.weldrunFlushStorage(); });
});
