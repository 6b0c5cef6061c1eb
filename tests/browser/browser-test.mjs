// The browser edition in headless Chromium (Debian's, driven by
// playwright-core): opens the built site and does what a player does, and
// compares what the page shows and writes with the native tools.
//   node browser-test.mjs GROUP
// GROUP: open save steps exports share recovery offline keyboard pictures
// equivalence generated budget templates help
// Environment (set by ctest): MONTEGURA_SITE, MONTEGURA_NODE_DIR,
// MONTEGURA_CLI, MONTEGURA_REPLAY, MONTEGURA_FIXTURES, MONTEGURA_DATA,
// MONTEGURA_WORK; for generated, MONTEGURA_GENERATED (the folder of
// tests/web's generate-characters).
import { createRequire } from 'module';
import { execFileSync, spawnSync } from 'child_process';
import fs from 'fs';
import http from 'http';
import os from 'os';
import path from 'path';
import assert from 'assert/strict';

const env = (k) => { const v = process.env[k]; if (!v) throw new Error(`${k} is not set`); return v; };
const SITE = env('MONTEGURA_SITE');
const CLI = env('MONTEGURA_CLI');
const REPLAY = env('MONTEGURA_REPLAY');
const FIXTURES = env('MONTEGURA_FIXTURES');
const DATA = env('MONTEGURA_DATA');
const WORK = env('MONTEGURA_WORK');
if (!fs.existsSync(path.join(SITE, 'index.html'))) {
  console.log(`${SITE}/index.html: the site is not built (bash scripts/web.sh build); skipped`);
  process.exit(77);
}
const require = createRequire(path.join(env('MONTEGURA_NODE_DIR'), 'package.json'));
const { chromium } = require('playwright-core');
fs.rmSync(WORK, { recursive: true, force: true });
fs.mkdirSync(WORK, { recursive: true });

const FULL = path.join(FIXTURES, 'io', 'full.rsp');
const NEW = path.join(FIXTURES, 'io', 'new.rsp');
const ATTR_EDITS = ['Edit7', 'Edit8', 'Edit9', 'Edit10'];
const COST_EDITS = ['Edit11', 'Edit12', 'Edit13', 'Edit14'];
// Wrestling skill index -> its level box.
const SKILL_EDITS = ['Edit40', 'Edit38', 'Edit39', 'Edit37', 'Edit36', 'Edit41', 'Edit42', 'Edit43', 'Edit46', 'Edit44', 'Edit47', 'Edit45'];

