import { beforeEach, describe, expect, it, vi } from 'vitest';
import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import type { AxiosRequestConfig } from 'axios';
import { fakeApi } from '../../test/fakeApi';
import { emptyForm, flattenRegions, initialRegion, mergePictures, submitBody, submitRefusal, type OnboardingForm } from './rules';
import { StoreOnboardingForm } from './StoreOnboardingForm';

const api = vi.hoisted(() => ({ request: (_c: AxiosRequestConfig): Promise<unknown> => Promise.resolve([]) }));
vi.mock('../../core/http', () => ({ apiRequest: (c: AxiosRequestConfig) => api.request(c) }));

const filled = (): OnboardingForm => ({
  ...emptyForm('茶馆'), logo: 'l.png', mer_banner: 'b.png', circle_id: 1, address: '中关村 1 号', lat: '39.900000', lng: '116.400000',
  delivery_way: ['1'], mer_info: '好茶', mer_type_id: 3, scene_id: 4, merchant_category_id: 5, platform_category: [6], images: ['q.png'],
});

describe('onboarding checks', () => {
  it.each([
    { name: 'complete', patch: {}, priv: true, out: null },
    { name: 'empty name wins over everything', patch: { mer_name: ' ', logo: '', images: [] }, priv: true, out: '请填写店铺名称' },
    { name: '"新店铺" refused with everything else filled', patch: { mer_name: '新店铺' }, priv: true, out: '店铺名称不能为「新店铺」，请填写真实名称' },
    { name: 'logo before region', patch: { logo: '', circle_id: null }, priv: true, out: '请上传店铺 Logo' },
    { name: 'region', patch: { circle_id: null }, priv: true, out: '请选择所属区域' },
    { name: 'address of a private store', patch: { address: ' ', lat: '' }, priv: true, out: '请填写店铺地址' },
    { name: 'point of a private store', patch: { lat: '' }, priv: true, out: '请在地图上选点（用于客户到店导航）' },
    { name: 'no address needed for another type', patch: { address: '', lat: '', lng: '' }, priv: false, out: null },
    { name: 'type before scene', patch: { mer_type_id: null, scene_id: null }, priv: false, out: '请选择店铺类型' },
    { name: 'scene', patch: { scene_id: null }, priv: false, out: '请选择业务场景' },
    { name: 'category', patch: { merchant_category_id: null }, priv: false, out: '请选择店铺分类' },
    { name: 'platform category', patch: { platform_category: [] }, priv: false, out: '请至少选择一个平台分类' },
    { name: 'qualification before banner', patch: { images: [], mer_banner: '' }, priv: false, out: '请上传经营资质图片' },
    { name: 'banner', patch: { mer_banner: '' }, priv: false, out: '请上传店铺背景图' },
    { name: 'delivery', patch: { delivery_way: [] }, priv: false, out: '请至少选择一种配送方式' },
    { name: 'introduction last', patch: { mer_info: ' ' }, priv: false, out: '请填写店铺简介' },
  ])('$name', ({ patch, priv, out }) => {
    expect(submitRefusal({ ...filled(), ...patch }, priv)).toBe(out);
  });

  it('a type other than 私域门店 sends empty address and point; no brand is 0', () => {
    const body = submitBody(filled(), false, 42);
    expect([body.address, body.lat, body.lng, body.business_id, body.open_order_id]).toEqual(['', '', '', 0, 42]);
    expect(submitBody(filled(), true, 42)).toMatchObject({ address: '中关村 1 号', lat: '39.900000', lng: '116.400000' });
  });

  it('7 pictures and 4 more keep 9', () => {
    const seven = Array.from({ length: 7 }, (_, i) => `a${i}`);
    expect(mergePictures(seven, ['b0', 'b1', 'b2', 'b3'])).toEqual([...seven, 'b0', 'b1']);
  });

  it('flattens the region tree depth first and starts on 全国 wherever it is', () => {
    const regions = flattenRegions([
      { circle_id: 1, name: '华北', children: [{ circle_id: 2, circle_name: '北京', children: [{ circle_id: 3, name: '海淀' }] }] },
      { circle_id: 9, name: '全国' },
    ]);
    expect(regions.map((r) => r.label)).toEqual(['华北', '    北京', '        海淀', '全国']);
    expect(initialRegion(regions)).toBe(9);
    expect(initialRegion(regions.slice(0, 3))).toBe(1);
  });
});

describe('完善开店资料', () => {
  let calls: AxiosRequestConfig[];
  beforeEach(() => {
    const f = fakeApi({
      'GET /api/intention/cate': [], 'GET /api/intention/type': [], 'GET /api/intention/circles': [],
      'GET /api/intention/business': [], 'GET /api/store/product/category/lst': [],
    });
    calls = f.calls;
    api.request = f.request;
  });

  it.each([0, '', null])('without an open-order id (%s) submitting sends nothing', async (id) => {
    render(<StoreOnboardingForm openOrderId={id} merName="新店铺" toast={vi.fn()} back={vi.fn()} done={vi.fn()} />);
    await waitFor(() => expect(calls).toHaveLength(5));
    fireEvent.click(screen.getByText('提交完善资料'));
    await act(async () => undefined);
    expect(calls.filter((c) => c.method === 'post')).toEqual([]);
    expect(document.body.textContent).not.toContain('店铺名称不能为');
  });
});
