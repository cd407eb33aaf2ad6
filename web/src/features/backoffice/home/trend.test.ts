import { describe, expect, it } from 'vitest';
import { linePoints, trendPoints } from './trend';

describe('home trend', () => {
  it.each([
    [[5], [[28, 28]]],
    [[0, 10], [[28, 152], [612, 28]]],
    [[0, 0.5], [[28, 152], [612, 90]]],
  ])('%j is drawn at %j', (values, points) => {
    expect(linePoints(values)).toEqual(points);
  });

  it('draws the last seven of the thirty days it asked for', () => {
    const rows = Array.from({ length: 30 }, (_, i) => ({ day: `d${i + 1}`, pay_price: `${i}.5`, total: i }));
    const pts = trendPoints(rows);
    expect(pts.map((p) => p.day)).toEqual(['d24', 'd25', 'd26', 'd27', 'd28', 'd29', 'd30']);
    expect(pts[0]).toEqual({ day: 'd24', amount: 23.5, orders: 23 });
  });
});
