// Keeps a copy of the game so it starts without a network after the first visit. Files of one
// build are cached under that build's name; a new build replaces the whole copy. Every file is
// fetched past the browser's HTTP cache (a host may let browsers keep files for a while, and a
// new build's copy must not take an old page from there), and every file that names another
// file of the build names it with the build's id. The remote configuration is fetched fresh
// when the network is there, from the copy otherwise.
'use strict';
var CACHE = 'weldrun-@BUILD_ID@';
var FILES = ['./', 'index.html', 'page.js?v=@BUILD_ID@', 'manifest.webmanifest', 'icons/icon-180.png',
             'icons/icon-192.png', 'icons/icon-512.png', 'weldrun.js?v=@BUILD_ID@', 'weldrun.wasm?v=@BUILD_ID@',
             'weldrun.data?v=@BUILD_ID@'];

// The remote configuration goes into the copy too, when the host has one.
var OPTIONAL_FILES = ['remote-config.json'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    function take(file, required) {
      return fetch(new Request(file, {cache: 'reload'})).then(function (response) {
        if (response.ok) return cache.put(file, response);
        if (required) throw new Error(file + ': HTTP ' + response.status);
      });
    }
    return Promise.all(FILES.map(function (file) { return take(file, true); }).concat(
      OPTIONAL_FILES.map(function (file) { return take(file, false).catch(function () {}); })));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('weldrun-') === 0 && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (new URL(request.url).pathname.endsWith('/remote-config.json')) {
    event.respondWith(fetch(request).then(function (response) {
      if (response.ok) {
        var copy = response.clone();
        caches.open(CACHE).then(function (cache) { cache.put(request, copy); });
      }
      return response;
    }).catch(function () {
      return caches.match(request).then(function (hit) { return hit || new Response('', {status: 404}); });
    }));
    return;
  }
  // The page's own files: this build's copy first, else the network.
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(request).then(function (hit) {
      return hit || cache.match(request, {ignoreSearch: true}).then(function (page) {
        if (page && request.mode === 'navigate') return page;
        return fetch(request);
      });
    });
  }));
});
