// Starts, as soon as the page's head is read, what the page needs first and
// what needs no page: the module, compiled while its bytes arrive and then
// instantiated, its editor, and the shipped catalogs and effects loaded into
// it. A module with nothing to wait for, so it runs as soon as it arrives,
// while the browser goes on parsing and laying out the page; app.js takes
// the editor from here. The marks name the steps for the bench's profile
// (BROWSER_PHASES=1).
const wasm = 'montegura-web.wasm';
const bytes = async (name) => new Uint8Array(await (await fetch(name)).arrayBuffer());

// A host that does not serve the module as application/wasm still gets it
// compiled, from its bytes.
const compiled = WebAssembly.compileStreaming(fetch(wasm, { credentials: 'same-origin' }))
  .catch(async () => WebAssembly.compile(await (await fetch(wasm, { credentials: 'same-origin' })).arrayBuffer()));
const catalogs = Promise.all(['tokucho.tdb', 'ginou.tdb', 'waza.tdb'].map(bytes));
// The effects are a help, not a catalog: without them the tips say less.
const effects = fetch('kouka.txt').then(async (r) => (r.ok ? new Uint8Array(await r.arrayBuffer()) : null)).catch(() => null);

// The module's script instantiates what was compiled above.
const instantiated = import('./montegura-web.js').then(({ default: createMontegura }) => new Promise((resolve, reject) => {
  createMontegura({ locateFile: (p) => p, instantiateWasm: (imports, receive) => {
    compiled.then((m) => WebAssembly.instantiate(m, imports)).then((instance) => receive(instance), reject);
    return {};
  } }).then(resolve, reject);
}));

// { editor, loaded }: the editor with the catalogs, and what loading them said.
// Made once everything it needs has arrived, in one go: app.js goes on
// from it at once, without a frame of the loading page in between.
export const started = Promise.all([instantiated, catalogs, effects]).then(([M, [t, s, w], e]) => {
  performance.mark('module instantiated');
  const editor = new M.Editor();
  const loaded = JSON.parse(editor.loadCatalogs(t, s, w));
  performance.mark('catalogs loaded');
  if (e) editor.loadEffects(e);
  return { editor, loaded };
});
// app.js reports a failure; until it waits for this, it is not an unhandled one.
started.catch(() => {});
