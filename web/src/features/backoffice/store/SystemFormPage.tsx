// 系统表单: the store's system forms, 15 a page, searched by name as typed; the
// selection is the workbench's set of form ids; "详情" shows a form's fields and
// "删除" removes one. Its own small list, apart from the list engine, since its
// header, pager and selection bar are laid out differently.
import '../product/product.css';
import '../../../list/backoffice/backoffice.css';
import { useCallback, useEffect, useState } from 'react';
import { isRecord } from '../../../core/json';
import { confirmBox } from '../../../desktop/browser';
import { Dialog } from '../../../list/backoffice/basic';
import { formatTime, toListPage } from '../../../list/backoffice/format';
import type { PageProps } from '../types';
import { deleteSystemForm, loadSystemForm, loadSystemForms, SYSTEM_FORM_PAGE_SIZE } from './api';
import { pageWindow } from '../../../ui/media/core';
import './store.css';

type Rec = Record<string, unknown>;
const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));
const noop = () => undefined;

export interface FormField { name: string; type: string; required: boolean }

/** The fields of a form's detail: `name` or `title`, `type`, `required`. */
export function formFields(detail: unknown): FormField[] {
  const list = isRecord(detail) && Array.isArray(detail.fields) ? detail.fields : [];
  return list.filter(isRecord).map((f) => ({
    name: text(f.name ?? f.title),
    type: text(f.type),
    required: f.required === true || f.required === 1 || f.required === '1',
  }));
}

function DetailDialog({ row, onClose }: { row: Rec; onClose(): void }) {
  const [detail, setDetail] = useState<Rec | null>(null);
  useEffect(() => {
    loadSystemForm(Number(row.form_id)).then((d) => setDetail(isRecord(d) ? d : {}), () => setDetail({}));
  }, [row]);
  const fields = formFields(detail);
  return (
    <Dialog title={`表单详情 · ${text(row.name)}`} width={560} onClose={onClose}>
      <div>表单ID：{text(row.form_id)}</div>
      <div>名称：{text(detail?.name ?? row.name)}</div>
      <div>字段（{fields.length}）：</div>
      {detail === null ? <div className="st-note">加载中…</div> : fields.length === 0 ? <div className="st-hint">（该表单暂无字段明细）</div> : (
        <ul className="st-field-list">
          {fields.map((f, i) => (
            <li key={i}>{f.name}（{f.type}）{f.required ? <span className="st-required">必填</span> : null}</li>
          ))}
        </ul>
      )}
    </Dialog>
  );
}

export function SystemFormPage({ toast = noop, selected, setSelected, onAskAi = noop, onClearSel }: PageProps) {
  const [name, setName] = useState('');
  const [page, setPage] = useState(1);
  const [rows, setRows] = useState<Rec[]>([]);
  const [total, setTotal] = useState(0);
  const [loading, setLoading] = useState(true);
  const [open, setOpen] = useState<Rec | null>(null);
  // Without a workbench (a test, the stand-alone route) the selection is kept here.
  const [ownSel, setOwnSel] = useState<Set<number>>(() => new Set());
  const sel = selected ?? ownSel;
  const setSel = setSelected ?? ((u: (s: Set<number>) => Set<number>) => setOwnSel(u));
  const clearSel = onClearSel ?? (() => setOwnSel(new Set()));

  const load = useCallback(() => {
    setLoading(true);
    loadSystemForms(page, name.trim()).then(
      (reply) => {
        const p = toListPage<Rec>(reply);
        setRows(p.list);
        setTotal(p.count);
      },
      noop,
    ).finally(() => setLoading(false));
  }, [page, name]);
  useEffect(load, [load]);

  const pages = Math.max(1, Math.ceil(total / SYSTEM_FORM_PAGE_SIZE));
  const ids = rows.map((r) => Number(r.form_id)).filter(Number.isFinite);
  const all = ids.length > 0 && ids.every((id) => sel.has(id));
  const toggleAll = () => setSel((s) => {
    const next = new Set(s);
    for (const id of ids) {
      if (all) next.delete(id);
      else next.add(id);
    }
    return next;
  });
  const toggle = (id: number) => setSel((s) => {
    const next = new Set(s);
    if (next.has(id)) next.delete(id);
    else next.add(id);
    return next;
  });
  const remove = async (row: Rec) => {
    if (!confirmBox('确认删除该表单？')) return;
    try {
      await deleteSystemForm(Number(row.form_id));
      toast('删除成功', 'success');
      setSel((s) => {
        const next = new Set(s);
        next.delete(Number(row.form_id));
        return next;
      });
      load();
    } catch {
      // The request function has shown the refusal.
    }
  };

  return (
    <div className="bo-page" data-page="systemForm">
      <div className="st-head">
        <div className="bo-page-title">系统表单</div>
        <input name="name" value={name} placeholder="搜索表单名称" onChange={(e) => { setName(e.target.value); setPage(1); }} />
        <span>共 {total} 个表单</span>
      </div>
      {sel.size > 0 ? (
        <div className="bo-selbar">
          <span>已选 {sel.size} 项</span>
          <button type="button" className="bo-btn primary" onClick={() => onAskAi(sel.size)}>让 AI 处理选中</button>
          <button type="button" className="bo-btn" onClick={() => toast('批量操作请前往商家网页后台', 'info')}>批量操作</button>
          <button type="button" className="bo-selbar-x" aria-label="clear" onClick={clearSel}>×</button>
        </div>
      ) : null}
      <table className="bo-table">
        <thead>
          <tr>
            <th className="bo-check-cell"><input type="checkbox" aria-label="all" checked={all} onChange={toggleAll} /></th>
            <th>ID</th><th>表单名称</th><th>添加时间</th><th>更新时间</th><th>操作</th>
          </tr>
        </thead>
        <tbody>
          {loading && rows.length === 0 ? (
            <tr><td className="bo-table-note" colSpan={6}>加载中…</td></tr>
          ) : rows.length === 0 ? (
            <tr><td className="bo-table-note" colSpan={6}>暂无系统表单</td></tr>
          ) : rows.map((r) => {
            const id = Number(r.form_id);
            return (
              <tr key={text(r.form_id)} data-id={text(r.form_id)}>
                <td className="bo-check-cell"><input type="checkbox" checked={sel.has(id)} onChange={() => toggle(id)} /></td>
                <td>{text(r.form_id)}</td>
                <td>{text(r.name)}</td>
                <td>{formatTime(r.create_time)}</td>
                <td>{formatTime(r.update_time)}</td>
                <td className="bo-actions">
                  <button type="button" className="bo-link" onClick={() => setOpen(r)}>详情</button>
                  <button type="button" className="bo-link danger" onClick={() => void remove(r)}>删除</button>
                </td>
              </tr>
            );
          })}
        </tbody>
      </table>
      <div className="st-pages">
        <span>共 {total} 条</span>
        <button type="button" disabled={page <= 1} onClick={() => setPage(page - 1)}>上一页</button>
        {pageWindow(page, pages).map((p, i) => (p === '…' ? <span key={`gap${i}`}>…</span> : (
          <button type="button" key={p} className={p === page ? 'on' : ''} onClick={() => setPage(p)}>{p}</button>
        )))}
        <button type="button" disabled={page >= pages} onClick={() => setPage(page + 1)}>下一页</button>
      </div>
      {open ? <DetailDialog row={open} onClose={() => setOpen(null)} /> : null}
    </div>
  );
}
