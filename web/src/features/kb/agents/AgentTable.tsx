// The one agent table: the kind's own columns, then the on/off switch and the
// edit, delete and pin actions; paged when the kind asks for it.
import { Button, Modal, Select, Switch } from 'antd';
import { useState, type ReactNode } from 'react';
import type { AgentCalls } from './agentApi';
import { pageRows, type AgentRow } from './agentModel';
import { reportFailure, type ToastKind } from '../../../core/toast';

export interface AgentTableDef<A extends AgentRow> {
  columns: Array<{ title: string; cell(a: A): ReactNode }>;
  statusTitle: string;
  /** The delete question's text. */
  deleteText(a: A): string;
  pageSize?: number;
}

export interface AgentTableProps<A extends AgentRow> {
  def: AgentTableDef<A>;
  calls: AgentCalls<A>;
  rows: A[];
  loading: boolean;
  reload(): Promise<void> | void;
  onEdit(a: A): void;
  toast(t: string, kind?: ToastKind): void;
}

export function AgentTable<A extends AgentRow>({ def, calls, rows, loading, reload, onEdit, toast }: AgentTableProps<A>) {
  const [page, setPage] = useState(1);
  const act = async (run: () => Promise<void>, done: string) => {
    try {
      await run();
      toast(done, 'success');
      await reload();
    } catch (e) {
      reportFailure(toast, e, '操作失败');
    }
  };
  const remove = (a: A) => Modal.confirm({
    title: '删除智能体', content: def.deleteText(a), okText: '删除', okButtonProps: { danger: true }, cancelText: '取消',
    onOk: () => act(() => calls.remove(a.id), '已删除'),
  });
  const paged = def.pageSize ? pageRows(rows, page, def.pageSize) : { rows, page: 1, pages: 1 };
  const span = def.columns.length + 2;
  return (
    <div className="kb-agents">
      <table className="kb-table" data-table="agents">
        <thead><tr>{def.columns.map((c) => <th key={c.title}>{c.title}</th>)}<th>{def.statusTitle}</th><th>操作</th></tr></thead>
        <tbody>
          {loading && <tr><td colSpan={span} className="kb-empty">加载中…</td></tr>}
          {!loading && rows.length === 0 && <tr><td colSpan={span} className="kb-empty">暂无智能体，点击上方「新建智能体」添加</td></tr>}
          {!loading && paged.rows.map((a) => (
            <tr key={a.id} data-agent={a.id}>
              {def.columns.map((c) => <td key={c.title}>{c.cell(a)}</td>)}
              <td><Switch checked={a.status === 1} title={a.status === 1 ? '点击关闭' : '点击开启'}
                onChange={() => void act(() => calls.setStatus(a.id, a.status === 1 ? 0 : 1), a.status === 1 ? '已关闭' : '已开启')} /></td>
              <td className="kb-ops">
                <a onClick={() => onEdit(a)}>编辑</a>
                <a className="danger" onClick={() => remove(a)}>删除</a>
                {a.sort === 0 && <a onClick={() => void act(() => calls.top(a.id), '已置顶')}>置顶</a>}
              </td>
            </tr>
          ))}
        </tbody>
      </table>
      <div className="kb-footer">
        <span>{`共 ${rows.length} 个智能体`}</span>
        {def.pageSize && (
          <span className="kb-pager">
            <Select size="small" value={def.pageSize} options={[{ value: def.pageSize, label: `每页 ${def.pageSize} 条` }]} />
            {paged.pages > 1 && <>
              <Button size="small" disabled={paged.page <= 1} onClick={() => setPage(paged.page - 1)}>上一页</Button>
              <span>{`${paged.page} / ${paged.pages}`}</span>
              <Button size="small" disabled={paged.page >= paged.pages} onClick={() => setPage(paged.page + 1)}>下一页</Button>
            </>}
          </span>
        )}
      </div>
    </div>
  );
}
