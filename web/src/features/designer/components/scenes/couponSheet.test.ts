import { describe, expect, it } from 'vitest';
import { sheetCoupons, sheetHead, thresholdText } from './couponSheet';

describe('the wholesale coupon sheet', () => {
  it.each([
    { what: 'no coupon data', sc: {}, rows: ['满500可用 领取', '无门槛 已领取'], head: '有 1 张优惠券可领' },
    { what: 'an empty list', sc: { couponDefaultData: [] }, rows: ['满500可用 领取', '无门槛 已领取'], head: '有 1 张优惠券可领' },
    {
      what: 'the scene\'s own coupons',
      sc: { couponDefaultData: [{ money: 70, min: 5000, type: '满减券' }, { money: '10', min: '0', type: '无门槛' }, { money: 5, min: 'x', is_use: 1 }, 'junk'] },
      rows: ['满5000可用 领取', '无门槛 领取', '无门槛 已领取'],
      head: '有 2 张优惠券可领',
    },
    { what: 'all taken', sc: { couponDefaultData: [{ money: 5, min: 20, is_use: true }] }, rows: ['满20可用 已领取'], head: '商家暂无可领优惠券' },
  ])('$what', ({ sc, rows, head }) => {
    const coupons = sheetCoupons(sc);
    expect(coupons.map((c) => `${thresholdText(c)} ${c.got ? '已领取' : '领取'}`)).toEqual(rows);
    expect(sheetHead(coupons)).toBe(head);
  });
});
