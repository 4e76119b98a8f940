// Keeps the site working offline once loaded: every file is cached when the
// worker installs; requests go to the network first (so a new version is
// picked up) and fall back to the cache.
'use strict';
const CACHE = 'shipmark-site';
const FILES = ['./', 'index.html', 'style.css', 'app.js', 'shipmark.js', 'manifest.webmanifest',
               'background.jpg', 'background@2x.jpg', 'background@3x.jpg', 'icon-32.png', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => { event.waitUntil(self.clients.claim()); });

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(fetch(event.request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      caches.open(CACHE).then((cache) => cache.put(event.request, copy));
    }
    return response;
  }).catch(() => caches.match(event.request, {ignoreSearch: true})));
});
