import { describe, expect, it } from 'vitest';
import { blockOf, minutesOf, mondayMonth, statusesSent, STATUS_COLORS, ymd } from './board';

const booking = (start: unknown, end: unknown, status = 1) => ({ status, productInfo: { reservation_start: start, reservation_end: end } });

describe('预约服务 board', () => {
  it.each([
    ['9:05', 545], ['09:05', 545], ['23:59', 1439], ['24:00', 0], ['9点', 0], [undefined, 0],
  ])('minutes of %s are %i', (v, m) => expect(minutesOf(v)).toBe(m));

  it.each([
    { name: 'a 10-minute booking is drawn 60 px wide at 1202', b: booking('10:00', '10:10'), want: { start: 600, end: 630, left: 1202, width: 60 } },
    { name: 'two hours are 236 px', b: booking('9:00', '11:00'), want: { start: 540, end: 660, left: 1082, width: 236 } },
    { name: 'no end lasts 30 minutes', b: booking('16:00', ''), want: { start: 960, end: 990, left: 1922, width: 60 } },
    { name: 'an unreadable start is midnight', b: booking('x', '1:00'), want: { start: 0, end: 60, left: 2, width: 116 } },
  ])('$name', ({ b, want }) => expect(blockOf(b)).toMatchObject(want));

  it.each([[1, STATUS_COLORS.waiting], [20, STATUS_COLORS.serving], [2, STATUS_COLORS.done], [5, STATUS_COLORS.done]])('status %i is %s', (s, c) => {
    expect(blockOf(booking('1:00', '2:00', s)).color).toBe(c);
  });

  it.each([
    { checked: [20, 2, 1], verify: '', want: [1, 2, 3, 4, 5, 20] },
    { checked: [1, 20], verify: '', want: [1, 20] },
    { checked: [1, 20], verify: '2', want: [2, 3, 4, 5] },
    { checked: [2], verify: '20', want: [20] },
    { checked: [], verify: '1', want: [1] },
  ])('checked $checked with 核销状态 "$verify" sends $want', ({ checked, verify, want }) => {
    expect(statusesSent(checked, verify)).toEqual(want);
  });

  it('the month starts on the Monday on or before the 1st', () => {
    const days = mondayMonth(2024, 8); // September 2024 starts on a Sunday
    expect([ymd(days[0]), ymd(days[6]), days.length]).toEqual(['2024-08-26', '2024-09-01', 42]);
    expect(ymd(mondayMonth(2024, 6)[0])).toBe('2024-07-01'); // July 2024 starts on a Monday
  });
});
