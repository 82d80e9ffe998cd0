// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// The page's service worker on a web host: it keeps the page, its manifest
// and its icons in a cache and answers from there, so that the game plays
// with no network once it has been opened, also launched from a home
// screen. The build puts ralloCached before it: the files, relative to this
// worker, and their version, which names the cache; a new build's worker
// fills a new cache and drops its scope's older ones.
'use strict';
var cacheName = 'rallo ' + registration.scope + ' ' + ralloCached.version;

addEventListener('install', function (event) {
  event.waitUntil(caches.open(cacheName).then(function (cache) { return cache.addAll(ralloCached.files); })
                    .then(function () { return skipWaiting(); }));
});

addEventListener('activate', function (event) {
  var older = 'rallo ' + registration.scope + ' ';
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) { return name.indexOf(older) === 0 && name !== cacheName; })
                         .map(function (name) { return caches.delete(name); }));
  }).then(function () { return clients.claim(); }));
});

addEventListener('fetch', function (event) {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(cacheName).then(function (cache) {
    return cache.match(event.request, { ignoreSearch: true });
  }).then(function (cached) { return cached || fetch(event.request); }));
});
