import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { setErpRequest } from '../../list/erp/api';
import { setNotices } from '../../list/erp/notice';
import { itemsOf } from './config/dict';
import { savedEntry } from './config/FieldOptions';
import { categorySaves, type CatRow } from './goods/categories';
import { CategoryManager } from './goods/CategoryManager';
import { allGoods, blankSku, saveBody } from './goods/goods';
import { CONFIG_KEY, enterGroup, initialFrame, OVERVIEW_KEY, shownModule } from './nav';

afterEach(() => { setErpRequest(null); setNotices(null); });

describe('navigation', () => {
  it.each([
    ['stock', 'overview', OVERVIEW_KEY],
    ['channel', 'channel', OVERVIEW_KEY],
    ['inventory', 'inventory', 'stock'],
    ['sales', 'sales', OVERVIEW_KEY],
  ])('the view opened with %s shows group %s on %s', (tab, group, module) => {
    const s = initialFrame(tab, false);
    expect([s.group, shownModule(s)]).toEqual([group, module]);
  });
  it('a shared report opens the report module; entering a group clears the hints', () => {
    expect(shownModule(initialFrame(undefined, true))).toBe('report');
    const s = { ...initialFrame('goods', false), module: CONFIG_KEY, subTab: 'cat' as const, aux: { kind: 'spread' as const } };
    expect(enterGroup(s, 'purchase')).toMatchObject({ group: 'purchase', module: OVERVIEW_KEY, subTab: null, aux: null });
  });
});

it('dictionary items show by sort, then id', () => {
  const list = [{ id: 7, type: 'a', sort: 2 }, { id: 9, type: 'a', sort: 1 }, { id: 4, type: 'a', sort: 1 }, { id: 1, type: 'b', sort: 0 }];
  expect(itemsOf(list, 'a').map((i) => i.id)).toEqual([4, 9, 7]);
});

it('a unit or tax rate keeps its other fields and is saved enabled, the rate within 0…100', () => {
  expect(savedEntry('tax', { id: 3, name: ' 高 ', rate: 130, raw: { id: 3, name: '高', rate: 1, note: 'x' } })).toEqual({ id: 3, name: '高', rate: 100, status: 1, note: 'x' });
  expect(savedEntry('tax', { id: 0, name: '负', rate: -5, raw: null }, 42)).toEqual({ id: 42, name: '负', rate: 0, status: 1 });
});

describe('goods save', () => {
  it.each([
    ['a blank name', { name: ' ' }, [blankSku()], '请填写商品名称'],
    ['only an empty SKU line', { name: '油' }, [blankSku()], '请至少添加一个规格'],
  ])('%s is refused', (_c, g, skus, warn) => expect(saveBody(g, skus, true)).toEqual({ warn }));
  it('sends the lines with a specification, a code or a price, and the id of an edited record', () => {
    const made = saveBody({ id: 5, name: '油', skus: [] }, [{ ...blankSku(), cost: 3 }, blankSku(), { ...blankSku(), attr_value: '1L' }], false);
    expect('body' in made && made.body).toMatchObject({ product_id: 5, is_new: 0, skus: [{ cost: 3 }, { attr_value: '1L' }] });
  });
  it('the export pages through every page of the list', async () => {
    const pages: number[] = [];
    setErpRequest(async (c) => {
      const page = Number(c.params?.page);
      pages.push(page);
      return { list: Array.from({ length: page < 3 ? 100 : 5 }, (_, i) => ({ id: page * 1000 + i })), count: 205, pages: 3 };
    });
    expect(await allGoods({ keyword: 'x' })).toHaveLength(205);
    expect(pages).toEqual([1, 2, 3]);
  });
});

describe('category manager', () => {
  const stored = (id: number, name: string): CatRow => ({ id, name, pid: 0, sort: id, stored: true });
  it('refuses duplicate names before any request, and sends changed rows before new ones', () => {
    expect(categorySaves([stored(1, '油'), { ...stored(-1, ' 油 '), stored: false }], [stored(1, '油')])).toEqual({ warn: '分类名称不能重复' });
    expect(categorySaves([{ ...stored(-1, '新'), sort: 0, stored: false }, stored(1, '油'), stored(2, '盒子')], [stored(1, '油'), stored(2, '礼盒')]))
      .toEqual({ saves: [{ id: 2, name: '盒子', pid: 0, sort: 2 }, { name: '新', pid: 0, sort: 0 }] });
  });
  it('a failed delete keeps the row and says why', async () => {
    const error = vi.fn();
    setNotices({ ok: vi.fn(), warn: vi.fn(), error });
    setErpRequest(async (c) => {
      if (c.method === 'get') return { list: [{ id: 1, name: '粮油' }] };
      throw new Error('分类下有商品');
    });
    render(<CategoryManager onClose={() => undefined} onSaved={() => undefined} />);
    fireEvent.click(await screen.findByRole('button', { name: '删除 粮油' }));
    await waitFor(() => expect(error).toHaveBeenCalledWith('删除失败：分类下有商品'));
    expect(screen.getByDisplayValue('粮油')).toBeTruthy();
  });
});
