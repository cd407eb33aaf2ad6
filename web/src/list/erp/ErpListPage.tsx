// The ERP's parts of a declared list page over the shared flow
// (../useDeclaredList.ts: filters, reload, pager, the editor, dialogs by name,
// the running action): its reply reader and notices, the filter row (search,
// selects, dictionary pickers, "刷新", "导出", the page's tools), the figures,
// the card with its table, links, pager and note, the editor and the page's
// dialogs in the ERP's look. Actions post through one context that keeps the
// running action's name, so its button is disabled until it ends.
import { useMemo, useState, type ReactNode } from 'react';
import { useListCore } from '../useList';
import { useDeclaredList } from '../useDeclaredList';
import { ErpApi, failureNotice, listOf, num, str, unwrap } from './api';
import { ask } from './ask';
import { erpQuery, firstFailure, type ErpCtx, type ErpEditor, type ErpField, type ErpListDef, type Rec } from './erpList';
import { downloadCsv } from './format';
import { Card, ErpDialog, ErpTable, Field, FieldRow, Hint, Note, PagerFooter, SearchField, StatGrid } from './kit';
import { notice } from './notice';
import { DictPicker } from './Pickers';
import { ERP_LOOK, type ErpTyped } from './look';
import { dialogInput, drawnColumns } from '../valueTypes';

const fail = (e: unknown, fallback: string, fixed = false) => {
  const t = failureNotice(e, fallback, fixed);
  if (t) notice.error(t);
};

const msgOf = (reply: unknown, fallback: string) => str(unwrap(reply).message) || fallback;

export function ErpListPage({ def, onReload }: { def: ErpListDef; onReload?(): void }) {
  const [reply, setReply] = useState<Rec>({});
  const kpi = useMemo(() => (reply.kpi ? unwrap(reply.kpi) : {}), [reply]);
  const core = useListCore(() => ({
    pageSize: def.pageSize ?? 100,
    initialFilters: Object.fromEntries(def.filters.map((f) => [f.key, ''])),
    async fetch({ filters, page }) {
      try {
        return await ErpApi.get(def.list, def.local ? undefined : erpQuery(def, filters, page));
      } catch (e) {
        setReply({});
        if (def.loadFailure) {
          fail(e, def.loadFailure, def.fixedFailure);
        }
        throw e;
      }
    },
    read(reply) {
      const r = unwrap(reply);
      setReply(r);
      const list = listOf(r, def.listKey);
      return { list, count: r.count === undefined ? list.length : num(r.count) };
    },
    onLoadFailure: 'empty',
    idOf: (r) => num(r.id) || undefined,
  }), [def]);
  const list = useDeclaredList(core);
  const { rows, total, page, pages, loading, edited, applied, busy, dialog, setFilter } = list;
  const shownRows = def.local ? rows.filter((r) => def.local!(r, edited)) : rows;

  const reload = () => {
    void list.reload();
    onReload?.();
  };

  const ctx: ErpCtx = {
    reload,
    edit: (row) => def.editor && list.edit(row, row ? (def.editor.from?.(row) ?? { ...row }) : def.editor.blank()),
    open: (name, row) => list.open(name, row, {}),
    close: () => void list.close(),
    busy,
    rows: shownRows,
    kpi,
    reply,
    applied,
    post: (path, body, ok, failed, fixed) => list.running(path, async () => {
      try {
        const reply = await ErpApi.post(path, body);
        notice.ok(typeof ok === 'function' ? ok(unwrap(reply)) : msgOf(reply, ok));
        reload();
        return true;
      } catch (e) {
        fail(e, failed, fixed);
        return false;
      }
    }),
    async remove(path, id, title, question, failed = '删除失败') {
      if (!(await ask(title, question))) return false;
      try {
        await ErpApi.post(path, { id });
        notice.ok('已删除');
        reload();
        return true;
      } catch (e) {
        fail(e, failed);
        return false;
      }
    },
  };

  const editing = dialog?.kind === 'form' ? dialog : null;
  // The page opens its own dialogs on a row.
  const own = dialog && !editing ? { kind: dialog.kind, row: (dialog.row ?? {}) as Rec } : null;
  const view = own && def.dialogs?.[own.kind]?.(own.row, ctx);
  const panel = own && def.panels?.[own.kind]?.(own.row, ctx);
  const closeDialog = () => void list.close();

  const save = async () => {
    const ed = def.editor;
    if (!ed || !editing) return;
    const warn = firstFailure(ed.checks, list.values);
    if (warn) return notice.warn(warn);
    if (await ctx.post(ed.path, ed.toBody(list.values, editing.row), ed.saved, ed.failed ?? '保存失败')) closeDialog();
  };

  return (
    <div className="erp-page" data-page={def.key}>
      <div className="erp-toolbar">
        {def.filters.map((f) => {
          if (f.search !== undefined) {
            return <SearchField key={f.key} value={str(edited[f.key])} placeholder={f.search} onChange={(v) => setFilter(f.key, v, f.live === true)} onEnter={() => void list.search()} />;
          }
          if (f.dict) {
            return <DictPicker key={f.key} label={f.dict.placeholder} type={f.dict.type} placeholder={f.dict.placeholder} fixed={[...f.dict.fixed]} value={str(edited[f.key])} onChange={(v) => setFilter(f.key, v)} />;
          }
          return (
            <select key={f.key} className="erp-inp" aria-label={f.label ?? f.options?.[0]?.label} value={str(edited[f.key])} onChange={(e) => setFilter(f.key, e.target.value)}>
              {f.options?.map((o) => <option key={o.value} value={o.value}>{o.label}</option>)}
            </select>
          );
        })}
        {def.refresh && <button type="button" className="erp-btn" disabled={loading} onClick={reload}>{loading ? '加载中…' : '刷新'}</button>}
        {def.csv && <button type="button" className="erp-btn" onClick={() => downloadCsv(def.csv!.file, def.csv!.header, shownRows.map(def.csv!.cells))}>导出</button>}
        {def.tools?.map((t) => <button type="button" key={t.text} className="erp-btn erp-primary" onClick={() => t.run(ctx)}>{t.text}</button>)}
      </div>
      {def.stats && <StatGrid stats={def.stats(kpi, shownRows, total)} />}
      <Card
        title={def.title} sub={def.sub}
        actions={def.links?.map((l) => <button type="button" key={l.text} className="erp-link" disabled={busy !== null} onClick={() => void l.run(ctx)}>{l.text}</button>)}
      >
        <ErpTable
          rows={shownRows} rowKey={(r, i) => str(r.id ?? r.key) || i} empty={def.empty}
          columns={drawnColumns(def.columns, ctx)}
        />
        {def.pageSize && <PagerFooter total={total} page={page} pages={pages} onPage={(p) => void list.setPage(p)} />}
        {def.note && <Note>{def.note}</Note>}
        {def.foot && <div className="erp-card-sub">{def.foot(reply)}</div>}
      </Card>
      {def.editor && editing && (
        <EditorDialog editor={def.editor} row={editing.row} values={list.values} busy={busy !== null}
          onChange={list.setValues} onClose={closeDialog} onSave={() => void save()} />
      )}
      {panel}
      {view && (
        <ErpDialog open title={view.title} width={view.width} onClose={closeDialog}
          {...(view.ok
            ? { okText: view.ok.text, busy: busy !== null, onOk: () => void view.ok!.run(list.values).then((done) => done && closeDialog()) }
            : { footer: view.buttons ? null : [<button key="c" type="button" className="erp-btn" onClick={closeDialog}>关闭</button>] })}>
          {view.body}
          {view.fields?.map((f) => (
            <Field key={f.key} label={typeof f.label === 'function' ? f.label(list.values) : f.label}>
              {input(f, list.values, list.setValues)}
            </Field>
          ))}
          {view.buttons && view.buttons.length > 0 && (
            <div className="erp-dialog-buttons">
              {view.buttons.map((b) => (
                <button key={b.text} type="button" className={`erp-btn${b.primary ? ' erp-primary' : ''}`} disabled={busy !== null}
                  onClick={() => void Promise.resolve(b.run(list.values)).then((done) => done && closeDialog())}>{b.text}</button>
              ))}
            </div>
          )}
        </ErpDialog>
      )}
    </div>
  );
}

