// The browser edition's page. Every user step calls one editor operation of
// the core (WebAssembly, src/web/WebEditor.cpp) and plays the parts it
// returns, as the desktop window's ShowStep does; the page computes no rule.
import { started } from './boot.js';

const $ = (id) => document.getElementById(id);
const byName = (n) => document.querySelector(`[data-name="${n}"]`);
const TITLE = 'もんてぐら';
const CATEGORY_OF_LIST_INDEX = [0, 1, 2, 3, 4, 6, 8, 5, 7, 9];
const WRESTLING_SPINS = ['UpDown13', 'UpDown11', 'UpDown12', 'UpDown10', 'UpDown9', 'UpDown14',
  'UpDown15', 'UpDown16', 'UpDown19', 'UpDown17', 'UpDown20', 'UpDown18'];
const ATTRIBUTE_SPINS = ['UpDown3', 'UpDown4', 'UpDown5', 'UpDown6'];
const TEXT_FIELDS = ['Edit1', 'Edit2', 'Edit3', 'Edit4', 'Edit18', 'Edit30', 'Edit31', 'Edit32', 'Edit33', 'Edit34'];

let editor; let view;
let fileName = ''; let fileHandle = null; let sheetShown = false;  // a share link's sheet is shown, not the editor
const state = { traitRow: -1, skillRow: -1, techRow: 0 };

// ---------------------------------------------------------------- dialogs
function ask(message, buttons, title = TITLE) {
  const dlg = $('dlg');
  $('dlg-title').textContent = title;
  const body = $('dlg-body');
  body.replaceChildren();
  if (message instanceof Node) body.append(message);
  else for (const line of String(message).split('\n')) { const p = document.createElement('p'); p.textContent = line; body.append(p); }
  const row = $('dlg-buttons');
  row.replaceChildren();
  return new Promise((resolve) => {
    buttons.forEach((label, i) => {
      const b = document.createElement('button');
      b.type = 'button'; b.textContent = label;
      b.addEventListener('click', () => { dlg.close(); resolve(i); });
      row.append(b);
    });
    dlg.onclose = () => resolve(-1);
    dlg.oncancel = () => resolve(-1);
    dlg.showModal();
    row.firstChild.focus();
  });
}
const message = (text) => ask(text, ['OK']);
// A dialog choosing from a list in `box`: Enter or a double click in the
// list takes the first button, as the window's list dialogs do.
function askFromList(box, list, buttons, title) {
  const chosen = ask(box, buttons, title);
  const accept = () => $('dlg-buttons').firstChild.click();
  list.addEventListener('keydown', (e) => { if (e.key === 'Enter') { e.preventDefault(); accept(); } });
  list.addEventListener('dblclick', accept);
  list.focus();
  return chosen;
}

// ---------------------------------------------------------------- spins
// A spin steps from its position, clamped to its range; a step beyond the
// range does nothing (as the window's up/down control).
const spins = {};
function makeSpin(name, min, max, onStep) {
  const el = byName(name);
  const edit = el.parentElement.querySelector('input');
  const s = { name, min, max, pos: Number(edit.value) || 0, edit, el, onStep, enabled: true };
  spins[name] = s;
  const step = (up) => {
    if (!s.enabled || sheetShown) return;
    const from = Math.max(s.min, Math.min(s.max, s.pos));
    const to = up ? from + 1 : from - 1;
    if (to < s.min || to > s.max) return;
    setSpin(name, to);
    window.__step = s.onStep(to, up);
  };
  s.step = step;
  el.querySelector('.up').addEventListener('click', () => step(true));
  el.querySelector('.down').addEventListener('click', () => step(false));
  const keys = (e) => {
    if (e.key === 'ArrowUp' || e.key === '+') { e.preventDefault(); step(true); }
    else if (e.key === 'ArrowDown' || e.key === '-') { e.preventDefault(); step(false); }
  };
  edit.addEventListener('keydown', keys);
  el.addEventListener('keydown', keys);
  edit.setAttribute('aria-valuemin', min); edit.setAttribute('aria-valuemax', max);
  return s;
}
function setSpin(name, pos) {
  const s = spins[name];
  s.pos = pos;
  const text = String(pos);
  if (s.edit.value !== text) s.edit.value = text;
  if (s.edit.getAttribute('aria-valuenow') !== text) s.edit.setAttribute('aria-valuenow', text);
}
// A box's text, written only when it changed: a step shows again many
// boxes whose values stay, and each write costs the browser its editing
// state and a layout of the box.
function put(id, text) {
  const el = $(id);
  if (el.value !== text) el.value = text;
}
function enableSpin(name, on) {
  const s = spins[name];
  s.enabled = on;
  s.edit.disabled = !on;
  s.el.querySelectorAll('button').forEach((b) => { b.disabled = !on; });
}

// ---------------------------------------------------------------- grids
// Rows are kept and only changed cells written: a step redraws a grid
// without building it again. The texts written are remembered beside the
// cells (only this function writes them), so a redraw reads no cell back.
const gridShown = {};
function fillGrid(id, rows, minRows) {
  const body = $(id).tBodies[0];
  const shown = gridShown[id] ||= [...body.rows].map((tr) => ({ cells: [...tr.cells], texts: [...tr.cells].map((td) => td.textContent) }));
  const n = Math.max(minRows, rows.length);
  const width = id === 'StringGrid3' ? 6 : 3;
  while (shown.length > n) { body.deleteRow(-1); shown.pop(); }
  while (shown.length < n) {
    const tr = body.insertRow();
    tr.id = `${id}-r${shown.length}`;
    const cells = [];
    for (let c = 0; c < width; ++c) cells.push(tr.insertCell());
    shown.push({ cells, texts: cells.map(() => '') });
  }
  for (let r = 0; r < n; ++r) {
    const cells = rows[r] || [];
    const row = shown[r];
    for (let c = 0; c < width; ++c) {
      const text = cells[c] || '';
      if (row.texts[c] !== text) { row.cells[c].textContent = text; row.texts[c] = text; }
    }
  }
}
const selectedRows = {};
function selectGridRow(id, row) {
  const body = $(id).tBodies[0];
  const old = body.querySelector('tr.selected');
  const tr = body.rows[row];
  if (old && old !== tr) old.classList.remove('selected');
  if (!tr) { $(id).removeAttribute('aria-activedescendant'); selectedRows[id] = -1; return; }
  tr.classList.add('selected');
  $(id).setAttribute('aria-activedescendant', tr.id);
  // Scrolled to only when the selection moved (scrolling costs a layout).
  if (selectedRows[id] !== row) tr.scrollIntoView({ block: 'nearest' });
  selectedRows[id] = row;
}

