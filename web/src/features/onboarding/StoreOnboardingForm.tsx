// 完善开店资料: a merchant with a pending store opening completes the store's
// data; the platform reviews it and opens the store.
import './onboarding.css';
import { useEffect, useState, type ReactNode } from 'react';
import { Button, Input, Select, message } from 'antd';
import { AppPanel } from '../../ui/AppPanel';
import { SiteStore } from '../../core/stores/siteStore';
import { loadMapScript, type TMapApi } from '../../core/mapScript';
import { IntentionApi } from './api';
import { ImageUploadField } from './ImageUploadField';
import { MapPointDialog } from './MapPointDialog';
import {
  emptyForm, flattenRegions, initialRegion, options, PRIVATE_STORE_TYPE, submitBody, submitRefusal, TEXT_MAX,
  type OnboardingForm, type Option, type RegionOption,
} from './rules';
import type { ToastKind } from '../../core/toast';

const PRODUCT_TYPES = ['普通商品', '虚拟商品', '卡密商品', '云盘商品', '预约商品', '年/次卡商品'].map((label, id) => ({ id, label }));
const DELIVERY = [{ id: '1', label: '到店自提' }, { id: '2', label: '快递配送' }, { id: '3', label: '同城配送' }];

export interface StoreOnboardingProps {
  openOrderId: number | string | null | undefined;
  merName: string;
  toast(text: string, kind?: ToastKind): void;
  back(): void;
  done(): void;
}

interface Refs { categories: Option[]; types: Option[]; regions: RegionOption[]; platform: Option[]; brands: Option[]; scenes: Option[] }

function Field({ label, required, children }: { label: ReactNode; required?: boolean; children: ReactNode }) {
  return (
    <div className="ob-field">
      <label>{required && <span className="ob-req">*</span>}{label}</label>
      {children}
    </div>
  );
}

function Chips<T extends string | number>({ items, value, onChange }: { items: Array<{ id: T; label: string }>; value: T[]; onChange(v: T[]): void }) {
  return (
    <div className="ob-chips">
      {items.map((it) => {
        const on = value.includes(it.id);
        return (
          <button key={String(it.id)} type="button" aria-pressed={on} className={`ob-chip${on ? ' on' : ''}`}
            onClick={() => onChange(on ? value.filter((v) => v !== it.id) : [...value, it.id])}>{it.label}</button>
        );
      })}
    </div>
  );
}

const opts = (list: Option[]) => list.map((o) => ({ label: o.label, value: o.id }));

