// "Where is X": the lookup table of docs/architecture.md, made from the program's
// own lists. Menu entries come from the registries as loaded (the back office's
// REGISTRY, the ERP's GROUPS, the SCRM's MENU with its pageOf); the file behind
// each is found in the source the way a reader would follow it (the key's
// declaration, the page map of the frame, the import of the name it maps to).
// Commands and facility operations are read from their `t.add("name"` lines,
// kernels from their declarations (every `<name>_scalar` twin is one).
//
// `npm run docs:lookup` writes the table between the markers; the test beside
// this file fails while the doc's table is not the one made now, or names a file
// that does not exist. Loading the registries needs Vite's transform, so both
// run under Vitest.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const DOC = path.join(ROOT, 'docs/architecture.md');
export const BEGIN = '<!-- lookup table: made by web/scripts/lookupTable.mjs (npm run docs:lookup); do not edit by hand -->';
export const END = '<!-- end of lookup table -->';

const SRC = path.join(ROOT, 'web/src');
const EXTS = ['', '.ts', '.tsx', '/index.ts', '/index.tsx'];

const rel = (file) => path.relative(ROOT, file).split(path.sep).join('/');
const read = (file) => fs.readFileSync(file, 'utf8');
const escapeRe = (s) => s.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

function walk(dir, keep) {
  if (!fs.existsSync(dir)) return [];
  return fs.readdirSync(dir, { withFileTypes: true }).flatMap((e) => {
    const p = path.join(dir, e.name);
    if (e.isDirectory()) return walk(p, keep);
    return keep(p) ? [p] : [];
  }).sort();
}

const sourceFiles = (dir) => walk(dir, (p) => /\.tsx?$/.test(p) && !/\.test\.tsx?$/.test(p) && !p.endsWith('.d.ts'));

function resolveModule(from, spec) {
  if (!spec.startsWith('.')) return undefined;
  const base = path.resolve(path.dirname(from), spec);
  return EXTS.map((e) => base + e).find((p) => fs.existsSync(p) && fs.statSync(p).isFile());
}

/** The file that defines `name` as seen from `file`: its import, its lazy import, or the file itself. */
export function resolveName(file, name, depth = 0) {
  const src = read(file);
  const n = escapeRe(name);
  const lazy = src.match(new RegExp(`const\\s+${n}\\s*=\\s*lazy\\(\\s*\\(\\)\\s*=>\\s*import\\(\\s*'([^']+)'`));
  if (lazy) return resolveModule(file, lazy[1]);
  for (const m of src.matchAll(/(?:import|export)\s+(?:type\s+)?\{([^}]*)\}\s*from\s*'([^']+)'/g)) {
    const names = m[1].split(',').map((s) => s.trim().replace(/^type\s+/, '').split(/\s+as\s+/).pop());
    if (!names.includes(name)) continue;
    const target = resolveModule(file, m[2]);
    // A folder's index that only re-exports: follow it to the defining file.
    if (target && depth < 3 && !new RegExp(`(?:function|const|class|let)\\s+${n}\\b`).test(read(target))) return resolveName(target, name, depth + 1) ?? target;
    return target;
  }
  if (new RegExp(`(?:function|const|class|let)\\s+${n}\\b`).test(src)) return file;
  return undefined;
}

