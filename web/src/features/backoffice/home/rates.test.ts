import { describe, expect, it } from 'vitest';
import { dashboardRate, homeRate } from './rates';

describe('week-on-week rates', () => {
  it.each([
    [-0.1234, '-12.34%', '▼', '-12.3%', false],
    [0, '0.00%', '▲', '+0.0%', true],
    [0.5, '+50.00%', '▲', '+50.0%', true],
    ['0.01', '+1.00%', '▲', '+1.0%', true],
    [undefined, '0.00%', '▲', '+0.0%', true],
    ['x', '0.00%', '▲', '+0.0%', true],
  ])('%j: dashboard %s %s, home %s', (rate, dash, arrow, home, up) => {
    expect(dashboardRate(rate)).toEqual({ text: dash, arrow, up });
    expect(homeRate(rate)).toEqual({ text: home, up });
  });
});
