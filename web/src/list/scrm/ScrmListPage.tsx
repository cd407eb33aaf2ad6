// Renders an SCRM page definition: panel with title, count and tools, the
// search field, the table, the pager and the editor dialog. The list state is
// the engine's headless core; a failed load shows the empty list.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { useStore } from 'zustand';
import { confirmBox } from '../../desktop/browser';
import { createListCore, type Row, type Values } from '../listCore';
import { failureOf, ScrmApi } from './api';
import { firstFailure, type ScrmFieldDef, type ScrmPageApi, type ScrmPageDef } from './define';
import { listReply, num, SCRM_PAGE_SIZE, str } from './format';
import { Button, CountLine, Field, LinkButton, Note, Pager, Panel, ScrmTable, SearchBox, Sheet } from './kit';
import type { ToastKind } from '../../core/toast';

export interface ScrmPageProps {
  toast(text: string, kind?: ToastKind): void;
  storeId(): number;
}

const rowKey = (r: Row, i: number) => str(r.id) || i;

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

function FieldControl({ f, values, set, page }: { f: ScrmFieldDef; values: Values; set(k: string, v: unknown): void; page: ScrmPageApi }) {
  const v = values[f.key];
  const put = (x: unknown) => set(f.key, x);
  if (f.render) return <>{f.render(v, put, values, page)}</>;
  const text = f.show ? f.show(v) : str(v);
  const typed = (t: string) => put(f.parse ? f.parse(t) : t);
  if (f.kind === 'check') {
    return <label className="scrm-field"><span><input type="checkbox" checked={num(v) === 1} onChange={(e) => put(e.target.checked ? 1 : 0)} />{f.label}</span></label>;
  }
  let control;
  if (f.kind === 'textarea') control = <textarea value={text} placeholder={f.placeholder} onChange={(e) => typed(e.target.value)} />;
  else if (f.kind === 'select') {
    control = (
      <select value={str(v)} onChange={(e) => { const o = f.options?.find(([k]) => String(k) === e.target.value); put(o ? o[0] : e.target.value); }}>
        {f.options?.map(([k, label]) => <option key={String(k)} value={String(k)}>{label}</option>)}
      </select>
    );
  } else if (f.kind === 'datetime') control = <DateTimeInput value={text} placeholder={f.placeholder} onChange={typed} />;
  else control = <input value={text} placeholder={f.placeholder} inputMode={f.kind === 'number' ? 'numeric' : undefined} onChange={(e) => typed(e.target.value)} />;
  return <Field label={f.label}>{control}</Field>;
}

