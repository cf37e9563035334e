// The page around the game: checks for WebGL 2, shows download progress, hands the game its
// arguments and files, and exposes the game to scripts (window.weldrun). Sizes and the build
// id are filled in by scripts/web.sh.
(function () {
  'use strict';
  var BUILD = '@BUILD_ID@';
  var WASM_BYTES = Number('@WASM_BYTES@') || 0;
  var DATA_BYTES = Number('@DATA_BYTES@') || 0;

  var loading = document.getElementById('loading');
  var progress = document.getElementById('progress');
  var statusLine = document.getElementById('status');
  var params = new URLSearchParams(location.search);
  var pageOpened = performance.now();

  function showProblem(text) {
    loading.hidden = true;
    document.getElementById('problem-text').textContent = text;
    document.getElementById('problem').hidden = false;
  }

  var probe = document.createElement('canvas');
  if (!window.WebAssembly || !probe.getContext('webgl2')) {
    showProblem('This browser cannot show the game: it needs WebGL 2 and WebAssembly. ' +
                'Try a current Chrome, Firefox, Safari or Edge, with hardware acceleration on.');
    return;
  }

  // Bytes arrived of the code and of the content, as one bar.
  var wasmLoaded = 0, dataLoaded = 0, dataTotal = DATA_BYTES;
  function drawProgress() {
    var total = WASM_BYTES + dataTotal;
    var fraction = total > 0 ? Math.min(1, (wasmLoaded + dataLoaded) / total) : 0;
    progress.style.width = (fraction * 100).toFixed(1) + '%';
  }

  // Input scripts drive the game for tests and demos; they are taken only on this machine, so a
  // shared link cannot play on someone's saved game.
  var local = ['localhost', '127.0.0.1', '[::1]', '::1'].indexOf(location.hostname) >= 0;
  var scriptParam = params.get('script');
  if (scriptParam && !local) console.warn('weldrun: ?script= is taken only from localhost; ignored');
  var scriptText = null;
  if (scriptParam && local) {
    scriptText = scriptParam.trim().charAt(0) === '{'
      ? Promise.resolve(scriptParam)
      : fetch(new URL(scriptParam, location.href).href, {cache: 'no-store'}).then(function (r) {
          if (!r.ok) throw new Error(scriptParam + ': HTTP ' + r.status);
          return r.text();
        });
  }
  // The remote configuration beside the page, when it is there (else the game's defaults).
  var remoteConfig = fetch('remote-config.json', {cache: 'no-cache'}).then(function (r) {
    return r.ok ? r.text() : null;
  }).catch(function () { return null; });

  var args = ['--remote-config', '/page/remote-config.json'];
  if (scriptText) args.push('--script', '/page/script.json');
  var fixedStep = local ? params.get('fixed-dt') : null;
  if (fixedStep) args.push('--fixed-dt', fixedStep);
  var steps = local ? params.get('steps') : null;
  if (fixedStep && steps) args.push('--steps-per-frame', steps);
  if (params.has('mute')) args.push('--mute');

  var firstFrame = null, ended = false, failed = false;
  var resolveReady;
  var ready = new Promise(function (resolve) { resolveReady = resolve; });

  var Module = {
    canvas: document.getElementById('canvas'),
    arguments: args,
    preRun: [function () {
      FS.mkdir('/page');
      addRunDependency('weldrun-page-files');
      Promise.all([remoteConfig, scriptText || Promise.resolve(null)]).then(function (files) {
        if (files[0] !== null) FS.writeFile('/page/remote-config.json', files[0]);
        if (files[1] !== null) FS.writeFile('/page/script.json', files[1]);
        removeRunDependency('weldrun-page-files');
      }, function (error) {
        console.error('weldrun: the input script cannot be read: ' + error.message);
        removeRunDependency('weldrun-page-files');
      });
    }],
    locateFile: function (path) { return path + '?v=' + BUILD; },
    // The code, compiled while it streams in, counting its bytes for the bar (the content
    // reports its own through setStatus).
    instantiateWasm: function (imports, done) {
      fetch(Module.locateFile('weldrun.wasm')).then(function (response) {
        if (!response.ok) throw new Error('weldrun.wasm: HTTP ' + response.status);
        var counted = response;
        if (response.body && window.TransformStream) {
          counted = new Response(response.body.pipeThrough(new TransformStream({
            transform: function (chunk, controller) {
              wasmLoaded += chunk.length;
              drawProgress();
              controller.enqueue(chunk);
            }
          })), {headers: {'Content-Type': 'application/wasm'}});
        }
        if (WebAssembly.instantiateStreaming) return WebAssembly.instantiateStreaming(counted, imports);
        return counted.arrayBuffer().then(function (bytes) { return WebAssembly.instantiate(bytes, imports); });
      }).then(function (result) {
        done(result.instance, result.module);
      }).catch(function (error) {
        showProblem('The game could not be loaded (' + error.message + '). Check the connection and reload.');
      });
      return {};
    },
    setStatus: function (text) {
      var match = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (match) {
        dataLoaded = Number(match[1]);
        dataTotal = Number(match[2]) || dataTotal;
        drawProgress();
        statusLine.textContent = 'Loading';
      } else if (text) {
        statusLine.textContent = 'Starting';
      }
    },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    // From the game: its first frame is on the canvas (its own loading screen takes over).
    onFirstFrame: function () {
      firstFrame = performance.now() - pageOpened;
      loading.hidden = true;
      resolveReady();
    },
    onGameEnded: function () { ended = true; },
    onStartFailed: function () {
      failed = true;
      showProblem('The game could not start. The browser console says why.');
      resolveReady();
    },
    onAbort: function () {
      failed = true;
      showProblem('The game stopped with an error. Reload to play on; your progress is saved.');
      resolveReady();
    }
  };
  window.Module = Module;

  function call(name) { return JSON.parse(Module.ccall(name, 'string', [], [])); }
  // For tests and the curious: the game's state dump and frame figures.
  window.weldrun = {
    build: BUILD,
    ready: ready,
    state: function () { return call('weldrun_state_dump'); },
    frameStats: function () { return call('weldrun_frame_stats'); },
    firstFrameMs: function () { return firstFrame; },
    ended: function () { return ended; },
    failed: function () { return failed; },
    storageIdle: function () { return !Module.weldrunStorageIdle || Module.weldrunStorageIdle(); }
  };

  if ('serviceWorker' in navigator && (location.protocol === 'https:' || local)) {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').catch(function (error) {
        console.warn('weldrun: no offline copy (service worker: ' + error.message + ')');
      });
    });
  }

  function startGame() {
    var game = document.createElement('script');
    game.src = 'weldrun.js?v=' + BUILD;
    game.onerror = function () { showProblem('The game could not be loaded. Check the connection and reload.'); };
    document.body.appendChild(game);
  }

  // One tab plays: a second one on the same saves would write over the first one's progress. It
  // says so, and starts by itself once the other tab is closed. The lock lasts as long as the page.
  var forever = function () { return new Promise(function () {}); };
  if (!navigator.locks) {
    startGame();
  } else {
    navigator.locks.request('weldrun-saves', {ifAvailable: true}, function (lock) {
      if (lock) {
        startGame();
        return forever();
      }
      showProblem('Weld Run is already open in another tab or window. Close it there to play here.');
      navigator.locks.request('weldrun-saves', function () {
        document.getElementById('problem').hidden = true;
        loading.hidden = false;
        startGame();
        return forever();
      });
    });
  }
})();
