// The stand-in's menu of store 101 reaches every page of the registry: some
// entry of it, read as the workbench reads a store menu, resolves to that row.
import { describe, expect, it } from 'vitest';
import { STORE_101_MENU } from '../../../../tests/standin/src/workbenchFixtures';
import { leafItems, loadStoreMenu } from '../../core/workbench/menus';
import { REGISTRY, resolvePage } from './registry';

describe('the stand-in store menu', () => {
  it('resolves every registry row from some entry, and every entry to a row', async () => {
    const menu = await loadStoreMenu({ mer_id: 101 }, async () => STORE_101_MENU);
    const leaves = menu.flatMap(leafItems);
    const reached = new Map(leaves.map((it) => [it, resolvePage(it)?.key]));
    const unreached = REGISTRY.filter((row) => ![...reached.values()].includes(row.key)).map((r) => r.key);
    expect(unreached).toEqual([]);
    expect(leaves.filter((it) => !reached.get(it)).map((it) => it.n)).toEqual([]);
    expect(new Set(leaves.map((it) => it.id)).size).toBe(leaves.length);
  });
});
