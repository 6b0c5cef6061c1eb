// Keeps the site for use without the network: every file the page loads is
// cached at install, the templates named by their list too; requests are
// answered from the cache first.
const CACHE = 'montegura-__VERSION__';
const FILES = ['./', 'index.html', 'boot.js', 'app.js', 'style.css', 'montegura-web.js', 'montegura-web.wasm',
  'tokucho.tdb', 'ginou.tdb', 'waza.tdb', 'kouka.txt', 'templates/index.json', 'manifest.webmanifest', 'icon.svg'];
async function install() {
  const c = await caches.open(CACHE);
  await c.addAll(FILES);
  const names = await (await c.match('templates/index.json')).json();
  await c.addAll(names.map((n) => `templates/${encodeURIComponent(n)}`));
}
self.addEventListener('install', (e) => {
  e.waitUntil(install().then(() => self.skipWaiting()));
});
self.addEventListener('activate', (e) => {
  e.waitUntil(caches.keys().then((keys) => Promise.all(keys.filter((k) => k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});
self.addEventListener('fetch', (e) => {
  if (e.request.method !== 'GET' || new URL(e.request.url).origin !== location.origin) return;
  e.respondWith(caches.match(e.request, { ignoreSearch: true }).then((hit) => hit || fetch(e.request)));
});
