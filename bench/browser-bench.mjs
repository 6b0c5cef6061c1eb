// The browser edition's budgets, measured side by side in one run in
// headless Chromium (Debian's, driven by playwright-core):
//   - transfer size: everything index.html loads, gzip-compressed, at most
//     1.5 MB;
//   - ready time: navigation to a page ready for input, at most 1.5 times a
//     bare page that only fetches and instantiates the same module and
//     makes its editor; the desktop editor's start-up (startup_bench
//     editor, spawn to its first painted window) is timed in the same
//     rounds and reported beside;
//   - each user step of the desktop's cascade rows on the maximal character
//     (built on the shipped catalogs), from the input until the page has
//     painted the result, at most 8 ms median.
//   node browser-bench.mjs SITE NODE_DIR MAXIMAL_RSP [RUNS [BUILD_DIR]]
// BUILD_DIR: a native Release build with bench/startup_bench (its data/
// holds the catalogs); without it the desktop row is left out.
// BROWSER_PHASES=1 also prints, for each page, the median time of each
// resource and start-up phase (for profiling the ready time).
// Prints a table; exits 1 when a budget is not met.
import { createRequire } from 'module';
import { spawn } from 'child_process';
import fs from 'fs';
import os from 'os';
import path from 'path';
import zlib from 'zlib';

const [SITE, NODE_DIR, MAXIMAL] = process.argv.slice(2, 5).map((p) => path.resolve(p));
const runs = Number(process.argv[5] || '15');
const BUILD = process.argv[6] ? path.resolve(process.argv[6]) : '';
const PHASES = process.env.BROWSER_PHASES === '1';
const { chromium } = createRequire(path.join(NODE_DIR, 'package.json'))('playwright-core');
const ARGS = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync'];

// The bare page: the same module fetched and instantiated, its editor made,
// nothing else.
const bare = fs.mkdtempSync(path.join(os.tmpdir(), 'montegura-bare-'));
fs.writeFileSync(path.join(bare, 'bare.html'), '<!DOCTYPE html><html><head><meta charset="utf-8"><script type="module" src="bare.js"></script></head><body></body></html>');
fs.writeFileSync(path.join(bare, 'bare.js'), "import create from './montegura-web.js';\ncreate({ locateFile: (p) => p }).then((M) => { new M.Editor(); window.__readyAt = performance.now(); document.body.dataset.ready = 'true'; });\n");

// Both pages are served by a process of their own, as a static host
// serves them: a server inside this process would answer only when the
// driver's own work (the browser's messages) lets it.
const SERVER = `
import fs from 'fs'; import http from 'http'; import path from 'path';
const roots = process.argv.slice(1);
const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml' };
const server = http.createServer((req, res) => {
  const p = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/\\/$/, '/index.html');
  const file = roots.map((r) => path.join(r, p)).find((f) => fs.existsSync(f) && fs.statSync(f).isFile());
  if (!file) { res.writeHead(404); res.end(); return; }
  res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
  res.end(fs.readFileSync(file));
});
server.listen(0, '127.0.0.1', () => process.stdout.write(server.address().port + '\\n'));
`;
const server = spawn(process.execPath, ['--input-type=module', '-e', SERVER, bare, SITE], { stdio: ['ignore', 'pipe', 'inherit'] });
const port = await new Promise((resolve, reject) => {
  server.stdout.once('data', (d) => resolve(Number(String(d).trim())));
  server.once('exit', () => reject(new Error('the server did not start')));
});
const base = `http://127.0.0.1:${port}/`;
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ARGS });
const median = (a) => { const s = [...a].sort((x, y) => x - y); return s[Math.floor(s.length / 2)]; };