// ---------------------------------------------------------------- steps
// The module's view of the sheet, whole or in the sections named; the
// sections not asked for stay as the last view gave them.
// A step that shows techniques takes the categories its parts name; the
// others are left out (null) and taken when next shown (techniqueRows).
function refreshView(sections) {
  if (!sections || !view) { view = JSON.parse(editor.view()); return; }
  const got = JSON.parse(editor.viewOf(sections.join(',')));
  const some = got.techniqueCategories;
  delete got.techniqueCategories;
  Object.assign(view, got);
  if (some) {
    view.techniques.total = some.total;
    view.techniques.categories = view.techniques.categories.map((rows, c) => some.rows[c] || null);
  }
}
function techniqueRows(c) {
  const held = view.techniques.categories;
  if (!held[c]) held[c] = JSON.parse(editor.viewOf(`techniques:${c}`)).techniqueCategories.rows[c];
  return held[c];
}
// After a step, the small sections every step may change, and the large
// ones (the memos, the grids' lists) only when a part the step names shows
// them. A step that replaced the character or went back in the history
// takes the whole view.
const STEP_SECTIONS = ['personal', 'attributes', 'defences', 'mandatory', 'quirks', 'wrestling', 'totals', 'check', 'status'];
const PART_SECTIONS = {
  PersonalData: ['notes'], FittedWeight: ['notes'], Notes: ['notes'],
  GeneralTraits: ['traits', 'notes'], SelectTrait: ['traits'],
  GeneralSkills: ['skills'], SelectSkill: ['skills'], SkillLevel: ['skills'],
};
// The technique category a part shows.
const PART_CATEGORY = {
  TechniqueList: (a) => (a >= 0 ? a : shownCategory()),
  FirstTechniqueCategory: () => CATEGORY_OF_LIST_INDEX[0],
  SelectTechnique: () => shownCategory(),
};
const WHOLE_VIEW_OPS = new Set(['New', 'Open', 'OpenShare', 'Undo', 'Redo']);
function stepSections(op, step) {
  if (!view || WHOLE_VIEW_OPS.has(op.op) || step.updates.some((u) => u.part === 'Checked')) return null;
  const wanted = new Set(STEP_SECTIONS);
  for (const u of step.updates) {
    for (const s of PART_SECTIONS[u.part] || []) wanted.add(s);
    if (PART_CATEGORY[u.part]) wanted.add(`techniques:${PART_CATEGORY[u.part](u.arg)}`);
  }
  return [...wanted];
}

async function run(op) {
  if (sheetShown) return null;
  drawHidden();
  const t0 = performance.now();
  const step = JSON.parse(editor.step(JSON.stringify(op)));
  if (step.refused === 'text') return step;
  refreshView(stepSections(op, step));
  await play(step);
  afterAction();
  window.__lastStepMs = performance.now() - t0;
  return step;
}

// Each part the step names is shown, in the step's order (the window's ShowStep).
async function play(step) {
  const v = view;
  for (const u of step.updates) {
    const a = u.arg;
    switch (u.part) {
      case 'AttributeCost': if (a >= 0 && a < 4) put(['Edit11', 'Edit12', 'Edit13', 'Edit14'][a], v.attributes.rows[a].cp); break;
      case 'AttributeValue': if (a >= 0 && a < 4) setSpin(ATTRIBUTE_SPINS[a], v.attributes.rows[a].value); break;
      case 'AttributeTotal': put('Edit15', v.attributes.total); break;
      case 'ThrustDamage': put('Label17', v.attributes.thrust); break;
      case 'Attributes': showAttributes(); break;
      case 'SpeedAndMove': put('Edit16', v.attributes.speed); put('Edit17', v.attributes.move); break;
      case 'ActiveDefences': put('Edit19', String(u.values[0])); put('Edit20', String(u.values[1])); break;
      case 'DamageResistance': ['Edit22', 'Edit23', 'Edit24'].forEach((id, i) => { put(id, String(u.values[i])); }); break;
      case 'PersonalData': case 'FittedWeight': showPersonalData(); break;
      case 'Notes': put('Memo1', v.notes.background); put('Memo3', v.notes.traitNotes); break;
      case 'MandatoryTraits': showMandatoryTraits(); break;
      case 'MandatoryTotal': put('Edit27', v.mandatory.total); break;
      case 'Bulk': put('Edit26', v.mandatory.bulk); break;
      case 'MartialArtKinds': $('RadioGroup1').disabled = !v.mandatory.kindEnabled; break;
      case 'Quirks': v.quirks.texts.forEach((t, i) => { put(`Edit${30 + i}`, t); }); break;
      case 'GeneralTraits': showGeneralTraits(); break;
      case 'SelectTrait': state.traitRow = a; selectGridRow('StringGrid1', a); traitGridClick(); break;
      case 'WrestlingSkillSpin': if (a >= 0 && a < 12) setSpin(WRESTLING_SPINS[a], v.wrestling.levels[a]); break;
      case 'WrestlingSkillLevels': v.wrestling.levels.forEach((l, i) => setSpin(WRESTLING_SPINS[i], l)); break;
      case 'WrestlingSkillTotal': put('Edit48', v.wrestling.total); break;
      case 'GeneralSkills': showGeneralSkills(); break;
      case 'SelectSkill': state.skillRow = a; selectGridRow('StringGrid2', a); showSelectedSkillLevel(); break;
      case 'SkillLevel': showSelectedSkillLevel(); break;
      case 'SkillSpin': setSpin('UpDown21', a); break;
      case 'TechniqueList': showTechniqueList(a >= 0 ? a : shownCategory()); break;
      case 'FirstTechniqueCategory': put('ComboBox2', '0'); showTechniqueList(CATEGORY_OF_LIST_INDEX[0]); break;
      case 'SelectTechnique': state.techRow = a; selectGridRow('StringGrid3', a - 1); techniqueGridClick(); break;
      case 'LevelSpin': setSpin('UpDown22', a); break;
      case 'PowerSpin': setSpin('UpDown23', a); break;
      case 'GrandTotal': put('Edit54', v.totals.grand); break;
      case 'Portrait': showPortrait(); break;
      case 'Checked': showCheck(); break;
      case 'Error': if (step.errors[a] !== undefined) await message(step.errors[a]); break;
      default: break;
    }
  }
  // The grand total follows the seven total boxes whenever one of them
  // changes (the window's change event of those boxes).
  put('Edit54', v.totals.grand);
}

