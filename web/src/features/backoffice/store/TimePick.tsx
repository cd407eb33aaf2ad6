// A time field of two scrolling columns, hours 00–23 and minutes 00–59; choosing
// one part keeps the other (or "00"). A press outside closes it.
import './store.css';
import { useRef, useState } from 'react';
import { HOURS, MINUTES, timeParts, withHour, withMinute } from './storeInfo';
import { usePressOutside } from '../../../list/backoffice/usePressOutside';

export function TimePick({ value, onChange, name }: { value: string; onChange(next: string): void; name?: string }) {
  const [open, setOpen] = useState(false);
  const box = useRef<HTMLSpanElement>(null);
  usePressOutside(box, open, () => setOpen(false));
  const [h, m] = timeParts(value);
  return (
    <span className="st-timepick" ref={box}>
      <input readOnly name={name} value={value} placeholder="选择时间" onClick={() => setOpen((o) => !o)} />
      {open ? (
        <span className="st-timepick-pop">
          <span className="st-timepick-col">
            {HOURS.map((x) => <button type="button" key={x} className={x === h ? 'on' : ''} onClick={() => onChange(withHour(value, x))}>{x}</button>)}
          </span>
          <span className="st-timepick-col">
            {MINUTES.map((x) => <button type="button" key={x} className={x === m ? 'on' : ''} onClick={() => onChange(withMinute(value, x))}>{x}</button>)}
          </span>
        </span>
      ) : null}
    </span>
  );
}
