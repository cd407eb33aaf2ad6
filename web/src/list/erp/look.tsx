// The ERP skin's form controls, drawn for the shared value types, and the two
// types of its own: a dictionary picker ("dict") and a row of check boxes
// ("multi").
import { DictPicker } from './Pickers';
import { chosen, registerValueType, show, type FieldLook, type TypedField } from '../valueTypes';
import { str } from '../read';
import type { Choice } from './pickerOptions';

export const ERP_LOOK: FieldLook = {
  text: ({ field, value, set }) => <input value={str(value)} placeholder={field.placeholder} maxLength={field.maxLength} onChange={(e) => set(e.target.value)} />,
  number: ({ field, value, set }) => <input type="number" min={field.min} value={str(value)} onChange={(e) => set(e.target.value)} />,
  textarea: ({ field, value, set }) => <textarea rows={4} value={str(value)} placeholder={field.placeholder} onChange={(e) => set(e.target.value)} />,
  select: ({ field, value, set, options = field.options ?? [] }) => (
    <select value={str(value)} onChange={(e) => set(chosen(options, e.target.value))}>
      {options.map((o) => <option key={str(o.value)} value={str(o.value)}>{o.label}</option>)}
    </select>
  ),
};

/** What the ERP's own types read of a field beyond the shared ones. */
export interface ErpTyped extends TypedField {
  label?: string;
  dict?: { type: string; placeholder?: string; fixed?: readonly Choice[] };
}

registerValueType('dict', {
  text: show,
  input: ({ field, value, set }) => {
    const f = field as ErpTyped;
    return <DictPicker label={f.label} type={f.dict!.type} placeholder={f.dict!.placeholder} fixed={f.dict!.fixed ? [...f.dict!.fixed] : undefined} value={str(value)} onChange={set} />;
  },
  blank: () => '',
});

registerValueType('multi', {
  text: (v) => (Array.isArray(v) ? v.map(str).join('、') : show(v)),
  input: ({ field, value, set }) => {
    const on = Array.isArray(value) ? value.map(String) : [];
    return (
      <span className="erp-multi" aria-label={field.placeholder}>
        {field.options?.map((o) => (
          <label key={o.value}>
            <input type="checkbox" checked={on.includes(String(o.value))} onChange={(e) => set(e.target.checked ? [...on, String(o.value)] : on.filter((x) => x !== String(o.value)))} />
            {o.label}
          </label>
        ))}
      </span>
    );
  },
  blank: () => [],
});
