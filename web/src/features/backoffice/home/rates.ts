// Week-on-week rates as the pages write them: the home tile to one decimal
// with a sign ("+0.0%"), the dashboard card to two decimals with "-" only
// below zero and an arrow that points up from 0.
const num = (v: unknown) => (Number.isFinite(Number(v)) ? Number(v) : 0);

export function homeRate(rate: unknown): { text: string; up: boolean } {
  const r = num(rate);
  return { text: `${r >= 0 ? '+' : ''}${(r * 100).toFixed(1)}%`, up: r >= 0 };
}

export function dashboardRate(rate: unknown): { text: string; up: boolean; arrow: '▲' | '▼' } {
  const r = num(rate);
  const sign = r > 0 ? '+' : r < 0 ? '-' : '';
  const up = r >= 0;
  return { text: `${sign}${Math.abs(r * 100).toFixed(2)}%`, up, arrow: up ? '▲' : '▼' };
}
