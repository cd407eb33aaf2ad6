import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { setErpRequest } from '../../../list/erp/api';
import { setNotices } from '../../../list/erp/notice';
import { replaceBrowserFeatures } from '../../../desktop/browser';
import { Barcodes } from './Barcodes';
import { barcodeBody, blankBarcode, comboBody, comboForm, labelHtml, mappingEntries, templateBody, templateForm, type BarcodeForm } from './catalogue';

afterEach(() => { setErpRequest(null); setNotices(null); });

describe('save bodies', () => {
  it.each([
    ['', '{品名} {规格}'],
    ['   ', '{品名} {规格}'],
    [' {品牌} {品名} ', '{品牌} {品名}'],
  ])('a template with title format %j stores %s', (fmt, stored) => {
    const made = templateBody({ ...templateForm(null, '粮油'), name: ' 生鲜 ', title_format: fmt, spec_tpl: ' ' });
    expect('body' in made && made.body).toMatchObject({ name: '生鲜', title_format: stored, spec_tpl: [], category_map: ['自动匹配'], category: '粮油' });
  });
  it('a stored description outside the four opens as 取商品卖点', () => {
    expect(templateForm({ description: '别的', spec_tpl: ['重量', '产地'] }, '').description).toBe('取商品卖点');
    expect(templateForm({ spec_tpl: ['重量', '产地'] }, '').spec_tpl).toBe('重量 / 产地');
  });
  it.each([
    [{ code: ' ', name: 'x', items: [{ product_id: 1, qty: 1 }] }, '请填写组合编码与名称'],
    [{ code: 'A', name: 'x', items: [{ product_id: 0, qty: 1 }] }, '请至少选择一个子商品'],
  ])('a combo %o is refused with %s', (patch, warn) => expect(comboBody({ ...comboForm(null), ...patch })).toEqual({ warn }));
  it.each([
    [{ product_id: 0, barcode: '1' }, { warn: '请选择商品' }],
    [{ product_id: 1, barcode: ' ' }, { warn: '请填写条码值' }],
    [{ product_id: 1, barcode: ' 69 ', spec: ' 12瓶/箱 ' }, { body: { id: 0, product_id: 1, barcode: '69', type: 'main', spec: '12瓶/箱', status: 0, sku: 'SC500' } }],
  ])('a barcode rule %o gives %o', (patch, out) => {
    expect(barcodeBody({ ...blankBarcode(), ...patch } as BarcodeForm, [{ id: 1, barcode: 'SC500' }])).toEqual(out);
  });
});

it('the label page escapes every value it shows', () => {
  const html = labelHtml({ product_name: '<img src=x onerror=alert(1)>', barcode: 'A&B', sku: '"x"', type: 'box', spec: '<b>' });
  expect(html).not.toMatch(/<img|<b>/);
  expect(html).toContain('&lt;img src=x onerror=alert(1)&gt;');
  expect(html).toContain('<title>条码标签 A&amp;B</title>');
  expect(html).toContain('&quot;x&quot; · 箱码 · &lt;b&gt;');
});

it('the mapping sends only the filled inputs, trimmed', () => {
  expect(mappingEntries({ 1: { 抖音: ' 粮油 ', 小红书: ' ' }, 2: { 抖音: '' } })).toEqual([{ cate_id: 1, platform: '抖音', cat_name: '粮油' }]);
});

it('printing a printed barcode prints again and asks nothing of the server; a refused window marks nothing', async () => {
  const ok = vi.fn();
  const warn = vi.fn();
  setNotices({ ok, warn, error: vi.fn() });
  const posts: string[] = [];
  setErpRequest(async (c) => {
    if (c.method === 'post') posts.push(c.url);
    if (c.url.endsWith('barcode/list')) return { list: [{ id: 1, product_name: '油', barcode: '69', type: 'main', status: 1 }, { id: 2, product_name: '茶', barcode: '70', type: 'tag', status: 0 }] };
    return { list: [] };
  });
  const opened: string[] = [];
  // A window whose page is still loading: the label is written once it has loaded.
  const win = { document: { readyState: 'loading' }, location: { href: 'about:blank' }, addEventListener: () => undefined } as unknown as Window;
  let refuse = false;
  const restore = replaceBrowserFeatures({ open: (u) => { opened.push(u); return refuse ? null : win; } });
  try {
    render(<Barcodes />);
    const buttons = await screen.findAllByRole('button', { name: '打印' });
    fireEvent.click(buttons[0]);
    await waitFor(() => expect(ok).toHaveBeenCalledWith('该条码已标记打印，已重新输出标签'));
    expect(posts).toEqual([]);
    fireEvent.click(buttons[1]);
    await waitFor(() => expect(posts).toEqual(['/api/work/erp/catalog/barcode/print']));
    expect(opened).toHaveLength(2);
    refuse = true;
    fireEvent.click(buttons[1]);
    await waitFor(() => expect(warn).toHaveBeenCalledWith('打印窗口未能打开'));
    expect(posts).toHaveLength(1);
  } finally {
    restore();
  }
});