function showAttributes() {
  const at = view.attributes;
  at.rows.forEach((r, i) => { setSpin(ATTRIBUTE_SPINS[i], r.value); put(['Edit11', 'Edit12', 'Edit13', 'Edit14'][i], r.cp); });
  put('Edit15', at.total);
  put('Label17', at.thrust);
}
function showPersonalData() {
  const p = view.personal;
  put('Edit1', p.ringName); put('Edit2', p.realName); put('Edit3', p.catchCopy);
  put('Edit4', p.promotion); put('Edit18', p.birthplace);
  setSpin('UpDown1', p.height); setSpin('UpDown2', p.weight);
  put('Memo1', view.notes.background);
  put('Edit27', view.mandatory.total);
  showMandatoryTraits();
}
function showMandatoryTraits() {
  const m = view.mandatory;
  m.styles.forEach((on, i) => { $(`CheckBox${i + 1}`).checked = on; });
  document.querySelectorAll('input[name=kind]').forEach((r) => { r.checked = Number(r.value) === m.kind; });
  $('RadioGroup1').disabled = !m.kindEnabled;
  setSpin('UpDown7', m.prestige);
  put('ComboBox1', String(m.promotionSize));
  put('Edit26', m.bulk);
  put('Edit27', m.total);
}
function showGeneralTraits() {
  fillGrid('StringGrid1', view.traits.rows, 30);
  const body = $('StringGrid1').tBodies[0];
  for (let r = 0; r < body.rows.length; ++r) body.rows[r].classList.toggle('disadvantage', !!view.traits.disadvantages[r]);
  selectGridRow('StringGrid1', state.traitRow);
  put('Memo3', view.notes.traitNotes);
  put('Edit29', view.traits.total);
}
function showGeneralSkills() {
  fillGrid('StringGrid2', view.skills.rows.map((r) => r.cells), 30);
  selectGridRow('StringGrid2', state.skillRow);
  put('Edit50', view.skills.total);
}
function showSelectedSkillLevel() {
  const r = view.skills.rows[state.skillRow];
  if (r && r.level !== null) setSpin('UpDown21', r.level);
}
function shownCategory() { return CATEGORY_OF_LIST_INDEX[Number($('ComboBox2').value)]; }
function showTechniqueList(c) {
  if (c < 0 || c > 9) return;
  fillGrid('StringGrid3', techniqueRows(c).map((r) => r.cells), 29);
  selectGridRow('StringGrid3', state.techRow - 1);
  put('Edit53', view.techniques.total);
}
function showPortrait() {
  const rgba = editor.portrait().slice();
  $('Image1').getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(rgba.buffer), 193, 217), 0, 0);
}
function showCheck() {
  const c = view.check;
  const b = $('CheckStatus');
  // Written when it changes: each write lays the status line out again.
  if (b.textContent !== c.line) b.textContent = c.line;
  // A grand total that is no number leaves the colour as it was.
  if (c.checked) b.classList.toggle('problems', c.findings.length > 0);
  put('RemainingCP', c.remainder.text);
  $('RemainingCP').classList.toggle('over', c.remainder.over);
  if ($('FindingsWindow').open) showFindings();
}
// The live check's list: each finding's text and tip as the core words them.
function showFindings() {
  const list = $('FindingsList');
  const items = view.check.findings.map((f) => {
    const li = document.createElement('li');
    li.textContent = f.text; li.title = f.tip;
    return li;
  });
  if (!items.length) { const li = document.createElement('li'); li.textContent = view.check.noViolations; items.push(li); }
  list.replaceChildren(...items);
}
// The budget box's text as the live check takes it; kept in this browser,
// never in the character.
const BUDGET_KEY = 'montegura-budget';
function setBudget(text) {
  editor.setBudget(text);
  refreshView(['check']);
  showCheck();
}
// "テンプレートから新規作成": a ready wrestler of the site's templates opened
// as Open reads a file, then a new, unnamed character.
async function newFromTemplate() {
  if (!(await confirmDiscard())) return;
  let names;
  try { names = await (await fetch('templates/index.json')).json(); } catch (e) {
    await message(`ファイルのオープンに失敗しました\ntemplates\n${e.message}`);
    return;
  }
  const box = document.createElement('div');
  const label = document.createElement('label'); label.textContent = 'テンプレート'; label.htmlFor = 'TemplateList';
  const list = document.createElement('select');
  list.id = 'TemplateList'; list.size = Math.min(10, Math.max(2, names.length)); list.className = 'list';
  names.forEach((n) => { const o = document.createElement('option'); o.textContent = n.replace(/\.rsp$/i, ''); o.value = n; list.append(o); });
  box.append(label, list);
  const chosen = askFromList(box, list, ['開く', 'ｷｬﾝｾﾙ'], 'テンプレートから新規作成');
  if (names.length) list.selectedIndex = 0;
  if ((await chosen) !== 0 || list.selectedIndex < 0) return;
  const name = list.value;
  let bytes;
  try {
    const r = await fetch(`templates/${encodeURIComponent(name)}`);
    if (!r.ok) throw new Error(`${r.status} ${r.statusText}`);
    bytes = new Uint8Array(await r.arrayBuffer());
  } catch (e) {
    await message(`ファイルのオープンに失敗しました\n${name}\n${e.message}`);
    return;
  }
  if (!(await openBytes(bytes, ''))) return;
  // Unnamed, as after New: a plain save asks for a name.
  afterAction();
  showStatusMessage(`テンプレート「${name.replace(/\.rsp$/i, '')}」から新しいキャラクターを作りました`, 10000);
}
let statusTimer = 0;
function showStatusMessage(text, ms) {
  $('StatusMessage').textContent = text;
  clearTimeout(statusTimer);
  statusTimer = setTimeout(() => { $('StatusMessage').textContent = ''; }, ms);
}
// Everything the sheet shows. The grids of the hidden tabs only once they
// have been drawn (drawHidden).
function showAll() {
  refreshView();
  showPersonalData(); showAttributes();
  put('Edit16', view.attributes.speed); put('Edit17', view.attributes.move);
  put('Edit19', view.defences.dodge); put('Edit20', view.defences.parry);
  ['Edit22', 'Edit23', 'Edit24'].forEach((id, i) => { put(id, view.defences.dr[i]); });
  put('Memo3', view.notes.traitNotes);
  view.quirks.texts.forEach((t, i) => { put(`Edit${30 + i}`, t); });
  put('Edit29', view.traits.total);
  view.wrestling.levels.forEach((l, i) => setSpin(WRESTLING_SPINS[i], l));
  put('Edit48', view.wrestling.total);
  put('Edit50', view.skills.total);
  put('Edit53', view.techniques.total);
  if (hiddenDrawn) showGrids();
  put('Edit54', view.totals.grand);
  showPortrait(); afterAction();
}