// The driver waits without working in the page while it starts: from the
// navigation's commit, one small script of its own watches for the ready
// mark. (Playwright's selector waits inject its selector engine, a large
// script, as soon as the page loads; its compile ran on the page's main
// thread in the middle of the start-up being measured.) It also notes when
// the first frame after the ready mark has been painted (from the frame's
// start to the task after its paint), reported beside the ready time: what
// the page drew for that moment is on screen then.
const waitReady = () => new Promise((resolve) => {
  const ready = () => document.body && document.body.dataset.ready === 'true';
  const painted = () => requestAnimationFrame(() => {
    const c = new MessageChannel();
    c.port1.onmessage = () => resolve(performance.now());
    c.port2.postMessage(0);
  });
  if (ready()) { painted(); return; }
  new MutationObserver((_, o) => { if (ready()) { o.disconnect(); painted(); } })
    .observe(document, { attributes: true, subtree: true, attributeFilter: ['data-ready'] });
});
async function readyTime(url, phases) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(url, { waitUntil: 'commit' });
  const painted = await page.evaluate(waitReady);
  const t = await page.evaluate(() => {
    const n = performance.getEntriesByType('navigation')[0];
    const p = { 'HTML received': n.responseEnd, 'HTML parsed': n.domInteractive };
    for (const e of performance.getEntriesByType('resource')) p[`${e.name.split('/').pop()} received`] = e.responseEnd;
    for (const e of performance.getEntriesByType('mark')) p[e.name] = e.startTime;
    for (const e of performance.getEntriesByType('paint')) p[e.name] = e.startTime;
    p.ready = window.__readyAt;
    return { ready: window.__readyAt, phases: p };
  });
  t.phases['first frame after ready painted'] = painted;
  if (phases) for (const [k, v] of Object.entries(t.phases)) (phases[k] ||= []).push(v);
  await context.close();
  return { ready: t.ready, painted };
}

