// Freight templates' rules: the unit labels by charging type, the editor's
// values from a stored template, the ordered checks and the body saved (each
// region row's `city_id` is the last id of each of its paths).
import { lastIds, type RegionPath } from './regions';

type Row = Record<string, unknown>;
const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));
const num = (v: unknown, d = 0) => (v === undefined || v === null || v === '' || !Number.isFinite(Number(v)) ? d : Number(v));

export const TYPE_NAMES = ['按件数', '按重量', '按体积'];
export const SWITCH_TEXTS: Record<string, string> = { 0: '关闭', 1: '自定义', 2: '开启' };

export const UNIT_LABELS: Record<number, { first: string; next: string; least: string }> = {
  0: { first: '首件', next: '续件', least: '最低购买件数' },
  1: { first: '首件重量（kg）', next: '续件重量（kg）', least: '最低购买重量（kg）' },
  2: { first: '首件体积（m³）', next: '续件体积（m³）', least: '最低购买体积（m³）' },
};

export interface RegionRow { city_ids: RegionPath[]; first: number; first_price: number; continue: number; continue_price: number }
export interface FreeRow { city_ids: RegionPath[]; number: number; price: number }
export interface FreightForm { name: string; info: string; type: number; appoint: number; undelivery: number; sort: number; region: RegionRow[]; free: FreeRow[]; undelives: RegionPath[] }

export const newRegionRow = (): RegionRow => ({ city_ids: [], first: 1, first_price: 0, continue: 1, continue_price: 0 });
export const newFreeRow = (): FreeRow => ({ city_ids: [], number: 1, price: 0.01 });

const paths = (v: unknown): RegionPath[] => (Array.isArray(v) ? v.filter(Array.isArray).map((p) => (p as unknown[]).map(Number)) : []);

export const emptyFreight = (): FreightForm => ({ name: '', info: '', type: 0, appoint: 0, undelivery: 0, sort: 0, region: [newRegionRow()], free: [], undelives: [] });

export function freightFromDetail(d: Row): FreightForm {
  const region = (Array.isArray(d.region) ? (d.region as Row[]) : []).map((r) => ({
    city_ids: paths(r.city_ids), first: num(r.first, 1), first_price: num(r.first_price), continue: num(r.continue, 1), continue_price: num(r.continue_price),
  }));
  const free = (Array.isArray(d.free) ? (d.free as Row[]) : []).map((r) => ({ city_ids: paths(r.city_ids), number: num(r.number, 1), price: num(r.price) }));
  const und = (d.undelives ?? {}) as Row;
  return {
    name: text(d.name), info: text(d.info), type: num(d.type), appoint: num(d.appoint), undelivery: num(d.undelivery), sort: num(d.sort),
    region: region.length > 0 ? region : [newRegionRow()], free, undelives: paths(und.city_ids),
  };
}

/** The first failed check's text, or none. */
export function freightError(f: FreightForm): string | null {
  if (!f.name.trim()) return '请输入模板名称';
  if (f.info.trim().length < 3) return '请输入运费说明（3-500字）';
  if (f.region.length === 0) return '请至少保留一行配送区域';
  if (f.appoint === 1 && (f.free.length === 0 || f.free.some((r) => r.city_ids.length === 0))) return '指定包邮需至少添加一个包邮地区';
  if (f.undelivery === 1 && f.undelives.length === 0) return '自定义不配送时请选择不配送区域';
  return null;
}

export function freightBody(f: FreightForm) {
  return {
    name: f.name.trim(), type: f.type, info: f.info.trim(), appoint: f.appoint, sort: f.sort,
    region: f.region.map((r) => ({ ...r, city_id: lastIds(r.city_ids) })),
    undelivery: f.undelivery,
    free: f.free.map((r) => ({ ...r, city_id: lastIds(r.city_ids) })),
    undelives: { city_id: lastIds(f.undelives) },
  };
}
