// The SCRM's parts of a declared page over the shared flow
// (../useDeclaredList.ts): panel with title, count and tools, the search field,
// the table, the pager and the editor dialog in the SCRM's look, one dialog at
// a time. A failed load shows the empty list; one action runs at a time.
import { useCallback, useRef } from 'react';
import { confirmBox } from '../../desktop/browser';
import type { Row, Values } from '../listCore';
import { useListCore } from '../useList';
import { useDeclaredList } from '../useDeclaredList';
import { failureOf, ScrmApi } from './api';
import { firstFailure, searchOf, type ScrmFieldDef, type ScrmPageApi, type ScrmPageDef } from './define';
import { listReply, SCRM_PAGE_SIZE, str } from './format';
import { SCRM_LOOK } from './look';
import { dialogInput, drawnColumns } from '../valueTypes';
import { Button, CountLine, Field, LinkButton, Note, Pager, Panel, ScrmTable, SearchBox, Sheet } from './kit';
import type { ToastKind } from '../../core/toast';

export interface ScrmPageProps {
  toast(text: string, kind?: ToastKind): void;
  storeId(): number;
}

const rowKey = (r: Row, i: number) => str(r.id) || i;

/** The value type of a field's kind: a secret is typed as text, like any other. */
const typeOf = (kind: ScrmFieldDef['kind']) => (kind === 'secret' ? 'password' : kind);

function FieldControl({ f, values, set, page }: { f: ScrmFieldDef; values: Values; set(k: string, v: unknown): void; page: ScrmPageApi }) {
  const v = values[f.key];
  const put = (x: unknown) => set(f.key, x);
  if (f.render) return <>{f.render(v, put, values, page)}</>;
  const input = dialogInput(typeOf(f.kind), {
    field: { key: f.key, placeholder: f.placeholder, options: f.options?.map(([value, label]) => ({ value, label })) },
    value: f.show ? f.show(v) : v,
    set: (x) => put(f.parse && typeof x === 'string' ? f.parse(x) : x),
    values,
    look: SCRM_LOOK,
  });
  if (f.kind === 'check') return <label className="scrm-field"><span>{input}{f.label}</span></label>;
  return <Field label={f.label}>{input}</Field>;
}

export function ScrmListPage({ def, toast: givenToast, storeId }: ScrmPageProps & { def: ScrmPageDef }) {
  const searchBy = searchOf(def);
  const searchKey = searchBy?.key ?? 'keyword';
  // The frame may hand a new toast function on every render; the core stays.
  const toastRef = useRef(givenToast);
  toastRef.current = givenToast;
  const toast = useCallback((t: string, kind?: ToastKind) => toastRef.current(t, kind), []);
  const core = useListCore(() => ({
    pageSize: SCRM_PAGE_SIZE,
    initialFilters: searchBy ? { [searchKey]: '' } : {},
    fetch: ({ filters, page, limit }) => ScrmApi.get(def.list.url, { ...def.list.params, ...filters, page, limit }),
    read: listReply,
    onLoadFailure: 'empty',
    idOf: (r) => (r.id === undefined ? undefined : (r.id as number)),
  }), [def, searchKey]);
  const list = useDeclaredList(core);
  const { rows, total, page, loading, edited, dialog, values, setValues } = list;
  const keyword = str(edited[searchKey]);
  const busy = list.busy !== null;

  const api: ScrmPageApi = {
    toast,
    confirm: confirmBox,
    reload: list.reload,
    edit(row = null) {
      if (!def.editor) return;
      list.edit(row, def.editor.initial(row));
    },
    // One dialog at a time: the editor's values stay until it opens again.
    open: (kind, row = null) => list.open(kind, row),
    close: () => void list.close(),
    patch: (p) => setValues((x) => ({ ...x, ...p })),
    storeId,
    busy,
    async act(work, opts) {
      if (!list.begin('act', true)) return false;
      try {
        const reply = await work();
        const t = opts.done?.(reply);
        if (t) toast(t, 'success');
        list.end();
        if (opts.reload === 'first') core.setState({ page: 1 });
        if (opts.reload !== false) await core.getState().load();
        return true;
      } catch (e) {
        const t = failureOf(e, opts.failure);
        if (t) toast(t, 'error');
        list.end();
        return false;
      }
    },
  };

  const save = async () => {
    const form = def.editor!;
    const row = dialog?.row ?? null;
    const refused = firstFailure(form, values, storeId());
    if (refused) return toast(refused, 'warning');
    await api.act(() => form.send(values, row, storeId()), {
      done: (reply) => { list.close(); return form.done(row, reply); },
      failure: form.failure,
      reload: form.firstPageAfter ? 'first' : true,
    });
  };

  const search = (text: string) => list.setFilter(searchKey, text);

  const form = def.editor;
  const own = dialog && dialog.kind !== 'form' ? def.dialogs?.[dialog.kind] : undefined;
  return (
    <Panel
      title={def.title}
      note={<>{def.showCount !== false && <CountLine count={total} />}{def.note && <span> {def.note}</span>}</>}
      actions={(
        <>
          {searchBy && <SearchBox value={keyword} placeholder={searchBy.search} onChange={search} onEnter={() => search(keyword)} />}
          {def.tools?.map((t) => (
            <span key={t.label}>
              <Button primary={t.primary} disabled={busy} onClick={() => void t.run(api)}>{busy && t.busyLabel ? t.busyLabel : t.label}</Button>
              {t.hint && <span className="scrm-hint"> {t.hint}</span>}
            </span>
          ))}
        </>
      )}
    >
      <ScrmTable columns={drawnColumns(def.columns, api)} rows={rows} rowKey={rowKey} empty={def.empty} loading={loading} />
      <Pager count={total} page={page} text={def.pagerText} onPage={(p) => void list.setPage(p)} />
      {dialog?.kind === 'form' && form && (
        <Sheet title={form.title(dialog.row)} width={form.width} onClose={() => !busy && list.close()} maskCloses={form.maskCloses ?? false}
          footer={(
            <>
              <Button onClick={() => list.close()} disabled={busy}>取消</Button>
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
export { typedDateTime } from './look';
