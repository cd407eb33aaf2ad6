// 卡密: card-key libraries, and the keys of one library (tabs by sale, checks,
// batch delete, Excel import). Two declared lists; the page switches between them.
import './catalogue.css';
import '../../../list/backoffice/backoffice.css';
import { useMemo, useRef, useState } from 'react';
import { Dialog } from '../../../list/backoffice/basic';
import { call } from '../../../list/backoffice/api';
import { listPage, type DialogProps, type ListPageDef, type PageApi } from '../../../list/definePage';
import { ListPage } from '../../../list/ListPage';
import type { Row } from '../../../list/listCore';
import type { PageProps } from '../types';
import { isExcel, keysToSend, libraryDeletable, usage, type KeyRow } from './cdkey';
import { reportFailure, type ToastKind } from '../../../core/toast';

const productOf = (row: Row): Row => (row.product && typeof row.product === 'object' ? (row.product as Row) : {});

export function libraryList(manage: (row: Row) => void): ListPageDef {
  return listPage({
    key: 'cdkeyLibrary',
    list: { resource: { base: 'product/cdkey/library' } },
    idKeys: ['id'],
    pageSize: 15,
    fields: [
      { key: 'id', label: 'ID' },
      { key: 'name', label: '卡密库名称', maxLength: 32, search: { label: '卡密库名称：' }, form: { label: '卡密库名称:', required: '请输入库名称' } },
      { key: 'product_name', label: '商品名称：', inTable: false, search: true },
      {
        key: 'product', label: '关联商品',
        render: (row) => {
          const p = productOf(row);
          if (!p.store_name && !p.image) return '—';
          return <span className="bo-cell-product">{p.image ? <img className="bo-cell-img" src={String(p.image)} alt="" /> : null}<span>{String(p.store_name ?? '')}</span></span>;
        },
      },
      { key: 'attrValue.sku', label: '关联商品规格', fallback: '-' },
      { key: 'total_num', label: '未使用/卡密总数', render: (row) => usage(row) },
      { key: 'remark', label: '备注', maxLength: 200, form: { label: '备注', kind: 'textarea' } },
      { key: 'create_time', label: '创建时间', type: 'time' },
    ],
    tools: [{ label: '添加卡密库', primary: true, run: 'add' }],
    rowActions: [
      { label: '编辑', run: 'edit' },
      { label: '管理卡密', run: (row) => manage(row) },
      { label: '删除', danger: true, run: 'delete', show: libraryDeletable },
    ],
    editor: {
      titles: { add: '添加卡密库', edit: '编辑卡密库' },
      toBody: (v) => ({ name: String(v.name ?? '').trim(), remark: String(v.remark ?? '').trim() }),
    },
    texts: {
      saved: '修改成功', deleted: '删除成功', deleteFailed: '删除失败（可能已关联商品）',
      deleteQuestion: (row) => `确认删除卡密库「${String(row.name ?? '')}」？若已关联商品将无法删除。`,
    },
  });
}

function AddKeysDialog({ page, close, libraryId }: DialogProps & { libraryId: unknown }) {
  const [rows, setRows] = useState<KeyRow[]>([{ key: '', pwd: '' }]);
  const [busy, setBusy] = useState(false);
  const put = (i: number, patch: Partial<KeyRow>) => setRows((rs) => rs.map((r, k) => (k === i ? { ...r, ...patch } : r)));
  const submit = async () => {
    const cdkey = keysToSend(rows);
    if (cdkey.length === 0) return page.toast('请至少填写一条卡号', 'warning');
    setBusy(true);
    try {
      await call('workbench', { method: 'post', path: 'product/cdkey/create', body: { library_id: libraryId, cdkey } });
      page.toast(`已添加 ${cdkey.length} 条卡密`, 'success');
      close();
      void page.reload();
    } catch (e) {
      reportFailure(page.toast, e, '添加失败');
    } finally {
      setBusy(false);
    }
  };
  const footer = (
    <>
      <button type="button" className="bo-btn" disabled={busy} onClick={close}>取消</button>
      <button type="button" className="bo-btn primary" disabled={busy} onClick={() => void submit()}>{busy ? '提交中…' : '提交'}</button>
    </>
  );
  return (
    <Dialog title="添加卡密" onClose={close} footer={footer}>
      <div className="bo-template-rows">
        {rows.map((r, i) => (
          <div className="bo-template-row" key={i}>
            <input name={`key-${i}`} value={r.key} placeholder="卡号（key）" onChange={(e) => put(i, { key: e.target.value })} />
            <input name={`pwd-${i}`} value={r.pwd} placeholder="卡密（pwd）" onChange={(e) => put(i, { pwd: e.target.value })} />
            <button type="button" className="bo-link danger" onClick={() => setRows((rs) => rs.filter((_, k) => k !== i))}>✕</button>
          </div>
        ))}
        <button type="button" className="bo-link" onClick={() => setRows((rs) => [...rs, { key: '', pwd: '' }])}>+ 添加一行</button>
      </div>
    </Dialog>
  );
}

