// Delivery points' rules: weekday and type texts, the form from a stored point,
// the ordered checks and the body (numbers for the position, 1/0 switches).
type Row = Record<string, unknown>;
const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));

export const WEEKDAYS = ['周一', '周二', '周三', '周四', '周五', '周六', '周日'];

/** Weekdays 1–7 from a list or its JSON text. */
export function weekdaysOf(v: unknown): number[] {
  let list: unknown = v;
  if (typeof v === 'string') {
    try { list = JSON.parse(v); } catch { list = []; }
  }
  return Array.isArray(list) ? list.map(Number).filter((d) => d >= 1 && d <= 7) : [];
}

export const weekdaysText = (v: unknown) => weekdaysOf(v).map((d) => WEEKDAYS[d - 1]).join('、');

export function pickupType(r: Row): string {
  const city = Number(r.switch_city) === 1;
  const take = Number(r.switch_take) === 1;
  return city && take ? '同城配送、到店自提' : take ? '到店自提' : city ? '同城配送' : '--';
}

export interface PointForm {
  station_name: string; contact_name: string; phone: string; station_address: string; lng: string; lat: string;
  business_time_start: string; business_time_end: string; business_date: number[]; switch_city: boolean; switch_take: boolean; status: boolean; type: number;
}

export const emptyPoint = (): PointForm => ({
  station_name: '', contact_name: '', phone: '', station_address: '', lng: '', lat: '', business_time_start: '00:00', business_time_end: '23:59',
  business_date: [], switch_city: false, switch_take: false, status: true, type: 0,
});

export const pointFromRow = (r: Row): PointForm => ({
  station_name: text(r.station_name), contact_name: text(r.contact_name), phone: text(r.phone), station_address: text(r.station_address),
  lng: text(r.lng), lat: text(r.lat), business_time_start: text(r.business_time_start) || '00:00', business_time_end: text(r.business_time_end) || '23:59',
  business_date: weekdaysOf(r.business_date), switch_city: Number(r.switch_city) === 1, switch_take: Number(r.switch_take) === 1,
  status: r.status === undefined ? true : Number(r.status) === 1, type: Number(r.type ?? 0) || 0,
});

const blank = (s: string) => s.trim() === '';
const badNumber = (s: string) => blank(s) || !Number.isFinite(Number(s));

export function pointError(f: PointForm): string | null {
  if (blank(f.station_name)) return '请输入提货点名称';
  if (blank(f.contact_name)) return '请输入联系人姓名';
  if (blank(f.phone)) return '请输入联系人电话';
  if (blank(f.station_address)) return '请输入提货地址';
  if (badNumber(f.lng) || badNumber(f.lat)) return '请填写经纬度';
  if (!f.switch_city && !f.switch_take) return '请选择提货类型';
  if (f.business_date.length === 0) return '请选择营业日期';
  return null;
}

export const pointBody = (f: PointForm) => ({
  ...f,
  station_name: f.station_name.trim(), contact_name: f.contact_name.trim(), phone: f.phone.trim(), station_address: f.station_address.trim(),
  lng: Number(f.lng), lat: Number(f.lat), business_date: [...f.business_date].sort((a, b) => a - b),
  switch_city: f.switch_city ? 1 : 0, switch_take: f.switch_take ? 1 : 0, status: f.status ? 1 : 0, type: f.type || 0,
});
