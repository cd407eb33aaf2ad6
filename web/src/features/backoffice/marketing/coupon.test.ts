import { describe, expect, it } from 'vitest';
import { COUPON_DEFAULTS, couponBody, couponRefusal, couponValues, type CouponValues } from './coupon';

const v = (over: Partial<CouponValues>): CouponValues => ({ ...COUPON_DEFAULTS, title: '满减', coupon_price: '10', ...over });

describe('coupon body', () => {
  it.each([
    {
      name: 'a period of two dates gets the day\'s first and last second',
      values: v({ coupon_type: 1, use_start_time: ['2024-06-01', '2024-06-30'] }),
      want: { coupon_type: 1, coupon_time: 0, use_start_time: ['2024-06-01 00:00:00', '2024-06-30 23:59:59'] },
    },
    {
      name: 'a period with times keeps them',
      values: v({ coupon_type: 1, use_start_time: ['2024-06-01 08:00:00', '2024-06-30 20:00:00'] }),
      want: { use_start_time: ['2024-06-01 08:00:00', '2024-06-30 20:00:00'] },
    },
    { name: 'days send no period', values: v({ coupon_time: '7', use_start_time: ['2024-06-01', '2024-06-30'] }), want: { coupon_time: 7, use_start_time: '' } },
    { name: '商品券 back to 店铺券 drops the products', values: v({ type: 0, product_id: [3, 4] }), want: { type: 0, product_id: [] } },
    { name: '商品券 sends its products', values: v({ type: 1, product_id: [3, 4] }), want: { product_id: [3, 4] } },
    { name: 'a threshold sends its minimum', values: v({ use_type: 1, use_min_price: '99' }), want: { use_min_price: 99 } },
    { name: 'no threshold sends 0 whatever was typed', values: v({ use_type: 0, use_min_price: '99' }), want: { use_min_price: 0 } },
    { name: 'a receiving period when limited in time', values: v({ is_timeout: 1, range_date: ['2024-05-01', '2024-05-02'] }), want: { range_date: ['2024-05-01 00:00:00', '2024-05-02 23:59:59'] } },
    { name: 'no receiving period otherwise', values: v({ is_timeout: 0, range_date: ['2024-05-01', '2024-05-02'] }), want: { range_date: '' } },
    { name: 'a count only when limited', values: v({ is_limited: 0, total_count: '50' }), want: { total_count: 0 } },
    { name: 'the name is trimmed and the face value a number', values: v({ title: '  满减 ', coupon_price: '12.5' }), want: { title: '满减', coupon_price: 12.5 } },
  ])('$name', ({ values, want }) => {
    expect(couponBody(values)).toMatchObject(want);
  });

  it.each([
    [{ title: ' ' }, '请输入优惠券名称'],
    [{ type: 1, product_id: [] }, '请选择商品'],
    [{ coupon_price: '' }, '请输入优惠券面值'],
    [{ type: 1, product_id: [1] }, null],
  ])('checks %o → %s', (over, want) => {
    expect(couponRefusal(v(over as Partial<CouponValues>))).toBe(want);
  });
});

describe('coupon form values', () => {
  const row = {
    coupon_id: 5, title: '旧名', type: 1, product: [{ product_id: 3 }, { product_id: 4 }], coupon_price: '20.00', use_type: 1, use_min_price: '100.00',
    coupon_type: 1, use_start_time: '2024-06-01 00:00:00', use_end_time: '2024-06-30 23:59:59', is_timeout: 0, send_type: 0, is_limited: 1, total_count: 50, sort: 3, status: 1,
  };

  it('an edit keeps the face value, threshold and dates of the row when the form carries only the title', () => {
    const got = couponValues('edit', [{ field: 'title', value: '新名' }], row);
    expect(got).toMatchObject({
      title: '新名', type: 1, product_id: [3, 4], coupon_price: '20.00', use_type: 1, use_min_price: '100.00', coupon_type: 1,
      use_start_time: ['2024-06-01 00:00:00', '2024-06-30 23:59:59'], is_limited: 1, total_count: '50', sort: '3',
    });
    expect(couponBody(got)).toMatchObject({ coupon_price: 20, use_min_price: 100, total_count: 50 });
  });

  it('the rules win over the row, the row over the defaults', () => {
    const got = couponValues('copy', [{ field: 'coupon_price', value: 30 }, { field: 'use_start_time', value: ['2024-07-01', '2024-07-02'] }], { ...row, title: '副本' });
    expect(got).toMatchObject({ title: '副本', coupon_price: '30', use_start_time: ['2024-07-01', '2024-07-02'], use_min_price: '100.00' });
  });

  it('the create form takes only the title, type, face value and status from its rules', () => {
    const got = couponValues('add', [{ field: 'title', value: 'T' }, { field: 'type', value: 1 }, { field: 'coupon_price', value: 5 }, { field: 'sort', value: 9 }], null);
    expect(got).toMatchObject({ title: 'T', type: 1, coupon_price: '5', sort: '0', status: 1 });
  });
});
