// The SCRM skin's form controls, drawn for the shared value types: plain
// inputs and selects, a check box, and a date-time typed as text or picked
// from the engine's own calendar.
import { useRef } from 'react';
import { chosen, type FieldLook } from '../valueTypes';
import { num, str } from '../read';
import './scrm.css';

/** The picker's "YYYY-MM-DDTHH:mm" as a person writes it, and back. */
export const typedDateTime = (picked: string) => picked.replace('T', ' ');
const pickerValue = (typed: string) => {
  const m = /^(\d{4})-(\d{2})-(\d{2})[ T](\d{2}):(\d{2})/.exec(typed.trim());
  return m ? `${m[1]}-${m[2]}-${m[3]}T${m[4]}:${m[5]}` : '';
};

/**
 * A local date-time: typed as text ("2026-01-02 03:04"), or picked from the
 * engine's own calendar behind "选择", which writes the same text.
 */
function DateTimeInput({ value, placeholder, onChange }: { value: string; placeholder?: string; onChange(v: string): void }) {
  const picker = useRef<HTMLInputElement>(null);
  const open = () => {
    const el = picker.current as (HTMLInputElement & { showPicker?(): void }) | null;
    try {
      if (el?.showPicker) el.showPicker();
      else el?.focus();
    } catch {
      el?.focus();
    }
  };
  return (
    <span className="scrm-datetime">
      <input value={value} placeholder={placeholder ?? 'YYYY-MM-DD HH:mm'} onChange={(e) => onChange(e.target.value)} />
      <button type="button" className="scrm-btn" onClick={open}>选择</button>
      <input ref={picker} type="datetime-local" className="scrm-datetime-picker" tabIndex={-1} aria-hidden="true"
        value={pickerValue(value)} onChange={(e) => onChange(typedDateTime(e.target.value))} />
    </span>
  );
}

export const SCRM_LOOK: FieldLook = {
  text: ({ field, value, set }) => <input value={str(value)} placeholder={field.placeholder} onChange={(e) => set(e.target.value)} />,
  number: ({ field, value, set }) => <input value={str(value)} placeholder={field.placeholder} inputMode="numeric" onChange={(e) => set(e.target.value)} />,
  textarea: ({ field, value, set }) => <textarea value={str(value)} placeholder={field.placeholder} onChange={(e) => set(e.target.value)} />,
  select: ({ field, value, set, options = field.options ?? [] }) => (
    <select value={str(value)} onChange={(e) => set(chosen(options, e.target.value))}>
      {options.map((o) => <option key={str(o.value)} value={str(o.value)}>{o.label}</option>)}
    </select>
  ),
  check: ({ value, set }) => <input type="checkbox" checked={num(value) === 1} onChange={(e) => set(e.target.checked ? 1 : 0)} />,
  datetime: ({ field, value, set }) => <DateTimeInput value={str(value)} placeholder={field.placeholder} onChange={set} />,
};
