// The add/edit dialog of a declared list page: each field's editor from its
// value type (or the field's own render), the footer "取消"/"确定" (or the form's own `okText`; both
// disabled and "保存中…" while saving). Values are loaded from the row with the
// form's hook and saved through the core, which runs the checks in their
// declared order.
import { useState } from 'react';
import { Dialog } from './backoffice/basic';
import { LIST_TEXTS } from './texts';
import { valuesFromRow, type FieldDef, type FormDef } from './definePage';
import type { Row, Values } from './listCore';
import { valueType } from './valueTypes';

export function FieldEditor({ f, value, set, values, rows = [], edited = null }: {
  f: FieldDef; value: unknown; set(v: unknown): void; values: Values; rows?: Row[]; edited?: Row | null;
}) {
  if (f.kind === 'custom' || f.render) return <>{f.render?.(value, set, values)}</>;
  const input = valueType(f.kind).input ?? valueType('text').input!;
  return <>{input({ field: f, value, set, values, rows, edited })}</>;
}

export function FormDialog({ form, row, rows = [], busy, onSave, onCancel }: {
  form: FormDef; row: Row | null; rows?: Row[]; busy: boolean; onSave(values: Values): void; onCancel(): void;
}) {
  const [values, setValues] = useState<Values>(() => (form.fromRow ? form.fromRow(row, form.fields) : valuesFromRow(form.fields, row)));
  const footer = (
    <>
      <button type="button" className="bo-btn" disabled={busy} onClick={onCancel}>{LIST_TEXTS.cancel}</button>
      <button type="button" className="bo-btn primary" disabled={busy} onClick={() => onSave(values)}>{busy ? LIST_TEXTS.saving : form.okText ?? LIST_TEXTS.ok}</button>
    </>
  );
  return (
    <Dialog title={row ? form.titles.edit : form.titles.add} width={form.width} onClose={onCancel} footer={footer}>
      <div className="bo-form">
        {form.fields.map((f) => (
          <div className="bo-form-row" key={f.key} data-field={f.key}>
            <span className={`bo-form-label${f.required ? ' req' : ''}`}>{f.label}</span>
            <span className="bo-form-field">
              <FieldEditor f={f} value={values[f.key]} values={values} rows={rows} edited={row} set={(v) => setValues((s) => ({ ...s, [f.key]: v }))} />
            </span>
          </div>
        ))}
      </div>
    </Dialog>
  );
}