/** What a page map gives for `key` in `file`: the name it maps to (`key: Name`, `key: () => <X def={name} />`, `case 'key': return <Name`, `=== 'key' ? <Name`). */
function mappedName(src, key) {
  const k = escapeRe(key);
  const hits = [
    ...src.matchAll(new RegExp(`(?:^|[\\s{,])'?${k}'?\\s*:\\s*([^,}\\n]+(?:\\}\\s*/>)?)`, 'gm')),
    ...src.matchAll(new RegExp(`case\\s+'${k}'\\s*:\\s*return\\s+<?([^;\\n]+)`, 'g')),
    ...src.matchAll(new RegExp(`===\\s*'${k}'\\s*\\?\\s*(<\\w+)`, 'g')),
  ];
  const names = [];
  for (const h of hits) {
    const v = h[1];
    const def = v.match(/def=\{\s*(\w+)/);
    if (def) names.push(def[1]);
    else {
      const name = v.match(/^\s*<?\s*(\w+)/)?.[1];
      if (name && /^[A-Z]|Page$|Pages?$|page$/.test(name)) names.push(name);
    }
  }
  return names;
}

/** A name defined in `file` itself that only wraps an imported one (`const configDef = (k) => ... configPage(k)`): that one. */
function wrappedName(file, name) {
  const src = read(file);
  const at = src.search(new RegExp(`(?:function|const|let)\\s+${escapeRe(name)}\\b`));
  if (at < 0) return undefined;
  const body = src.slice(at, at + 400).split(/\n\s*\n/)[0];
  for (const m of body.matchAll(/\b([A-Za-z_]\w*)\s*\(/g)) {
    if (m[1] === name) continue;
    const hit = resolveName(file, m[1]);
    if (hit && hit !== file) return { file: hit, name: m[1] };
  }
  return undefined;
}

/** The page a frame shows for `key`: the first page map in `files` that names it, as its file and the name mapped to. */
export function pageFileOf(files, key) {
  for (const file of files) {
    for (const name of mappedName(read(file), key)) {
      const hit = resolveName(file, name);
      if (hit === file) return wrappedName(file, name) ?? { file, name };
      if (hit) return { file: hit, name };
    }
  }
  return undefined;
}

/** The back-office declaration file of `key` and, for a page that is its own component, the component's file. */
export function backOfficeFiles(key) {
  const k = escapeRe(key);
  const decl = new RegExp(`(?:key:\\s*|\\bpage\\(\\s*)'${k}'`);
  const files = sourceFiles(path.join(SRC, 'features')).filter((f) => /\.page\.tsx?$/.test(f) || f.endsWith('/pages/index.ts'));
  const file = files.find((f) => decl.test(read(f)));
  if (!file) return {};
  const src = read(file);
  const at = src.search(decl);
  const call = src.slice(at, src.indexOf('definePage(', at + 1) >= 0 ? src.indexOf('definePage(', at + 1) : undefined);
  const comp = call.match(/component:\s*(\w+)/)?.[1];
  return { decl: file, component: comp ? resolveName(file, comp) : undefined };
}

/** An entry without a page here: the file that handles its key or route (a window of its own). */
function opener(row, declFile) {
  const names = [row.key, ...(row.routes ?? [])].map((r) => `'${r}'`);
  const file = sourceFiles(path.join(SRC, 'features/backoffice'))
    .find((f) => f !== declFile && !/\.page\.tsx?$/.test(f) && names.some((r) => read(f).includes(r)));
  return file ? `opened by ${code(rel(file))}` : '—';
}

/** Every `t.add("name"` of the files under `dir` (one directory level per entry of `dirs`). */
export function tableAdds(dirs, keep) {
  const out = [];
  for (const dir of dirs) {
    for (const file of walk(path.join(ROOT, dir), (p) => p.endsWith('.cpp'))) {
      for (const m of read(file).matchAll(/\bt\.(?:add|unavailable)\(\s*"([^"]+)"/g)) if (keep(m[1])) out.push({ name: m[1], file });
    }
  }
  return out.sort((a, b) => a.name.localeCompare(b.name));
}

/** Where a C++ function is declared: a line that starts with its return type and names it (headers first). */
export function declarationOf(symbol) {
  const files = walk(path.join(ROOT, 'src'), (p) => /\.(h|cpp)$/.test(p)).sort((a, b) => Number(a.endsWith('.cpp')) - Number(b.endsWith('.cpp')));
  const re = new RegExp(`^[A-Za-z_][\\w:<>,*& ]*\\b${escapeRe(symbol)}\\(`, 'm');
  return files.find((f) => re.test(read(f)));
}

/** The kernels a reader asks for by what they do; the byte kernels with scalar twins are added from the source. */
export const KERNELS = [
  { what: 'shift kernel: how far the picture moved between two captures', symbol: 'measure_motion' },
  { what: 'stitch kernel: one frame appended to the long picture', symbol: 'stitcher_append' },
  { what: 'stitch kernel: a batch of frames stitched at once (`wx_stitch_frames`)', symbol: 'stitch_frames_builtin' },
  { what: 'grey kernel: BGRA to grey', symbol: 'bgra_to_grey' },
  { what: 'grey frame of a capture', symbol: 'to_grey' },
  { what: 'PNG kernel: encode (RGBA, Sub filter)', symbol: 'encode_png' },
  { what: 'PNG kernel: decode', symbol: 'decode_png' },
  { what: 'resize kernel: nearest neighbour to a width', symbol: 'resize_to_width' },
  { what: 'convert kernel: X11 image rows to BGRA', symbol: 'convert_rows' },
];

function scalarTwins() {
  const out = [];
  for (const file of walk(path.join(ROOT, 'src'), (p) => p.endsWith('.h'))) {
    for (const m of read(file).matchAll(/^[A-Za-z_][\w:<>,*& ]*\b(\w+)_scalar\(/gm)) out.push({ what: `byte kernel \`${m[1]}\` (scalar twin \`${m[1]}_scalar\`)`, symbol: m[1], file });
  }
  return out;
}

const cell = (s) => String(s ?? '—').replace(/\|/g, '\\|');
const code = (s) => (s ? `\`${s}\`` : '—');
// The file, and the name inside it when the file holds several pages' definitions.
const pageCell = (hit) => (!hit ? '—' : /^[A-Z]/.test(hit.name) && path.basename(hit.file).startsWith(hit.name) ? code(rel(hit.file)) : `${code(rel(hit.file))} (${code(hit.name)})`);

/**
 * The table as Markdown. `registries` holds what the modules give at run time:
 * `backoffice` (REGISTRY rows), `erp` (GROUPS), `scrm` ({ MENU, pageOf }).
 */
export function buildLookup({ backoffice, erp, scrm }) {
  const lines = [];
  const table = (head, rows) => {
    lines.push(`| ${head.join(' | ')} |`, `| ${head.map(() => '---').join(' | ')} |`);
    for (const r of rows) lines.push(`| ${r.map(cell).join(' | ')} |`);
    lines.push('');
  };

  lines.push('#### Back office (view `func`): menu label → page key → declaration (→ component)', '');
  table(['menu label', 'page key', 'declared in', 'page component'], backoffice.map((row) => {
    const f = backOfficeFiles(row.key);
    const page = row.list ? 'list page (engine)' : row.component ? code(f.component && rel(f.component)) : opener(row, f.decl);
    return [row.label, code(row.key), code(f.decl && rel(f.decl)), page];
  }));

  const erpDir = path.join(SRC, 'features/erp');
  const erpFiles = [path.join(erpDir, 'ErpFrame.tsx'), ...sourceFiles(erpDir).filter((f) => !f.endsWith('ErpFrame.tsx'))];
  lines.push('#### ERP (view `erp`): group → module label → key → page', '');
  table(['group', 'module label', 'key', 'page'], erp.flatMap((g) => g.modules.map((m) => {
    return [g.label, m.label, code(m.key), pageCell(pageFileOf(erpFiles, m.key))];
  })));

  const scrmDir = path.join(SRC, 'features/scrm');
  const scrmFiles = [path.join(scrmDir, 'ScrmConsole.tsx'), ...sourceFiles(scrmDir).filter((f) => !f.endsWith('ScrmConsole.tsx'))];
  lines.push('#### SCRM (view `scrm`): group → entry label → tab key → page', '');
  table(['group', 'entry label', 'tab key', 'page'], scrm.MENU.flatMap((g) => g.entries.filter((x) => !x.alias).map((x) => {
    const kind = scrm.pageOf(x.key);
    return [g.label, x.label, code(x.key), pageCell(pageFileOf(scrmFiles, kind))];
  })));

  lines.push('#### Native commands (`invoke`) and facility operations → the file with the body', '');
  const adds = [
    ...tableAdds(['src/lib/commands'], (n) => !n.includes('.')),
    ...tableAdds(['src/shell'], (n) => n.includes('.')),
  ];
  table(['name', 'file'], adds.map((a) => [code(a.name), code(rel(a.file))]));

  lines.push('#### Kernels → the file that declares them', '');
  const kernels = [...KERNELS.map((k) => ({ ...k, file: declarationOf(k.symbol) })), ...scalarTwins()];
  table(['kernel', 'function', 'file'], kernels.map((k) => [k.what, code(k.symbol), code(k.file && rel(k.file))]));

  return lines.join('\n').trimEnd();
}

/** Every file the table names (the backquoted paths). */
export function filesNamed(table) {
  return [...new Set([...table.matchAll(/`((?:web\/|src\/|tests\/)[^`]+\.[a-z]+)`/g)].map((m) => m[1]))];
}

/** The doc's current table, between the markers, or undefined. */
export function tableIn(doc) {
  const a = doc.indexOf(BEGIN);
  const b = doc.indexOf(END);
  if (a < 0 || b < a) return undefined;
  return doc.slice(a + BEGIN.length, b).trim();
}

export function spliceTable(doc, table) {
  const a = doc.indexOf(BEGIN);
  const b = doc.indexOf(END);
  if (a < 0 || b < a) throw new Error(`docs/architecture.md: the markers of the lookup table are missing`);
  return `${doc.slice(0, a + BEGIN.length)}\n\n${table}\n\n${doc.slice(b)}`;
}

/** The registries as the program loads them (under Vitest: Vite transforms the TypeScript). */
export async function loadRegistries() {
  const [{ REGISTRY }, { GROUPS }, scrm] = await Promise.all([
    import('../src/features/backoffice/registry'),
    import('../src/features/erp/nav'),
    import('../src/features/scrm/nav'),
  ]);
  return { backoffice: REGISTRY, erp: GROUPS, scrm: { MENU: scrm.MENU, pageOf: scrm.pageOf } };
}
