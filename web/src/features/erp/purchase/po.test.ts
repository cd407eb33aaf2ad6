import { describe, expect, it } from 'vitest';
import { blankLine, linesCents, poBody, poState, returnBody } from './po';

describe('purchase orders', () => {
  it.each([
    [0, '待提交', ['view']],
    [1, '待审核', ['view', 'audit', 'delete']],
    [2, '在途', ['view', 'receive']],
    [3, '已入库', ['view', 'print']],
    [9, '—', []],
  ])('state %i reads %s and offers %j', (status, label, actions) => expect(poState(status)).toMatchObject({ label, actions }));

  const head = { supplier_name: '山野', warehouse_name: '主仓库', eta: '', remark: '' };
  it.each([
    ['no warehouse', { ...head, warehouse_name: ' ' }, [{ ...blankLine(), product_id: 1, unique_key: 'k' }], '请填写供应商与收货仓'],
    ['a line of quantity 0', head, [{ ...blankLine(), product_id: 1, unique_key: 'k', qty: 0 }], '请至少选择 1 个 SKU 并填写数量'],
  ])('%s is refused', (_c, h, lines, warn) => expect(poBody(h, lines)).toEqual({ warn }));

  it('sends only complete lines; 2 × 3.5 and 1 × 10 total ¥17.00', () => {
    const lines = [{ ...blankLine(), product_id: 1, unique_key: 'a', qty: 2, price: 3.5 }, { ...blankLine(), product_id: 2, unique_key: 'b', qty: 1, price: 10 }, blankLine()];
    expect(linesCents(lines)).toBe(1700);
    const made = poBody(head, lines);
    expect('body' in made && (made.body.items as unknown[]).length).toBe(2);
  });

  it.each([
    [{ supplier_name: '', unique_key: 'k', qty: 1, to_type: '报废' }, null],
    [{ supplier_name: '', unique_key: 'k', qty: 1, to_type: '供应商退' }, '请选择供应商'],
    [{ supplier_name: 's', unique_key: '', qty: 1, to_type: '供应商退' }, '请选择商品 / SKU'],
    [{ supplier_name: 's', unique_key: 'k', qty: 0, to_type: '供应商退' }, '请填写商品与数量'],
  ])('a purchase return %j', (f, warn) => {
    const r = returnBody(f);
    expect('warn' in r ? r.warn : null).toBe(warn);
  });
});
