import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { setErpRequest } from '../../list/erp/api';
import { setNotices } from '../../list/erp/notice';
import { DocList } from './sales/DocList';
import { PoPage } from './purchase/PoPage';
import { QtyPage } from './stock/QtyPage';

afterEach(() => { setErpRequest(null); setNotices(null); });

type Call = { url: string; method: string; data?: unknown };
const notices = () => {
  const n = { ok: vi.fn(), warn: vi.fn(), error: vi.fn() };
  setNotices(n);
  return n;
};
const posted = (calls: Call[], path: string) => calls.filter((c) => c.method === 'post' && c.url.endsWith(path));

describe('stock adjustment', () => {
  const row = (q: number) => ({ unique_key: 'goods:1:a', name: '油', spec: '1L', per_wh: { 主仓库: q }, total: q, warehouse: '主仓库' });
  it.each([
    ['the quantity is unchanged on the server', 3, '7.8', { unique_key: 'goods:1:a', wh: '主仓库', next_qty: '7' }, null],
    ['the quantity moved since it was shown', 5, '7', null, '主仓库库存已变动（当前 5），请刷新后重新调整'],
  ])('when %s', async (_c, reread, entered, sent, warned) => {
    const n = notices();
    const calls: Call[] = [];
    let reads = 0;
    setErpRequest(async (c) => {
      calls.push(c);
      if (c.method === 'post') return {};
      reads++;
      return { list: [row(reads === 1 ? 3 : reread)], warehouses: ['主仓库'], list_warehouses: ['主仓库'] };
    });
    render(<QtyPage />);
    fireEvent.click(await screen.findByRole('button', { name: '调整' }));
    fireEvent.change(screen.getByRole('spinbutton'), { target: { value: entered } });
    fireEvent.click(screen.getByRole('button', { name: '确认调整' }));
    await waitFor(() => expect(reads).toBeGreaterThanOrEqual(2));
    await waitFor(() => expect(warned ? n.warn : n.ok).toHaveBeenCalled());
    const adj = posted(calls, 'stock/qty_adjust');
    if (sent) expect(Object.fromEntries(adj[0].data as URLSearchParams)).toMatchObject(sent);
    else expect(adj).toEqual([]);
    if (warned) expect(n.warn).toHaveBeenCalledWith(warned);
  });
});

describe('document list', () => {
  const sources = (c: Call) => {
    if (c.url.endsWith('sales/list')) return { list: [{ src_id: 9, order_sn: 'S9', status: 1, add_time: 10 }] };
    if (c.url.endsWith('order/erpList')) return { list: [{ id: 4, order_no: 'E4', status: 1, add_time: 20 }] };
    return { list: [] };
  };
  it.each([
    ['only store orders', ['S9'], [], '仅 ERP 自有单支持状态流转，店面镜像单 / 售后单为只读'],
    ['a mixed selection', ['S9', 'E4'], ['4'], null],
  ])('bulk ship with %s', async (_c, picked, ids, warned) => {
    const n = notices();
    const calls: Call[] = [];
    setErpRequest(async (c) => {
      calls.push(c);
      return c.method === 'post' ? { ok: 1, skip: [] } : sources(c);
    });
    render(<DocList type="all" setType={() => undefined} />);
    for (const no of picked) fireEvent.click(await screen.findByRole('checkbox', { name: `选择 ${no}` }));
    fireEvent.click(screen.getByRole('button', { name: '批量发货' }));
    if (warned) await waitFor(() => expect(n.warn).toHaveBeenCalledWith(warned));
    else await waitFor(() => expect(n.ok).toHaveBeenCalledWith('批量发货成功 1 单'));
    const sent = posted(calls, 'order/status').map((c) => Object.fromEntries(c.data as URLSearchParams));
    expect(sent.map((b) => JSON.parse(b.ids))).toEqual(ids.length ? [ids.map(Number)] : []);
  });
});

it('a second click on 确认入库 while the receipt runs books nothing more', async () => {
  notices();
  const calls: Call[] = [];
  let finish: (v: unknown) => void = () => undefined;
  setErpRequest((c) => {
    calls.push(c);
    if (c.method === 'post') return new Promise((r) => { finish = r; });
    if (c.url.endsWith('po/list')) return Promise.resolve({ list: [{ id: 3, order_sn: 'PO-3', status: 2 }] });
    return Promise.resolve({ list: [] });
  });
  render(<PoPage />);
  const receive = await screen.findByRole('button', { name: '确认入库' });
  fireEvent.click(receive);
  await waitFor(() => expect(receive).toHaveProperty('disabled', true));
  fireEvent.click(receive);
  finish({});
  await waitFor(() => expect(receive).toHaveProperty('disabled', false));
  expect(posted(calls, 'po/receive')).toHaveLength(1);
});
