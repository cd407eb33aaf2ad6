import { beforeEach, describe, expect, it, vi } from 'vitest';
import { setFallbackStoreId } from '../../../list/backoffice/store';
import { emptyPoint, pickupType, pointBody, pointError, weekdaysText, type PointForm } from './deliveryPoint';
import { cancelDelivery } from './deliveryRecords';

type Req = { url: string; method: string; data?: unknown };
const apiRequest = vi.hoisted(() => vi.fn<(c: Req) => Promise<unknown>>(async () => null));
vi.mock('../../../core/http', () => ({ apiRequest }));

describe('配送记录 cancel', () => {
  beforeEach(() => {
    apiRequest.mockClear();
    setFallbackStoreId(101);
  });

  it.each([
    { name: 'cancelling the prompt sends nothing', answer: null, said: null, sent: false },
    { name: 'a blank reason is refused', answer: '  ', said: '取消理由不能为空', sent: false },
    { name: 'a reason is posted', answer: ' 顾客取消 ', said: '取消成功', sent: true },
  ])('$name', async ({ answer, said, sent }) => {
    const ask = vi.fn(() => answer);
    expect(await cancelDelivery({ id: 3 }, ask)).toBe(said);
    expect(ask).toHaveBeenCalledWith('请输入取消理由');
    expect(apiRequest.mock.calls.length).toBe(sent ? 1 : 0);
    if (sent) {
      const c = apiRequest.mock.calls[0][0];
      expect([c.url, String(c.data)]).toEqual(['/api/workbench/delivery/order/cancel/3', 'reason=%E9%A1%BE%E5%AE%A2%E5%8F%96%E6%B6%88']);
    }
  });
});

describe('配送门店', () => {
  const ok: PointForm = { ...emptyPoint(), station_name: '店', contact_name: '人', phone: '1', station_address: '址', lng: '113.2', lat: '23.1', business_date: [3, 1], switch_take: true };
  it.each([
    { name: 'no name', f: { ...ok, station_name: '' }, want: '请输入提货点名称' },
    { name: 'no position', f: { ...ok, lat: 'x' }, want: '请填写经纬度' },
    { name: 'neither type ticked', f: { ...ok, switch_take: false }, want: '请选择提货类型' },
    { name: 'no weekday', f: { ...ok, business_date: [] }, want: '请选择营业日期' },
    { name: 'complete', f: ok, want: null },
  ])('$name', ({ f, want }) => expect(pointError(f)).toBe(want));

  it('sends numbers for the position and 1/0 for the switches', () => {
    expect(pointBody(ok)).toMatchObject({ lng: 113.2, lat: 23.1, switch_city: 0, switch_take: 1, status: 1, type: 0, business_date: [1, 3] });
  });

  it.each([
    [{ switch_city: 1, switch_take: 1 }, '同城配送、到店自提'], [{ switch_take: 1 }, '到店自提'], [{ switch_city: 1 }, '同城配送'], [{}, '--'],
  ])('type of %o', (r, want) => expect(pickupType(r)).toBe(want));

  it.each([[[1, 7], '周一、周日'], ['[2,3]', '周二、周三'], ['bad', '']])('weekdays of %o', (v, want) => expect(weekdaysText(v)).toBe(want));
});
