// The agents' pick dialog (documents or rules, a row click toggles it) and the
// prompt template dialog.
import '../kb.css';
import { Button, Checkbox, Modal } from 'antd';
import { useEffect, useState } from 'react';
import { pageRows, TEMPLATE_PAGE, type PickItem, type PromptTemplate } from './agentModel';

export function PickDialog({ open, title, kind, items, chosen, width, onOk, onCancel }: {
  open: boolean; title: string; kind: 'doc' | 'rule'; items: PickItem[]; chosen: number[]; width: number;
  onOk(ids: number[]): void; onCancel(): void;
}) {
  const [sel, setSel] = useState<number[]>([]);
  useEffect(() => { if (open) setSel(chosen); }, [open, chosen]);
  const toggle = (id: number) => setSel((s) => (s.includes(id) ? s.filter((x) => x !== id) : [...s, id]));
  const docs = kind === 'doc';
  return (
    <Modal open={open} title={title} width={width} onCancel={onCancel} className="kb-pick-dialog"
      footer={[<Button key="c" onClick={onCancel}>取消</Button>, <Button key="o" type="primary" onClick={() => onOk(sel)}>确定</Button>]}>
      <table className="kb-table kb-pick" data-table="pick">
        <thead><tr><th /><th>{docs ? '文档' : '规则'}</th>{docs && <><th>分片</th><th>状态</th><th>更新</th></>}</tr></thead>
        <tbody>
          {items.length === 0 && <tr><td colSpan={docs ? 5 : 2} className="kb-empty">暂无可选项</td></tr>}
          {items.map((i) => (
            <tr key={i.id} data-pick={i.id} className={sel.includes(i.id) ? 'on' : ''} onClick={() => toggle(i.id)}>
              <td><Checkbox checked={sel.includes(i.id)} /></td>
              <td>{i.name}</td>
              {docs && <><td>{i.chunks ?? '—'}</td><td>{i.status || '—'}</td><td>{i.update || '—'}</td></>}
            </tr>
          ))}
        </tbody>
      </table>
    </Modal>
  );
}

export function TemplateDialog({ open, templates, onApply, onCancel }: { open: boolean; templates: PromptTemplate[]; onApply(t: PromptTemplate): void; onCancel(): void }) {
  const [page, setPage] = useState(1);
  const p = pageRows(templates, page, TEMPLATE_PAGE);
  return (
    <Modal open={open} title="任务提示词模板" width={800} onCancel={onCancel} footer={null}>
      <table className="kb-table" data-table="templates">
        <thead><tr><th>模板名称</th><th>模板内容</th><th>操作</th></tr></thead>
        <tbody>
          {p.rows.map((t) => (
            <tr key={t.name}><td>{t.name}</td><td className="kb-text">{t.text}</td><td><a onClick={() => onApply(t)}>应用</a></td></tr>
          ))}
        </tbody>
      </table>
      <div className="kb-footer">
        <span>{`共 ${templates.length} 个模板`}</span>
        <span className="kb-pager">
          <Button size="small" disabled={p.page <= 1} onClick={() => setPage(p.page - 1)}>‹</Button>
          <Button size="small" disabled={p.page >= p.pages} onClick={() => setPage(p.page + 1)}>›</Button>
        </span>
      </div>
    </Modal>
  );
}
