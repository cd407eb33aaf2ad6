import { beforeEach, describe, expect, it, vi } from 'vitest';
import { accountBody, accountFields, storedValues } from './expressAccount';
import { emptyFreight, freightBody, freightError, newFreeRow, type FreightForm } from './freight';
import { loadRegions, regionsText } from './regions';

const apiRequest = vi.hoisted(() => vi.fn(async (_c: { url: string }) => [{ id: 1, name: '北京市', snum: 1 }]));
vi.mock('../../../core/http', () => ({ apiRequest }));

describe('freight template', () => {
  const ok: FreightForm = { ...emptyFreight(), name: '标准', info: '三个字' };
  it.each([
    { name: 'no name', f: { ...ok, name: ' ' }, want: '请输入模板名称' },
    { name: 'a two-character description', f: { ...ok, info: ' 两字 ' }, want: '请输入运费说明（3-500字）' },
    { name: 'a three-character one passes', f: ok, want: null },
    { name: 'no region row', f: { ...ok, region: [] }, want: '请至少保留一行配送区域' },
    { name: 'free shipping on, a row without regions', f: { ...ok, appoint: 1, free: [newFreeRow()] }, want: '指定包邮需至少添加一个包邮地区' },
    { name: 'free shipping off, the same row', f: { ...ok, appoint: 0, free: [newFreeRow()] }, want: null },
    { name: 'free shipping on, no rows', f: { ...ok, appoint: 1 }, want: '指定包邮需至少添加一个包邮地区' },
    { name: 'custom no-delivery without regions', f: { ...ok, undelivery: 1 }, want: '自定义不配送时请选择不配送区域' },
  ])('$name', ({ f, want }) => expect(freightError(f)).toBe(want));

  it('sends each path\'s last id as city_id', () => {
    const f: FreightForm = {
      ...ok, appoint: 1,
      region: [ok.region[0], { city_ids: [[1, 11], [2]], first: 1, first_price: 5, continue: 1, continue_price: 2 }],
      free: [{ city_ids: [[1, 11, 111]], number: 2, price: 99 }],
      undelives: [[3, 31]],
    };
    const b = freightBody(f);
    expect(b.region.map((r) => r.city_id)).toEqual([[], [11, 2]]);
    expect(b.region[1].city_ids).toEqual([[1, 11], [2]]);
    expect(b.free[0].city_id).toEqual([111]);
    expect(b.undelives).toEqual({ city_id: [31] });
  });
});

describe('regions', () => {
  beforeEach(() => apiRequest.mockClear());
  it('one cache for the run: a second load of a level asks nothing', async () => {
    await loadRegions(0);
    await loadRegions(0);
    expect(apiRequest).toHaveBeenCalledTimes(1);
    expect(apiRequest.mock.calls[0][0].url).toBe('/api/v2/system/city/lst/0');
  });

  it.each([
    { value: [], want: '请选择地区' },
    { value: [[1]], want: '北京市' },
    { value: [[1], [9, 99]], want: '北京市、ID:99' },
    { value: [[1], [9, 99], [2]], want: '北京市、ID:99 等3个' },
  ])('shows $want', async ({ value, want }) => {
    await loadRegions(0);
    expect(regionsText(value)).toBe(want);
  });
});

describe('月结账号', () => {
  it('shows only the fields the company needs, requires them in order, sends only those', () => {
    const fields = accountFields({ partner_id: 1, partner_key: 1, net: 0 });
    expect(fields.map((f) => [f.key, !!f.secret])).toEqual([['account', false], ['key', true]]);
    expect(accountBody(fields, { account: '', key: '' })).toEqual({ error: '请输入月结账号' });
    expect(accountBody(fields, { account: 'a', key: ' ' })).toEqual({ error: '请输入月结密码' });
    expect(accountBody(fields, { account: 'a', key: 'k', net_name: 'x' })).toEqual({ body: { account: 'a', key: 'k' } });
  });

  it.each([
    [{ form_value: { account: 'a', key: 'k' } }, { account: 'a', key: 'k' }],
    [{ fields: [{ field: 'net_name', value: '南山' }] }, { net_name: '南山' }],
    [null, {}],
  ])('stored values of %o', (reply, want) => expect(storedValues(reply)).toEqual(want));
});
