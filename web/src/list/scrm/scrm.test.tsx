import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { setScrmRequest, type ScrmRequest } from './api';
import { defineScrmPage, notBlank } from './define';
import { fmtMonthDay, fmtTags, SCRM_PAGE_SIZE, splitNames, staffText } from './format';
import { pageCount } from '../read';
import { ScrmListPage } from './ScrmListPage';

afterEach(() => setScrmRequest(null));

describe('formats', () => {
  it.each([
    ['["a","b"]', 'a、b'],
    [['x', 'y'], 'x、y'],
    ['not json', '—'],
    ['', '—'],
    [null, '—'],
  ])('tags %j show as %s', (tags, want) => expect(fmtTags(tags)).toBe(want));

  it.each([
    ['a，b, ,c', ['a', 'b', 'c']],
    [' 张三 ,李四，', ['张三', '李四']],
    ['', []],
  ])('the staff text %j splits into %j', (text, want) => expect(splitNames(text)).toEqual(want));

  it('a staff list stored as JSON text opens joined with ","', () => expect(staffText('["a","b"]')).toBe('a,b'));

  it.each([
    [0, 1], [20, 1], [21, 2], [41, 3],
  ])('a count of %i fills %i pages', (count, pages) => expect(pageCount(count, SCRM_PAGE_SIZE)).toBe(pages));

  it.each([
    ['2024-05-03 09:00:00', '5-03'],
    ['', '—'],
    ['garbage', '—'],
  ])('added at %j shows %s', (v, want) => expect(fmtMonthDay(v)).toBe(want));
});

const def = defineScrmPage({
  key: 't', title: '测试页', list: { url: '/t/lst' },
  columns: [{ title: '名称', render: (r) => String(r.name) }],
  empty: '暂无',
  tools: [{ label: '新建', run: (p) => p.edit(null) }],
  editor: {
    title: () => '新建', fields: [{ key: 'name', label: '名称' }], initial: () => ({ name: 'x' }), needsStore: true,
    checks: [notBlank('name', '请填写名称')], send: () => Promise.resolve(null), done: () => '已保存', failure: '保存失败',
  },
});

function mount(count: number, storeId = 101) {
  const calls: Array<{ url: string; method: string; params?: Record<string, unknown> }> = [];
  const request: ScrmRequest = (c) => {
    calls.push(c);
    return Promise.resolve({ list: Array.from({ length: Math.min(20, count) }, (_, i) => ({ id: i + 1, name: `n${i}` })), count });
  };
  setScrmRequest(request);
  const toast = vi.fn();
  render(<ScrmListPage def={def} toast={toast} storeId={() => storeId} />);
  return { calls, toast };
}

describe('the skin', () => {
  it.each([
    [41, '1 / 3'],
    [21, '1 / 2'],
  ])('a count of %i shows the pager at %s', async (count, text) => {
    const { calls } = mount(count);
    expect(await screen.findByText(text)).toBeTruthy();
    expect(screen.getByText(`共 ${count} 条`)).toBeTruthy();
    expect(calls[0].params).toMatchObject({ page: 1, limit: 20 });
  });

  it.each([20, 0])('a count of %i shows no pager', async (count) => {
    mount(count);
    await screen.findByText(`共 ${count} 条`);
    expect(screen.queryByText('下一页')).toBeNull();
  });

  it('without a store a save toasts the refusal and sends nothing', async () => {
    const { calls, toast } = mount(1, 0);
    await screen.findByText('n0');
    fireEvent.click(screen.getByText('新建'));
    fireEvent.click(screen.getByText('保存'));
    await waitFor(() => expect(toast).toHaveBeenCalledWith('请先选择一家店铺', 'warning'));
    expect(calls.every((c) => c.method === 'get')).toBe(true);
  });
});