function showGrids() { showGeneralTraits(); showGeneralSkills(); showTechniqueList(shownCategory()); }

// What only the hidden tabs show at start-up, the two selection lists and
// the three grids, and the styles' tips are drawn after the page is ready
// for input: when the browser is next idle, or at once when a tab is
// chosen, a step runs, a file is opened or the page is printed, whichever
// comes first.
let hiddenDrawn = false;
function drawHidden() {
  if (hiddenDrawn || !editor) return;
  hiddenDrawn = true;
  // The styles' tips, read when hovered.
  for (let i = 0; i < 7; ++i) $(`CheckBox${i + 1}`).parentElement.title = JSON.parse(editor.query(JSON.stringify({ q: 'styleTip', i })));
  const lists = JSON.parse(editor.lists());
  const l1 = $('ListBox1');
  // Disadvantages in their own colour, as in the window.
  l1.append(...lists.traits.map((name, i) => { const o = document.createElement('option'); o.textContent = name; if (lists.disadvantages[i]) o.className = 'disadvantage'; return o; }));
  const l2 = $('ListBox2');
  l2.append(...lists.skills.map((s2) => { const o = document.createElement('option'); o.textContent = s2.text; if (s2.heading) o.className = 'heading'; return o; }));
  // Before the first view (a share link opening) showAll draws them.
  if (view) showGrids();
}

// After every action: the live check, the title, the edit commands, recovery.
function afterAction() {
  showCheck();
  const unsaved = view.unsaved;
  // Written when it changes: each write of the title goes to the browser.
  const title = (unsaved ? '*' : '') + TITLE + (fileName ? ` - ${fileName}` : '');
  if (document.title !== title) document.title = title;
  $('Undo1').disabled = !view.canUndo;
  $('Redo1').disabled = !view.canRedo;
  scheduleRecovery();
}

// ---------------------------------------------------------------- adjusters
function traitGridClick() {
  const i = state.traitRow;
  const a = i >= 0 && i < view.traits.rows.length ? JSON.parse(editor.query(JSON.stringify({ q: 'traitAdjuster', i }))) : { enabled: false };
  enableSpin('UpDown8', a.enabled);
  $('Label37').classList.toggle('disabled', !a.enabled);
  if (!a.enabled) return;
  $('Label39').textContent = a.unit;
  spins.UpDown8.min = a.min; spins.UpDown8.max = a.max;
  setSpin('UpDown8', a.position);
}
function techniqueGridClick() {
  const c = shownCategory();
  const n = state.techRow - 1;
  const row = techniqueRows(c)[n];
  if (!row || row.limit === null) { enableSpin('UpDown22', false); enableSpin('UpDown23', false); return; }
  enableSpin('UpDown22', row.limit > 1); enableSpin('UpDown23', true);
  spins.UpDown22.min = 1; spins.UpDown22.max = row.limit;
  if (row.levelAdjust !== null) setSpin('UpDown22', row.levelAdjust);
  if (row.powerAdjust !== null) setSpin('UpDown23', row.powerAdjust);
}

function gridKeys(id, getRow, setRow, onEnterOrDelete) {
  const grid = $(id);
  grid.addEventListener('click', (e) => {
    const tr = e.target.closest('tbody tr');
    if (!tr) return;
    setRow(tr.sectionRowIndex);
  });
  grid.addEventListener('keydown', (e) => {
    const rows = grid.tBodies[0].rows.length;
    if (e.key === 'ArrowDown') { e.preventDefault(); setRow(Math.min(rows - 1, Math.max(0, getRow() + 1))); }
    else if (e.key === 'ArrowUp') { e.preventDefault(); setRow(Math.max(0, getRow() - 1)); }
    else if (e.key === 'Delete' && onEnterOrDelete) { e.preventDefault(); onEnterOrDelete(); }
  });
}

