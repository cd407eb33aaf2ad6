// The add/edit dialog over a form the server makes: it loads `create/form` (or
// `update/form/:id` for a row), reads the rules with rules.ts, shows the fields
// the page names with their starting values, and saves the body built from
// them through the core. A failed load toasts the page's text with the
// server's reason (one error toast) and closes the dialog.
import { useEffect, useState } from 'react';
import { Dialog } from './backoffice/basic';
import type { RuleFormDef } from './definePage';
import type { Row, RowId, Values } from './listCore';
import { editorKind, findRule, flattenRules, initialValues, rulesOf, type Rule } from './rules';
import { LIST_TEXTS } from './texts';
import { valueType } from './valueTypes';
import { reportFailure, type ToastKind } from '../core/toast';

export function RuleFormDialog({ form, row, id, load, busy, toast, onSave, onCancel }: {
  form: RuleFormDef;
  row: Row | null;
  id: RowId | undefined;
  load(id: RowId | undefined): Promise<unknown>;
  busy: boolean;
  toast(text: string, kind?: ToastKind): void;
  onSave(body: Values): void;
  onCancel(): void;
}) {
  const [rules, setRules] = useState<Rule[]>([]);
  const [values, setValues] = useState<Values>({});
  const [loading, setLoading] = useState(true);
  useEffect(() => {
    let live = true;
    load(row ? id : undefined).then(
      (reply) => {
        if (!live) return;
        const got = rulesOf(reply);
        const start = initialValues(flattenRules(got));
        setRules(got);
        setValues(form.fromRules ? form.fromRules(got, start) : start);
        setLoading(false);
      },
      (e) => {
        if (!live) return;
        reportFailure(toast, e, form.loadFailed);
        // Without the server's form there is nothing to fill in or save.
        onCancel();
      },
    );
    return () => {
      live = false;
    };
    // Loaded once per dialog.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  const body = (): Values => {
    if (form.toBody) return form.toBody(values, rules);
    const out: Values = {};
    for (const f of form.fields) {
      const t = valueType(f.kind);
      out[f.field] = t.toBody ? t.toBody(values[f.field], { key: f.field }) : values[f.field];
    }
    return out;
  };
  const footer = (
    <>
      <button type="button" className="bo-btn" disabled={busy} onClick={onCancel}>{LIST_TEXTS.cancel}</button>
      <button type="button" className="bo-btn primary" disabled={busy || loading} onClick={() => onSave(body())}>{busy ? LIST_TEXTS.saving : LIST_TEXTS.ok}</button>
    </>
  );
  return (
    <Dialog title={row ? form.titles.edit : form.titles.add} width={form.width} onClose={onCancel} footer={footer}>
      <div className="bo-form">
        {form.fields.map((f) => {
          const rule = findRule(rules, f.field);
          const set = (v: unknown) => setValues((s) => ({ ...s, [f.field]: v }));
          const value = values[f.field];
          const flat = flattenRules(rule ? [rule] : [])[0];
          const kind = f.kind ?? (flat ? editorKind(flat) : 'text');
          const input = valueType(kind).input ?? valueType('text').input!;
          return (
            <div className="bo-form-row" key={f.field} data-field={f.field}>
              <span className={`bo-form-label${f.required ? ' req' : ''}`}>{f.label}</span>
              <span className="bo-form-field">
                {f.render
                  ? f.render({ value, set, rule, values, loading })
                  : input({ field: { key: f.field, options: flat?.options }, value, set, values, rows: [], edited: row })}
              </span>
            </div>
          );
        })}
      </div>
    </Dialog>
  );
}
