import { render, screen } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { setFallbackStoreId } from '../../../list/backoffice/store';
import { DeliverySettings } from './DeliverySettings';
import { addStair, MAX_STAIRS, settingsError, settingsFrom, type Basic, type Fees } from './deliverySettings';

const REPLY = {
  basicSettings: { mer_delivery_type: ['1', 2], dada_app_key: 'k', dada_app_sercret: 's', dada_source_id: '9', uupt_appkey: 'u', uupt_app_id: 'a', uupt_open_id: 'o' },
  deliverySettings: { delivery_config_id: 3, min_delivery_amount: '1', base_shipping_fee: '2', free_shipping_amount: '3' },
};
const apiRequest = vi.hoisted(() => vi.fn(async () => REPLY));
vi.mock('../../../core/http', () => ({ apiRequest }));

describe('配送设置', () => {
  const { basic, fees } = settingsFrom(REPLY) as { basic: Basic; fees: Fees };

  it('fills the fee defaults and one empty stair per table; without fee settings there are none', () => {
    expect(basic.mer_delivery_type).toEqual([1, 2]);
    expect(fees).toMatchObject({ is_premium_stack_enabled: 0, delivery_time_type: 1, selectable_days: 7, delivery_prompt: '', commission_rate: 0 });
    expect(fees.distance_premium_config.level_stairs).toEqual([{ start_distance: '', end_distance: '', add_distance: '', add_amount: '' }]);
    expect(settingsFrom({ basicSettings: {}, deliverySettings: [] }).fees).toBeNull();
  });

  it.each([
    { name: 'no way', b: { ...basic, mer_delivery_type: [] }, f: fees, want: '请选择配送方式' },
    { name: 'Dada incomplete', b: { ...basic, dada_source_id: ' ' }, f: fees, want: '请填写达达配置' },
    { name: 'UU incomplete', b: { ...basic, uupt_open_id: '' }, f: fees, want: '请填写UU跑腿配置' },
    { name: 'UU off, its fields not needed', b: { ...basic, mer_delivery_type: [0], uupt_open_id: '' }, f: fees, want: null },
    { name: 'fees not loaded', b: basic, f: null, want: '配送费配置未加载' },
    { name: 'an amount missing', b: basic, f: { ...fees, base_shipping_fee: '' }, want: '请填写起送价/基础运费/包邮金额' },
    { name: 'no days', b: basic, f: { ...fees, selectable_days: '' }, want: '请输入用户端可选定天数' },
    { name: 'no prompt', b: basic, f: { ...fees, delivery_time_type: 2 }, want: '请输入尽快送达用户端文案' },
  ])('$name', ({ b, f, want }) => expect(settingsError(b, f)).toBe(want));

  it('a surcharge table holds at most seven stairs', () => {
    let p = fees.weight_premium_config;
    for (let i = 0; i < 10; i++) p = addStair(p, 'weight');
    expect(p.level_stairs).toHaveLength(MAX_STAIRS);
  });

  it('a failed load ends the wait with 加载失败 and no form', async () => {
    apiRequest.mockRejectedValueOnce(new Error('无权限'));
    render(<DeliverySettings toast={() => undefined} />);
    expect(await screen.findByText('加载失败')).toBeTruthy();
    expect(screen.queryByText('加载中…')).toBeNull();
  });

  it('masks the couriers\' key and secret fields', async () => {
    setFallbackStoreId(101);
    render(<DeliverySettings toast={() => undefined} />);
    await screen.findByText('基础信息');
    const type = (n: string) => document.querySelector(`input[name="${n}"]`)?.getAttribute('type');
    expect(['uupt_appkey', 'uupt_app_id', 'uupt_open_id', 'dada_app_key', 'dada_app_sercret', 'dada_source_id'].map(type))
      .toEqual(['password', 'password', 'text', 'password', 'password', 'text']);
  });
});
