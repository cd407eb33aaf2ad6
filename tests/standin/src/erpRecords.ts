// Record tables of the ERP's later families (channels, finance, reports), kept
// per book so a reset drops them with it; and the strict field readers their
// routes share: every named field must be sent, numbers must be numbers.
import { BadRequest, type Req } from './http.ts';
import { erpForm, numField, type Book, type Rec } from './erpState.ts';

const tables = new WeakMap<Book, Map<string, Rec[]>>();
const counters = new WeakMap<Book, { next: number }>();

/** The table `name` of a book, seeded on first use. */
export function table(b: Book, name: string, seed: () => Rec[]): Rec[] {
  let m = tables.get(b);
  if (!m) {
    m = new Map();
    tables.set(b, m);
  }
  let t = m.get(name);
  if (!t) {
    t = seed();
    m.set(name, t);
  }
  return t;
}

export function nextId(b: Book): number {
  let c = counters.get(b);
  if (!c) {
    c = { next: 1000 };
    counters.set(b, c);
  }
  return c.next++;
}

/** The form body with every one of `names` present (an empty text is allowed). */
export function fields(req: Req, names: readonly string[]): Record<string, string> {
  const f = erpForm(req);
  for (const n of names) if (f[n] === undefined) throw new BadRequest(400, `${n} is required`);
  return f;
}

/** Number fields as numbers; text fields as they came. */
export function pick(f: Record<string, string>, texts: readonly string[], nums: readonly string[]): Rec {
  const out: Rec = {};
  for (const t of texts) out[t] = f[t] ?? '';
  for (const n of nums) out[n] = numField(f, n);
  return out;
}

/** Rows whose texts hold the keyword and whose exact filters match (an empty filter matches all). */
export function filtered(rows: readonly Rec[], q: Record<string, string | undefined>, search: readonly string[], exact: readonly string[]): Rec[] {
  const kw = (q.keyword ?? '').trim();
  return rows.filter((r) => (!kw || search.some((k) => String(r[k] ?? '').includes(kw)))
    && exact.every((k) => q[k] === undefined || q[k] === '' || String(r[k]) === q[k]));
}

/** Saves a record: a new one without `id` (or id 0), else the one of that id. */
export function upsert(b: Book, rows: Rec[], id: number, rec: Rec): Rec | null {
  if (!id) {
    const made = { ...rec, id: nextId(b) };
    rows.unshift(made);
    return made;
  }
  const at = rows.findIndex((r) => r.id === id);
  if (at < 0) return null;
  rows[at] = { ...rows[at], ...rec, id };
  return rows[at];
}

export function byId(rows: readonly Rec[], req: Req, key = 'id'): Rec {
  const f = erpForm(req);
  const id = numField(f, key);
  const r = rows.find((x) => x.id === id);
  if (!r) throw new BadRequest(400, 'record not found');
  return r;
}

export function removeById(rows: Rec[], req: Req): void {
  const id = numField(erpForm(req), 'id');
  const at = rows.findIndex((r) => r.id === id);
  if (at >= 0) rows.splice(at, 1);
}

export const sum = (rows: readonly Rec[], k: string) => Math.round(rows.reduce((a, r) => a + (Number(r[k]) || 0), 0) * 100) / 100;
