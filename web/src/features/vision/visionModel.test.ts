import { describe, expect, it } from 'vitest';
import { amountText, barWidth, percent, editPatch, parseExtract, parseExtractRow, reviewScore, sortForReview, storeColour, type Extract } from './visionModel';

const intent = (over: Record<string, unknown> = {}, fields: Record<string, unknown> = {}): Extract =>
  parseExtractRow({
    id: 1, label: 'order', extract_status: 1, status: 1, confidence: 0.9, nick: '阿明',
    extract: { customer: '王女士', address: '杭州市西湖区', items: [{ name: '茶叶', qty: 1, price: 10 }], ...fields },
    ...over,
  })!;

describe('review score', () => {
  it.each([
    { name: 'a sound order', x: intent(), want: 0 },
    { name: 'low confidence', x: intent({ confidence: 0.59 }), want: 1 },
    { name: 'confidence at the line', x: intent({ confidence: 0.6 }), want: 0 },
    { name: 'no confidence sent counts as doubtful', x: intent({ confidence: undefined }), want: 1 },
    { name: 'nick stands in for the customer', x: intent({}, { customer: '' }), want: 0 },
    { name: 'no one to deliver to', x: intent({ nick: ' ' }, { customer: '' }), want: 1 },
    { name: 'order without address', x: intent({}, { address: '' }), want: 0.5 },
    { name: 'wholesale without address', x: intent({ label: 'wholesale' }, { address: '' }), want: 0 },
    { name: 'wholesale: no items, no one, 0.5', x: intent({ label: 'wholesale', nick: '', confidence: 0.5 }, { customer: '', items: [] }), want: 3 },
    { name: 'order: all missing', x: intent({ nick: '', confidence: 0.5 }, { customer: '', items: [], address: '' }), want: 3.5 },
  ])('$name', ({ x, want }) => {
    expect(reviewScore(x)).toBe(want);
  });

  it('lists the most doubtful first and keeps the order of equals', () => {
    const list = [intent({ id: 1 }), intent({ id: 2, confidence: 0.1 }), intent({ id: 3 }), intent({ id: 4, nick: '', confidence: 0.5 }, { customer: '', items: [], address: '' })];
    expect(sortForReview(list).map((x) => x.id)).toEqual([4, 2, 1, 3]);
  });
});

describe('store colour', () => {
  it.each([
    { name: 'empty name', store: '', want: '#01cba9' },
    { name: 'one letter', store: 'a', want: '#3b82f6' },
    { name: 'two letters', store: 'ab', want: '#8b5cf6' },
    { name: 'no overflow yet', store: 'hello', want: '#ef4444' },
    { name: 'hash with the top bit set stays unsigned', store: 'polygenelubricants', want: '#f59e0b' },
    { name: 'chinese name past 32 bits', store: '衡岫旗舰店', want: '#ef4444' },
  ])('$name', ({ store, want }) => {
    expect(storeColour(store)).toBe(want);
  });
});

describe('extract parsing', () => {
  const fields = { customer: '李', phone: '138', items: [{ name: '米', spec: '5kg', qty: '2', price: 30 }] };
  it.each([
    { name: 'object', raw: fields, want: { customer: '李', phone: '138', items: [{ name: '米', spec: '5kg', qty: 2, price: 30 }] } },
    { name: 'JSON text', raw: JSON.stringify(fields), want: { customer: '李', items: [{ name: '米', qty: 2, price: 30 }] } },
    { name: 'unparsable text', raw: '{customer: 李', want: { customer: '', items: [] } },
    { name: 'JSON text of a list', raw: '[1,2]', want: { customer: '', items: [] } },
    { name: 'number', raw: 7, want: { customer: '', items: [] } },
    { name: 'null', raw: null, want: { customer: '', items: [] } },
    { name: 'items not a list', raw: { customer: '李', items: 'x' }, want: { customer: '李', items: [] } },
    { name: 'non-object items dropped, bad numbers 0', raw: { items: [null, 'x', { name: '盐', qty: 'many', price: null }] }, want: { items: [{ name: '盐', spec: '', qty: 0, price: 0 }] } },
    { name: 'nested object as a field is no text', raw: { customer: { name: '<b>x</b>' } }, want: { customer: '' } },
  ])('$name', ({ raw, want }) => {
    expect(parseExtract(raw)).toMatchObject(want);
  });

  it('an unparsable extract shows missing items and no amount', () => {
    const x = parseExtractRow({ id: 9, label: 'order', extract: 'not json' })!;
    expect(x.extract.items).toEqual([]);
    expect(amountText(x.extract.items)).toBe('—');
  });
});

describe('edit patch', () => {
  it.each([
    { name: 'no earlier remark', remark: '', want: '发货仓库：广州仓' },
    { name: 'earlier remark kept', remark: '加急', want: '加急 · 发货仓库：广州仓' },
  ])('$name', ({ remark, want }) => {
    const x = intent({}, { remark });
    const p = editPatch(x, { customer: '王', phone: '139', address: '上海', warehouse: '广州仓', items: [{ name: '茶', spec: '', qty: 0, price: -1 }] });
    expect(p).toEqual({ customer: '王', phone: '139', address: '上海', remark: want, items: [{ name: '茶', spec: '', qty: 1, price: 0 }] });
  });
});

describe('overview bars and rates', () => {
  it.each([
    { name: 'share of the whole', value: 30, whole: 60, min: 8, width: 50, rate: 50 },
    { name: 'a small share keeps its minimum', value: 1, whole: 100, min: 8, width: 8, rate: 1 },
    { name: 'nothing captured: empty bar, rate 0', value: 5, whole: 0, min: 8, width: 0, rate: 0 },
    { name: 'rates round', value: 2, whole: 3, min: 6, width: 200 / 3, rate: 67 },
  ])('$name', ({ value, whole, min, width, rate }) => {
    expect(barWidth(value, whole, min)).toBeCloseTo(width);
    expect(percent(value, whole)).toBe(rate);
  });
});
