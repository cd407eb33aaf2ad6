// The home page's hand-drawn trend: 640 × 180 with a margin of 28, each series
// scaled to its own maximum (at least 1). The request covers thirty days; the
// chart shows the last seven, as its tip says.
export const TREND = { width: 640, height: 180, margin: 28, days: 7 } as const;

export interface TrendPoint {
  day: string;
  amount: number;
  orders: number;
}

const num = (v: unknown) => (Number.isFinite(Number(v)) ? Number(v) : 0);

/** The last seven days of the order statistics. */
export function trendPoints(rows: readonly unknown[]): TrendPoint[] {
  return rows.slice(-TREND.days).map((r) => {
    const rec = r && typeof r === 'object' ? (r as Record<string, unknown>) : {};
    return { day: String(rec.day ?? ''), amount: num(rec.pay_price), orders: num(rec.total) };
  });
}

export const xAt = (i: number, n: number) => TREND.margin + (i * (TREND.width - 2 * TREND.margin)) / Math.max(n - 1, 1);

export const yAt = (v: number, max: number) => TREND.height - TREND.margin - (v / Math.max(max, 1)) * (TREND.height - 2 * TREND.margin);

/** The polyline of one series. */
export function linePoints(values: readonly number[]): Array<[number, number]> {
  const max = Math.max(1, ...values);
  return values.map((v, i) => [xAt(i, values.length), yAt(v, max)]);
}
