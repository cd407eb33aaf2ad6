// The add/edit dialog of a declared list page: the form's fields by kind, the
// footer "取消"/"确定" (both disabled and "保存中…" while saving). Values are
// loaded from the row with the form's hook and saved through the core, which
// runs the checks in their declared order.
import { useState } from 'react';
import { Dialog, OnOffSwitch, RadioDot } from './backoffice/basic';
import { DropdownSelect } from './backoffice/DropdownSelect';
import { LIST_TEXTS } from './texts';
import { valuesFromRow, type FieldDef, type FormDef } from './definePage';
import type { Row, Values } from './listCore';

function FieldEditor({ f, value, set, values }: { f: FieldDef; value: unknown; set(v: unknown): void; values: Values }) {
  const text = value === undefined || value === null ? '' : String(value);
  switch (f.kind) {
    case 'textarea':
      return <textarea name={f.key} value={text} maxLength={f.maxLength} placeholder={f.placeholder} onChange={(e) => set(e.target.value)} />;
    case 'number':
      return <input name={f.key} type="number" value={text} placeholder={f.placeholder} onChange={(e) => set(e.target.value)} />;
    case 'password':
      return <input name={f.key} type="password" autoComplete="new-password" value={text} maxLength={f.maxLength} placeholder={f.placeholder} onChange={(e) => set(e.target.value)} />;
    case 'select':
      return (
        <DropdownSelect name={f.key} value={text} onChange={(e) => set(f.options?.find((o) => String(o.value) === e.target.value)?.value ?? e.target.value)}>
          {(f.options ?? []).map((o) => <option key={o.value} value={o.value}>{o.label}</option>)}
        </DropdownSelect>
      );
    case 'radio':
      return (
        <span className="bo-radios">
          {(f.options ?? []).map((o) => <RadioDot key={o.value} checked={String(o.value) === text} onChange={() => set(o.value)}>{o.label}</RadioDot>)}
        </span>
      );
    case 'switch':
      return <OnOffSwitch checked={value === 1 || value === true || value === '1'} onChange={(on) => set(on ? 1 : 0)} />;
    case 'custom':
      return <>{f.render?.(value, set, values)}</>;
    default:
      return <input name={f.key} type="text" value={text} maxLength={f.maxLength} placeholder={f.placeholder} onChange={(e) => set(e.target.value)} />;
  }
}

export function FormDialog({ form, row, busy, onSave, onCancel }: {
  form: FormDef; row: Row | null; busy: boolean; onSave(values: Values): void; onCancel(): void;
}) {
  const [values, setValues] = useState<Values>(() => (form.fromRow ? form.fromRow(row, form.fields) : valuesFromRow(form.fields, row)));
  const footer = (
    <>
      <button type="button" className="bo-btn" disabled={busy} onClick={onCancel}>{LIST_TEXTS.cancel}</button>
      <button type="button" className="bo-btn primary" disabled={busy} onClick={() => onSave(values)}>{busy ? LIST_TEXTS.saving : LIST_TEXTS.ok}</button>
    </>
  );
  return (
    <Dialog title={row ? form.titles.edit : form.titles.add} width={form.width} onClose={onCancel} footer={footer}>
      <div className="bo-form">
        {form.fields.map((f) => (
          <div className="bo-form-row" key={f.key} data-field={f.key}>
            <span className={`bo-form-label${f.required ? ' req' : ''}`}>{f.label}</span>
            <span className="bo-form-field">
              <FieldEditor f={f} value={values[f.key]} values={values} set={(v) => setValues((s) => ({ ...s, [f.key]: v }))} />
            </span>
          </div>
        ))}
      </div>
    </Dialog>
  );
}
