// Keeps the site for use without the network: every file the page loads is
// cached at install; requests are answered from the cache first.
const CACHE = 'montegura-__VERSION__';
const FILES = ['./', 'index.html', 'app.js', 'style.css', 'montegura-web.js', 'montegura-web.wasm',
  'tokucho.tdb', 'ginou.tdb', 'waza.tdb', 'manifest.webmanifest', 'icon.svg'];
self.addEventListener('install', (e) => {
  e.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
});
self.addEventListener('activate', (e) => {
  e.waitUntil(caches.keys().then((keys) => Promise.all(keys.filter((k) => k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});
self.addEventListener('fetch', (e) => {
  if (e.request.method !== 'GET' || new URL(e.request.url).origin !== location.origin) return;
  e.respondWith(caches.match(e.request, { ignoreSearch: true }).then((hit) => hit || fetch(e.request)));
});
