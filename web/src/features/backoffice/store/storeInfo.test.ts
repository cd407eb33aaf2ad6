import { describe, expect, it } from 'vitest';
import {
  commissionText, deliveryWays, formFromInfo, marginOf, NO_POSITION, openSwitchLocked, readGeocode,
  roundedPosition, storeInfoBody, withHour, withMinute, type StoreForm,
} from './storeInfo';

describe('formFromInfo', () => {
  it.each([
    { name: 'position from mer_take_location', info: { mer_take_location: [31.2, 121.5], lat: 1, long: 2 }, want: { lat: '31.2', lng: '121.5' } },
    { name: 'a one-element location falls back to lat and long', info: { mer_take_location: [31.2], lat: '30.1', long: '120.2' }, want: { lat: '30.1', lng: '120.2' } },
    { name: 'an empty location falls back to lat and long', info: { mer_take_location: ['', ''], lat: 30, long: 120 }, want: { lat: '30', lng: '120' } },
    { name: 'no position at all', info: { lat: '', long: null }, want: { lat: '', lng: '' } },
  ])('$name', ({ info, want }) => {
    const f = formFromInfo(info);
    expect({ lat: f.lat, lng: f.lng }).toEqual(want);
  });

  it('reads the editable fields, tolerating comma texts and missing values', () => {
    expect(formFromInfo({ mer_name: 'x', mer_banner: 'b.png', mer_certificate: 'a.png, b.png', delivery_way: '1,3', mer_take_time: ['09:30', '21:00'] }))
      .toEqual({
        mer_banner: 'b.png', mer_avatar: '', mini_banner: '', mer_info: '', mer_keyword: '', mer_address: '',
        mer_certificate: ['a.png', 'b.png'], delivery_way: ['1', '3'], mer_take_time: ['09:30', '21:00'], lat: '', lng: '',
      });
  });
});

describe('deliveryWays', () => {
  it.each([
    { name: 'list of numbers', v: [1, 2], want: ['1', '2'] },
    { name: 'comma text with spaces and repeats', v: ' 2, 3,2,', want: ['2', '3'] },
    { name: 'one number', v: 3, want: ['3'] },
    { name: 'nothing', v: null, want: [] },
  ])('$name', ({ v, want }) => expect(deliveryWays(v)).toEqual(want));
});

describe('storeInfoBody', () => {
  const form: StoreForm = {
    mer_banner: 'b', mer_avatar: 'a', mini_banner: '', mer_info: 'i', mer_keyword: 'k', mer_address: '北京市',
    mer_certificate: ['c1'], delivery_way: ['1'], mer_take_time: ['09:00', '18:00'], lat: '39.9', lng: '116.4',
  };
  it.each([
    { name: 'no latitude', patch: { lat: '' } },
    { name: 'no longitude', patch: { lng: '' } },
    { name: 'an unreadable position', patch: { lat: 'abc' } },
  ])('refused without a position: $name', ({ patch }) => {
    expect(storeInfoBody({ ...form, ...patch }, 1)).toEqual({ ok: false, error: NO_POSITION });
  });
  it('sends the longitude as `log` and the location as a pair', () => {
    const r = storeInfoBody(form, 1);
    expect(r.ok && r.value).toEqual({
      mer_banner: 'b', mer_avatar: 'a', mini_banner: '', mer_info: 'i', mer_keyword: 'k', mer_address: '北京市',
      mer_certificate: ['c1'], delivery_way: ['1'], mer_take_time: ['09:00', '18:00'],
      lat: '39.9', log: '116.4', mer_take_location: ['39.9', '116.4'], mer_state: 1, type: 2,
    });
  });
});

describe('margin', () => {
  it.each([
    { name: 'no margin', info: { is_margin: 0, mer_state: 0 }, shown: false, locked: false },
    { name: 'unpaid and closed: locked', info: { is_margin: 1, mer_state: 0, margin: '100' }, shown: true, locked: true },
    { name: 'unpaid but open: can close', info: { is_margin: 1, mer_state: 1 }, shown: true, locked: false },
    { name: 'paid', info: { is_margin: 10, mer_state: 0 }, shown: true, locked: false },
  ])('$name', ({ info, shown, locked }) => {
    expect([marginOf(info).shown, openSwitchLocked(info)]).toEqual([shown, locked]);
  });
});

describe('commissionText', () => {
  it.each([
    { name: 'own rate', info: { commission_rate: 5, merchantCategory: { commission_rate: 0.1 } }, want: '5.00%' },
    { name: 'category rate × 100', info: { commission_rate: 0, merchantCategory: { commission_rate: '0.035' } }, want: '3.50%' },
    { name: 'neither', info: { commission_rate: '', merchantCategory: null }, want: '0.00%' },
  ])('$name', ({ info, want }) => expect(commissionText(info)).toBe(want));
});

describe('time picker', () => {
  it.each([
    { name: 'hour keeps the minute', run: () => withHour('09:30', '14'), want: '14:30' },
    { name: 'hour on an empty time', run: () => withHour('', '08'), want: '08:00' },
    { name: 'minute keeps the hour', run: () => withMinute('09:30', '45'), want: '09:45' },
    { name: 'minute on an empty time', run: () => withMinute('', '15'), want: '00:15' },
  ])('$name', ({ run, want }) => expect(run()).toBe(want));
});

describe('readGeocode', () => {
  it.each([
    { name: 'a location', reply: { status: 0, result: { location: { lat: 39.98, lng: 116.3 } } }, want: { ok: true, value: { lat: '39.98', lng: '116.3' } } },
    { name: 'a refusal with its message', reply: { status: 347, message: '查询无结果' }, want: { ok: false, error: '查询无结果' } },
    { name: 'status 0 without a location', reply: { status: 0, result: {} }, want: { ok: false, error: '请输入更详细的地址' } },
    { name: 'not a record', reply: 'x', want: { ok: false, error: '请输入更详细的地址' } },
    { name: 'null status is not success', reply: { status: null, result: { location: { lat: 1, lng: 2 } } }, want: { ok: false, error: '请输入更详细的地址' } },
  ])('$name', ({ reply, want }) => expect(readGeocode(reply)).toEqual(want));
});

it('a map click is rounded to six decimals', () => {
  expect(roundedPosition(39.1234567, 116.0000004)).toEqual({ lat: '39.123457', lng: '116' });
});