async function batchDelete(page: PageApi) {
  const { checked } = page.store.getState();
  if (checked.length === 0) return page.toast('请先勾选卡密', 'warning');
  if (!(await page.confirm(`确认删除选中的 ${checked.length} 条卡密？`))) return;
  try {
    await call('workbench', { method: 'delete', path: 'product/cdkey/batch_delete', body: { id: checked } });
    page.toast('批量删除成功', 'success');
    // The toolbar's run reloads the list once this settles.
    page.store.getState().clearChecked();
  } catch (e) {
    reportFailure(page.toast, e, '批量删除失败');
  }
}

export function keyList(libraryId: unknown, onImport: (page: PageApi) => void): ListPageDef {
  return listPage({
    key: 'cdkeyKeys',
    list: { resource: { base: 'product/cdkey', paths: { list: 'product/cdkey/lst' } } },
    staticParams: { library_id: libraryId },
    idKeys: ['cdkey_id', 'id'],
    pageSize: 15,
    selection: true,
    tabs: { key: 'status', items: [{ label: '未出售', value: 1 }, { label: '已出售', value: -1 }, { label: '全部', value: '' }] },
    fields: [
      { key: 'cdkey_id', label: 'ID', read: ['id'] },
      { key: 'library_id', label: '库ID' },
      { key: 'key', label: '卡号', read: ['cdkey'], form: { label: '卡号', required: '请输入卡号' } },
      { key: 'pwd', label: '卡密', form: { label: '卡密' } },
      { key: 'status', label: '出售情况', render: (row) => (Number(row.status) === 1 ? '未出售' : '已出售') },
      { key: 'create_time', label: '创建时间', type: 'time' },
    ],
    tools: [
      { label: '添加卡密', primary: true, run: { open: 'addKeys' } },
      { label: '批量删除', countChecked: true, run: (page) => batchDelete(page) },
      { label: 'Excel 导入', run: (page) => onImport(page) },
    ],
    rowActions: [
      { label: '编辑', run: 'edit' },
      { label: '删除', danger: true, run: 'delete' },
    ],
    dialogs: { addKeys: (p) => <AddKeysDialog {...p} libraryId={libraryId} /> },
    editor: {
      titles: { add: '添加卡密', edit: '编辑卡密' },
      toBody: (v) => ({ key: String(v.key ?? '').trim(), pwd: String(v.pwd ?? '').trim() }),
    },
    empty: '暂无卡密',
    texts: { saved: '修改成功', deleted: '删除成功', deleteFailed: '删除失败', deleteQuestion: '确认删除该卡密？' },
  });
}

/** Uploads the chosen Excel file for the library; the input is cleared so the same file can be chosen again. */
export async function importKeys(input: HTMLInputElement, libraryId: unknown, toast: (t: string, kind?: ToastKind) => void, reload: () => unknown) {
  const file = input.files?.[0];
  input.value = '';
  if (!file || !isExcel(file.name)) return;
  const body = new FormData();
  body.append('file', file);
  body.append('library_id', String(libraryId ?? ''));
  try {
    await call('workbench', { method: 'post', path: 'product/cdkey/library/import/cdkey', body, timeout: 120000 });
    toast('导入成功', 'success');
    void reload();
  } catch (e) {
    reportFailure(toast, e, '导入失败，请检查 Excel 模板');
  }
}

function KeysView({ library, back, toast }: { library: Row; back(): void; toast(t: string, kind?: ToastKind): void }) {
  const input = useRef<HTMLInputElement>(null);
  // The list the chosen file is imported for; it reloads in place afterwards.
  const page = useRef<PageApi | null>(null);
  const def = useMemo(() => keyList(library.id, (p) => {
    page.current = p;
    input.current?.click();
  }), [library.id]);
  const header = (
    <div className="bo-cdkey-head">
      <button type="button" className="bo-link" onClick={back}>卡密库</button> / 管理卡密 · {String(library.name ?? '')}
    </div>
  );
  return (
    <>
      <input ref={input} type="file" name="file" accept=".xlsx,.xls" hidden
        onChange={(e) => void importKeys(e.currentTarget, library.id, toast, () => page.current?.reload())} />
      <ListPage def={def} toast={toast} header={header} />
    </>
  );
}

export function CdkeyPage({ toast = () => undefined }: PageProps) {
  const [library, setLibrary] = useState<Row | null>(null);
  const libraries = useMemo(() => libraryList((row) => setLibrary(row)), []);
  if (library) return <KeysView library={library} back={() => setLibrary(null)} toast={toast} />;
  return <ListPage def={libraries} toast={toast} />;
}
