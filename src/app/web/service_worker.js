// Keeps the whole site in one cache per build, taken on the first visit, so that later starts
// need no network. A new build installs beside the old one and waits: it takes over only once no
// page of the old one is open (the next start), so a match never changes code under it.
const SITE_VERSION = '@SITE_VERSION@';
const SITE_FILES = @SITE_FILES@;
const CACHE = 'quillmoor-' + SITE_VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(SITE_FILES.map((file) => new Request(file, { cache: 'reload' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('quillmoor-') &&
                                                        name !== CACHE)
                                      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // Every address of the page (index.html?drive=1&seed=7, the bare folder) is the one index.html.
  const lookup = request.mode === 'navigate' ? 'index.html' : request;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(lookup, { ignoreSearch: true }))
    .then((cached) => cached || fetch(request)));
});

// The page (and its tests) may ask which build answers it.
self.addEventListener('message', (event) => {
  if (event.data === 'version' && event.ports[0]) event.ports[0].postMessage(SITE_VERSION);
});
