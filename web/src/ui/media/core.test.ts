import { describe, expect, it } from 'vitest';
import { confirmedUrls, groupTree, isVideoUrl, moveOptions, pageWindow, toggled, toggledAll, type MediaItem } from './core';

describe('pageWindow', () => {
  it.each([
    { name: 'one page', page: 1, pages: 1, want: [1] },
    { name: 'all fit', page: 2, pages: 3, want: [1, 2, 3] },
    { name: 'first page of many', page: 1, pages: 10, want: [1, 2, '…', 10] },
    { name: 'middle: gaps both sides', page: 5, pages: 10, want: [1, '…', 4, 5, 6, '…', 10] },
    { name: 'next to the first: no gap before', page: 3, pages: 10, want: [1, 2, 3, 4, '…', 10] },
    { name: 'a gap of one page still shows "…"', page: 4, pages: 10, want: [1, '…', 3, 4, 5, '…', 10] },
    { name: 'last page', page: 10, pages: 10, want: [1, '…', 9, 10] },
  ])('$name', ({ page, pages, want }) => {
    expect(pageWindow(page, pages)).toEqual(want);
  });
});

describe('groups', () => {
  const flat = [
    { attachment_category_id: 2, attachment_category_name: '夏季', pid: 1 },
    { attachment_category_id: 1, attachment_category_name: '商品', pid: 0 },
    { attachment_category_id: 3, attachment_category_name: '孤儿', pid: 99 },
  ];

  it('puts a group under its parent wherever it comes in the list, and one without its parent at the top', () => {
    const tree = groupTree(flat);
    expect(tree.map((g) => g.attachment_category_id)).toEqual([1, 3]);
    expect(tree[0].children.map((g) => g.attachment_category_id)).toEqual([2]);
  });

  it('labels children of the move options with their parent', () => {
    expect(moveOptions(groupTree(flat))).toEqual([
      { value: 1, label: '商品' }, { value: 2, label: '商品 / 夏季' }, { value: 3, label: '孤儿' },
    ]);
  });
});

describe('selection', () => {
  it.each([
    { name: 'multi adds in click order', sel: [3], id: 1, multi: true, want: [3, 1] },
    { name: 'multi removes a chosen one', sel: [3, 1], id: 3, multi: true, want: [1] },
    { name: 'single replaces', sel: [3], id: 1, multi: false, want: [1] },
    { name: 'single clicks off the chosen one', sel: [3], id: 3, multi: false, want: [] },
  ])('toggled: $name', ({ sel, id, multi, want }) => {
    expect(toggled(sel, id, multi)).toEqual(want);
  });

  it.each([
    { name: 'adds the page after what other pages hold', sel: [9, 2], page: [1, 2, 3], want: [9, 2, 1, 3] },
    { name: 'all of the page chosen: removes only the page', sel: [9, 1, 2, 3], page: [1, 2, 3], want: [9] },
  ])('toggledAll: $name', ({ sel, page, want }) => {
    expect(toggledAll(sel, page)).toEqual(want);
  });

  const items: MediaItem[] = [1, 2, 3].map((id) => ({ attachment_id: id, attachment_name: `n${id}`, attachment_src: `/u/${id}.png` }));
  it('"确定" gives the current page\'s chosen items in selection order, and drops ones from other pages', () => {
    expect(confirmedUrls([3, 42, 1], items)).toEqual(['/u/3.png', '/u/1.png']);
    expect(confirmedUrls([42], items)).toEqual([]);
  });
});

describe('isVideoUrl', () => {
  it.each([
    { url: '/a/b.mp4', want: true },
    { url: '/a/b.MOV', want: true },
    { url: '/a/b.m4v?sign=1&t=2', want: true },
    { url: '/a/b.webm', want: true },
    { url: '/a/b.png', want: false },
    { url: '/a/mp4.png', want: false },
    { url: '/a/b.mp4x', want: false },
  ])('$url', ({ url, want }) => {
    expect(isVideoUrl(url)).toBe(want);
  });
});