// ---------------------------------------------------------------- server
const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml', '.tdb': 'application/octet-stream' };
// What a test can make of the host: the module served under another type,
// or missing.
const host = { wasmType: TYPES['.wasm'], wasmMissing: false };
function serve() {
  const server = http.createServer((req, res) => {
    let p = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    if (p.endsWith('/')) p += 'index.html';
    const file = path.join(SITE, path.normalize(p));
    const wasm = path.extname(file) === '.wasm';
    if (!file.startsWith(SITE) || !fs.existsSync(file) || (wasm && host.wasmMissing)) { res.writeHead(404); res.end(); return; }
    res.writeHead(200, { 'Content-Type': wasm ? host.wasmType : TYPES[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' });
    res.end(fs.readFileSync(file));
  });
  server.keepAliveTimeout = 100;
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// ---------------------------------------------------------------- browser
async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'montegura-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium', headless: true, acceptDownloads: true,
    permissions: ['clipboard-read', 'clipboard-write'],
    viewport: { width: 1024, height: 900 },
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
  // The File System Access pickers cannot be answered headless: downloads.
  await context.addInitScript(() => { delete window.showSaveFilePicker; });
  context.profile = profile;
  return context;
}
const errors = [];
async function newPage(context, url) {
  const page = await context.newPage();
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  await page.goto(url);
  await page.waitForSelector('body[data-ready=true]', { timeout: 30000 });
  return page;
}
const value = (page, name) => page.$eval(`[data-name="${name}"]`, (el) => (el.value !== undefined && el.tagName !== 'BUTTON' ? el.value : el.textContent));
async function open(page, file) {
  await page.setInputFiles('#OpenDialog1', file);
  await page.waitForFunction((n) => document.title.endsWith(` - ${n}`), path.basename(file));
}
async function download(page, trigger) {
  const [d] = await Promise.all([page.waitForEvent('download'), trigger()]);
  return fs.readFileSync(await d.path());
}
const cli = (command, file, extra = []) => execFileSync(CLI, [command, file, '--catalogs', DATA, ...extra], { maxBuffer: 64 << 20, stdio: ['ignore', 'pipe', 'pipe'] });
async function dialogText(page) {
  await page.waitForSelector('#dlg[open]');
  return page.$eval('#dlg-body', (el) => el.innerText.replace(/\n+/g, '\n').trim());
}
async function answer(page, label) {
  await page.click(`#dlg-buttons button:text-is("${label}")`);
  await page.waitForFunction(() => !document.getElementById('dlg').open);
}
async function stepSpin(page, name, key, times = 1) {
  await page.focus(`[data-name="${name}"]`);
  for (let i = 0; i < times; ++i) await page.keyboard.press(key);
}
function replay(log) {
  const logFile = path.join(WORK, 'steps.json');
  const out = path.join(WORK, 'replayed.rsp');
  fs.writeFileSync(logFile, log);
  execFileSync(REPLAY, [DATA, logFile, out]);
  return fs.readFileSync(out);
}
async function savedByPage(page) {
  return download(page, () => page.click('[data-name="SaveAs1"]'));
}
// The shipped effects (kouka.txt, code page 932): "kind name" -> text.
function shippedEffects() {
  const effects = new Map();
  for (const line of new TextDecoder('shift_jis').decode(fs.readFileSync(path.join(DATA, 'kouka.txt'))).split('\n')) {
    const m = /^(\S+)[ \t](\S+)[ \t](.*?)\r?$/.exec(line);
    if (m && !line.startsWith('#') && !effects.has(`${m[1]} ${m[2]}`)) effects.set(`${m[1]} ${m[2]}`, m[3]);
  }
  return effects;
}
const TEMPLATES = path.join(DATA, 'templates');
const templateNames = () => fs.readdirSync(TEMPLATES).filter((n) => n.endsWith('.rsp')).sort();
// Opens the template `name` through テンプレートから新規作成 by the keyboard.
async function openTemplate(page, name) {
  await page.click('[data-name="NewFromTemplate1"]');
  await page.waitForSelector('#dlg[open] #TemplateList');
  assert.equal(await page.$eval('#dlg-title', (t) => t.textContent), 'テンプレートから新規作成');
  await page.selectOption('#TemplateList', name);
  await page.focus('#TemplateList');
  await page.keyboard.press('Enter');
  await page.waitForFunction((n) => document.getElementById('StatusMessage').textContent.includes(n), name.replace(/\.rsp$/, ''));
}
const findingTexts = (page) => page.$$eval('#FindingsList li', (lis) => lis.map((li) => li.textContent));

// What the page shows equals what the desktop computes for the file.
async function checkShown(page, file) {
  const j = JSON.parse(cli('json', file).toString());
  const expect = {
    Edit1: j.RingName, Edit2: j.RealName, Edit3: j.CatchCopy, Edit4: j.Promotion, Edit18: j.Birthplace,
    Edit5: String(j.Height), Edit6: String(j.Weight), Edit17: String(j.Move), Edit19: String(j.Dodge), Edit20: String(j.Parry),
    Edit22: String(j.DR[0]), Edit23: String(j.DR[1]), Edit24: String(j.DR[2]), Edit25: String(j.Prestige), Edit26: String(j.Bulk),
    Label17: j.ThrustDamage,
  };
  j.Attr.forEach((v, i) => { expect[ATTR_EDITS[i]] = String(v); });
  j.AttrCP.forEach((v, i) => { expect[COST_EDITS[i]] = String(v); });
  j.WrestlingSkillLevel.forEach((v, i) => { expect[SKILL_EDITS[i]] = String(v); });
  j.Quirks.forEach((q, i) => { expect[`Edit${30 + i}`] = q; });
  for (const [name, want] of Object.entries(expect)) assert.equal(await value(page, name), want, `${path.basename(file)} ${name}`);
  // The basic speed as the desktop writes it (two decimals, rounded as it rounds).
  const speed = /^基本移動力: (\S+)/m.exec(cli('text', file).toString())[1];
  assert.equal(await value(page, 'Edit16'), speed, `${path.basename(file)} Edit16`);
  assert.ok(Math.abs(Number(speed) - j.BasicSpeed) <= 0.005);
  const totals = { Edit15: 'Attributes', Edit27: 'MandatoryTraits', Edit29: 'GeneralTraits', Edit35: 'Quirks',
    Edit48: 'WrestlingSkills', Edit50: 'GeneralSkills', Edit53: 'Techniques', Edit54: 'Grand' };
  for (const [name, key] of Object.entries(totals)) assert.equal(Number(await value(page, name)), j.Totals[key], `${name} total`);
  const traits = await page.$$eval('[data-name="StringGrid1"] tbody tr td:first-child', (tds) => tds.map((t) => t.textContent).filter(Boolean));
  assert.deepEqual(traits, j.GeneralTraits.map((t) => t.Name));
  const skills = await page.$$eval('[data-name="StringGrid2"] tbody tr td:first-child', (tds) => tds.map((t) => t.textContent).filter(Boolean));
  assert.deepEqual(skills, j.GeneralSkills.map((s) => s.Name));
  const background = Array.isArray(j.Background) ? j.Background.join('\n') : j.Background;
  assert.equal(await value(page, 'Memo1'), background);
  const styles = await page.$$eval('[data-name^="CheckBox"]', (els) => els.map((e) => e.checked));
  assert.equal(styles.filter(Boolean).length, j.Styles.length);
  // The first technique category as the grid shows it.
  const firstCategory = j.Techniques[j.TechniqueCategories[0]] || j.Techniques[0] || [];
  const shown = await page.$$eval('[data-name="StringGrid3"] tbody tr td:first-child', (tds) => tds.map((t) => t.textContent).filter(Boolean));
  if (Array.isArray(firstCategory)) assert.deepEqual(shown, firstCategory.map((t) => t.Name));
}

// Every row of the three grids against the tool's json: traits, skills and
// each technique category as the category box shows it.
const CATEGORY_OF_LIST_INDEX = [0, 1, 2, 3, 4, 6, 8, 5, 7, 9];
const gridRows = (page, grid) => page.$$eval(`[data-name="${grid}"] tbody tr`,
  (trs) => trs.map((tr) => [...tr.cells].map((td) => td.textContent)).filter((cells) => cells.some(Boolean)));
const text = (v) => (v === null || v === undefined ? '' : String(v));
async function checkGrids(page, j, name) {
  // The grids show the record's texts with their units; the json has numbers.
  const num = (cell, unit) => (cell === '' ? null : Number(cell.replace(new RegExp(` ?${unit}$`), '')));
  assert.deepEqual((await gridRows(page, 'StringGrid1')).map(([n, l, c]) => [n, num(l, 'LV'), num(c, 'CP')]),
    j.GeneralTraits.map((t) => [t.Name, t.Level, t.CP]), `${name} traits`);
  assert.deepEqual((await gridRows(page, 'StringGrid2')).map(([n, l, c]) => [n, num(l, 'LV'), num(c, 'CP')]),
    j.GeneralSkills.map((s) => [s.Name, s.Level, s.CP]), `${name} skills`);
  await page.click('[data-name="TabSheet9"]');
  for (let k = 0; k < 10; ++k) {
    await page.selectOption('[data-name="ComboBox2"]', String(k));
    const rows = await gridRows(page, 'StringGrid3');
    const want = j.Techniques[CATEGORY_OF_LIST_INDEX[k]];
    assert.equal(rows.length, want.length, `${name} technique category ${k}`);
    rows.forEach((cells, n) => {
      const t = want[n];
      assert.deepEqual([cells[0], Number(cells[1]), Number(cells[2]), cells[3], cells[4], cells[5]],
        [t.Name, t.LevelCP, t.PowerCP, t.Location, text(t.TechniqueLevel), text(t.TechniqueDamage)], `${name} ${t.Name}`);
    });
  }
  await page.selectOption('[data-name="ComboBox2"]', '0');
  await page.click('[data-name="TabSheet1"]');
}

// ---------------------------------------------------------------- groups
const groups = {
  // Start-up: the controls are shown once they work, with no frame for a
  // share link the page was not opened with; a host that serves the module
  // under another type still gets a working page (compiled from its bytes);
  // a page whose module cannot be had says so and shows no dead controls.
  async startup(base, context) {
    // Each page is served by the host, not by the service worker an
    // earlier one installed.
    const forgetSite = async (page) => {
      await page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        for (const r of await navigator.serviceWorker.getRegistrations()) await r.unregister();
        for (const k of await caches.keys()) await caches.delete(k);
      });
      await page.close();
    };
    // While the module is still on its way, a file dropped on the page,
    // Ctrl+S and the browser's print are left alone, and the page starts
    // as usual.
    const early = await context.newPage();
    early.on('pageerror', (e) => errors.push(e.message));
    await early.route('**/*.wasm', async (route) => { await new Promise((r) => setTimeout(r, 1500)); await route.continue(); });
    await early.goto(base, { waitUntil: 'domcontentloaded' });
    await early.evaluate(() => {
      const dt = new DataTransfer();
      dt.items.add(new File([new Uint8Array(4)], 'early.rsp'));
      document.dispatchEvent(new DragEvent('drop', { dataTransfer: dt, bubbles: true, cancelable: true }));
      window.dispatchEvent(new Event('beforeprint'));
    });
    await early.keyboard.press('Control+s');
    assert.equal(await early.$eval('body', (b) => b.dataset.ready), undefined, 'the module was held back');
    await early.waitForSelector('body[data-ready=true]', { timeout: 30000 });
    assert.equal(await early.title(), 'もんてぐら');
    assert.equal(await early.isVisible('#dlg[open]'), false);
    await early.close();

    const page = await newPage(context, base);
    for (const [selector, shown] of [['#loading', false], ['#commands', true], ['#sheet', true], ['#status', true]])
      assert.equal(await page.isVisible(selector), shown, selector);
    assert.equal(await page.$('iframe'), null, 'no frame without a share link');
    await stepSpin(page, 'Edit8', 'ArrowUp');
    assert.equal(await value(page, 'Edit8'), '11');
    await forgetSite(page);

    host.wasmType = 'application/octet-stream';
    const plain = await newPage(context, base);
    await stepSpin(plain, 'Edit8', 'ArrowUp');
    assert.equal(await value(plain, 'Edit8'), '11');
    assert.match(await plain.$eval('#CheckStatus', (b) => b.textContent), /^整合性: /);
    await forgetSite(plain);
    host.wasmType = TYPES['.wasm'];

    host.wasmMissing = true;
    const broken = await context.newPage();
    await broken.goto(base);
    await broken.waitForFunction(() => /^読み込めませんでした: /.test(document.getElementById('loading').textContent), null, { timeout: 30000 });
    for (const selector of ['#commands', '#sheet', '#status']) assert.equal(await broken.isVisible(selector), false, selector);
    assert.equal(await broken.$eval('body', (b) => b.dataset.ready), undefined);
    await broken.close();
    host.wasmMissing = false;
  },

  // Opening the fixtures shows the desktop's values; a damaged file is refused
  // with a message and the page goes on.
  async open(base, context) {
    const page = await newPage(context, base);
    assert.equal(await page.title(), 'もんてぐら');
    for (const file of [FULL, NEW]) {
      await open(page, file);
      await checkShown(page, file);
      assert.equal(await page.title(), `もんてぐら - ${path.basename(file)}`);
    }
    const damaged = path.join(WORK, 'damaged.rsp');
    fs.writeFileSync(damaged, fs.readFileSync(FULL).subarray(0, 40));
    await page.setInputFiles('#OpenDialog1', damaged);
    // The reason the command-line tool gives for the same file.
    let reason = '';
    try { cli('json', damaged); } catch (e) { reason = e.stderr.toString().trim().replace(/^montegura-cli: [^:]*: /, ''); }
    assert.notEqual(reason, '');
    assert.equal((await dialogText(page)).replace(/\n+/g, ' '), reason.replace(/\n+/g, ' '));
    await answer(page, 'OK');
    assert.equal(await page.title(), 'もんてぐら - new.rsp');
    // Dropping a file on the page opens it too.
    const bytes = [...fs.readFileSync(FULL)];
    await page.evaluate((b) => {
      const dt = new DataTransfer();
      dt.items.add(new File([new Uint8Array(b)], 'dropped.rsp'));
      document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: dt, bubbles: true, cancelable: true }));
    }, bytes);
    await page.waitForFunction(() => document.title === 'もんてぐら - dropped.rsp');
    await checkShown(page, FULL);
  },

  // Saving gives the desktop's bytes: a file opened and saved is the file;
  // an edited one is what the native core writes for the same steps.
  async save(base, context) {
    const page = await newPage(context, base);
    for (const file of [FULL, NEW]) {
      await open(page, file);
      assert.deepEqual(await download(page, () => page.click('[data-name="Save1"]')), fs.readFileSync(file), path.basename(file));
    }
    await open(page, FULL);
    await page.evaluate(() => window.montegura.editor.clearLog());
    await stepSpin(page, 'Edit8', 'ArrowUp', 2);
    assert.equal(await page.title(), '*もんてぐら - full.rsp');
    const first = fs.readFileSync(FULL);
    const log = await page.evaluate(() => window.montegura.editor.log());
    const saved = await savedByPage(page);
    assert.equal(await page.title(), 'もんてぐら - full.rsp');
    // The replay starts from the opened file.
    const opened = JSON.stringify([{ op: 'Open', bytes: first.toString('base64') }, ...JSON.parse(log)]);
    assert.deepEqual(saved, replay(opened));
    assert.notDeepEqual(saved, first);
    // The HTML sheet is the command-line tool's.
    const html = await download(page, () => page.click('[data-name="SaveHtml1"]'));
    const savedFile = path.join(WORK, 'saved.rsp');
    fs.writeFileSync(savedFile, saved);
    const sheet = path.join(WORK, 'sheet.html');
    cli('sheet', savedFile, ['-o', sheet]);
    assert.deepEqual(html, fs.readFileSync(sheet));
    // New asks about the unsaved change first.
    await stepSpin(page, 'Edit9', 'ArrowDown');
    await page.click('[data-name="New1"]');
    assert.match(await dialogText(page), /変更を保存しますか？/);
    await answer(page, 'キャンセル');
    assert.equal(await value(page, 'Edit9'), '8');
    await page.click('[data-name="New1"]');
    await dialogText(page);
    await answer(page, '破棄');
    assert.equal(await value(page, 'Edit9'), '10');
    assert.equal(await page.title(), 'もんてぐら');
  },

  // Spins, traits, skills, techniques, undo and redo, the live check.
  async steps(base, context) {
    const page = await newPage(context, base);
    await page.evaluate(() => window.montegura.editor.clearLog());
    const grand0 = await value(page, 'Edit54');
    await stepSpin(page, 'Edit8', 'ArrowUp');
    assert.equal(await value(page, 'Edit8'), '11');
    assert.equal(await value(page, 'Edit12'), '10');
    assert.notEqual(await value(page, 'Edit54'), grand0);
    await stepSpin(page, 'Edit7', '+', 3);
    await stepSpin(page, 'Edit7', '-');
    assert.equal(await value(page, 'Edit7'), '12');
    await page.click('[data-name="UpDown5"] .up');
    assert.equal(await value(page, 'Edit9'), '11');
    // A spin at its limit does nothing.
    await stepSpin(page, 'Edit25', 'ArrowDown');
    assert.equal(await value(page, 'Edit25'), '1');
    // A style and a wrestling skill.
    await page.click('[data-name="TabSheet1"]');
    await page.check('[data-name="CheckBox2"]');
    await page.click('[data-name="TabSheet6"]');
    await stepSpin(page, 'Edit37', 'ArrowUp', 3);
    const levels = JSON.parse(await page.evaluate(() => window.montegura.editor.json())).WrestlingSkillLevel;
    assert.equal(await value(page, 'Edit37'), String(levels[3]));
    assert.notEqual(levels[3], 0);
    // A trait from the list by Enter.
    await page.click('[data-name="TabSheet1"]');
    await page.click('[data-name="TabSheet3"]');
    await page.focus('[data-name="ListBox1"]');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    const traits = await page.$$eval('[data-name="StringGrid1"] tbody tr td:first-child', (t) => t.map((x) => x.textContent).filter(Boolean));
    assert.equal(traits.length, 1);
    assert.notEqual(await page.$eval('#tip', (t) => t.textContent), '');
    // A general skill (the first that is no heading).
    await page.click('[data-name="TabSheet6"]');
    await page.click('[data-name="TabSheet8"]');
    const item = await page.$$eval('[data-name="ListBox2"] option', (o) => o.findIndex((x) => !x.classList.contains('heading')));
    await page.selectOption('[data-name="ListBox2"]', { index: item });
    await page.focus('[data-name="ListBox2"]');
    await page.keyboard.press('Enter');
    const skills = await page.$$eval('[data-name="StringGrid2"] tbody tr td:first-child', (t) => t.map((x) => x.textContent).filter(Boolean));
    assert.equal(skills.length, 1);
    // A technique through the picker.
    await page.click('[data-name="TabSheet9"]');
    await page.click('[data-name="Button2"]');
    await page.waitForSelector('#dlg[open] #PickList');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => !document.getElementById('dlg').open);
    const techniques = await page.$$eval('[data-name="StringGrid3"] tbody tr td:first-child', (t) => t.map((x) => x.textContent).filter(Boolean));
    assert.equal(techniques.length, 1);
    // Undo takes the technique back, redo brings it again.
    await page.click('[data-name="Undo1"]');
    assert.equal((await page.$$eval('[data-name="StringGrid3"] tbody tr td:first-child', (t) => t.map((x) => x.textContent).filter(Boolean))).length, 0);
    await page.keyboard.press('Control+y');
    assert.equal((await page.$$eval('[data-name="StringGrid3"] tbody tr td:first-child', (t) => t.map((x) => x.textContent).filter(Boolean))).length, 1);
    // A character code page 932 cannot hold is refused as typed.
    await page.fill('[data-name="Edit1"]', 'マスク');
    await page.focus('[data-name="Edit1"]');
    await page.keyboard.insertText('😀');
    assert.equal(await value(page, 'Edit1'), 'マスク');
    // The live check's line and list.
    const line = await value(page, 'CheckStatus');
    assert.match(line, /^整合性: /);
    await page.click('[data-name="CheckStatus"]');
    await page.waitForSelector('#FindingsWindow[open]');
    assert.equal(await page.$eval('#FindingsTitle', (t) => t.textContent), '整合性の問題');
    await page.click('#FindingsClose');
    assert.equal(await page.isVisible('#FindingsWindow'), false);
    // The end state is the native core's for the same steps.
    const log = await page.evaluate(() => window.montegura.editor.log());
    assert.deepEqual(await savedByPage(page), replay(log));
  },

  // The online table pieces equal the command-line tool's.
  async exports(base, context) {
    const page = await newPage(context, base);
    for (const file of [FULL, NEW]) {
      await open(page, file);
      await page.click('[data-name="CopyCcfolia1"]');
      assert.match(await dialogText(page), /ココフォリア駒をクリップボードにコピーしました。/);
      await answer(page, 'OK');
      assert.equal(await page.evaluate(() => window.__copied) + '\n', cli('ccfolia', file).toString());
      await page.click('[data-name="CopyText1"]');
      assert.match(await dialogText(page), /テキストでクリップボードにコピーしました。/);
      await answer(page, 'OK');
      assert.equal(await page.evaluate(() => window.__copied), cli('text', file).toString());
      const zip = await download(page, () => page.click('[data-name="ExportUdonarium1"]'));
      const ours = path.join(WORK, 'page.zip');
      const theirs = path.join(WORK, 'cli.zip');
      fs.writeFileSync(ours, zip);
      cli('udonarium', file, ['-o', theirs]);
      // The same entries, in the same order, with the same bytes (the zips'
      // own time stamps may differ by the seconds between the two).
      const entries = (zipFile) => {
        const names = execFileSync('unzip', ['-Z1', zipFile]).toString().trim().split('\n');
        return names.map((n) => [n, execFileSync('unzip', ['-p', zipFile, n], { maxBuffer: 64 << 20 }).toString('base64')]);
      };
      assert.deepEqual(entries(ours), entries(theirs), `${path.basename(file)} udonarium zip`);
      assert.equal(await page.evaluate(() => window.montegura.editor.json()), cli('json', file).toString());
    }
  },

  // A share link holds the character; it opens the character's sheet
  // read-only (the HTML sheet the tool writes for the file), and 編集する,
  // reached by the keyboard, takes it into the editor.
  async share(base, context) {
    const page = await newPage(context, base);
    await open(page, FULL);
    await page.click('[data-name="Share1"]');
    assert.match(await dialogText(page), /共有リンクをクリップボードにコピーしました。/);
    await answer(page, 'OK');
    const link = await page.evaluate(() => window.__copied);
    assert.ok(link.length <= 2000, `link of ${link.length} characters`);
    assert.match(link, /#c=1\./);
    const shared = await newPage(context, link);
    await shared.waitForFunction(() => (document.getElementById('SharedSheet') || { srcdoc: '' }).srcdoc !== '');
    for (const [selector, shown] of [['#shared', true], ['#readonly-bar', true], ['#sheet', false], ['#commands', false], ['#status', false]])
      assert.equal(await shared.isVisible(selector), shown, selector);
    // The sheet's document is the tool's sheet for the file, as text.
    const sheet = new TextDecoder('shift_jis').decode(cli('sheet', FULL));
    assert.equal(await shared.$eval('#SharedSheet', (f) => f.srcdoc), sheet);
    const j = JSON.parse(cli('json', FULL).toString());
    const frame = shared.frameLocator('#SharedSheet');
    assert.equal(await frame.locator('h1').textContent(), j.RingName);
    const body = await frame.locator('body').innerText();
    for (const want of [`本名　　：${j.RealName}`, `体力（ＳＴ）：${j.Attr[0]}（${j.AttrCP[0]} CP）`,
      `敏捷（ＤＸ）：${j.Attr[1]}（${j.AttrCP[1]} CP）`, `総計ＣＰ： ${j.Totals.Grand.toFixed(1)}`])
      assert.ok(body.includes(want), `the sheet shows ${want}`);
    // No script runs in it: the frame is sandboxed without scripts.
    assert.equal(await shared.$eval('#SharedSheet', (f) => f.getAttribute('sandbox')), '');
    await shared.screenshot({ path: path.join(WORK, 'share-sheet.png') });
    // Keyboard alone: Tab reaches 編集する, Enter opens the editor.
    await shared.focus('body');
    await shared.keyboard.press('Tab');
    assert.equal(await shared.evaluate(() => document.activeElement.id), 'EditShared');
    assert.equal(await shared.evaluate(() => document.activeElement.textContent), '編集する');
    await shared.keyboard.press('Enter');
    assert.equal(await shared.isVisible('#shared'), false);
    assert.equal(await shared.$('#SharedSheet'), null, 'the sheet\'s frame is gone with the sheet');
    assert.equal(await shared.isVisible('#sheet'), true);
    assert.equal(await shared.isVisible('#commands'), true);
    assert.equal(new URL(shared.url()).hash, '');
    await checkShown(shared, FULL);
    assert.equal(await shared.title(), 'もんてぐら');
    await stepSpin(shared, 'Edit8', 'ArrowUp');
    assert.equal(await value(shared, 'Edit8'), String(j.Attr[1] + 1));
    assert.equal(await shared.title(), '*もんてぐら');
    await shared.screenshot({ path: path.join(WORK, 'share-editor.png') });
    // The editor goes on from the link's character as the native core does.
    const log = await shared.evaluate(() => window.montegura.editor.log());
    assert.equal(JSON.parse(log)[0].op, 'OpenShare');
    assert.deepEqual(await savedByPage(shared), replay(log));
    // Damaged and newer links: the core's message, then a new character in
    // a working editor.
    const damaged = '共有リンクが壊れています。リンクを最後までコピーしたか確かめてください。';
    const newer = 'この共有リンクは新しい版のもんてぐらで作られたため、開けません。';
    for (const [hash, words] of [['#c=1.AAAAAAA', damaged], ['#c=1.' + link.split('#c=1.')[1].slice(0, 40), damaged],
      ['#c=1.', damaged], ['#c=7.eJwz', newer]]) {
      const p = await context.newPage();
      p.on('pageerror', (e) => errors.push(e.message));
      await p.goto(base + hash);
      assert.equal(await dialogText(p), words, hash);
      await answer(p, 'OK');
      assert.equal(await p.isVisible('#shared'), false);
      assert.equal(new URL(p.url()).hash, '');
      await stepSpin(p, 'Edit8', 'ArrowUp');
      assert.equal(await value(p, 'Edit8'), '11');
      assert.equal(await value(p, 'Edit1'), '');
      await p.close();
    }
  },

  // Every edit is kept in IndexedDB within 1.5 s; a reload offers it back.
  // Two tabs keep two records.
  async recovery(base, context) {
    const page = await newPage(context, base);
    await stepSpin(page, 'Edit10', 'ArrowUp', 2);
    const edited = Date.now();
    await page.waitForFunction(() => window.__recoveryKept, null, { timeout: 1500 });
    assert.ok(Date.now() - edited <= 1500);
    const other = await newPage(context, base);
    await stepSpin(other, 'Edit9', 'ArrowUp');
    await other.waitForFunction(() => window.__recoveryKept);
    const count = await other.evaluate(() => new Promise((resolve) => {
      const r = indexedDB.open('montegura', 1);
      r.onsuccess = () => { const q = r.result.transaction('recovery').objectStore('recovery').count(); q.onsuccess = () => resolve(q.result); };
    }));
    assert.equal(count, 2);
    await other.close({ runBeforeUnload: false });

    page.on('dialog', (d) => d.accept());
    await page.reload();
    assert.match(await dialogText(page), /前回保存されなかった変更があります。復元しますか？/);
    const buttons = await page.$$eval('#dlg-buttons button', (b) => b.map((x) => x.textContent));
    assert.deepEqual(buttons, ['復元', '破棄']);
    await answer(page, '復元');
    await page.waitForSelector('body[data-ready=true]');
    assert.equal(await value(page, 'Edit10'), '12');
    assert.ok((await page.title()).startsWith('*'));

    // Discarded, this tab's record goes; the other tab's stays for a
    // question of its own.
    await page.reload();
    assert.match(await dialogText(page), /復元しますか/);
    await answer(page, '破棄');
    await page.waitForSelector('body[data-ready=true]');
    assert.equal(await value(page, 'Edit10'), '10');
    await page.reload();
    assert.match(await dialogText(page), /復元しますか/);
    await answer(page, '復元');
    await page.waitForFunction(() => document.getElementById('Edit9').value === '11');
    assert.equal(await value(page, 'Edit10'), '10');
  },

  // After one visit the page opens and works with the server gone.
  async offline(base, context, server) {
    const page = await newPage(context, base);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null || navigator.serviceWorker.ready.then(() => true), null, { timeout: 15000 });
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload();
    await page.waitForSelector('body[data-ready=true]');
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await new Promise((resolve) => { server.close(resolve); server.closeAllConnections(); });
    await context.setOffline(true);
    await page.reload();
    await page.waitForSelector('body[data-ready=true]', { timeout: 30000 });
    await stepSpin(page, 'Edit8', 'ArrowUp');
    assert.equal(await value(page, 'Edit8'), '11');
    await page.setInputFiles('#OpenDialog1', FULL);
    assert.match(await dialogText(page), /変更を保存しますか？/);
    await answer(page, '破棄');
    await page.waitForFunction(() => document.title === 'もんてぐら - full.rsp');
    await checkShown(page, FULL);
    // The templates and the effects came with the site.
    const name = templateNames()[0];
    await openTemplate(page, name);
    assert.deepEqual(await savedByPage(page), fs.readFileSync(path.join(TEMPLATES, name)));
    await page.click('[data-name="TabSheet1"]'); await page.click('[data-name="TabSheet3"]');
    await page.focus('[data-name="ListBox1"]');
    await page.keyboard.press('ArrowDown');
    assert.match(await page.$eval('#tip', (t) => t.textContent), /\n効果: /);
  },

  // Keyboard alone: Tab reaches every panel's controls in reading order,
  // commands carry the desktop's names, every control has a name.
  async keyboard(base, context) {
    const page = await newPage(context, base);
    for (const name of ['開く', '上書き保存', '名前を付けて保存', '新規作成', 'テンプレートから新規作成', 'ココフォリア駒をコピー', 'ユドナリウム駒を書き出す', 'テキストでコピー', '整合性ﾁｪｯｸ', '共有リンクをコピー'])
      assert.equal(await page.getByRole('button', { name, exact: true }).count(), 1, name);
    // The status line's budget box and remainder have their names.
    assert.equal(await page.getByRole('textbox', { name: '予算', exact: true }).count(), 1);
    assert.equal(await page.getByRole('status').filter({ has: page.locator('#RemainingCP') }).count() + await page.locator('output#RemainingCP[title]').count(), 1);
    const unnamed = await page.$$eval('#sheet [data-name]', (els) => els.filter((el) => {
      if (!['INPUT', 'SELECT', 'TEXTAREA', 'TABLE', 'OUTPUT', 'BUTTON'].includes(el.tagName)) return false;
      return !(el.getAttribute('aria-label') || el.closest('label') || el.textContent.trim());
    }).map((el) => el.dataset.name));
    assert.deepEqual(unnamed, []);
    const order = [];
    await page.focus('body');
    for (let i = 0; i < 60; ++i) {
      await page.keyboard.press('Tab');
      order.push(await page.evaluate(() => document.activeElement.dataset.name || document.activeElement.id));
    }
    const at = (n) => order.indexOf(n);
    for (const n of ['Edit1', 'Edit2', 'Edit3', 'Edit4', 'Edit5', 'Edit6', 'Edit18', 'Memo1', 'Edit7', 'Edit8', 'Edit9', 'Edit10', 'TabSheet1', 'TabSheet2', 'CheckBox1', 'Edit25', 'ComboBox1'])
      assert.ok(at(n) >= 0, `${n} is reached by Tab`);
    assert.ok(at('Edit1') < at('Edit2') && at('Edit2') < at('Edit7') && at('Edit7') < at('TabSheet1'));
    // A visible focus ring.
    await page.focus('[data-name="Edit8"]');
    const outline = await page.$eval('[data-name="Edit8"]', (el) => getComputedStyle(el).outlineStyle);
    assert.notEqual(outline, 'none');
    // Typing a name, stepping a spin, switching tabs with arrows, Enter in a list.
    await page.focus('[data-name="Edit1"]');
    await page.keyboard.type('ザ・テスト');
    assert.equal(await value(page, 'Edit1'), 'ザ・テスト');
    await page.focus('[data-name="Edit8"]');
    await page.keyboard.press('ArrowUp');
    assert.equal(await value(page, 'Edit8'), '11');
    await page.focus('[data-name="TabSheet2"]');
    await page.keyboard.press('ArrowRight');
    assert.equal(await page.isVisible('[data-name="ListBox1"]'), true);
    await page.focus('[data-name="ListBox1"]');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    await page.focus('[data-name="StringGrid1"]');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowUp');
    await page.keyboard.press('Delete');
    const traits = await page.$$eval('[data-name="StringGrid1"] tbody tr td:first-child', (t) => t.map((x) => x.textContent).filter(Boolean));
    assert.equal(traits.length, 0);
    await page.keyboard.press('Control+z');
    const back = await page.$$eval('[data-name="StringGrid1"] tbody tr td:first-child', (t) => t.map((x) => x.textContent).filter(Boolean));
    assert.equal(back.length, 1);
    await page.screenshot({ path: path.join(WORK, 'keyboard.png'), fullPage: true });
  },

  // Pictures through the browser's decoders, top-left at their natural size
  // on white; what cannot be decoded is named in the message.
  async pictures(base, context) {
    const page = await newPage(context, base);
    await page.evaluate(() => window.montegura.editor.clearLog());
    const pictures = path.join(FIXTURES, 'portrait');
    await page.setInputFiles('#OpenPictureDialog1', path.join(pictures, 'picture.png'));
    await page.waitForFunction(() => document.title.startsWith('*'));
    const pixel = (x, y) => page.evaluate(([px, py]) => {
      const p = window.montegura.editor.portrait().slice();
      const i = (py * 193 + px) * 4;
      return [p[i], p[i + 1], p[i + 2]];
    }, [x, y]);
    assert.deepEqual(await pixel(2, 2), [255, 255, 255]);
    assert.deepEqual(await pixel(15, 5), [255, 0, 0]);
    assert.deepEqual(await pixel(100, 100), [255, 255, 255]);
    // The canvas shows it.
    const shown = await page.$eval('[data-name="Image1"]', (c) => [...c.getContext('2d').getImageData(15, 5, 1, 1).data].slice(0, 3));
    assert.deepEqual(shown, [255, 0, 0]);
    const log = await page.evaluate(() => window.montegura.editor.log());
    assert.deepEqual(await savedByPage(page), replay(log));
    await page.setInputFiles('#OpenPictureDialog1', path.join(pictures, 'icon.ico'));
    await page.waitForTimeout(300);
    assert.equal(await page.isVisible('#dlg[open]'), false);
    for (const name of ['picture.emf', 'picture.wmf']) {
      await page.setInputFiles('#OpenPictureDialog1', path.join(pictures, name));
      assert.match(await dialogText(page), new RegExp(`^画像を読み込めませんでした: ${name.replace('.', '\\.')}\nブラウザー版は EMF・WMF を読み込めません`));
      await answer(page, 'OK');
    }
    const before = await pixel(15, 5);
    const broken = path.join(WORK, 'broken.png');
    fs.writeFileSync(broken, fs.readFileSync(path.join(pictures, 'picture.png')).subarray(0, 30));
    await page.setInputFiles('#OpenPictureDialog1', broken);
    assert.equal(await dialogText(page), '画像を読み込めませんでした: broken.png');
    await answer(page, 'OK');
    // A picture that was not read changes nothing.
    assert.deepEqual(await pixel(15, 5), before);
  },

  // The characters tests/web generates (texts to escape, traits with levels,
  // techniques with adjustments, portraits, every tenth damaged), one page
  // for all: each opened through the file input shows what the tool
  // computes and says what it says; saved, it is what the native core
  // writes for the file opened (the file itself when nothing was damaged).
  async generated(base, context) {
    const dir = process.env.MONTEGURA_GENERATED;
    if (!dir || !fs.existsSync(path.join(dir, 'gen-00.rsp'))) {
      console.log(`${dir || 'MONTEGURA_GENERATED'}: no generated characters (ctest -R web_generate_characters); skipped`);
      process.exit(77);
    }
    const files = fs.readdirSync(dir).filter((n) => /^gen-\d+\.rsp$/.test(n)).sort();
    assert.ok(files.length >= 40, `${files.length} files`);
    const page = await newPage(context, base);
    const said = { refused: 0, notices: 0, damaged: 0 };
    for (const name of files) {
      const file = path.join(dir, name);
      const bytes = fs.readFileSync(file);
      // What the tool says about the file on its standard error, one line
      // each, and its json when it opens it.
      let j = null; let lines = [];
      try {
        const r = spawnSync(CLI, ['json', file, '--catalogs', DATA], { maxBuffer: 64 << 20 });
        lines = r.stderr.toString().split('\n').filter(Boolean).map((l) => l.replace(`montegura-cli: ${file}: `, ''));
        if (r.status === 0) j = JSON.parse(r.stdout.toString());
      } catch (e) { throw new Error(`${name}: ${e.message}`); }
      await page.setInputFiles('#OpenDialog1', file);
      if (!j) {
        // Refused as the tool refuses it; the page keeps the last character.
        ++said.refused;
        const before = await page.title();
        assert.equal((await dialogText(page)).replace(/\n+/g, ' '), lines.join(' '), name);
        await answer(page, 'OK');
        assert.equal(await page.title(), before);
        continue;
      }
      await page.waitForFunction((n) => document.title.endsWith(` - ${n}`), name);
      // The window's messages after opening: the values it changed, then
      // the lines it skipped; together the tool's lines.
      const shown = [];
      while (await page.isVisible('#dlg[open]')) {
        shown.push(...(await dialogText(page)).split('\n').filter((l) => l !== 'ファイルの次の値は使えないため、変えて読み込みました:'));
        await answer(page, 'OK');
        ++said.notices;
      }
      assert.deepEqual(shown.sort(), [...lines].sort(), `${name} messages`);
      await checkShown(page, file);
      await checkGrids(page, j, name);
      const saved = await download(page, () => page.click('[data-name="Save1"]'));
      assert.deepEqual(saved, replay(JSON.stringify([{ op: 'Open', bytes: bytes.toString('base64') }])), `${name} saved`);
      // The generator damages every tenth file (gen-09, gen-19, ...); the
      // others are written back as they are.
      if (Number(/\d+/.exec(name)[0]) % 10 !== 9) assert.deepEqual(saved, bytes, `${name} saved as it was`);
      else ++said.damaged;
    }
    // The damaged ones were met: refused, or opened (with a message or not).
    assert.ok(said.refused > 0 && said.notices > 0 && said.damaged > 0, JSON.stringify(said));
  },

  // Random steps through the page give the file the native core gives for
  // the same steps.
  async equivalence(base, context) {
    const page = await newPage(context, base);
    // An error message (a skill learned already, a technique out of reach)
    // is answered as a player would.
    const settle = async () => {
      await page.waitForTimeout(20);
      while (await page.isVisible('#dlg[open]')) await answer(page, await page.$eval('#dlg-buttons button', (b) => b.textContent));
    };
    let seed = Number(process.env.MONTEGURA_SEED || 20261213);
    const rnd = (n) => { seed = (seed * 1103515245 + 12345) % 2147483648; return seed % n; };
    const spinsAll = ['Edit5', 'Edit6', 'Edit7', 'Edit8', 'Edit9', 'Edit10', 'Edit25', ...SKILL_EDITS];
    const tabsFor = { Edit25: ['TabSheet1', 'TabSheet2'] };
    SKILL_EDITS.forEach((e) => { tabsFor[e] = ['TabSheet6', 'TabSheet7']; });
    for (let round = 0; round < 2; ++round) {
      await open(page, round ? NEW : FULL);
      await page.evaluate(() => window.montegura.editor.clearLog());
      const start = fs.readFileSync(round ? NEW : FULL);
      for (let i = 0; i < 70; ++i) {
        const kind = rnd(7);
        if (kind <= 2) {
          const e = spinsAll[rnd(spinsAll.length)];
          for (const t of tabsFor[e] || []) await page.click(`[data-name="${t}"]`);
          await stepSpin(page, e, rnd(2) ? 'ArrowUp' : 'ArrowDown', 1 + rnd(3)); await settle();
        } else if (kind === 3) {
          await page.click('[data-name="TabSheet1"]'); await page.click('[data-name="TabSheet2"]');
          await page.click(`[data-name="CheckBox${1 + rnd(7)}"]`); await settle();
        } else if (kind === 4) {
          await page.click('[data-name="TabSheet1"]'); await page.click('[data-name="TabSheet3"]');
          const n = await page.$$eval('[data-name="ListBox1"] option', (o) => o.length);
          await page.selectOption('[data-name="ListBox1"]', { index: rnd(n) });
          await page.dblclick('[data-name="ListBox1"] option:checked'); await settle();
          if (rnd(3) === 0) { await page.click('[data-name="StringGrid1"] tbody tr:first-child'); await page.click('[data-name="BitBtn2"]'); await settle(); }
        } else if (kind === 5) {
          await page.click('[data-name="TabSheet6"]'); await page.click('[data-name="TabSheet8"]');
          const opts = await page.$$eval('[data-name="ListBox2"] option', (o) => o.map((x, k) => (x.classList.contains('heading') ? -1 : k)).filter((k) => k >= 0));
          await page.selectOption('[data-name="ListBox2"]', { index: opts[rnd(opts.length)] });
          await page.focus('[data-name="ListBox2"]'); await page.keyboard.press('Enter'); await settle();
          await page.click('[data-name="StringGrid2"] tbody tr:first-child'); await settle();
          await stepSpin(page, 'Edit49', rnd(2) ? 'ArrowUp' : 'ArrowDown', 1 + rnd(2)); await settle();
        } else {
          await page.click('[data-name="TabSheet9"]');
          await page.selectOption('[data-name="ComboBox2"]', String(rnd(10)));
          await page.click('[data-name="Button2"]');
          await page.waitForSelector('#dlg[open]');
          const n = await page.$$eval('#PickList option', (o) => o.length);
          if (n) await page.selectOption('#PickList', { index: rnd(n) });
          await page.click('#dlg-buttons button:text-is("OK")');
          await page.waitForTimeout(30);
          while (await page.isVisible('#dlg[open]')) await answer(page, 'OK');
          await page.click('[data-name="StringGrid3"] tbody tr:first-child');
          if (await page.isEnabled('[data-name="Edit52"]')) await stepSpin(page, 'Edit52', 'ArrowUp');
        }
        // An error message stops the step as the window's box does.
        while (await page.isVisible('#dlg[open]')) await answer(page, await page.$eval('#dlg-buttons button', (b) => b.textContent));
        // The sections the page took after each step add up to the whole
        // view the module gives now; a technique category left out (null)
        // is taken when next shown. The shown one is held.
        const [held, whole, shown] = await page.evaluate(() => [window.montegura.view(), JSON.parse(window.montegura.editor.view()),
          window.montegura.shownCategory()]);
        assert.ok(held.techniques.categories[shown], `round ${round}, step ${i}: category ${shown} held`);
        held.techniques.categories = held.techniques.categories.map((rows, c) => rows || whole.techniques.categories[c]);
        assert.deepEqual(held, whole, `round ${round}, step ${i}`);
      }
      const log = JSON.parse(await page.evaluate(() => window.montegura.editor.log()));
      assert.ok(log.length > 40, `${log.length} steps`);
      const saved = await savedByPage(page);
      assert.deepEqual(saved, replay(JSON.stringify([{ op: 'Open', bytes: start.toString('base64') }, ...log])), `round ${round}`);
    }
  },

  // The budget on the status line: the remainder follows every step and
  // the box; going over is a finding of the live check alone; the budget
  // is kept in this browser, never in the character.
  async budget(base, context) {
    const page = await newPage(context, base);
    await page.evaluate(() => window.montegura.editor.clearLog());
    const remaining = () => page.$eval('#RemainingCP', (o) => o.value);
    const over = () => page.$eval('#RemainingCP', (o) => o.classList.contains('over'));
    const grand = async () => Number(await value(page, 'Edit54'));
    assert.equal(await value(page, 'BudgetEdit'), '');
    assert.equal(await page.$eval('#BudgetEdit', (e) => e.placeholder), 'なし');
    assert.equal(await remaining(), '');
    assert.equal(await grand(), -10);
    await page.focus('#BudgetEdit');
    await page.keyboard.type('20');
    assert.equal(await remaining(), '残り 30.0 CP');
    assert.equal(await value(page, 'CheckStatus'), '整合性: 1 件の問題');
    // A step moves the remainder with the grand total.
    await stepSpin(page, 'Edit7', 'ArrowUp', 2);
    const total = await grand();
    assert.ok(total > -10);
    assert.equal(await remaining(), `残り ${(20 - total).toFixed(1)} CP`);
    assert.equal(await over(), false);
    // Over the budget: the warning colour and a live finding with advice;
    // the menu's check says what it always said.
    await page.fill('#BudgetEdit', '0.5');
    assert.equal(await remaining(), `予算超過 ${(total - 0.5).toFixed(1)} CP`);
    assert.equal(await over(), true);
    assert.equal(await page.$eval('#RemainingCP', (o) => getComputedStyle(o).color), 'rgb(176, 0, 0)');
    assert.equal(await value(page, 'CheckStatus'), '整合性: 2 件の問題');
    await page.click('[data-name="CheckStatus"]');
    const texts = await findingTexts(page);
    assert.equal(texts.length, 2);
    assert.equal(texts[1], `2. 全合計CPが予算を超えています\n　全合計 ${total.toFixed(1)} CP > 予算 0.5 CP（${(total - 0.5).toFixed(1)} CP 超過）\n　→ 能力値・特徴・技能・技を合わせて ${(total - 0.5).toFixed(1)} CP 減らすか、不利な特徴を取ってください（予算はGMが決めます）`);
    await page.click('#FindingsClose');
    await page.click('[data-name="N1"]');
    assert.equal(await dialogText(page), 'スタイルが選択されていません');
    await answer(page, 'OK');
    assert.equal(await page.isVisible('#dlg[open]'), false);
    // Back under by a step: the colour goes with the finding.
    await stepSpin(page, 'Edit7', 'ArrowDown', 2);
    assert.equal(await remaining(), '残り 10.5 CP');
    assert.equal(await over(), false);
    assert.equal(await value(page, 'CheckStatus'), '整合性: 1 件の問題');
    // The budget is not the character's: the file is the native core's for
    // the steps alone, and a reload keeps the budget with a clean title.
    assert.deepEqual(await savedByPage(page), replay(await page.evaluate(() => window.montegura.editor.log())));
    page.on('dialog', (d) => d.accept());
    await page.reload();
    await page.waitForSelector('body[data-ready=true]');
    while (await page.isVisible('#dlg[open]')) await answer(page, await page.$eval('#dlg-buttons button:last-child', (b) => b.textContent));
    assert.equal(await value(page, 'BudgetEdit'), '0.5');
    assert.equal(await remaining(), '残り 10.5 CP');
    assert.equal(await page.title(), 'もんてぐら');
    // Emptied: no budget, no remainder, no finding. The box takes a number
    // of CP and nothing else, keystroke by keystroke.
    await page.fill('#BudgetEdit', '');
    assert.equal(await remaining(), '');
    assert.equal(await value(page, 'CheckStatus'), '整合性: 1 件の問題');
    await page.focus('#BudgetEdit');
    await page.keyboard.type('-a2x5');
    assert.equal(await value(page, 'BudgetEdit'), '25');
    await page.keyboard.type('00000.55');
    assert.equal(await value(page, 'BudgetEdit'), '25000.5');
    assert.equal(await remaining(), '残り 25010.5 CP');
    assert.equal(await page.evaluate(() => localStorage.getItem('montegura-budget')), '25000.5');
    await page.screenshot({ path: path.join(WORK, 'budget.png'), fullPage: true });
  },

  // Each shipped template opens as a new, unnamed character the live check
  // finds nothing in, at the total its name states; saved, it is the
  // file itself (the desktop's save), and the page shows what the native
  // tool reads from it.
  async templates(base, context) {
    const page = await newPage(context, base);
    const names = templateNames();
    assert.ok(names.length >= 6);
    await page.click('[data-name="NewFromTemplate1"]');
    await page.waitForSelector('#dlg[open] #TemplateList');
    assert.deepEqual(await page.$$eval('#TemplateList option', (o) => o.map((x) => x.textContent)), names.map((n) => n.replace(/\.rsp$/, '')));
    assert.equal(await page.$eval('#TemplateList', (l) => l.selectedIndex), 0);
    await answer(page, 'ｷｬﾝｾﾙ');
    for (const name of names) {
      const file = path.join(TEMPLATES, name);
      await page.evaluate(() => window.montegura.editor.clearLog());
      await openTemplate(page, name);
      assert.equal(await page.title(), 'もんてぐら');
      assert.equal(await value(page, 'CheckStatus'), '整合性: 問題なし');
      assert.ok(name.endsWith(`_${await value(page, 'Edit54')}CP.rsp`), name);
      assert.equal(await page.$eval('#StatusMessage', (s) => s.textContent), `テンプレート「${name.replace(/\.rsp$/, '')}」から新しいキャラクターを作りました`);
      await checkShown(page, file);
      assert.equal(await page.evaluate(() => window.montegura.editor.json()), cli('json', file).toString());
      const saved = await savedByPage(page);
      assert.deepEqual(saved, fs.readFileSync(file), name);
      assert.deepEqual(saved, replay(await page.evaluate(() => window.montegura.editor.log())), name);
    }
    // Unnamed: the first plain save asks for a name again (a download named
    // as a new character's).
    await openTemplate(page, names[1]);
    const [d] = await Promise.all([page.waitForEvent('download'), page.click('[data-name="Save1"]')]);
    assert.equal(d.suggestedFilename(), 'wrestler.rsp');
    // Edited, then a template again: the question comes first, as for New.
    await page.fill('[data-name="Edit1"]', '改');
    await page.click('[data-name="NewFromTemplate1"]');
    assert.match(await dialogText(page), /変更を保存しますか？/);
    await answer(page, 'キャンセル');
    assert.equal(await value(page, 'Edit1'), '改');
    assert.equal(await page.isVisible('#TemplateList'), false);
    await page.screenshot({ path: path.join(WORK, 'templates.png'), fullPage: true });
  },

  // Every tip of a choice ends with its row's effect from kouka.txt; the
  // findings list says what to do about each finding and follows the edits.
  async help(base, context) {
    const page = await newPage(context, base);
    const effects = shippedEffects();
    assert.ok(effects.size > 300);
    const effectLine = (kind, name) => {
      const text = effects.get(`${kind} ${name}`);
      assert.ok(text, `${kind} ${name} has an effect`);
      return `効果: ${text}`;
    };
    const endsWithEffect = (tip, kind, name) => assert.ok(tip.split('\n').includes(effectLine(kind, name)), `${name}: ${tip}`);
    // Every trait of the list, by its tooltip; the tip line by keyboard.
    await page.click('[data-name="TabSheet1"]'); await page.click('[data-name="TabSheet3"]');
    const traits = await page.$$eval('[data-name="ListBox1"] option', (o) => o.map((x) => x.textContent));
    for (let i = 0; i < traits.length; ++i) {
      const tip = await page.evaluate((item) => JSON.parse(window.montegura.editor.query(JSON.stringify({ q: 'traitTip', item }))), i);
      endsWithEffect(tip, '特', traits[i]);
    }
    await page.hover('[data-name="ListBox1"] option:nth-child(3)');
    endsWithEffect(await page.$eval('[data-name="ListBox1"] option:nth-child(3)', (o) => o.title), '特', traits[2]);
    await page.focus('[data-name="ListBox1"]');
    await page.keyboard.press('ArrowDown');
    const first = await page.$eval('[data-name="ListBox1"]', (l) => l.selectedIndex);
    endsWithEffect(await page.$eval('#tip', (t) => t.textContent), '特', traits[first]);
    // Disadvantages in their colour, in the list and once taken; the style
    // boxes say which main skills each makes and what it costs.
    const PLUM = 'rgb(138, 43, 143)';
    const lineColour = (name) => page.$$eval('[data-name="ListBox1"] option', (o, n) => getComputedStyle(o.find((x) => x.textContent === n)).color, name);
    assert.equal(await lineColour('短気'), PLUM);
    assert.equal(await lineColour('肥満'), PLUM);
    assert.notEqual(await lineColour('反射神経'), PLUM);
    assert.notEqual(await lineColour('容貌'), PLUM);  // two-sided: by its level, once taken
    for (const name of ['短気', '反射神経']) {
      await page.selectOption('[data-name="ListBox1"]', { label: name });
      await page.dblclick('[data-name="ListBox1"] option:checked');
    }
    const cellColour = (r) => page.$eval(`#StringGrid1-r${r} td`, (td) => [td.textContent, getComputedStyle(td).color]);
    assert.deepEqual(await cellColour(0), ['短気', PLUM]);
    assert.notEqual((await cellColour(1))[1], PLUM);
    await page.click('#StringGrid1-r0');
    await page.click('[data-name="BitBtn2"]');
    assert.equal((await cellColour(0))[0], '反射神経');
    assert.notEqual((await cellColour(0))[1], PLUM);
    const styleTip = (i) => page.$eval(`#CheckBox${i}`, (c) => c.parentElement.title);
    assert.ok((await styleTip(1)).startsWith('主技能: プロレス/型\nCP: 5'));
    assert.ok((await styleTip(2)).startsWith('主技能: プロレス/型、プロレス投げ技\nCP: 10'));
    assert.ok((await styleTip(6)).startsWith('主技能: 邪道戦闘\nCP: 5'));
    assert.ok((await styleTip(7)).includes('格闘技種別'));
    await page.click('[data-name="New1"]');
    assert.match(await dialogText(page), /変更を保存しますか？/);
    await answer(page, '破棄');
    // Every skill (headings have none).
    await page.click('[data-name="TabSheet6"]'); await page.click('[data-name="TabSheet8"]');
    const skills = await page.$$eval('[data-name="ListBox2"] option', (o) => o.map((x) => [x.textContent, x.classList.contains('heading')]));
    let counted = 0;
    for (let i = 0; i < skills.length; ++i) {
      if (skills[i][1]) continue;
      const tip = await page.evaluate((item) => JSON.parse(window.montegura.editor.query(JSON.stringify({ q: 'skillTip', item }))), i);
      endsWithEffect(tip, '能', skills[i][0]);
      ++counted;
    }
    assert.ok(counted > 50);
    // The picker of a striker: every technique's tip carries its effect,
    // learned ones are greyed and marked, the first new one is selected.
    const striker = templateNames().find((n) => n.startsWith('打撃系'));
    await openTemplate(page, striker);
    const learnedNames = JSON.parse(cli('json', path.join(TEMPLATES, striker)).toString()).Techniques.flat().map((t) => t.Name);
    await page.click('[data-name="TabSheet9"]');
    await page.selectOption('[data-name="ComboBox2"]', '0');
    await page.click('[data-name="Button2"]');
    await page.waitForSelector('#dlg[open] #PickList');
    const picked = await page.$$eval('#PickList option', (o) => o.map((x) => [x.textContent, x.title, x.classList.contains('learned'), x.selected]));
    assert.ok(picked.length > 5);
    let greyed = 0;
    for (const [name, tip, learned] of picked) {
      endsWithEffect(tip, '打', name);
      assert.equal(learned, learnedNames.includes(name), name);
      assert.equal(tip.startsWith('修得済み\n'), learned, name);
      if (learned) ++greyed;
    }
    assert.ok(greyed > 0);
    assert.equal(picked.findIndex((p) => p[3]), picked.findIndex((p) => !p[2]));
    endsWithEffect(await page.$eval('#dlg-body .tip', (t) => t.textContent), '打', picked.find((p) => p[3])[0]);
    await answer(page, 'ｷｬﾝｾﾙ');

    // The findings' advice, as the desktop's findings window shows it.
    await page.click('[data-name="New1"]');
    await page.click('[data-name="TabSheet1"]'); await page.click('[data-name="TabSheet2"]');
    await page.check('[data-name="CheckBox2"]');  // 投げ技: プロレス/型 and プロレス投げ技 are main
    await page.focus('[data-name="CheckStatus"]');
    await page.keyboard.press('Enter');
    await page.waitForSelector('#FindingsWindow[open]');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'FindingsList');
    const advice = '選んだスタイルの主技能をまだ修得していません。主技能のプロレス/型、プロレス投げ技を修得してください';
    let texts = await findingTexts(page);
    assert.equal(texts.length, 1);
    const lines = texts[0].split('\n');
    assert.equal(lines.length, 3);
    assert.ok(lines[1].startsWith('　') && lines[1].length > 1, lines[1]);
    assert.equal(lines[2], `　→ ${advice}`);
    const tip = await page.$eval('#FindingsList li', (li) => li.title);
    assert.equal(tip, `${lines[0].slice(3)}\n${lines[1].slice(1)}\n${advice}`);
    // The message is the command-line check's for the same file.
    const file = path.join(WORK, 'throws.rsp');
    fs.writeFileSync(file, await savedByPage(page));
    let printed = '';
    try { printed = cli('check', file).toString(); } catch (e) { printed = e.stdout.toString(); }
    assert.equal(`1. ${printed.trim()}`, lines[0]);
    // The list stays open beside the sheet and follows the steps.
    await page.click('[data-name="TabSheet6"]'); await page.click('[data-name="TabSheet7"]');
    await stepSpin(page, 'Edit40', 'ArrowUp');
    await stepSpin(page, 'Edit37', 'ArrowUp', 5);
    texts = await findingTexts(page);
    assert.equal(texts.length, 1);
    assert.equal(texts[0].split('\n')[2], '　→ プロレス/型を上げるかプロレス投げ技を下げて、主技能どうしの差を 2 レベル以内にしてください');
    await page.screenshot({ path: path.join(WORK, 'findings.png'), fullPage: true });
    // Escape in the list closes it; the focus goes back to the line.
    await page.focus('#FindingsList');
    await page.keyboard.press('Escape');
    assert.equal(await page.isVisible('#FindingsWindow'), false);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'CheckStatus');
    // With nothing to find, the list says so.
    await page.click('[data-name="New1"]');
    while (await page.isVisible('#dlg[open]')) await answer(page, '破棄');
    await page.click('[data-name="TabSheet1"]'); await page.click('[data-name="TabSheet2"]');
    await page.check('[data-name="CheckBox1"]');
    await page.click('[data-name="TabSheet6"]'); await page.click('[data-name="TabSheet7"]');
    await stepSpin(page, 'Edit40', 'ArrowUp', 3);
    assert.equal(await value(page, 'CheckStatus'), '整合性: 問題なし');
    await page.click('[data-name="CheckStatus"]');
    assert.deepEqual(await findingTexts(page), ['違反箇所は発見されませんでした']);
  },
};

const group = process.argv[2];
if (!groups[group]) { console.error(`unknown group ${group}`); process.exit(2); }
const server = await serve();
const base = `http://127.0.0.1:${server.address().port}/`;
const context = await launch();
let failed = false;
try {
  await groups[group](base, context, server);
  assert.deepEqual(errors, [], 'errors in the page');
  console.log(`web ${group}: passed`);
} catch (e) {
  failed = true;
  console.error(e);
  try { await context.pages()[0]?.screenshot({ path: path.join(WORK, 'failure.png'), fullPage: true }); } catch { /* closed */ }
} finally {
  await context.close();
  server.close();
  fs.rmSync(context.profile, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