// ---------------------------------------------------------------- files
function download(bytes, name, type) {
  const a = document.createElement('a');
  a.href = URL.createObjectURL(new Blob([bytes], { type }));
  a.download = name;
  document.body.append(a); a.click(); a.remove();
  setTimeout(() => URL.revokeObjectURL(a.href), 10000);
}
function flushMemos() {
  for (const [id, field] of [['Memo1', 0], ['Memo3', 1]]) {
    if (document.activeElement === $(id)) run({ op: 'SetMemo', field, text: $(id).value });
  }
}
async function confirmDiscard() {
  flushMemos();
  if (!view.unsaved) return true;
  const answer = await ask('変更を保存しますか？', ['保存', '破棄', 'キャンセル']);
  if (answer === 0) { await save(false); return !JSON.parse(editor.view()).unsaved; }
  return answer === 1;
}
async function writeFile(bytes, asNew) {
  if (window.showSaveFilePicker) {
    try {
      if (asNew || !fileHandle) {
        fileHandle = await window.showSaveFilePicker({ suggestedName: fileName || 'wrestler.rsp', types: [{ description: 'ﾚｽﾗｰﾌｧｲﾙ', accept: { 'application/octet-stream': ['.rsp'] } }] });
      }
      const w = await fileHandle.createWritable();
      await w.write(bytes); await w.close();
      fileName = fileHandle.name;
      return true;
    } catch (e) {
      if (e.name === 'AbortError') return false;
      await message(`ファイルの保存に失敗しました\n${e.message}`);
      return false;
    }
  }
  download(bytes, fileName || 'wrestler.rsp', 'application/octet-stream');
  if (!fileName) fileName = 'wrestler.rsp';
  return true;
}
async function save(asNew) {
  flushMemos();
  const bytes = editor.saveBytes().slice();
  if (await writeFile(bytes, asNew)) { editor.markSaved(); refreshView(['status']); afterAction(); clearRecovery(); }
}
async function openBytes(bytes, name) {
  drawHidden();
  const step = JSON.parse(editor.open(bytes));
  if (step.errors.length && !step.updates.some((u) => u.part !== 'Error')) {
    // A refused file changes nothing; the reason is shown as the window shows it.
    await message(step.errors.join('\n'));
    return false;
  }
  fileName = name; fileHandle = null;
  state.traitRow = -1; state.skillRow = -1; state.techRow = 0;
  refreshView();
  await play(step);
  afterAction();
  if (step.refused) await message(step.refused);
  if (step.warning) await message(step.warning);
  return true;
}
async function openFile(file) {
  if (!(await confirmDiscard())) return;
  let bytes;
  try { bytes = new Uint8Array(await file.arrayBuffer()); } catch (e) {
    await message(`ファイルのオープンに失敗しました\n${file.name}\n${e.message}`);
    return;
  }
  await openBytes(bytes, file.name);
}
function toBase64(bytes) {
  let s = '';
  for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  return btoa(s);
}

// ---------------------------------------------------------------- pictures
async function openPicture(file) {
  if (/\.(emf|wmf)$/i.test(file.name)) {
    await message(`画像を読み込めませんでした: ${file.name}\nブラウザー版は EMF・WMF を読み込めません。PNG などに変換してから開いてください。`);
    return;
  }
  let bitmap;
  try { bitmap = await createImageBitmap(file); } catch (e) {
    await message(`画像を読み込めませんでした: ${file.name}`);
    return;
  }
  // Top-left at its natural size on white; beyond 193 x 217 is cut off.
  const canvas = document.createElement('canvas');
  canvas.width = 193; canvas.height = 217;
  const g = canvas.getContext('2d');
  g.fillStyle = '#fff'; g.fillRect(0, 0, 193, 217);
  g.drawImage(bitmap, 0, 0);
  const rgba = g.getImageData(0, 0, 193, 217).data;
  const rgb = new Uint8Array(193 * 217 * 3);
  for (let i = 0, j = 0; i < rgba.length; i += 4, j += 3) { rgb[j] = rgba[i]; rgb[j + 1] = rgba[i + 1]; rgb[j + 2] = rgba[i + 2]; }
  await run({ op: 'Portrait', rgb: toBase64(rgb) });
}

// ---------------------------------------------------------------- recovery
// Each tab keeps its own record in IndexedDB under its own id, so two tabs
// never overwrite each other's; a record whose tab has stopped beating is
// offered at the next start.
const tabId = `${Date.now().toString(36)}-${Math.random().toString(36).slice(2)}`;
const previousTab = sessionStorage.getItem('montegura-tab');
sessionStorage.setItem('montegura-tab', tabId);
let recoveryTimer = 0;
function db() {
  return new Promise((resolve, reject) => {
    const r = indexedDB.open('montegura', 1);
    r.onupgradeneeded = () => r.result.createObjectStore('recovery', { keyPath: 'id' });
    r.onsuccess = () => resolve(r.result);
    r.onerror = () => reject(r.error);
  });
}
async function withStore(mode, fn) {
  const d = await db();
  return new Promise((resolve, reject) => {
    const tx = d.transaction('recovery', mode);
    const result = fn(tx.objectStore('recovery'));
    tx.oncomplete = () => { d.close(); resolve(result.result); };
    tx.onerror = () => { d.close(); reject(tx.error); };
  });
}
function scheduleRecovery() {
  if (sheetShown || !editor) return;
  clearTimeout(recoveryTimer);
  recoveryTimer = setTimeout(keepRecovery, 300);
}
async function keepRecovery() {
  if (!view.unsaved) { await clearRecovery(); return; }
  const bytes = editor.saveBytes().slice();
  await withStore('readwrite', (s) => s.put({ id: tabId, beat: Date.now(), bytes, fileName }));
  window.__recoveryKept = Date.now();
}
async function clearRecovery() { await withStore('readwrite', (s) => s.delete(tabId)); }
setInterval(() => { localStorage.setItem(`montegura-beat-${tabId}`, String(Date.now())); }, 1000);
window.addEventListener('pagehide', () => localStorage.removeItem(`montegura-beat-${tabId}`));
async function offerRecovery() {
  const all = await withStore('readonly', (s) => s.getAll());
  const now = Date.now();
  const orphans = all.filter((r) => r.id === previousTab || now - Number(localStorage.getItem(`montegura-beat-${r.id}`) || 0) > 3000);
  if (!orphans.length) return;
  // This tab's own record (a reload) first, then the newest.
  orphans.sort((a, b) => (b.id === previousTab) - (a.id === previousTab) || b.beat - a.beat);
  const r = orphans[0];
  const answer = await ask('前回保存されなかった変更があります。復元しますか？', ['復元', '破棄']);
  await withStore('readwrite', (s) => s.delete(r.id));
  if (answer !== 0) return;
  await openBytes(new Uint8Array(r.bytes), r.fileName || '');
  if (!r.fileName) fileName = '';
  // Restored changes are unsaved until saved again.
  editor.step(JSON.stringify({ op: 'RestoredUnsaved' }));
  refreshView(['status']);
  afterAction();
  // Kept again at once under this tab: the restored changes are still unsaved.
  await keepRecovery();
}
// ---------------------------------------------------------------- share links
// A link shows the character's sheet, read-only: the HTML sheet the core
// writes for the desktop's export, in a sandboxed frame under the page's
// policy (the sheet has neither script nor style). 編集する takes the
// character into the editor. A damaged or newer link is said, and the
// editor starts with a new character.
async function openShared(fragment) {
  drawHidden();
  const step = JSON.parse(editor.step(JSON.stringify({ op: 'OpenShare', fragment })));
  if (step.errors.length) { forgetLink(); showAll(); await message(step.errors[0]); return; }
  showSharedSheet(true);
  refreshView();
  // The frame is made only for a link: a page without one does not pay
  // for a second document while it starts.
  const frame = document.createElement('iframe');
  frame.id = 'SharedSheet';
  frame.title = 'キャラクターシート';
  frame.setAttribute('sandbox', '');
  frame.srcdoc = editor.htmlSheetText();
  $('shared').append(frame);
}
function showSharedSheet(on) {
  sheetShown = on;
  $('shared').hidden = !on;
  for (const id of ['commands', 'sheet', 'status']) $(id).hidden = on;
}
// A reload opens the editor, not the link again.
function forgetLink() { history.replaceState(null, '', location.pathname + location.search); }
function editShared() {
  forgetLink();
  showSharedSheet(false);
  $('SharedSheet').remove();
  showAll();
  $('Edit1').focus();
}