export function StoreOnboardingForm({ openOrderId, merName, toast, back, done }: StoreOnboardingProps) {
  const [f, setF] = useState<OnboardingForm>(() => emptyForm(merName));
  const [refs, setRefs] = useState<Refs>({ categories: [], types: [], regions: [], platform: [], brands: [], scenes: [] });
  const [busy, setBusy] = useState(false);
  const [map, setMap] = useState<{ open: boolean; api: TMapApi | null }>({ open: false, api: null });
  const set = (patch: Partial<OnboardingForm>) => setF((x) => ({ ...x, ...patch }));

  useEffect(() => {
    let live = true;
    void Promise.all([IntentionApi.categories(), IntentionApi.types(), IntentionApi.circles(), IntentionApi.platformCategories(), IntentionApi.brands()])
      .then(([cate, types, circles, platform, brands]) => {
        if (!live) return;
        const regions = flattenRegions(circles);
        setRefs((r) => ({
          ...r,
          categories: options(cate, ['merchant_category_id', 'id'], ['category_name', 'name']),
          types: options(types, ['mer_type_id'], ['type_name']),
          regions,
          platform: options(platform, ['store_category_id'], ['cate_name']),
          brands: options(brands, ['circle_id'], ['name']),
        }));
        setF((x) => (x.circle_id === null ? { ...x, circle_id: initialRegion(regions) } : x));
      });
    return () => {
      live = false;
    };
  }, []);

  const typeName = refs.types.find((t) => t.id === f.mer_type_id)?.label ?? '';
  const isPrivate = typeName === PRIVATE_STORE_TYPE;

  const chooseType = (id: number | undefined) => {
    set({ mer_type_id: id ?? null, scene_id: null });
    setRefs((r) => ({ ...r, scenes: [] }));
    if (id === undefined) return;
    void IntentionApi.scenes(id).then((list) => setRefs((r) => ({ ...r, scenes: options(list, ['scene_id'], ['scene_name']) })));
  };

  const openMap = async () => {
    let api = (window as Window & { TMap?: TMapApi }).TMap ?? null;
    if (!api) {
      const key = await IntentionApi.mapKey().catch(() => '');
      if (!key) return void message.warning('地图服务未配置，请联系平台管理员');
      api = await loadMapScript(key).catch(() => {
        void message.error('地图加载失败，请稍后重试');
        return null;
      });
    }
    setMap({ open: true, api });
  };

  const submit = async () => {
    if (openOrderId === null || openOrderId === undefined || openOrderId === '' || openOrderId === 0) return;
    const refused = submitRefusal(f, isPrivate);
    if (refused) return void message.warning(refused);
    setBusy(true);
    try {
      await IntentionApi.submit(submitBody(f, isPrivate, openOrderId));
      toast('店铺资料已提交，等待平台审核', 'success');
      void SiteStore.getState().fetchSites();
      done();
    } catch {
      /* the request wrapper showed it; the form stays as it is */
    } finally {
      setBusy(false);
    }
  };

  return (
    <AppPanel title="完善开店资料" sub="提交店铺资料，平台审核通过后将为你开通店铺，无需跳转商户后台" onClose={back}>
      <div className="ob-form">
        <section className="ob-sec">
          <h3>店铺资料</h3>
          <Field label="店铺名称" required>
            <Input placeholder="请输入真实店铺名称" value={f.mer_name} onChange={(e) => set({ mer_name: e.target.value })} />
          </Field>
          <div className="ob-row">
            <Field label="店铺Logo" required><ImageUploadField label="店铺Logo" value={f.logo ? [f.logo] : []} onChange={(v) => set({ logo: v[0] ?? '' })} /></Field>
            <Field label="店铺背景图" required><ImageUploadField label="店铺背景图" value={f.mer_banner ? [f.mer_banner] : []} onChange={(v) => set({ mer_banner: v[0] ?? '' })} /></Field>
          </div>
          <Field label="所属区域" required>
            <Select placeholder="请选择所属区域" value={f.circle_id ?? undefined} onChange={(v: number) => set({ circle_id: v })}
              options={refs.regions.map((r) => ({ label: <span style={{ whiteSpace: 'pre' }}>{r.label}</span>, value: r.id }))} />
          </Field>
          <Field label="商品类型"><Chips items={PRODUCT_TYPES} value={f.mer_product_type} onChange={(v) => set({ mer_product_type: v })} /></Field>
          <Field label={`店铺地址${isPrivate ? '（必填，需地图选点）' : '（选私域门店时必填并需选点）'}`} required={isPrivate}>
            <Input placeholder="用于客户到店导航，请精确到门牌/楼层" value={f.address} onChange={(e) => set({ address: e.target.value })}
              suffix={<a onClick={() => void openMap()}>📍 地图选点</a>} />
            {f.lat && f.lng && <div className="ob-note">已选坐标：{f.lat}, {f.lng}（点击「地图选点」可重新选）</div>}
          </Field>
          <Field label="配送方式" required><Chips items={DELIVERY} value={f.delivery_way} onChange={(v) => set({ delivery_way: v })} /></Field>
          <Field label="店铺简介" required>
            <Input.TextArea rows={3} maxLength={TEXT_MAX} showCount placeholder="展示在店铺首页，让客户快速了解你的店铺" value={f.mer_info}
              onChange={(e) => set({ mer_info: e.target.value })} />
          </Field>
        </section>
        <section className="ob-sec">
          <h3>类型场景</h3>
          <Field label="店铺类型" required>
            <Select allowClear placeholder="请选择店铺类型" value={f.mer_type_id ?? undefined} onChange={chooseType} options={opts(refs.types)} />
          </Field>
          <Field label="业务场景" required>
            <Select placeholder={f.mer_type_id === null ? '请先选择店铺类型' : '请选择业务场景'} disabled={f.mer_type_id === null}
              value={f.scene_id ?? undefined} onChange={(v: number) => set({ scene_id: v })} options={opts(refs.scenes)} />
          </Field>
        </section>
        <section className="ob-sec">
          <h3>资质品牌</h3>
          <Field label="店铺分类" required>
            <Select placeholder="请选择店铺分类" value={f.merchant_category_id ?? undefined} onChange={(v: number) => set({ merchant_category_id: v })} options={opts(refs.categories)} />
          </Field>
          <Field label="所属品牌">
            <Select showSearch allowClear optionFilterProp="label" placeholder="请选择所属品牌（选填）" value={f.business_id ?? undefined}
              onChange={(v: number | undefined) => set({ business_id: v ?? null })} options={opts(refs.brands)} />
          </Field>
          <Field label="平台分类" required>
            <Select mode="multiple" placeholder="可多选，决定店铺在平台内的归属与流量分发" value={f.platform_category}
              onChange={(v: number[]) => set({ platform_category: v })} options={opts(refs.platform)} />
          </Field>
          <Field label="申请资质（图片，最多9张）" required>
            <ImageUploadField label="申请资质" multiple value={f.images} onChange={(v) => set({ images: v })} />
          </Field>
          <Field label="说明">
            <Input.TextArea rows={2} maxLength={TEXT_MAX} showCount placeholder="请输入补充说明（如特殊经营需求、备注等，选填）" value={f.remark}
              onChange={(e) => set({ remark: e.target.value })} />
          </Field>
        </section>
        <div className="ob-actions">
          <Button onClick={back}>取消</Button>
          <Button type="primary" disabled={busy} onClick={() => void submit()}>{busy ? '提交中…' : '提交完善资料'}</Button>
        </div>
      </div>
      <MapPointDialog open={map.open} api={map.api} lat={f.lat} lng={f.lng} onPick={(p) => set(p)} onClose={() => setMap((m) => ({ ...m, open: false }))} />
    </AppPanel>
  );
}