export function ScrmListPage({ def, toast: givenToast, storeId }: ScrmPageProps & { def: ScrmPageDef }) {
  const searchKey = def.search?.key ?? 'keyword';
  // The frame may hand a new toast function on every render; the core stays.
  const toastRef = useRef(givenToast);
  toastRef.current = givenToast;
  const toast = useCallback((t: string, kind?: ToastKind) => toastRef.current(t, kind), []);
  const core = useMemo(() => createListCore({
    pageSize: SCRM_PAGE_SIZE,
    initialFilters: def.search ? { [searchKey]: '' } : {},
    fetch: ({ filters, page, limit }) => ScrmApi.get(def.list.url, { ...def.list.params, ...filters, page, limit }),
    read: listReply,
    onLoadFailure: 'empty',
    idOf: (r) => (r.id === undefined ? undefined : (r.id as number)),
    toBody: (v) => v,
    checks: [],
    texts: { added: '', saved: '', saveFailed: '', deleted: '', deleteFailed: '', switched: '', switchFailed: '', actionFailed: '' },
    toast,
    confirm: confirmBox,
  }), [def, searchKey, toast]);
  const rows = useStore(core, (s) => s.rows);
  const total = useStore(core, (s) => s.total);
  const page = useStore(core, (s) => s.page);
  const loading = useStore(core, (s) => s.loading);
  const keyword = useStore(core, (s) => str(s.edited[searchKey]));
  const [dialog, setDialog] = useState<{ kind: string; row: Row | null } | null>(null);
  const [values, setValues] = useState<Values>({});
  const [busy, setBusy] = useState(false);
  const busyRef = useRef(false);

  useEffect(() => { void core.getState().load(); }, [core]);

  const begin = () => {
    if (busyRef.current) return false;
    busyRef.current = true;
    setBusy(true);
    return true;
  };
  const end = () => { busyRef.current = false; setBusy(false); };

  const api: ScrmPageApi = {
    toast,
    confirm: confirmBox,
    reload: () => core.getState().load(),
    edit(row = null) {
      if (!def.form) return;
      setValues(def.form.initial(row));
      setDialog({ kind: 'form', row });
    },
    open: (kind, row = null) => setDialog({ kind, row }),
    close: () => setDialog(null),
    patch: (p) => setValues((x) => ({ ...x, ...p })),
    storeId,
    busy,
    async act(work, opts) {
      if (!begin()) return false;
      try {
        const reply = await work();
        const t = opts.done?.(reply);
        if (t) toast(t, 'success');
        end();
        if (opts.reload === 'first') core.setState({ page: 1 });
        if (opts.reload !== false) await core.getState().load();
        return true;
      } catch (e) {
        const t = failureOf(e, opts.failure);
        if (t) toast(t, 'error');
        end();
        return false;
      }
    },
  };

  const save = async () => {
    const form = def.form!;
    const row = dialog?.row ?? null;
    const refused = firstFailure(form, values, storeId());
    if (refused) return toast(refused, 'warning');
    await api.act(() => form.send(values, row, storeId()), {
      done: (reply) => { setDialog(null); return form.done(row, reply); },
      failure: form.failure,
      reload: form.firstPageAfter ? 'first' : true,
    });
  };

  const search = (text: string) => {
    core.getState().setFilter(searchKey, text);
    void core.getState().search();
  };

  const form = def.form;
  const own = dialog && dialog.kind !== 'form' ? def.dialogs?.[dialog.kind] : undefined;
  return (
    <Panel
      title={def.title}
      note={<>{def.showCount !== false && <CountLine count={total} />}{def.note && <span> {def.note}</span>}</>}
      actions={(
        <>
          {def.search && <SearchBox value={keyword} placeholder={def.search.placeholder} onChange={search} onEnter={() => search(keyword)} />}
          {def.tools?.map((t) => (
            <span key={t.label}>
              <Button primary={t.primary} disabled={busy} onClick={() => void t.run(api)}>{busy && t.busyLabel ? t.busyLabel : t.label}</Button>
              {t.hint && <span className="scrm-hint"> {t.hint}</span>}
            </span>
          ))}
        </>
      )}
    >
      <ScrmTable columns={def.columns.map((c) => ({ title: c.title, render: (r: Row) => c.render(r, api) }))} rows={rows} rowKey={rowKey} empty={def.empty} loading={loading} />
      <Pager count={total} page={page} text={def.pagerText} onPage={(p) => void core.getState().setPage(p)} />
      {dialog?.kind === 'form' && form && (
        <Sheet title={form.title(dialog.row)} width={form.width} onClose={() => !busy && setDialog(null)} maskCloses={form.maskCloses ?? false}
          footer={(
            <>
              <Button onClick={() => setDialog(null)} disabled={busy}>取消</Button>
              <Button primary disabled={busy} onClick={() => void save()}>{busy ? form.busyText ?? '保存中…' : form.okText ?? '保存'}</Button>
            </>
          )}
        >
          {form.fields.map((f) => <FieldControl key={f.key} f={f} values={values} page={api} set={(k, v) => setValues((x) => ({ ...x, [k]: v }))} />)}
          {form.note && <Note>{form.note}</Note>}
        </Sheet>
      )}
      {own?.({ row: dialog!.row, page: api })}
    </Panel>
  );
}

export { LinkButton };
