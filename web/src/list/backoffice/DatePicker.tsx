// One date on a pop-up month calendar, weeks from Monday. The value is a
// year-month-day text ("" for none); "清除" empties it, "今天" takes today.
import './backoffice.css';
import { useRef, useState } from 'react';
import { monthDays, ymd } from './DateRangePicker';
import { usePressOutside } from './usePressOutside';

const WEEK = ['一', '二', '三', '四', '五', '六', '日'];

/** The month a value opens on: its own, else today's. */
export function monthOf(value: string, today: Date): Date {
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(value);
  return m ? new Date(Number(m[1]), Number(m[2]) - 1, 1) : new Date(today.getFullYear(), today.getMonth(), 1);
}

export function DatePicker({ value, onChange, placeholder = '选择日期', name }: {
  value: string; onChange(v: string): void; placeholder?: string; name?: string;
}) {
  const [open, setOpen] = useState(false);
  const [shown, setShown] = useState(() => monthOf(value, new Date()));
  const ref = useRef<HTMLDivElement>(null);
  usePressOutside(ref, open, () => setOpen(false));
  const pick = (v: string) => {
    onChange(v);
    setOpen(false);
  };
  const today = ymd(new Date());
  const step = (n: number) => setShown(new Date(shown.getFullYear(), shown.getMonth() + n, 1));
  return (
    <div className="bo-drp bo-dp" ref={ref}>
      <button type="button" className="bo-drp-field" name={name} onClick={() => {
        if (!open) setShown(monthOf(value, new Date()));
        setOpen((o) => !o);
      }}>
        <span>📅</span>
        <span className={value ? '' : 'ph'}>{value || placeholder}</span>
      </button>
      {open ? (
        <div className="bo-drp-pop bo-dp-pop" style={{ left: 0 }}>
          <div className="bo-drp-panel">
            <div className="bo-drp-head">
              <button type="button" aria-label="上个月" onClick={() => step(-1)}>‹</button>
              <span>{shown.getFullYear()} 年 {shown.getMonth() + 1} 月</span>
              <button type="button" aria-label="下个月" onClick={() => step(1)}>›</button>
            </div>
            <div className="bo-drp-grid">
              {WEEK.map((w) => <span key={w} className="bo-drp-wd">{w}</span>)}
              {monthDays(shown.getFullYear(), shown.getMonth(), 1).map((d) => {
                const t = ymd(d);
                const cls = ['bo-drp-day', d.getMonth() !== shown.getMonth() && 'other', t === today && 'today', t === value && 'end'].filter(Boolean).join(' ');
                return <button type="button" key={t} className={cls} data-day={t} onClick={() => pick(t)}>{d.getDate()}</button>;
              })}
            </div>
            <div className="bo-dp-foot">
              <button type="button" onClick={() => pick('')}>清除</button>
              <button type="button" onClick={() => pick(today)}>今天</button>
            </div>
          </div>
        </div>
      ) : null}
    </div>
  );
}
