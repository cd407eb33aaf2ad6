// Checks that the built bundle runs on Chromium 102 (Qt WebEngine 6.4):
// - every script parses as ES2022 (Chromium 102 has all of it and nothing later
//   that changes syntax, so a parse failure means newer syntax slipped through);
// - no script calls a built-in that Chromium 102 lacks;
// - no stylesheet uses a CSS feature that Chromium 102 lacks;
// - every page carries its Content Security Policy and no inline script or
//   inline handler, which that policy would refuse (contentPolicy.mjs).
// Usage: node scripts/check-compat.mjs <dist folder>. Exits 1 and lists each finding.
import { readFileSync, readdirSync, statSync } from 'node:fs';
import path from 'node:path';
import * as acorn from 'acorn';
import * as walk from 'acorn-walk';
import { checkPage } from './contentPolicy.mjs';

// Methods called on any value, newer than Chromium 102 (version that added them).
const NEWER_METHODS = new Map(Object.entries({
  toSorted: 110, toReversed: 110, toSpliced: 110,
  isWellFormed: 111, toWellFormed: 111,
  union: 122, intersection: 122, symmetricDifference: 122,
  isSubsetOf: 122, isSupersetOf: 122, isDisjointFrom: 122,
}));
// Static functions of built-in objects, newer than Chromium 102.
const NEWER_STATICS = new Map(Object.entries({
  'Object.groupBy': 117, 'Map.groupBy': 117, 'Promise.withResolvers': 119,
  'Array.fromAsync': 121,
}));
// CSS that Chromium 102 does not understand (version that added it).
const NEWER_CSS = [
  [/:has\(/, ':has()', 105],
  [/@container\b/, '@container', 105],
  [/\b(?:color-mix|oklch|oklab)\(/, 'color-mix()/oklch()/oklab()', 111],
  [/\d(?:dvh|svh|lvh|dvw|svw|lvw)\b/, 'dynamic viewport units', 108],
  [/@scope\b/, '@scope', 118],
  [/text-wrap\s*:/, 'text-wrap', 114],
];

function files(dir) {
  return readdirSync(dir).flatMap((name) => {
    const full = path.join(dir, name);
    return statSync(full).isDirectory() ? files(full) : [full];
  });
}

export function checkScript(source) {
  const findings = [];
  let ast;
  try {
    ast = acorn.parse(source, { ecmaVersion: 2022, sourceType: 'module', locations: true });
  } catch (err) {
    return [`syntax newer than ES2022: ${err.message}`];
  }
  // A method the script defines itself (a chart library's `rect.union(other)`)
  // is its own, not the built-in of that name.
  const own = new Set();
  const keyName = (k) => (k && (k.type === 'Identifier' ? k.name : k.type === 'Literal' ? String(k.value) : null));
  const isFn = (v) => v && (v.type === 'FunctionExpression' || v.type === 'ArrowFunctionExpression');
  walk.simple(ast, {
    MethodDefinition(node) {
      if (!node.computed) own.add(keyName(node.key));
    },
    Property(node) {
      if (!node.computed && (node.method || isFn(node.value))) own.add(keyName(node.key));
    },
    AssignmentExpression(node) {
      if (node.left.type === 'MemberExpression' && !node.left.computed && isFn(node.right)) own.add(keyName(node.left.property));
    },
  });
  walk.simple(ast, {
    CallExpression(node) {
      const callee = node.callee;
      if (callee.type !== 'MemberExpression' || callee.computed) return;
      const name = callee.property.name;
      if (callee.object.type === 'Identifier') {
        const key = `${callee.object.name}.${name}`;
        if (NEWER_STATICS.has(key)) {
          findings.push(`${key}() needs Chromium ${NEWER_STATICS.get(key)} (line ${node.loc.start.line})`);
          return;
        }
      }
      if (NEWER_METHODS.has(name) && !own.has(name)) {
        findings.push(`.${name}() needs Chromium ${NEWER_METHODS.get(name)} (line ${node.loc.start.line})`);
      }
    },
  });
  return findings;
}

export function checkStyle(source) {
  return NEWER_CSS.filter(([re]) => re.test(source)).map(([, what, v]) => `${what} needs Chromium ${v}`);
}

function main() {
  const dist = process.argv[2] ?? 'dist';
  const all = files(dist);
  if (!all.some((f) => path.relative(dist, f) === 'index.html')) {
    console.error(`[compat] ${dist}/index.html is missing`);
    process.exit(1);
  }
  let bad = 0;
  for (const f of all) {
    const ext = path.extname(f);
    if (ext !== '.js' && ext !== '.css' && ext !== '.html') continue;
    const src = readFileSync(f, 'utf8');
    const findings = ext === '.js' ? checkScript(src) : ext === '.css' ? checkStyle(src) : checkPage(src);
    for (const msg of findings) console.error(`[compat] ${path.relative(dist, f)}: ${msg}`);
    bad += findings.length;
  }
  if (bad) {
    console.error(`[compat] ${bad} finding(s) against Chromium 102 or the page policy`);
    process.exit(1);
  }
}

if (import.meta.url === `file://${process.argv[1]}`) main();
