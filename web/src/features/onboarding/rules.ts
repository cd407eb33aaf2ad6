// The onboarding form's rules as plain functions: reference lists, the region
// tree, the ordered checks of a submit and the body it sends.
import { isRecord } from '../../core/json';

type Rec = Record<string, unknown>;

export const PRIVATE_STORE_TYPE = '私域门店';
export const MAX_PICTURES = 9;
export const TEXT_MAX = 200;
export const DEFAULT_POINT = { lat: 39.908823, lng: 116.39747 };

export interface OnboardingForm {
  mer_name: string;
  logo: string;
  mer_banner: string;
  circle_id: number | null;
  mer_product_type: number[];
  address: string;
  lat: string;
  lng: string;
  delivery_way: string[];
  mer_info: string;
  mer_type_id: number | null;
  scene_id: number | null;
  merchant_category_id: number | null;
  business_id: number | null;
  platform_category: number[];
  images: string[];
  remark: string;
}

export const emptyForm = (merName: string): OnboardingForm => ({
  mer_name: merName, logo: '', mer_banner: '', circle_id: null, mer_product_type: [], address: '', lat: '', lng: '',
  delivery_way: [], mer_info: '', mer_type_id: null, scene_id: null, merchant_category_id: null, business_id: null,
  platform_category: [], images: [], remark: '',
});

/** A reference reply read as a list: itself, its `list` or its `data`; anything else is empty. */
export function refList(reply: unknown): Rec[] {
  const v = Array.isArray(reply) ? reply : isRecord(reply) ? (Array.isArray(reply.list) ? reply.list : reply.data) : null;
  return Array.isArray(v) ? v.filter(isRecord) : [];
}

export interface Option { id: number; label: string }
export interface RegionOption extends Option { name: string; level: number }

/** Options from a list, by the first id key and the first label key that are present. */
export function options(list: Rec[], idKeys: string[], labelKeys: string[]): Option[] {
  const pick = (r: Rec, keys: string[]) => keys.map((k) => r[k]).find((v) => v !== undefined && v !== null && v !== '');
  return list.map((r) => ({ id: Number(pick(r, idKeys)), label: String(pick(r, labelKeys) ?? '') })).filter((o) => Number.isFinite(o.id));
}

/** The region tree depth first, each label indented four spaces per level. */
export function flattenRegions(tree: Rec[], level = 0): RegionOption[] {
  return tree.flatMap((r) => {
    const name = String(r.name ?? r.circle_name ?? '');
    const self = { id: Number(r.circle_id), label: `${'    '.repeat(level)}${name}`, name, level };
    return [self, ...flattenRegions(Array.isArray(r.children) ? r.children.filter(isRecord) : [], level + 1)];
  });
}

/** "全国" wherever it is, else the first region. */
export const initialRegion = (regions: RegionOption[]): number | null =>
  (regions.find((r) => r.name === '全国') ?? regions[0])?.id ?? null;

/** Pictures after adding uploads: the first nine kept. */
export const mergePictures = (have: string[], added: string[]): string[] => [...have, ...added].slice(0, MAX_PICTURES);

export const pointText = (v: number): string => v.toFixed(6);

/** The first failing check's warning, or null when the form may be sent. */
export function submitRefusal(f: OnboardingForm, isPrivate: boolean): string | null {
  const name = f.mer_name.trim();
  const checks: Array<[boolean, string]> = [
    [!name, '请填写店铺名称'],
    [name === '新店铺', '店铺名称不能为「新店铺」，请填写真实名称'],
    [!f.logo, '请上传店铺 Logo'],
    [f.circle_id === null, '请选择所属区域'],
    [isPrivate && !f.address.trim(), '请填写店铺地址'],
    [isPrivate && (!f.lat || !f.lng), '请在地图上选点（用于客户到店导航）'],
    [f.mer_type_id === null, '请选择店铺类型'],
    [f.scene_id === null, '请选择业务场景'],
    [f.merchant_category_id === null, '请选择店铺分类'],
    [f.platform_category.length === 0, '请至少选择一个平台分类'],
    [f.images.length === 0, '请上传经营资质图片'],
    [!f.mer_banner, '请上传店铺背景图'],
    [f.delivery_way.length === 0, '请至少选择一种配送方式'],
    [!f.mer_info.trim(), '请填写店铺简介'],
  ];
  return checks.find(([failed]) => failed)?.[1] ?? null;
}

/** The JSON body of the submit; address and point only for a private store. */
export function submitBody(f: OnboardingForm, isPrivate: boolean, openOrderId: number | string): Rec {
  return {
    mer_name: f.mer_name.trim(), logo: f.logo, mer_banner: f.mer_banner, circle_id: f.circle_id,
    mer_product_type: f.mer_product_type,
    address: isPrivate ? f.address.trim() : '', lat: isPrivate ? f.lat : '', lng: isPrivate ? f.lng : '',
    delivery_way: f.delivery_way, mer_info: f.mer_info, mer_type_id: f.mer_type_id, scene_id: f.scene_id,
    merchant_category_id: f.merchant_category_id, business_id: f.business_id ?? 0, platform_category: f.platform_category,
    images: f.images, remark: f.remark.trim(), open_order_id: openOrderId,
  };
}
