import { describe, expect, it } from 'vitest';
import { erpEncode, failureNotice, listOf } from './api';
import { erpCsvText, fmtMoney, fmtSize, fmtTime, pagerWindow } from './format';
import { archiveChoices, brandChoices, dictChoices } from './pickerOptions';
import { clampRate } from './settings';
import { markShown } from '../../core/shownError';

describe('pager window', () => {
  it.each([
    [6, 12, '1 2 3 … 5 6 7 … 11 12'],
    [1, 12, '1 2 3 … 11 12'],
    [4, 12, '1 2 3 4 5 … 11 12'],
    [3, 7, '1 2 3 4 5 6 7'],
    [1, 0, '1'],
  ])('page %i of %i', (page, pages, shown) => {
    expect(pagerWindow(page, pages).map((c) => (c === 'gap' ? '…' : c)).join(' ')).toBe(shown);
  });
});

describe('CSV', () => {
  it.each([
    ['say "hi"', '"say ""hi"""'],
    ['=SUM(A1)', '"\'=SUM(A1)"'],
    ['+86 138', '"\'+86 138"'],
    ['@cmd', '"\'@cmd"'],
    ['-5', '"-5"'],
    ['+1.5e3', '"+1.5e3"'],
    ['-x', '"\'-x"'],
  ])('%s is written as %s', (cell, written) => {
    expect(erpCsvText(['h'], [[cell]])).toBe(`\ufeff"h"\r\n${written}`);
  });
});

describe('formats', () => {
  it.each([[1234.5, '¥1,234.50'], ['x', '¥0.00'], [0, '¥0.00'], [-3, '¥-3.00']])('money %s', (v, t) => expect(fmtMoney(v)).toBe(t));
  it.each([[1536, '2 KB'], [5.5 * 1048576, '5.5 MB'], [100, '100 B']])('size %s', (v, t) => expect(fmtSize(v)).toBe(t));
  it('time in local two-digit fields; 0 is a dash', () => {
    const sec = new Date(2024, 0, 5, 7, 3).getTime() / 1000;
    expect(fmtTime(sec)).toBe('2024-01-05 07:03');
    expect(fmtTime(0)).toBe('—');
    expect(fmtTime(undefined)).toBe('—');
  });
  it.each([[130, 100], [-5, 0], [13, 13]])('tax rate %s is kept as %s', (v, r) => expect(clampRate(v)).toBe(r));
});

describe('ErpApi', () => {
  it('form-encodes objects as JSON text and null as ""', () => {
    expect(erpEncode({ a: 1, b: null, c: undefined, d: [1, 2], e: { x: 'y' }, f: 't' }).toString())
      .toBe(new URLSearchParams({ a: '1', b: '', c: '', d: '[1,2]', e: '{"x":"y"}', f: 't' }).toString());
  });
  it.each([
    [[{ id: 1 }], 1],
    [{ list: [{ id: 1 }, { id: 2 }] }, 2],
    [{ data: { list: [{ id: 1 }] } }, 1],
    [{ data: [{ id: 1 }] }, 1],
    ['nothing', 0],
  ])('reads lists tolerantly (%j)', (reply, n) => expect(listOf(reply)).toHaveLength(n));
  it('a page notice takes the request wrapper\'s notice over with its own text', () => {
    const closed: string[] = [];
    const shown = (t: string) => markShown(new Error(t), { text: t, close: () => void closed.push(t) });
    expect(failureNotice(shown('名称重复'), '保存失败')).toBe('保存失败：名称重复');
    expect(failureNotice(shown('保存失败：名称重复'), '保存失败')).toBe('保存失败：名称重复');
    expect(failureNotice(new Error('名称重复'), '保存失败')).toBe('保存失败：名称重复');
    expect(failureNotice(new Error(''), '保存失败')).toBe('保存失败');
    expect(closed).toEqual(['名称重复', '保存失败：名称重复']);
  });
});

describe('picker choices', () => {
  it('an archive offers blank, entries, the unknown value as history, then creation', () => {
    expect(archiveChoices('units', [{ id: 1, name: '瓶' }], '盒', { placeholder: '未设置' }).map((c) => c.label))
      .toEqual(['未设置', '瓶', '盒（历史）', '＋ 新建…']);
    expect(archiveChoices('tax_rates', [{ id: 1, name: '增值税', rate: 13 }], '13').map((c) => [c.value, c.label]))
      .toEqual([['', '请选择'], ['13', '增值税（13%）'], ['__new__', '＋ 新建…']]);
  });
  it('a dictionary skips fixed choices the list holds and list entries with a fixed label', () => {
    const fixed = [{ value: '现结', label: '现结' }, { value: 'm30', label: '月结' }];
    expect(dictChoices([{ value: '现结', label: '现结' }, { value: '月结', label: '月结' }, { value: '周结', label: '周结' }], '', { fixed }).map((c) => c.value))
      .toEqual(['', 'm30', '现结', '周结', '__new__']);
  });
  it('a brand not in the list shows as history', () => {
    expect(brandChoices([{ id: 1, brand_name: '山野' }], { id: 7, name: '旧牌' }).map((c) => c.label)).toEqual(['未指定品牌', '山野', '旧牌（历史）', '＋ 新建品牌…']);
  });
});
