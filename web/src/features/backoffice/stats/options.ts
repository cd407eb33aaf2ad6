// The periods of the statistics endpoints and the chart options the pages draw.
import type { ChartOption } from '../../../ui/chart/EChart';

export const PERIODS = [
  { value: 'lately7', label: '近7天' },
  { value: 'lately30', label: '近30天' },
  { value: 'month', label: '本月' },
  { value: 'year', label: '本年' },
] as const;

export type Period = (typeof PERIODS)[number]['value'];

type Rec = Record<string, unknown>;
const num = (v: unknown) => (Number.isFinite(Number(v)) ? Number(v) : 0);
export const recs = (v: unknown): Rec[] => (Array.isArray(v) ? v.filter((r): r is Rec => !!r && typeof r === 'object') : []);

/** A list reply, or the list under `list` / `data`. */
export function listOf(reply: unknown, key: 'list' | 'data' = 'list'): Rec[] {
  if (Array.isArray(reply)) return recs(reply);
  return reply && typeof reply === 'object' ? recs((reply as Rec)[key]) : [];
}

/** 支付订单: orders and payers on the left axis, the amount on the right. */
export function paidOrdersOption(rows: Rec[]): ChartOption {
  const totals = rows.map((r) => num(r.total));
  const amounts = rows.map((r) => num(r.pay_price));
  return {
    tooltip: { trigger: 'axis' },
    legend: { data: ['订单数', '支付人数', '支付金额'] },
    xAxis: { type: 'category', data: rows.map((r) => String(r.day ?? '')) },
    yAxis: [
      { type: 'value', name: '订单/支付人数', max: Math.max(0, ...totals) + 5 },
      { type: 'value', name: '支付金额', max: Math.trunc(Math.max(0, ...amounts)) + 50, min: amounts.length ? Math.min(...amounts) : 0 },
    ],
    series: rows.length === 0 ? [] : [
      { name: '订单数', type: 'line', smooth: true, data: totals },
      { name: '支付人数', type: 'line', smooth: true, data: rows.map((r) => num(r.user)) },
      { name: '支付金额', type: 'line', smooth: true, yAxisIndex: 1, data: amounts },
    ],
  };
}

/** A ring of named values (inner 40 %, outer 70 %). */
export function ringOption(items: Array<{ name: string; value: number }>, labelsOutside = false): ChartOption {
  return {
    tooltip: { trigger: 'item', formatter: '{b}: {c} ({d}%)' },
    series: items.length === 0 ? [] : [{
      type: 'pie', radius: ['40%', '70%'], center: labelsOutside ? ['60%', '55%'] : ['50%', '50%'],
      label: labelsOutside ? { show: true, position: 'outside', formatter: '{b}' } : { show: true },
      data: items,
    }],
  };
}

export const pieItems = (reply: unknown) => listOf(reply, 'data').map((r) => ({ name: String(r.name ?? ''), value: num(r.value) }));

export interface LineSeries {
  name: string;
  key: string;
  type?: 'line' | 'bar';
  /** 1 for the right axis. */
  axis?: 0 | 1;
}

/** A trend over `xaxis` with one series per definition; axes named when given. */
export function trendOption(rows: Rec[], series: LineSeries[], axes?: [string, string]): ChartOption {
  return {
    tooltip: { trigger: 'axis' },
    legend: { data: series.map((s) => s.name) },
    xAxis: { type: 'category', data: rows.map((r) => String(r.xaxis ?? '')) },
    yAxis: axes ? axes.map((name) => ({ type: 'value', name })) : { type: 'value' },
    series: rows.length === 0 ? [] : series.map((s) => ({
      name: s.name, type: s.type ?? 'line', smooth: (s.type ?? 'line') === 'line', yAxisIndex: axes ? s.axis ?? 0 : 0, data: rows.map((r) => num(r[s.key])),
    })),
  };
}
