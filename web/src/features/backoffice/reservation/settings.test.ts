import { describe, expect, it } from 'vitest';
import { formFromConfig, settingsBody, splitRegions, storeCentre } from './settings';

describe('预约设置', () => {
  it('fills the form from the configuration: switches as text, defaults, the check-in mode', () => {
    const { form, mode, regionText } = formFromConfig({ reservation: { enable_assigned: 1, enable_checkin: true, checkin_radius: 0, region: ['广东省', '深圳市'] } });
    expect(form).toMatchObject({ enable_assigned: '1', enable_checkin: '1', enable_trace: '0', enable_tostore_assigned: '0', radius: 1, range_type: 1, fence: [], checkin_take_photo: '0', trace_form_id: '' });
    expect([mode, regionText]).toEqual(['anywhere', '广东省,深圳市']);
    expect(formFromConfig({ reservation: { checkin_radius: 500 } }).mode).toBe('range');
  });

  it.each([
    ['广东省，深圳市 南山区', ['广东省', '深圳市', '南山区']],
    [' 广东省,,深圳市 ，', ['广东省', '深圳市']],
    ['', []],
  ])('regions of "%s"', (t, want) => expect(splitRegions(t)).toEqual(want));

  it('saves check-in anywhere as radius 0 and the region text as names only in region mode', () => {
    const { form } = formFromConfig({ reservation: { checkin_radius: 500, range_type: 2, fence: [{ a: 1 }] } });
    expect(settingsBody(form, 'anywhere', '广东省，深圳市 南山区')).toMatchObject({ checkin_radius: 0, region: ['广东省', '深圳市', '南山区'], fence: [{ a: 1 }] });
    expect(settingsBody({ ...form, range_type: 1 }, 'range', 'a,b')).toMatchObject({ checkin_radius: 500, region: [] });
  });

  it.each([
    [{ lat: '22.5', long: '113.9' }, { lat: 22.5, lng: 113.9 }],
    [{ lat: '22.5', lng: '113.9' }, { lat: 22.5, lng: 113.9 }],
    [{ lat: '', long: '' }, null],
  ])('store centre of %o', (info, want) => expect(storeCentre(info)).toEqual(want));
});