// The desktop editor's start-up as bench.py times it: spawn to the line
// startup_bench prints once the first frame is painted.
const STARTUP = BUILD && path.join(BUILD, 'bench', 'startup_bench');
const desktopEnv = { ...process.env, QT_QPA_PLATFORM: 'offscreen', XDG_RUNTIME_DIR: fs.mkdtempSync(path.join(os.tmpdir(), 'montegura-xdg-')) };
function desktopStartup() {
  return new Promise((resolve, reject) => {
    const t0 = performance.now();
    const p = spawn(STARTUP, ['editor'], { cwd: path.join(BUILD, 'data'), env: desktopEnv, stdio: ['ignore', 'pipe', 'ignore'] });
    let shown = 0; let out = '';
    p.stdout.on('data', (d) => { out += d; if (!shown && out.includes('shown')) shown = performance.now() - t0; });
    p.on('exit', (code) => (code === 0 && shown ? resolve(shown) : reject(new Error(`startup_bench editor failed: ${code} ${out}`))));
  });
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

// Ready times, alternating the two pages and the desktop editor.
const ours = []; const bares = []; const desktop = []; const oursPainted = []; const baresPainted = [];
const phases = { bare: {}, page: {} };
if (STARTUP) await desktopStartup();  // the first run warms the disk cache, as the first pages do
for (let i = 0; i < runs; ++i) {
  const b = await readyTime(`${base}bare.html`, phases.bare);
  const o = await readyTime(base, phases.page);
  bares.push(b.ready); baresPainted.push(b.painted);
  ours.push(o.ready); oursPainted.push(o.painted);
  if (STARTUP) desktop.push(await desktopStartup());
}

// Steps: the time from the input until the page has painted the result:
// the step and the forced layout, then the frame that follows (from its
// start, so the wait for the frame is not counted, to the task after its
// paint).
const maximal = [...fs.readFileSync(MAXIMAL)];
const steps = await page.evaluate(async ({ maximal, runs }) => {
  const m = window.montegura;
  const bytes = new Uint8Array(maximal);
  const afterPaint = () => new Promise((resolve) => requestAnimationFrame(() => {
    const frame = performance.now();
    const c = new MessageChannel();
    c.port1.onmessage = () => resolve(performance.now() - frame);
    c.port2.postMessage(0);
  }));
  const time = async (fn) => {
    const t0 = performance.now();
    await fn();
    void document.body.offsetHeight;
    const step = performance.now() - t0;
    return step + await afterPaint();
  };
  const key = (id, k) => document.getElementById(id).dispatchEvent(new KeyboardEvent('keydown', { key: k, bubbles: true }));
  const tab = (name) => document.querySelector(`[data-name="${name}"]`).click();
  const open = () => m.openBytes(bytes, 'maximal.rsp');
  const rows = {};
  const measure = async (name, fn, before) => {
    const t = [];
    for (let i = 0; i < runs * 2; ++i) { if (before) await before(); await afterPaint(); t.push(await time(() => fn(i))); }
    rows[name] = t;
  };
  // A spin's keydown runs the step and returns its promise (window.__step).
  const spin = (id, k) => { key(id, k); return window.__step; };
  await open();
  const techniques = () => Object.values(JSON.parse(m.editor.json()).Techniques).reduce((n, c) => n + (Array.isArray(c) ? c.length : 0), 0);
  const counts = { techniques: techniques() };
  // The attribute steps with the skill page in front, as after a skill edit.
  tab('TabSheet6');
  await measure('DX step (up, down)', (i) => spin('Edit8', i % 2 ? 'ArrowDown' : 'ArrowUp'));
  await measure('ST step (up, down)', (i) => spin('Edit7', i % 2 ? 'ArrowDown' : 'ArrowUp'));
  // Strikes one below the highest required level: the strikes that need
  // it are dropped. The maximal character is opened again before each.
  tab('TabSheet7');
  await measure('wrestling-skill step that prunes', () => spin('Edit36', 'ArrowDown'), open);
  counts.pruned = counts.techniques - techniques();
  await measure('New', () => m.run({ op: 'New' }), open);
  await measure('Open (maximal character)', open);
  tab('TabSheet9');
  await measure('technique category switch', (i) => { const c = document.getElementById('ComboBox2'); c.value = String((i + 1) % 2); c.dispatchEvent(new Event('change')); });
  return { rows, counts };
}, { maximal, runs });
await browser.close();
server.kill();
fs.rmSync(bare, { recursive: true, force: true });
fs.rmSync(desktopEnv.XDG_RUNTIME_DIR, { recursive: true, force: true });

let ok = true;
const row = (name, value, budget, pass) => {
  if (pass !== undefined) ok &&= pass;
  console.log(`${name.padEnd(46)} ${value.padStart(16)}   ${budget.padEnd(22)} ${pass === undefined ? '-' : pass ? 'ok' : 'OVER'}`);
};
console.log(`${'browser edition'.padEnd(46)} ${'measured'.padStart(16)}   ${'budget'.padEnd(22)}`);
row('transfer size (gzip)', `${(gzip / 1024).toFixed(0)} KB`, '<= 1536 KB', gzip <= 1.5 * 1024 * 1024);
const ratio = median(ours) / median(bares);
row('ready time: page / bare module page', `${median(ours).toFixed(0)}/${median(bares).toFixed(0)} ms`, `ratio ${ratio.toFixed(2)} <= 1.5`, ratio <= 1.5);
row('first frame after ready painted: page / bare', `${median(oursPainted).toFixed(0)}/${median(baresPainted).toFixed(0)} ms`, `ratio ${(median(oursPainted) / median(baresPainted)).toFixed(2)}, reported`);
if (STARTUP) row('desktop editor start-up, same rounds', `${median(desktop).toFixed(0)} ms`, 'reported');
if (steps.counts.pruned <= 0) { console.log('the strike step pruned nothing'); ok = false; }
for (const [name, t] of Object.entries(steps.rows)) row(`step: ${name}`, `${median(t).toFixed(2)} ms`, 'median <= 8 ms', median(t) <= 8);
console.log(`\nready time: median of ${runs} runs each, alternating; steps: ${runs * 2} samples each on the maximal character `
  + `(${steps.counts.techniques} techniques; the strike step drops ${steps.counts.pruned})`);
console.log(`load average at the end: ${os.loadavg().map((x) => x.toFixed(2)).join(' ')} on ${os.cpus().length} processors`);
if (PHASES) {
  for (const [name, p] of Object.entries(phases)) {
    console.log(`\n${name} page, median ms after navigation:`);
    for (const [k, v] of Object.entries(p).sort((a, b) => median(a[1]) - median(b[1]))) console.log(`  ${k.padEnd(30)} ${median(v).toFixed(0).padStart(6)}`);
  }
}
process.exit(ok ? 0 : 1);