// ---------------------------------------------------------------- wiring
function wire() {
  makeSpin('UpDown1', 100, 250, (pos) => run({ op: 'SetHeight', pos }));
  makeSpin('UpDown2', 30, 200, (pos) => run({ op: 'StepWeight', pos }));
  ATTRIBUTE_SPINS.forEach((n, i) => makeSpin(n, 4, 20, (pos, up) => run({ op: 'StepAttribute', i, pos, delta: up ? 1 : -1 })));
  makeSpin('UpDown7', 1, 8, (pos) => run({ op: 'SetPrestige', pos }));
  makeSpin('UpDown8', 0, 100, (pos) => run({ op: 'SetTraitLevel', i: state.traitRow, pos }));
  WRESTLING_SPINS.forEach((n, i) => makeSpin(n, 0, 100, (pos, up) => run({ op: 'StepWrestlingSkill', i, pos, up })));
  makeSpin('UpDown21', 0, 100, (pos, up) => run({ op: 'StepSkill', row: state.skillRow, pos, up }));
  makeSpin('UpDown22', 1, 100, (pos) => run({ op: 'SetLevelAdjustment', c: shownCategory(), entry: state.techRow - 1, pos }));
  makeSpin('UpDown23', 0, 5, (pos) => run({ op: 'SetPowerAdjustment', c: shownCategory(), entry: state.techRow - 1, pos }));
  enableSpin('UpDown8', false); enableSpin('UpDown22', false); enableSpin('UpDown23', false);
  // A value box losing the focus: the record takes the spin again.
  ['Edit7', 'Edit8', 'Edit9', 'Edit10'].forEach((id, i) => $(id).addEventListener('blur', () => run({ op: 'ResyncAttribute', i, pos: spins[ATTRIBUTE_SPINS[i]].pos })));
  $('Edit5').addEventListener('blur', () => run({ op: 'SetHeight', pos: spins.UpDown1.pos }));
  $('Edit6').addEventListener('blur', () => run({ op: 'SetWeightFromBox', pos: spins.UpDown2.pos }));

  // Typed texts: a character code page 932 cannot hold is refused, as the
  // window's validator does.
  TEXT_FIELDS.forEach((id, field) => {
    const el = $(id);
    let last = el.value;
    el.addEventListener('focus', () => { last = el.value; });
    const typed = async () => {
      const step = await run({ op: 'SetText', field, text: el.value });
      if (step && step.refused === 'text') { const at = el.selectionStart - (el.value.length - last.length); el.value = last; el.setSelectionRange(at, at); } else last = el.value;
    };
    // Text still being composed by an input method is taken when it is committed.
    el.addEventListener('input', (e) => { if (!e.isComposing) typed(); });
    el.addEventListener('compositionend', typed);
  });
  [['Memo1', 0], ['Memo3', 1]].forEach(([id, field]) => {
    const el = $(id);
    let last = el.value;
    el.addEventListener('focus', () => { last = el.value; });
    const typed = () => {
      if (JSON.parse(editor.query(JSON.stringify({ q: 'convertible', text: el.value.replace(/\n/g, '') })))) last = el.value;
      else el.value = last;
    };
    el.addEventListener('input', (e) => { if (!e.isComposing) typed(); });
    el.addEventListener('compositionend', typed);
    el.addEventListener('blur', () => run({ op: 'SetMemo', field, text: el.value }));
  });

  for (let i = 0; i < 7; ++i) {
    $(`CheckBox${i + 1}`).addEventListener('change', (e) => run({ op: 'SetStyle', i, on: e.target.checked }));
  }
  document.querySelectorAll('input[name=kind]').forEach((r) => r.addEventListener('change', () => run({ op: 'SetMartialArtKind', v: Number(r.value) })));
  $('ComboBox1').addEventListener('change', (e) => run({ op: 'SetPromotionSize', v: Number(e.target.value) }));

  // General traits.
  gridKeys('StringGrid1', () => state.traitRow, (r) => { state.traitRow = r; selectGridRow('StringGrid1', r); traitGridClick(); }, () => $('BitBtn2').click());
  const addTrait = () => { const item = $('ListBox1').selectedIndex; if (item >= 0) run({ op: 'AddTrait', item }); };
  $('ListBox1').addEventListener('dblclick', addTrait);
  $('ListBox1').addEventListener('keydown', (e) => { if (e.key === 'Enter') { e.preventDefault(); addTrait(); } });
  $('ListBox1').addEventListener('change', () => { $('tip').textContent = JSON.parse(editor.query(JSON.stringify({ q: 'traitTip', item: $('ListBox1').selectedIndex }))); });
  $('ListBox1').addEventListener('mouseover', (e) => { if (e.target.tagName === 'OPTION' && !e.target.title) e.target.title = JSON.parse(editor.query(JSON.stringify({ q: 'traitTip', item: e.target.index }))); });
  $('BitBtn2').addEventListener('click', () => run({ op: 'RemoveTrait', i: state.traitRow < view.traits.rows.length ? state.traitRow : -1 }));

  // General skills.
  gridKeys('StringGrid2', () => state.skillRow, (r) => { state.skillRow = r; selectGridRow('StringGrid2', r); showSelectedSkillLevel(); }, () => $('Button1').click());
  const addSkill = () => { const item = $('ListBox2').selectedIndex; if (item >= 0) run({ op: 'AddSkill', item }); };
  $('ListBox2').addEventListener('dblclick', addSkill);
  $('ListBox2').addEventListener('keydown', (e) => { if (e.key === 'Enter') { e.preventDefault(); addSkill(); } });
  $('ListBox2').addEventListener('change', () => { $('tip').textContent = JSON.parse(editor.query(JSON.stringify({ q: 'skillTip', item: $('ListBox2').selectedIndex }))); });
  $('ListBox2').addEventListener('mouseover', (e) => { if (e.target.tagName === 'OPTION' && !e.target.title) e.target.title = JSON.parse(editor.query(JSON.stringify({ q: 'skillTip', item: e.target.index }))); });
  $('Button1').addEventListener('click', () => run({ op: 'RemoveSkill', row: state.skillRow }));

  // Wrestling skill tips.
  document.querySelectorAll('[data-skill]').forEach((row) => {
    row.addEventListener('mouseover', () => { row.title = JSON.parse(editor.query(JSON.stringify({ q: 'wrestlingTip', i: Number(row.dataset.skill) }))); });
    row.querySelector('input').addEventListener('focus', () => { $('tip').textContent = JSON.parse(editor.query(JSON.stringify({ q: 'wrestlingTip', i: Number(row.dataset.skill) }))); });
  });

  // Techniques.
  $('ComboBox2').addEventListener('change', () => { state.techRow = 0; showTechniqueList(shownCategory()); techniqueGridClick(); });
  gridKeys('StringGrid3', () => state.techRow - 1, (r) => { state.techRow = r + 1; selectGridRow('StringGrid3', r); techniqueGridClick(); }, () => $('Button3').click());
  $('Button2').addEventListener('click', pickTechnique);
  $('Button3').addEventListener('click', removeTechnique);

  // Tabs.
  document.querySelectorAll('[role=tablist]').forEach((list) => {
    const tabs = [...list.querySelectorAll(':scope > [role=tab]')];
    const choose = (tab) => {
      drawHidden();
      tabs.forEach((t) => { const on = t === tab; t.setAttribute('aria-selected', on); t.tabIndex = on ? 0 : -1; $(t.getAttribute('aria-controls')).hidden = !on; });
    };
    tabs.forEach((t, i) => {
      t.addEventListener('click', () => choose(t));
      t.addEventListener('keydown', (e) => {
        const k = e.key === 'ArrowRight' ? 1 : e.key === 'ArrowLeft' ? -1 : 0;
        if (k) { e.preventDefault(); const n = tabs[(i + k + tabs.length) % tabs.length]; choose(n); n.focus(); }
      });
    });
  });

  // Commands.
  $('New1').addEventListener('click', async () => {
    if (!(await confirmDiscard())) return;
    fileName = ''; fileHandle = null; state.traitRow = -1; state.skillRow = -1; state.techRow = 0;
    await run({ op: 'New' });
  });
  $('Open1').addEventListener('click', () => $('OpenDialog1').click());
  $('OpenDialog1').addEventListener('change', async (e) => { const f = e.target.files[0]; e.target.value = ''; if (f) await openFile(f); });
  $('Save1').addEventListener('click', () => save(false));
  $('SaveAs1').addEventListener('click', () => save(true));
  $('SaveHtml1').addEventListener('click', () => { flushMemos(); download(editor.htmlSheet().slice(), (fileName || 'wrestler').replace(/\.rsp$/i, '') + '.html', 'text/html;charset=shift_jis'); });
  $('Print1').addEventListener('click', () => { drawHidden(); window.print(); });
  window.addEventListener('beforeprint', drawHidden);
  $('I1').addEventListener('click', () => $('OpenPictureDialog1').click());
  $('OpenPictureDialog1').addEventListener('change', async (e) => { const f = e.target.files[0]; e.target.value = ''; if (f) await openPicture(f); });
  $('CopyCcfolia1').addEventListener('click', () => copy(editor.ccfolia(), 'ココフォリア駒をクリップボードにコピーしました。\nココフォリアの盤面に貼り付けてください。'));
  $('CopyText1').addEventListener('click', () => { flushMemos(); copy(editor.text(), 'キャラクターシートをテキストでクリップボードにコピーしました。'); });
  $('ExportUdonarium1').addEventListener('click', async () => {
    const zip = editor.udonarium();
    if (typeof zip === 'string') { await message(zip); return; }
    download(zip.slice(), (fileName || 'wrestler').replace(/\.rsp$/i, '') + '.zip', 'application/zip');
  });
  $('Share1').addEventListener('click', () => { flushMemos(); copy(`${location.origin}${location.pathname}#c=${editor.shareFragment()}`, '共有リンクをクリップボードにコピーしました。\nリンクを開くと、このキャラクターが表示されます。'); });
  $('N1').addEventListener('click', async () => {
    const menu = JSON.parse(editor.query(JSON.stringify({ q: 'menuCheck' })));
    if (!menu.length) { await message(view.check.noViolations); return; }
    for (const m of menu) await message(m);
  });
  // The list opens beside the sheet and follows it until closed.
  $('CheckStatus').addEventListener('click', () => {
    showFindings();
    if (!$('FindingsWindow').open) $('FindingsWindow').show();
    $('FindingsList').focus();
  });
  $('FindingsClose').addEventListener('click', () => { $('FindingsWindow').close(); $('CheckStatus').focus(); });
  $('FindingsWindow').addEventListener('keydown', (e) => { if (e.key === 'Escape') { e.preventDefault(); $('FindingsClose').click(); } });
  // The budget box takes what the core's rule takes as typed.
  {
    const el = $('BudgetEdit');
    let last = el.value;
    const typed = () => {
      if (!JSON.parse(editor.query(JSON.stringify({ q: 'budgetText', text: el.value })))) {
        const at = el.selectionStart - (el.value.length - last.length);
        el.value = last; el.setSelectionRange(at, at);
        return;
      }
      last = el.value;
      localStorage.setItem(BUDGET_KEY, el.value.trim());
      setBudget(el.value);
    };
    el.addEventListener('input', (e) => { if (!e.isComposing) typed(); });
    el.addEventListener('compositionend', typed);
  }
  $('NewFromTemplate1').addEventListener('click', newFromTemplate);
  $('Undo1').addEventListener('click', () => run({ op: 'Undo' }));
  $('Redo1').addEventListener('click', () => run({ op: 'Redo' }));
  $('EditShared').addEventListener('click', editShared);
  // The controls are wired before the editor is made: what reaches them
  // from the whole page before it is ready is left alone.
  document.addEventListener('keydown', (e) => {
    if (!(e.ctrlKey || e.metaKey) || !view || $('dlg').open || sheetShown) return;
    const k = e.key.toLowerCase();
    if (k === 'z' && !e.shiftKey && !isTyping()) { e.preventDefault(); $('Undo1').click(); }
    else if ((k === 'y' || (k === 'z' && e.shiftKey)) && !isTyping()) { e.preventDefault(); $('Redo1').click(); }
    else if (k === 's') { e.preventDefault(); $('Save1').click(); }
    else if (k === 'o') { e.preventDefault(); $('Open1').click(); }
  });
  // Dropping a character file (or a picture) on the page opens it.
  document.addEventListener('dragover', (e) => { e.preventDefault(); });
  document.addEventListener('drop', async (e) => {
    e.preventDefault();
    const f = e.dataTransfer.files[0];
    if (!f || !view || sheetShown) return;
    if (/\.rsp$/i.test(f.name)) await openFile(f); else await openPicture(f);
  });
  window.addEventListener('beforeunload', (e) => { if (view && view.unsaved && !sheetShown) { e.preventDefault(); e.returnValue = ''; } });
}
function isTyping() { const a = document.activeElement; return a && (a.tagName === 'TEXTAREA' || (a.tagName === 'INPUT' && a.type === 'text' && !a.readOnly)); }
async function copy(text, done) {
  window.__copied = text;  // what the tests read
  try {
    await navigator.clipboard.writeText(text);
  } catch (e) {
    await message(`クリップボードにコピーできませんでした\n${e.message}`);
    return;
  }
  await message(done);
}

