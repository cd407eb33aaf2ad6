// The month calendar: which days a month shows from either week start, and the
// picker's choose, clear and today.
import { fireEvent, render, screen } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { DatePicker, monthOf } from './DatePicker';
import { monthDays, ymd } from './DateRangePicker';

describe('month calendar', () => {
  it.each([
    // March 2024 begins on a Friday.
    { year: 2024, month: 2, start: 1 as const, first: '2024-02-26' },
    { year: 2024, month: 2, start: 0 as const, first: '2024-02-25' },
    // April 2024 begins on a Monday: a Monday-first grid starts on the 1st.
    { year: 2024, month: 3, start: 1 as const, first: '2024-04-01' },
    { year: 2023, month: 9, start: 1 as const, first: '2023-09-25' },
  ])('$year-$month from weekday $start starts on $first', ({ year, month, start, first }) => {
    const days = monthDays(year, month, start);
    expect([ymd(days[0]), days.length, days[0].getDay()]).toEqual([first, 42, start]);
  });

  it.each([
    ['2024-03-09', '2024-03-01'],
    ['', '2026-12-01'],
    ['长期', '2026-12-01'],
  ])('a value %s opens on %s', (value, month) => {
    expect(ymd(monthOf(value, new Date(2026, 11, 26)))).toBe(month);
  });

  it('chooses a day, clears, and takes today', () => {
    const onChange = vi.fn();
    const { container, rerender } = render(<DatePicker value="2024-03-09" onChange={onChange} />);
    fireEvent.click(screen.getByText('2024-03-09'));
    expect(screen.getByText('2024 年 3 月')).toBeTruthy();
    expect(Array.from(container.querySelectorAll('.bo-drp-wd')).map((w) => w.textContent).join('')).toBe('一二三四五六日');
    fireEvent.click(screen.getByLabelText('下个月'));
    fireEvent.click(container.querySelector('[data-day="2024-04-15"]')!);
    rerender(<DatePicker value="" onChange={onChange} />);
    fireEvent.click(screen.getByText('选择日期'));
    fireEvent.click(screen.getByText('清除'));
    fireEvent.click(screen.getByText('选择日期'));
    fireEvent.click(screen.getByText('今天'));
    expect(onChange.mock.calls.map((c) => c[0])).toEqual(['2024-04-15', '', ymd(new Date())]);
  });
});
