// 预约设置's rules: the form from the product configuration's "reservation"
// section (switches as "0"/"1", defaults filled), the check-in mode, and the
// body saved (check-in anywhere is radius 0; regions split from one text).
type Row = Record<string, unknown>;
const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));

export const SWITCH_KEYS = ['enable_assigned', 'enable_checkin', 'enable_trace', 'enable_tostore_assigned'] as const;

export interface ReservationForm extends Row {
  enable_assigned: string; enable_checkin: string; enable_trace: string; enable_tostore_assigned: string;
  checkin_radius: number; checkin_take_photo: string; trace_form_id: string | number; radius: number; fence: unknown[]; range_type: number; region: string[];
}

export type CheckinMode = 'range' | 'anywhere';

const onOff = (v: unknown) => (v === true || text(v) === '1' ? '1' : '0');

export function formFromConfig(config: unknown): { form: ReservationForm; mode: CheckinMode; regionText: string } {
  const r = (config && typeof config === 'object' ? ((config as Row).reservation ?? {}) : {}) as Row;
  const form: ReservationForm = {
    ...r,
    enable_assigned: onOff(r.enable_assigned),
    enable_checkin: onOff(r.enable_checkin),
    enable_trace: onOff(r.enable_trace),
    enable_tostore_assigned: onOff(r.enable_tostore_assigned),
    checkin_radius: Number(r.checkin_radius ?? 0) || 0,
    checkin_take_photo: r.checkin_take_photo === undefined || r.checkin_take_photo === null ? '0' : text(r.checkin_take_photo),
    trace_form_id: (r.trace_form_id as string | number | undefined) ?? '',
    radius: r.radius === undefined || r.radius === null || r.radius === '' ? 1 : Number(r.radius),
    fence: Array.isArray(r.fence) ? r.fence : [],
    range_type: Number(r.range_type ?? 1) || 1,
    region: Array.isArray(r.region) ? r.region.map(text) : [],
  };
  return { form, mode: form.checkin_radius ? 'range' : 'anywhere', regionText: form.region.join(',') };
}

/** Region names from one text: split at commas (half or full width) and white space, empty parts dropped. */
export const splitRegions = (t: string): string[] => t.split(/[,，\s]+/).filter(Boolean);

export function settingsBody(form: ReservationForm, mode: CheckinMode, regionText: string): ReservationForm {
  const out: ReservationForm = { ...form };
  if (mode === 'anywhere') out.checkin_radius = 0;
  if (form.range_type === 2) out.region = splitRegions(regionText);
  return out;
}

export interface ProcessNode { name: string; key?: (typeof SWITCH_KEYS)[number]; note: string; action?: 'checkin' | 'trace' }

export const HOME_NODES: ProcessNode[] = [
  { name: '用户预约', note: '用户预约为必要节点，不可关闭' },
  { name: '派单', key: 'enable_assigned', note: '派单开启则由管理员指派一个服务人员，派单关闭则为服务人员抢单模式' },
  { name: '上门打卡', key: 'enable_checkin', note: '上门打卡关闭之后，则无需开始服务直接进入下一环节', action: 'checkin' },
  { name: '服务过程留凭', key: 'enable_trace', note: '服务过程留凭根据关联系统表单填写提交，服务过程选填可跳过，关闭则直接进入下一环节', action: 'trace' },
  { name: '结束服务', note: '服务人员服务完成必须核销' },
];

export const STORE_NODES: ProcessNode[] = [
  { name: '用户预约', note: '用户预约为必要节点，不可关闭' },
  { name: '派单', key: 'enable_tostore_assigned', note: '派单开启则由管理员指派一个服务人员，派单关闭则为服务人员均可核销' },
  { name: '结束服务', note: '服务人员服务完成必须核销' },
];

export const DEFAULT_CENTRE = { lat: 34.34127, lng: 108.93984 };

/** The store's position from store/info (`lat` with `long` or `lng`), else none. */
export function storeCentre(info: unknown): { lat: number; lng: number } | null {
  const r = (info && typeof info === 'object' ? info : {}) as Row;
  const lat = Number(r.lat);
  const lng = Number(r.long ?? r.lng);
  return text(r.lat) !== '' && Number.isFinite(lat) && Number.isFinite(lng) && text(r.long ?? r.lng) !== '' ? { lat, lng } : null;
}