async function pickTechnique() {
  const c = shownCategory();
  const q = JSON.parse(editor.query(JSON.stringify({ q: 'techniqueChoices', c })));
  if (q.error) { await message(q.error); return; }
  const box = document.createElement('div');
  const label = document.createElement('label'); label.textContent = '技を選択'; label.htmlFor = 'PickList';
  const list = document.createElement('select');
  list.id = 'PickList'; list.dataset.name = 'ListBox1'; list.size = 14; list.className = 'list';
  // Learned techniques stay listed (picking one is refused) but greyed.
  q.choices.forEach((name, i) => { const o = document.createElement('option'); o.textContent = name; o.title = q.tips[i]; if (q.learned[i]) o.className = 'learned'; list.append(o); });
  const tip = document.createElement('p'); tip.className = 'tip';
  list.addEventListener('change', () => { tip.textContent = q.tips[list.selectedIndex] || ''; });
  box.append(label, list, tip);
  const chosen = askFromList(box, list, ['OK', 'ｷｬﾝｾﾙ'], '技を選択');
  // The first one not learned is selected, so Enter takes it.
  list.selectedIndex = q.learned.indexOf(false);
  tip.textContent = q.tips[list.selectedIndex] || '';
  const answer = await chosen;
  if (answer !== 0 || list.selectedIndex < 0) return;
  await run({ op: 'LearnTechnique', c, item: list.selectedIndex });
}
async function removeTechnique() {
  const c = shownCategory(); const entry = state.techRow - 1;
  if (entry < 0 || entry >= techniqueRows(c).length) return;
  let step = await run({ op: 'RemoveTechnique', c, entry, confirmed: false });
  if (step && step.confirm) {
    const box = document.createElement('div');
    for (const line of ['削除しようとしている技を前提条件としている技が', 'あります。', 'まとめて削除しますか?', '削除される技 (削除する順):']) { const p = document.createElement('p'); p.textContent = line; box.append(p); }
    const ul = document.createElement('ul');
    step.confirm.forEach((n) => { const li = document.createElement('li'); li.textContent = n; ul.append(li); });
    box.append(ul);
    if ((await ask(box, ['OK', 'ｷｬﾝｾﾙ'], '警告')) !== 0) return;
    step = await run({ op: 'RemoveTechnique', c, entry, confirmed: true });
  }
}

