// The service worker: it keeps the page, the game and its first content package in a cache
// of this build's own version, so that a second visit starts without the network, and
// keeps each streamed content file the game fetches, so that what was played once plays
// offline. A new build comes with a new version: it fills its own cache, and once it takes
// over, every older cache of the game is deleted.
//
// The build writes VERSION (a digest of every file listed) and PRECACHE (the page's files).
const VERSION = '@STOMPOLIS_VERSION@';
const PRECACHE = [@STOMPOLIS_PRECACHE@];
const CACHE = 'stompolis-' + VERSION;
const CACHE_PREFIX = 'stompolis-';
// Streamed content lives under this folder of the page.
const CONTENT = new URL('content/', self.registration.scope).pathname;

// The page registers the worker only once the game has started, when every file it keeps
// has come over the network already. The first worker takes them from the browser's HTTP
// cache as they came (nothing is downloaded twice); a new build's worker, whose page may
// have come from the old cache, revalidates each with the server instead, so that changed
// files come fresh and unchanged ones cost a 304.
function keep(cache, url, mode) {
  return fetch(url, { cache: mode }).then(function (response) {
    if (!response.ok) throw new Error(url + ': HTTP ' + response.status);
    return cache.put(url, response);
  });
}

function olderCaches() {
  return caches.keys().then(function (names) {
    return names.filter(function (name) { return name.startsWith(CACHE_PREFIX) && name !== CACHE; });
  });
}

self.addEventListener('install', function (event) {
  event.waitUntil(Promise.all([olderCaches(), caches.open(CACHE)]).then(function (opened) {
    const mode = opened[0].length ? 'no-cache' : 'force-cache';
    return Promise.all(PRECACHE.map(function (url) { return keep(opened[1], url, mode); }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(olderCaches().then(function (names) {
    return Promise.all(names.map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

// Files the page fetched before the worker controlled it.
self.addEventListener('message', function (event) {
  const message = event.data || {};
  if (message.type !== 'keep' || !Array.isArray(message.urls)) return;
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return Promise.all(message.urls.map(function (url) {
      const own = new URL(url, self.registration.scope);
      if (own.origin !== self.location.origin || !own.pathname.startsWith(CONTENT)) return null;
      return cache.match(own.href).then(function (kept) { return kept || keep(cache, own.href, 'force-cache'); });
    }));
  }));
});

self.addEventListener('fetch', function (event) {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  // The page itself, whatever query it was opened with.
  const page = request.mode === 'navigate';
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(page ? new URL('./', self.registration.scope).href : request, { ignoreSearch: page })
      .then(function (kept) {
        if (kept) return kept;
        return fetch(request).then(function (response) {
          if (response.ok && url.pathname.startsWith(CONTENT)) cache.put(request, response.clone());
          return response;
        });
      });
  }));
});
