import { describe, expect, it } from 'vitest';
import { collectRules, permTreeOf, tick, tickedOf, triState, type PermNode } from './permissionTree';

// 1 商品 ─ 2 列表, 3 分类 ─ 4 新增, 5 删除 ; 6 订单
const TREE: PermNode[] = permTreeOf({
  field: 'rules',
  props: {
    data: [
      { id: 1, title: '商品', children: [{ id: 2, title: '列表' }, { id: 3, title: '分类', children: [{ id: 4, title: '新增' }, { id: 5, title: '删除' }] }] },
      { id: 6, title: '订单' },
    ],
  },
});

describe('collectRules', () => {
  it.each([
    { name: 'nothing ticked sends an empty list', ticked: [], want: [] },
    { name: 'every child ticked brings the parent, children first', ticked: [4, 5], want: [4, 5, 3] },
    { name: 'all but one child ticked brings neither parent', ticked: [2, 4], want: [2, 4] },
    { name: 'the whole branch, depth first', ticked: [2, 4, 5], want: [2, 4, 5, 3, 1] },
    { name: 'a ticked parent goes in by itself', ticked: [3], want: [3] },
    { name: 'a ticked leaf beside', ticked: [6, 2], want: [2, 6] },
  ])('$name', ({ ticked, want }) => {
    expect(collectRules(TREE, new Set(ticked))).toEqual(want);
  });
});

describe('tri-state boxes', () => {
  it.each([
    { name: 'a ticked leaf is on', node: TREE[1], ticked: [6], want: 'on' },
    { name: 'an unticked leaf is off', node: TREE[1], ticked: [1], want: 'off' },
    { name: 'a parent with all children but not itself is partly on', node: TREE[0].children[1], ticked: [4, 5], want: 'ind' },
    { name: 'a parent with itself and its whole branch is on', node: TREE[0].children[1], ticked: [3, 4, 5], want: 'on' },
    { name: 'one descendant deep down makes the top partly on', node: TREE[0], ticked: [5], want: 'ind' },
  ])('$name', ({ node, ticked, want }) => {
    expect(triState(node, new Set(ticked))).toBe(want);
  });

  it('ticking a node sets and clears its whole branch', () => {
    const on = tick(TREE[0], [6], true);
    expect([...on].sort()).toEqual([1, 2, 3, 4, 5, 6]);
    expect(tick(TREE[0].children[1], on, false).sort()).toEqual([1, 2, 6]);
  });
});

describe('reading the form', () => {
  it.each([
    { name: 'tree from options when props has none', rule: { field: 'rules', options: [{ id: '7', title: 'x' }] }, want: [{ id: 7, title: 'x', children: [] }] },
    { name: 'no rule gives no tree', rule: undefined, want: [] },
  ])('$name', ({ rule, want }) => {
    expect(permTreeOf(rule)).toEqual(want);
  });
  it.each([
    { value: [1, '2'], want: [1, 2] },
    { value: '3,4', want: [3, 4] },
    { value: null, want: [] },
  ])('ticked ids of $value', ({ value, want }) => {
    expect(tickedOf(value)).toEqual(want);
  });
});