// ---------------------------------------------------------------- start
async function start() {
  performance.mark('page script started');
  // The controls are wired while boot.js makes the editor; they are shown
  // once they work.
  const budget = localStorage.getItem(BUDGET_KEY) || '';
  $('BudgetEdit').value = budget;
  wire();
  performance.mark('page wired');
  let loaded;
  ({ editor, loaded } = await started);
  editor.setBudget(budget);
  $('loading').hidden = true;
  for (const id of ['commands', 'sheet', 'status']) $(id).hidden = false;
  const m = /^#c=(.+)$/.exec(location.hash);
  const shared = m ? openShared(m[1]) : (showAll(), Promise.resolve());
  window.montegura = { editor, run, view: () => view, openBytes, shownCategory };
  window.__readyAt = performance.now();
  document.body.dataset.ready = 'true';
  if (window.requestIdleCallback) requestIdleCallback(drawHidden, { timeout: 1000 }); else setTimeout(drawHidden, 50);
  await shared;
  if (!m) await offerRecovery();
  if (loaded.notice) await message(loaded.notice);
  // Kept for use without the network once the page is up.
  if ('serviceWorker' in navigator && location.protocol !== 'file:') navigator.serviceWorker.register('sw.js').catch(() => {});
}

start().catch((e) => { $('loading').textContent = `読み込めませんでした: ${e.message || e}`; });
