// The import graph of web/src (static imports, re-exports and import()): no
// circle, and the layers run one way. desktop/ is the bridge and depends on
// nothing of the app; core/ is the shared library beneath every feature; list/
// is the list engine beside core; features never reach into the composition root.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import ts from 'typescript';
import { describe, expect, it } from 'vitest';

const SRC = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../src');
const EXTS = ['', '.ts', '.tsx', '/index.ts', '/index.tsx'];

function sourceFiles(dir) {
  return fs.readdirSync(dir, { withFileTypes: true }).flatMap((e) => {
    const p = path.join(dir, e.name);
    if (e.isDirectory()) return sourceFiles(p);
    return /\.tsx?$/.test(e.name) && !e.name.endsWith('.d.ts') ? [p] : [];
  });
}

function buildGraph() {
  const files = sourceFiles(SRC);
  const known = new Set(files);
  const graph = new Map();
  for (const file of files) {
    const { importedFiles } = ts.preProcessFile(fs.readFileSync(file, 'utf8'), true, true);
    const edges = [];
    for (const { fileName } of importedFiles) {
      if (!fileName.startsWith('.')) continue;
      const base = path.resolve(path.dirname(file), fileName);
      const hit = EXTS.map((e) => base + e).find((p) => known.has(p));
      if (hit) edges.push(path.relative(SRC, hit));
    }
    graph.set(path.relative(SRC, file), edges);
  }
  return graph;
}

/** Every circle, as the files of one strongly connected component (Tarjan). */
export function findCycles(graph) {
  let index = 0;
  const idx = new Map();
  const low = new Map();
  const stack = [];
  const onStack = new Set();
  const out = [];
  const visit = (v) => {
    idx.set(v, index);
    low.set(v, index++);
    stack.push(v);
    onStack.add(v);
    for (const w of graph.get(v) ?? []) {
      if (!idx.has(w)) {
        visit(w);
        low.set(v, Math.min(low.get(v), low.get(w)));
      } else if (onStack.has(w)) low.set(v, Math.min(low.get(v), idx.get(w)));
    }
    if (low.get(v) === idx.get(v)) {
      const comp = [];
      let w;
      do {
        w = stack.pop();
        onStack.delete(w);
        comp.push(w);
      } while (w !== v);
      if (comp.length > 1 || (graph.get(v) ?? []).includes(v)) out.push(comp.sort());
    }
  };
  for (const v of graph.keys()) if (!idx.has(v)) visit(v);
  return out;
}

const top = (file) => file.split('/')[0];

/** What each layer may import besides itself; test support is open to tests. */
const MAY_IMPORT = {
  assets: [],
  desktop: [],
  core: ['desktop', 'assets'],
  list: ['core', 'desktop', 'assets'],
  ui: ['core', 'desktop', 'list', 'assets'],
  features: ['core', 'desktop', 'list', 'ui', 'assets'],
};

/** The imports that run against the layers, as "from -> to". */
export function layerViolations(graph) {
  const bad = [];
  for (const [from, tos] of graph) {
    const allowed = MAY_IMPORT[top(from)];
    if (!allowed) continue;
    const isTest = /\.test\.tsx?$/.test(from);
    for (const to of tos) {
      const layer = top(to);
      if (layer === top(from) || allowed.includes(layer)) continue;
      if (isTest && layer === 'test') continue;
      bad.push(`${from} -> ${to}`);
    }
  }
  return bad;
}

describe('import graph of web/src', () => {
  const graph = buildGraph();

  it('reads the tree', () => {
    expect(graph.get('app/boot.tsx')?.length).toBeGreaterThan(0);
  });

  it('has no import circle', () => {
    expect(findCycles(graph)).toEqual([]);
  });

  it('runs the layers one way', () => {
    expect(layerViolations(graph)).toEqual([]);
  });
});

describe('the checks themselves', () => {
  const g = (edges) => new Map(Object.entries(edges));

  it.each([
    { name: 'a chain has none', graph: { a: ['b'], b: ['c'], c: [] }, want: [] },
    { name: 'two files', graph: { a: ['b'], b: ['a'] }, want: [['a', 'b']] },
    { name: 'a longer loop beside a tail', graph: { a: ['b'], b: ['c'], c: ['a', 'd'], d: [] }, want: [['a', 'b', 'c']] },
    { name: 'a file importing itself', graph: { a: ['a'] }, want: [['a']] },
  ])('circles: $name', ({ graph, want }) => {
    expect(findCycles(g(graph))).toEqual(want);
  });

  it.each([
    { name: 'bridge reaching the core', graph: { 'desktop/bridge.ts': ['core/settings.ts'] }, want: ['desktop/bridge.ts -> core/settings.ts'] },
    { name: 'core reaching a feature', graph: { 'core/http.ts': ['features/login/api.ts'] }, want: ['core/http.ts -> features/login/api.ts'] },
    { name: 'list reaching a feature', graph: { 'list/ListPage.tsx': ['features/backoffice/types.ts'] }, want: ['list/ListPage.tsx -> features/backoffice/types.ts'] },
    { name: 'feature reaching the root', graph: { 'features/chat/a.ts': ['app/registry.tsx'] }, want: ['features/chat/a.ts -> app/registry.tsx'] },
    { name: 'feature to core, list, desktop', graph: { 'features/chat/a.ts': ['core/http.ts', 'list/listCore.ts', 'desktop/bridge.ts'] }, want: [] },
    { name: 'core test using test support', graph: { 'core/http.test.ts': ['test/fakeIpc.ts'] }, want: [] },
    { name: 'the pictures reaching the core', graph: { 'assets/index.ts': ['core/http.ts'] }, want: ['assets/index.ts -> core/http.ts'] },
    { name: 'a feature using the pictures', graph: { 'features/login/LoginPage.tsx': ['assets/index.ts'] }, want: [] },
    { name: 'root may import anything', graph: { 'app/boot.tsx': ['features/chat/a.ts'] }, want: [] },
  ])('layers: $name', ({ graph, want }) => {
    expect(layerViolations(g(graph))).toEqual(want);
  });
});
