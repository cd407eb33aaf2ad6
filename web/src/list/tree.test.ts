import { describe, expect, it } from 'vitest';
import type { Row } from './listCore';
import { parentIds, treeWithout, visibleTreeRows } from './tree';

const idOf = (r: Row) => r.id as number;
const TREE: Row[] = [
  { id: 1, name: '服装', children: [{ id: 2, name: '上衣', children: [{ id: 3, name: 'T恤' }] }, { id: 4, name: '裤子' }] },
  { id: 5, name: '食品', children: [] },
];
const ids = (rows: Row[]): unknown[] => rows.flatMap((r) => [r.id, ...ids((r.children as Row[]) ?? [])]);

describe('visibleTreeRows', () => {
  it.each([
    { name: 'collapsed shows the top level', expanded: [], want: [[1, 0, true], [5, 0, false]] },
    { name: 'one level open', expanded: [1], want: [[1, 0, true], [2, 1, true], [4, 1, false], [5, 0, false]] },
    { name: 'a child open under a closed parent stays hidden', expanded: [2], want: [[1, 0, true], [5, 0, false]] },
    { name: 'all open', expanded: [1, 2], want: [[1, 0, true], [2, 1, true], [3, 2, false], [4, 1, false], [5, 0, false]] },
  ])('$name', ({ expanded, want }) => {
    expect(visibleTreeRows(TREE, expanded, idOf).map((t) => [t.row.id, t.depth, t.hasChildren])).toEqual(want);
  });
});

describe('parent choices', () => {
  it.each([
    { name: 'a new node may go anywhere', id: undefined, want: [1, 2, 3, 4, 5] },
    { name: 'a middle node leaves out itself and its children', id: 2, want: [1, 4, 5] },
    { name: 'a leaf leaves out itself only', id: 3, want: [1, 2, 4, 5] },
    { name: 'a top node leaves out its whole branch', id: '1', want: [5] },
  ])('$name', ({ id, want }) => {
    expect(ids(treeWithout(TREE, id, idOf))).toEqual(want);
  });

  it('expand all opens every node with children', () => {
    expect(parentIds(TREE, idOf)).toEqual([1, 2]);
  });
});
