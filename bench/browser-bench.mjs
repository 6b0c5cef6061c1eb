// The browser edition's budgets, measured side by side in one run in
// headless Chromium (Debian's, driven by playwright-core):
//   - transfer size: everything index.html loads, gzip-compressed, at most
//     1.5 MB;
//   - ready time: navigation to a page ready for input, at most 1.5 times a
//     bare page that only fetches and instantiates the same module;
//   - each user step of the cascade rows, until the page has laid out the
//     result, at most 8 ms median.
//   node browser-bench.mjs SITE NODE_DIR FIXTURES [RUNS]
// Prints a table; exits 1 when a budget is not met.
import { createRequire } from 'module';
import fs from 'fs';
import http from 'http';
import os from 'os';
import path from 'path';
import zlib from 'zlib';

const [SITE, NODE_DIR, FIXTURES] = process.argv.slice(2, 5).map((p) => path.resolve(p));
const RUNS = process.argv[5] || '9';
const runs = Number(RUNS);
const { chromium } = createRequire(path.join(NODE_DIR, 'package.json'))('playwright-core');
const ARGS = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync'];

// The bare page: the same module fetched and instantiated, nothing else.
const bare = fs.mkdtempSync(path.join(os.tmpdir(), 'montegura-bare-'));
fs.writeFileSync(path.join(bare, 'bare.html'), '<!DOCTYPE html><html><head><meta charset="utf-8"><script type="module" src="bare.js"></script></head><body></body></html>');
fs.writeFileSync(path.join(bare, 'bare.js'), "import create from './montegura-web.js';\ncreate({ locateFile: (p) => p }).then((M) => { new M.Editor(); window.__readyAt = performance.now(); document.body.dataset.ready = 'true'; });\n");
const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml' };
const server = http.createServer((req, res) => {
  const p = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/\/$/, '/index.html');
  const file = [path.join(bare, p), path.join(SITE, p)].find((f) => fs.existsSync(f) && fs.statSync(f).isFile());
  if (!file) { res.writeHead(404); res.end(); return; }
  res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
  res.end(fs.readFileSync(file));
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ARGS });
const median = (a) => { const s = [...a].sort((x, y) => x - y); return s[Math.floor(s.length / 2)]; };

async function readyTime(url) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForSelector('body[data-ready=true]', { state: 'attached' });
  const t = await page.evaluate(() => window.__readyAt);
  await context.close();
  return t;
}

// Transfer size.
const context = await browser.newContext();
const page = await context.newPage();
const loaded = new Set();
page.on('response', (r) => { const u = new URL(r.url()); if (u.origin + '/' === base) loaded.add(u.pathname); });
await page.goto(base);
await page.waitForSelector('body[data-ready=true]', { state: 'attached' });
await page.waitForTimeout(500);
let gzip = 0;
for (const p of loaded) gzip += zlib.gzipSync(fs.readFileSync(path.join(SITE, p.replace(/\/$/, '/index.html'))), { level: 9 }).length;

// Ready times, alternating the two pages.
const ours = []; const bares = [];
for (let i = 0; i < runs; ++i) { bares.push(await readyTime(`${base}bare.html`)); ours.push(await readyTime(base)); }

// Steps: the time from the input to the laid-out page.
const full = [...fs.readFileSync(path.join(FIXTURES, 'io', 'full.rsp'))];
const steps = await page.evaluate(async ({ full, runs }) => {
  const m = window.montegura;
  const bytes = new Uint8Array(full);
  const time = async (fn) => { const t0 = performance.now(); await fn(); void document.body.offsetHeight; return performance.now() - t0; };
  const key = (id, k) => document.getElementById(id).dispatchEvent(new KeyboardEvent('keydown', { key: k, bubbles: true }));
  const rows = {};
  const measure = async (name, fn) => { const t = []; for (let i = 0; i < runs * 2; ++i) t.push(await time(() => fn(i))); rows[name] = t; };
  await m.openBytes(bytes, 'full.rsp');
  // A spin's keydown runs the step and returns its promise (window.__step).
  const spin = (id, k) => { key(id, k); return window.__step; };
  await measure('DX', (i) => spin('Edit8', i % 2 ? 'ArrowDown' : 'ArrowUp'));
  await measure('ST', (i) => spin('Edit7', i % 2 ? 'ArrowDown' : 'ArrowUp'));
  await measure('wrestling skill step (prunes techniques)', (i) => spin('Edit36', i % 2 ? 'ArrowUp' : 'ArrowDown'));
  await measure('technique category switch', (i) => { const c = document.getElementById('ComboBox2'); c.value = String(i % 10); c.dispatchEvent(new Event('change')); });
  await measure('Open (full.rsp)', () => m.openBytes(bytes, 'full.rsp'));
  await measure('New', () => m.run({ op: 'New' }));
  return rows;
}, { full, runs });
await browser.close();
server.close();
fs.rmSync(bare, { recursive: true, force: true });

let ok = true;
const row = (name, value, budget, pass) => { ok &&= pass; console.log(`${name.padEnd(44)} ${value.padStart(14)}   ${budget.padEnd(22)} ${pass ? 'ok' : 'OVER'}`); };
console.log(`${'browser edition'.padEnd(44)} ${'measured'.padStart(14)}   ${'budget'.padEnd(22)}`);
row('transfer size (gzip)', `${(gzip / 1024).toFixed(0)} KB`, '<= 1536 KB', gzip <= 1.5 * 1024 * 1024);
const ratio = median(ours) / median(bares);
row('ready time: page / bare module page', `${median(ours).toFixed(0)}/${median(bares).toFixed(0)} ms`, `ratio ${ratio.toFixed(2)} <= 1.5`, ratio <= 1.5);
for (const [name, t] of Object.entries(steps)) row(`step: ${name}`, `${median(t).toFixed(2)} ms`, 'median <= 8 ms', median(t) <= 8);
process.exit(ok ? 0 : 1);
