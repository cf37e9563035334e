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

  // The game's code uses WebAssembly exceptions and tail calls: a browser without them is too
  // old, which is no matter of the connection. (Each probe is the smallest module using one.)
  function validates(bytes) {
    try { return WebAssembly.validate(new Uint8Array(bytes)); } catch (error) { return false; }
  }
  var header = [0, 97, 115, 109, 1, 0, 0, 0, 1, 4, 1, 96, 0, 0, 3, 2, 1, 0, 10];
  var wasmFeatures = window.WebAssembly &&
    validates(header.concat([8, 1, 6, 0, 6, 64, 25, 11, 11])) && // try ... catch_all ... end
    validates(header.concat([6, 1, 4, 0, 18, 0, 11]));           // return_call 0
  var probe = document.createElement('canvas');
  if (!wasmFeatures) {
    showProblem('This browser is too old for the game: it needs Chrome or Edge 112, Firefox 121 or ' +
                'Safari 18.2, or later. Update the browser and open the game again.');
    return;
  }
  if (!probe.getContext('webgl2')) {
    showProblem('This browser cannot show the game: it needs WebGL 2. ' +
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
  // A recording (a script with "recording") starts from the copies beside it: they are fetched
  // from beside the script (for a script given inline, beside the page) and written beside it.
  var scriptBase = scriptParam && scriptParam.trim().charAt(0) !== '{' ? new URL(scriptParam, location.href).href
                                                                          : location.href;
  var scriptFiles = scriptText && scriptText.then(function (text) {
    var recording = null;
    try { recording = JSON.parse(text).recording || null; } catch (error) { /* the game says why */ }
    var copies = recording ? [recording.remoteConfig, recording.preferences] : [];
    return Promise.all(copies.filter(function (copy) {
      // Plain names only, as the game reads them: nothing outside the script's folder.
      return copy && typeof copy.file === 'string' && /^[^\/\\]+$/.test(copy.file) && copy.file !== '.' &&
             copy.file !== '..' && copy.file !== 'script.json' && copy.file !== 'remote-config.json';
    }).map(function (copy) {
      return fetch(new URL(copy.file, scriptBase).href, {cache: 'no-store'}).then(function (r) {
        if (!r.ok) throw new Error(copy.file + ': HTTP ' + r.status);
        return r.text().then(function (body) { return {name: copy.file, text: body}; });
      });
    })).then(function (files) { return {text: text, copies: files}; });
  });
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
  var quality = params.get('quality'); // a fixed render quality level (0 finest), for measurements
  if (quality) args.push('--quality', quality);

  var firstFrame = null, ended = false, failed = false;
  var resolveReady;
  var ready = new Promise(function (resolve) { resolveReady = resolve; });

  var Module = {
    canvas: document.getElementById('canvas'),
    arguments: args,
    preRun: [function () {
      FS.mkdir('/page');
      addRunDependency('weldrun-page-files');
      Promise.all([remoteConfig, scriptFiles || Promise.resolve(null)]).then(function (files) {
        if (files[0] !== null) FS.writeFile('/page/remote-config.json', files[0]);
        if (files[1] !== null) {
          FS.writeFile('/page/script.json', files[1].text);
          files[1].copies.forEach(function (copy) { FS.writeFile('/page/' + copy.name, copy.text); });
        }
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
    // The game's log: information as information, errors as errors.
    print: function (text) { console.info(text); },
    printErr: function (text) {
      if (text.indexOf('[error]') >= 0) console.error(text);
      else if (text.indexOf('[info]') >= 0 || text.indexOf('[debug]') >= 0) console.info(text);
      else console.warn(text);
    },
    // From the game: its first frame is on the canvas (its own loading screen takes over).
    onFirstFrame: function () {
      firstFrame = performance.now() - pageOpened;
      loading.hidden = true;
      if (turned.matches) hold(cPauseScreen);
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

  // The notch's height (env(safe-area-inset-top), CSS pixels), for the game's UI.
  var safeProbe = document.getElementById('safe-top');
  function measureSafeArea() { Module.weldrunSafeTop = parseFloat(getComputedStyle(safeProbe).paddingTop) || 0; }
  measureSafeArea();
  window.addEventListener('resize', measureSafeArea);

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
    storageIdle: function () { return !Module.weldrunStorageIdle || Module.weldrunStorageIdle(); },
    // Generated levels FIRST-LAST of a seed as this build makes them: [{level, name, bytes, digest}].
    generatedLevels: function (first, last, seed, steepness) {
      return JSON.parse(Module.ccall('weldrun_generated_levels', 'string', ['number', 'number', 'string', 'number'],
                                     [first, last, String(seed), steepness === undefined ? 1 : steepness]));
    }
  };

  // A hidden page is silent and its run stands still (the game pauses); shown again, the pause
  // screen waits for the player's tap, which brings the sound back (browsers let a page start
  // sound only from a gesture) and lets the run go on. A phone turned on its side is held too,
  // under the hint to turn it back.
  var pausedCover = document.getElementById('paused');
  var turned = window.matchMedia('(orientation: landscape) and (max-height: 500px) and (pointer: coarse)');
  var cGoOn = 0, cHiddenPage = 1, cPauseScreen = 2; // why the game is held (weldrun_hold)
  function hold(why) {
    if (Module.calledRun && !ended && !failed) Module.ccall('weldrun_hold', null, ['number'], [why]);
  }
  function pageAway() { return document.visibilityState === 'hidden' || turned.matches; }
  function followPage() {
    if (firstFrame === null) return;
    if (pageAway()) {
      hold(document.visibilityState === 'hidden' ? cHiddenPage : cPauseScreen);
      pausedCover.hidden = true;
    } else {
      pausedCover.hidden = false; // still held, until the tap
      hold(cPauseScreen);
    }
  }
  document.addEventListener('visibilitychange', followPage);
  if (turned.addEventListener) turned.addEventListener('change', followPage);
  pausedCover.addEventListener('click', function () {
    pausedCover.hidden = true;
    if (!pageAway()) hold(cGoOn);
  });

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
