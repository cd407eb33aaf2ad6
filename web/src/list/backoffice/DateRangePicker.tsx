// A date-range field with shortcuts and two month panels. Values are
// year-month-day texts ("" for unset); the second day clicked closes the range
// as [earlier, later].
import './backoffice.css';
import { useRef, useState, type CSSProperties } from 'react';
import { usePressOutside } from './usePressOutside';
import { dateText } from '../read';

export const ymd = dateText;
const addDays = (d: Date, n: number) => new Date(d.getFullYear(), d.getMonth(), d.getDate() + n);

/** The shortcut ranges for `today`. */
export function shortcuts(today: Date): Array<[string, [string, string]]> {
  const t = ymd(today);
  return [
    ['今天', [t, t]],
    ['昨天', [ymd(addDays(today, -1)), ymd(addDays(today, -1))]],
    ['最近7天', [ymd(addDays(today, -6)), t]],
    ['最近30天', [ymd(addDays(today, -29)), t]],
    ['本月', [ymd(new Date(today.getFullYear(), today.getMonth(), 1)), t]],
    ['本年', [ymd(new Date(today.getFullYear(), 0, 1)), t]],
  ];
}

/** The 42 days shown for a month: from the week's first day (0 Sunday, 1 Monday) on or before the 1st. */
export function monthDays(year: number, month: number, weekStart: 0 | 1 = 0): Date[] {
  const first = new Date(year, month, 1);
  const start = addDays(first, -((first.getDay() - weekStart + 7) % 7));
  return Array.from({ length: 42 }, (_, i) => addDays(start, i));
}

/** The range made by two clicked days. */
export const orderRange = (a: string, b: string): [string, string] => (a <= b ? [a, b] : [b, a]);

export function DateRangePicker({ value, onChange, style }: {
  value: [string, string] | string[]; onChange(range: [string, string]): void; style?: CSSProperties;
}) {
  const [open, setOpen] = useState(false);
  const [first, setFirst] = useState<string | null>(null);
  const [hover, setHover] = useState<string | null>(null);
  const [shown, setShown] = useState(() => new Date(new Date().getFullYear(), new Date().getMonth(), 1));
  const [alignRight, setAlignRight] = useState(false);
  const ref = useRef<HTMLDivElement>(null);

  usePressOutside(ref, open, () => setOpen(false));

  const apply = (r: [string, string]) => {
    onChange(r);
    setFirst(null);
    setOpen(false);
  };
  const clickDay = (d: string) => {
    if (!first) setFirst(d);
    else apply(orderRange(first, d));
  };
  const today = ymd(new Date());
  const [lo, hi] = first && hover ? orderRange(first, hover) : [value[0] ?? '', value[1] ?? ''];

  const panel = (month: Date, side: 'l' | 'r') => (
    <div className="bo-drp-panel">
      <div className="bo-drp-head">
        {side === 'l' ? <>
          <button type="button" onClick={() => setShown(new Date(shown.getFullYear() - 1, shown.getMonth(), 1))}>«</button>
          <button type="button" onClick={() => setShown(new Date(shown.getFullYear(), shown.getMonth() - 1, 1))}>‹</button>
        </> : null}
        <span>{month.getFullYear()}年{month.getMonth() + 1}月</span>
        {side === 'r' ? <>
          <button type="button" onClick={() => setShown(new Date(shown.getFullYear(), shown.getMonth() + 1, 1))}>›</button>
          <button type="button" onClick={() => setShown(new Date(shown.getFullYear() + 1, shown.getMonth(), 1))}>»</button>
        </> : null}
      </div>
      <div className="bo-drp-grid">
        {['日', '一', '二', '三', '四', '五', '六'].map((w) => <span key={w} className="bo-drp-wd">{w}</span>)}
        {monthDays(month.getFullYear(), month.getMonth()).map((d) => {
          const t = ymd(d);
          const cls = ['bo-drp-day', d.getMonth() !== month.getMonth() && 'other', t === today && 'today',
            lo && hi && t >= lo && t <= hi && 'in', (t === lo || t === hi || t === first) && 'end'].filter(Boolean).join(' ');
          return <button type="button" key={t} className={cls} data-day={t} onClick={() => clickDay(t)} onMouseEnter={() => setHover(t)}>{d.getDate()}</button>;
        })}
      </div>
    </div>
  );

  return (
    <div className="bo-drp" ref={ref} style={style}>
      <button type="button" className="bo-drp-field" onClick={(e) => {
        setFirst(null);
        setAlignRight(e.currentTarget.getBoundingClientRect().left + 580 > window.innerWidth);
        setOpen((o) => !o);
      }}>
        <span>📅</span>
        <span className={value[0] ? '' : 'ph'}>{value[0] || '开始时间'}</span>
        <span>-</span>
        <span className={value[1] ? '' : 'ph'}>{value[1] || '结束时间'}</span>
      </button>
      {open ? (
        <div className="bo-drp-pop" style={alignRight ? { right: 0 } : { left: 0 }}>
          <div className="bo-drp-short">
            {shortcuts(new Date()).map(([label, r]) => <button type="button" key={label} onClick={() => apply(r)}>{label}</button>)}
          </div>
          {panel(shown, 'l')}
          {panel(new Date(shown.getFullYear(), shown.getMonth() + 1, 1), 'r')}
        </div>
      ) : null}
    </div>
  );
}