function EditorDialog({ editor, row, values, busy, onChange, onClose, onSave }: {
  editor: ErpEditor; row: Rec | null; values: Rec; busy: boolean; onChange(v: Rec): void; onClose(): void; onSave(): void;
}) {
  const shown = editor.fields.filter((f) => !f.when || f.when(values));
  return (
    <ErpDialog open title={editor.titles[row ? 1 : 0]} width={editor.width} onClose={onClose} onOk={onSave} okText={typeof editor.okText === 'string' ? editor.okText : editor.okText?.[row ? 1 : 0] ?? '保存'} busy={busy}>
      {editor.lead && <div className="erp-lead">{editor.lead(values)}</div>}
      <FieldRow>
        {shown.map((f) => <Field key={f.key} label={typeof f.label === 'function' ? f.label(values) : f.label}>{input(f, values, onChange)}</Field>)}
      </FieldRow>
      {editor.hint && <Hint>{editor.hint}</Hint>}
    </ErpDialog>
  );
}

/** The value type of a field's kind ("area" is the shared "textarea"). */
const typeOf = (kind: ErpField['kind']) => (kind === 'area' ? 'textarea' : kind);

function input(f: ErpField, v: Rec, onChange: (v: Rec) => void): ReactNode {
  return dialogInput(typeOf(f.kind), {
    field: { ...f, label: typeof f.label === 'string' ? f.label : undefined, options: f.options ? [...f.options] : undefined } as ErpTyped,
    value: v[f.key],
    set: (x) => onChange({ ...v, [f.key]: x }),
    values: v,
    look: ERP_LOOK,
  });
}
