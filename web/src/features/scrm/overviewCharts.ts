// The overview's chart options: the growth line and the two rings.
import { num, str } from '../../list/scrm/format';

type Rec = Record<string, unknown>;
export interface NamedValue { name: string; value: number }

export const RFM_COLOURS = ['#01CBA9', '#5b8def', '#f0a020', '#c7cbd1'];
export const LIFECYCLE_COLOURS = ['#5b8def', '#01CBA9', '#f0a020', '#e25555'];

export const namedValues = (v: unknown): NamedValue[] =>
  (Array.isArray(v) ? v : []).filter((x): x is Rec => typeof x === 'object' && x !== null).map((x) => ({ name: str(x.name), value: num(x.value) }));

export function growthOption(growth: unknown) {
  const points = (Array.isArray(growth) ? growth : []).filter((x): x is Rec => typeof x === 'object' && x !== null);
  return {
    grid: { left: 40, right: 16, top: 20, bottom: 28 },
    tooltip: { trigger: 'axis' },
    xAxis: { type: 'category', data: points.map((p) => str(p.date)) },
    yAxis: { type: 'value', minInterval: 1 },
    series: [{
      name: '净新增', type: 'line', smooth: true, data: points.map((p) => num(p.net)),
      symbol: 'circle', symbolSize: 7, lineStyle: { width: 2, color: '#01CBA9' }, itemStyle: { color: '#01CBA9' },
      areaStyle: { color: { type: 'linear', x: 0, y: 0, x2: 0, y2: 1, colorStops: [{ offset: 0, color: 'rgba(1,203,169,0.28)' }, { offset: 1, color: 'rgba(1,203,169,0.02)' }] } },
    }],
  };
}

/** A ring with the sum in its centre and the word under it; legend entries "name value". */
export function ringOption(items: readonly NamedValue[], colours: readonly string[], word: string) {
  const sum = items.reduce((a, b) => a + b.value, 0);
  const byName = new Map(items.map((i) => [i.name, i.value]));
  return {
    color: [...colours],
    tooltip: { trigger: 'item', formatter: '{b}: {c} ({d}%)' },
    legend: { orient: 'vertical', right: 10, top: 'middle', formatter: (name: string) => `${name} ${byName.get(name) ?? 0}` },
    title: {
      text: String(sum), subtext: word, left: '33%', top: '40%', textAlign: 'center',
      textStyle: { fontSize: 26, fontWeight: 'bold' }, subtextStyle: { fontSize: 11 },
    },
    series: [{ type: 'pie', radius: ['52%', '72%'], center: ['33%', '50%'], label: { show: false }, labelLine: { show: false }, data: items.map((i) => ({ ...i })) }],
  };
}

export const hasValue = (items: readonly NamedValue[]) => items.some((i) => i.value > 0);
