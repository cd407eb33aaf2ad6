// The stand-in's ERP books are one data set: every figure an overview, a home
// panel or a second page shows is counted from the lists the other endpoints
// give. No browser: the stand-in alone, over HTTP.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { startStandinOnFreePorts, type Standin } from '../../lib/standin.ts';

type Rec = Record<string, unknown>;
const TOKEN = 'standin-token-alice';

describe('the stand-in ERP books agree with each other', () => {
  let standin: Standin;
  before(async () => { standin = await startStandinOnFreePorts(); });
  after(() => standin.close());

  const get = async (path: string, query: Record<string, string | number> = {}): Promise<Rec> => {
    const q = new URLSearchParams(Object.entries(query).map(([k, v]) => [k, String(v)]));
    const r = await fetch(`${standin.bases.php_base}/api/work/erp/${path}?${q}`, { headers: { 'x-token': `Bearer ${TOKEN}` } });
    const body = (await r.json()) as { status: number; data: Rec };
    assert.equal(body.status, 200, `${path}: ${JSON.stringify(body)}`);
    return body.data;
  };
  const list = (d: Rec) => (d.list as Rec[]) ?? [];

  it('purchase and after-sales counts are those of their own lists', async () => {
    const cases: Array<{ name: string; count: () => Promise<Rec>; own: () => Promise<Rec[]> }> = [
      { name: 'suppliers', count: () => get('extra/list', { module: 'sup', limit: 1 }), own: async () => list(await get('purchase/suppliers')) },
      { name: 'purchase returns', count: () => get('extra/list', { module: 'pret', limit: 1 }), own: async () => list(await get('purchase/returns')) },
      { name: 'purchase orders', count: () => get('purchase/list', { page: 1, limit: 1 }), own: async () => list(await get('po/list')) },
      { name: 'after-sales', count: () => get('extra/list', { module: 'after', limit: 100 }), own: async () => list(await get('after/list')) },
    ];
    for (const c of cases) {
      const [counted, own] = [await c.count(), await c.own()];
      assert.equal(counted.count, own.length, c.name);
    }
    const sales = list(await get('extra/list', { module: 'after', limit: 100 }));
    assert.deepEqual(sales.map((r) => r.after_no), list(await get('after/list')).map((r) => r.after_no));
    assert.ok(sales.length > 0 && Number(list(await get('purchase/suppliers')).length) > 0, 'the seed has a supplier and an after-sales document');
  });

  it('the home counts the library and the channels the other pages list', async () => {
    const extras = await get('overview/extras');
    const files = list(await get('lib/list', { cat: 'all' }));
    const lib = extras.lib as Rec[];
    assert.equal(lib.reduce((s, l) => s + Number(l.count), 0), files.length);
    for (const l of lib) assert.equal(Number(l.count), files.filter((f) => f.cat === l.title).length, String(l.title));

    const mapped = list(await get('channel/mapping/list'));
    const platforms = [...new Set(mapped.map((m) => String(m.platform)))].sort();
    assert.deepEqual(Object.keys(extras.channels as Rec).sort(), platforms);
    const cats = await get('catalog/category/list');
    assert.deepEqual([...(cats.channels as string[])].sort(), platforms);
  });
});
