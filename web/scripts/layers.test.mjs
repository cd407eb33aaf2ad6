// The import graph of web/src (static imports, re-exports and import()): no
// circle, and the layers run one way. desktop/ is the bridge and depends on
// nothing of the app; core/ is the shared library beneath every feature; list/
// is the list engine beside core; ui/ holds the React pieces several features
// share; features never reach into the composition root. A feature reaches
// another only through its entry (features/<f>/index.ts), and the features'
// imports of each other run one way.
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

const featureOf = (file) => (file.startsWith('features/') ? file.split('/')[1] : null);
const isTestFile = (file) => /\.test\.tsx?$/.test(file);

/**
 * Imports of another feature's inside, as "from -> to". A feature's entry is its
 * index.ts; its declaration (feature.ts) is for the composition root. A test may
 * set up another feature's pieces directly, as a sweep over pages of several
 * features does.
 */
export function entryViolations(graph) {
  const bad = [];
  for (const [from, tos] of graph) {
    const mine = featureOf(from);
    if (!mine || isTestFile(from)) continue;
    for (const to of tos) {
      const theirs = featureOf(to);
      if (theirs && theirs !== mine && to !== `features/${theirs}/index.ts`) bad.push(`${from} -> ${to}`);
    }
  }
  return bad;
}

/** Features that import each other, directly or round a loop, as sorted name lists. */
export function featureCycles(graph) {
  const edges = new Map();
  for (const [from, tos] of graph) {
    const mine = featureOf(from);
    if (!mine) continue;
    if (!edges.has(mine)) edges.set(mine, new Set());
    for (const to of tos) {
      const theirs = featureOf(to);
      if (theirs && theirs !== mine) edges.get(mine).add(theirs);
    }
  }
  return findCycles(new Map([...edges].map(([f, s]) => [f, [...s]])));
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

  it('reaches another feature only through its entry', () => {
    expect(entryViolations(graph)).toEqual([]);
  });

  it('runs the features one way', () => {
    expect(featureCycles(graph)).toEqual([]);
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

  it.each([
    { name: 'through the entry', graph: { 'features/vision/a.ts': ['features/kb/index.ts'] }, want: [] },
    { name: 'into the inside', graph: { 'features/vision/a.ts': ['features/kb/agents/AgentTable.tsx'] }, want: ['features/vision/a.ts -> features/kb/agents/AgentTable.tsx'] },
    { name: 'a sub-folder index is inside', graph: { 'features/chat/a.ts': ['features/backoffice/pages/index.ts'] }, want: ['features/chat/a.ts -> features/backoffice/pages/index.ts'] },
    { name: 'the declaration is for the root', graph: { 'features/chat/a.ts': ['features/kb/feature.ts'] }, want: ['features/chat/a.ts -> features/kb/feature.ts'] },
    { name: 'within a feature', graph: { 'features/kb/a.ts': ['features/kb/agents/AgentTable.tsx'] }, want: [] },
    { name: 'a test sets up pieces', graph: { 'features/backoffice/a.test.tsx': ['features/erp/channel/pages.tsx'] }, want: [] },
    { name: 'the root reaches inside', graph: { 'app/boot.tsx': ['features/chat/chatController.ts'] }, want: [] },
  ])('entries: $name', ({ graph, want }) => {
    expect(entryViolations(g(graph))).toEqual(want);
  });

  it.each([
    { name: 'one way', graph: { 'features/vision/a.ts': ['features/kb/index.ts'], 'features/kb/index.ts': [] }, want: [] },
    { name: 'both ways', graph: { 'features/chat/a.ts': ['features/designer/index.ts'], 'features/designer/b.ts': ['features/chat/index.ts'] }, want: [['chat', 'designer']] },
    { name: 'round three', graph: { 'features/a/x.ts': ['features/b/index.ts'], 'features/b/x.ts': ['features/c/index.ts'], 'features/c/x.test.ts': ['features/a/y.ts'] }, want: [['a', 'b', 'c']] },
  ])('feature loops: $name', ({ graph, want }) => {
    expect(featureCycles(g(graph))).toEqual(want);
  });
});
