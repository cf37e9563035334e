// The data folder of the browser build: /data, kept in IndexedDB (IDBFS). It is loaded before
// main() runs (a run dependency), and copied back on every Module.weldrunFlushStorage() call (the
// save store calls it after each write), when the page is hidden and when it is closed.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('weldrun-storage');
  FS.syncfs(true, function (error) {
    if (error) console.error('weldrun: the saved data cannot be read from IndexedDB: ' + error);
    removeRunDependency('weldrun-storage');
  });

  var running = false, again = false;
  Module.weldrunStorageIdle = function () { return !running && !again; };
  Module.weldrunFlushStorage = function () {
    if (running) { again = true; return; }
    running = true;
    FS.syncfs(false, function (error) {
      if (error) console.error('weldrun: saving to IndexedDB failed: ' + error);
      running = false;
      if (again) { again = false; Module.weldrunFlushStorage(); }
    });
  };
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') Module.weldrunFlushStorage();
  });
  window.addEventListener('pagehide', function () { Module.weldrunFlushStorage(); });
});
