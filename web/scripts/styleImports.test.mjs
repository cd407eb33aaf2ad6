// A component carries its own style sheet: every class a module of web/src writes
// that has a rule in some sheet must have that rule in a sheet the module reaches
// through its own static imports. A page mounted in the workbench, in the
// stand-alone route, in the behalf window or in a dialog opened from another
// feature then looks the same; a sheet loaded only by a route or a parent view
// leaves the page unstyled everywhere else.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import ts from 'typescript';
import { describe, expect, it } from 'vitest';

const SRC = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../src');
const EXTS = ['', '.ts', '.tsx', '/index.ts', '/index.tsx'];
const STATIC_IMPORT = /^\s*(?:import|export)\s(?:[^'";]*?\sfrom\s)?\s*['"]([^'"]+)['"]/gm;

function walk(dir) {
  return fs.readdirSync(dir, { withFileTypes: true }).flatMap((e) => {
    const p = path.join(dir, e.name);
    return e.isDirectory() ? walk(p) : [p];
  });
}

/** The class names a sheet has rules for (selectors only; comments dropped). */
export function sheetClasses(css) {
  const out = new Set();
  const text = css.replace(/\/\*[\s\S]*?\*\//g, '');
  for (const [, sel] of text.matchAll(/([^{}]+)\{/g)) {
    if (sel.trim().startsWith('@')) continue;
    for (const [, c] of sel.matchAll(/\.(-?[A-Za-z_][\w-]*)/g)) out.add(c);
  }
  return out;
}

/** Words of the module's string and template literals: the classes it may write. */
export function writtenWords(file, text) {
  const sf = ts.createSourceFile(file, text, ts.ScriptTarget.Latest, false, file.endsWith('.tsx') ? ts.ScriptKind.TSX : ts.ScriptKind.TS);
  const words = new Set();
  const visit = (node) => {
    if (ts.isStringLiteral(node) || ts.isNoSubstitutionTemplateLiteral(node) || ts.isTemplateHead(node)
      || ts.isTemplateMiddle(node) || ts.isTemplateTail(node)) {
      for (const w of node.text.split(/\s+/)) if (w) words.add(w);
    }
    if (ts.isImportDeclaration(node) || ts.isExportDeclaration(node)) return;
    ts.forEachChild(node, visit);
  };
  visit(sf);
  return words;
}

function buildModules() {
  const all = walk(SRC);
  const known = new Set(all);
  const modules = new Map();
  for (const file of all.filter((f) => /\.tsx?$/.test(f) && !/\.(test|d)\.tsx?$/.test(f))) {
    const text = fs.readFileSync(file, 'utf8');
    const edges = [];
    for (const [, spec] of text.matchAll(STATIC_IMPORT)) {
      if (!spec.startsWith('.')) continue;
      const base = path.resolve(path.dirname(file), spec);
      const hit = EXTS.map((e) => base + e).find((p) => known.has(p));
      if (hit) edges.push(hit);
    }
    modules.set(file, { edges, words: writtenWords(file, text) });
  }
  const sheets = new Map(all.filter((f) => f.endsWith('.css')).map((f) => [f, sheetClasses(fs.readFileSync(f, 'utf8'))]));
  return { modules, sheets };
}

/** The sheets a module loads through its static imports, at any depth. */
function reachedSheets(start, modules, sheets) {
  const seen = new Set([start]);
  const stack = [start];
  const out = [];
  while (stack.length) {
    const f = stack.pop();
    if (sheets.has(f)) { out.push(f); continue; }
    for (const e of modules.get(f)?.edges ?? []) if (!seen.has(e)) (seen.add(e), stack.push(e));
  }
  return out;
}

describe('style sheets travel with their components', () => {
  it('sheetClasses reads the selectors, not the declarations or comments', () => {
    const got = sheetClasses('/* .gone */ .a, .b:hover > .c-d { color: red; } @media (x) { .e { top: 0.5px; } }');
    expect([...got].sort()).toEqual(['a', 'b', 'c-d', 'e']);
  });

  it('every class a module writes is styled by a sheet that module imports', () => {
    const { modules, sheets } = buildModules();
    const ruleOwners = new Map();
    for (const [sheet, classes] of sheets) for (const c of classes) ruleOwners.set(c, [...(ruleOwners.get(c) ?? []), sheet]);
    const faults = [];
    for (const [file, { words }] of modules) {
      const candidates = [...words].filter((w) => w.includes('-') && ruleOwners.has(w));
      if (candidates.length === 0) continue;
      const reached = new Set(reachedSheets(file, modules, sheets).flatMap((s) => [...sheets.get(s)]));
      for (const c of candidates) {
        if (!reached.has(c)) faults.push(`${path.relative(SRC, file)} writes .${c} (rule in ${ruleOwners.get(c).map((s) => path.relative(SRC, s)).join(', ')})`);
      }
    }
    if (process.env.STYLE_FAULTS) fs.writeFileSync(process.env.STYLE_FAULTS, faults.join("\n"));
    expect(faults).toEqual([]);
  });
});
