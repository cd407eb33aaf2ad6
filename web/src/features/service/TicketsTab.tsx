// 工单: the current store's tickets, advanced one step at a time, and the ticket dialog.
import { Button, Input, message, Modal, Select } from 'antd';
import { useCallback, useEffect, useState } from 'react';
import { ServiceApi } from './serviceApi';
import { prioText, statusText, ticketActions, ticketTime, type Ticket } from './serviceModel';
import { reportFailure, globalToast, type ToastKind } from '../../core/toast';

export interface TicketDraft { title: string; cust_name: string; channel: string; prio: number; description: string; source_chat_user_id: number }
export const emptyTicket = (): TicketDraft => ({ title: '', cust_name: '', channel: '小程序', prio: 2, description: '', source_chat_user_id: 0 });

export function TicketDialog({ draft, merId, onClose, onCreated }: { draft: TicketDraft; merId: number; onClose(): void; onCreated(): void }) {
  const [d, setD] = useState(draft);
  const [busy, setBusy] = useState(false);
  const create = async () => {
    if (!d.title.trim()) return void message.warning('请填写工单标题');
    setBusy(true);
    try {
      await ServiceApi.createTicket({ mer_id: merId, title: d.title.trim(), cust_name: d.cust_name.trim(), channel: d.channel.trim(), prio: d.prio, description: d.description.trim(), source_chat_user_id: d.source_chat_user_id });
      void message.success('工单已创建');
      onCreated();
    } catch (e) {
      reportFailure(globalToast, e, '创建失败');
    } finally {
      setBusy(false);
    }
  };
  return (
    <Modal open title="新建工单" okText="创建" cancelText="取消" confirmLoading={busy} onCancel={onClose} onOk={() => void create()}>
      <div className="cs-form">
        <label>标题</label><Input value={d.title} placeholder="工单标题" onChange={(e) => setD({ ...d, title: e.target.value })} />
        <label>客户</label><Input value={d.cust_name} placeholder="客户名称" onChange={(e) => setD({ ...d, cust_name: e.target.value })} />
        <label>渠道</label><Input value={d.channel} placeholder="来源渠道" onChange={(e) => setD({ ...d, channel: e.target.value })} />
        <label>优先级</label>
        <Select value={d.prio} onChange={(prio) => setD({ ...d, prio })} options={[{ value: 1, label: '高' }, { value: 2, label: '中' }, { value: 3, label: '低' }]} />
        <label>说明</label><Input.TextArea rows={3} value={d.description} placeholder="问题描述…" onChange={(e) => setD({ ...d, description: e.target.value })} />
      </div>
    </Modal>
  );
}

export function TicketsTab({ merId, storeName, toast, onNew, reloadKey }: { merId: number; storeName: string; toast(t: string, kind?: ToastKind): void; onNew(): void; reloadKey: number }) {
  const [rows, setRows] = useState<Ticket[] | null>(null);
  const reload = useCallback(() => ServiceApi.tickets(merId).then(setRows, () => setRows((r) => r ?? [])), [merId]);
  useEffect(() => { setRows(null); void reload(); }, [reload, reloadKey]);
  const now = new Date();
  const act = async (t: Ticket, next?: number) => {
    if (next !== undefined) {
      try { await ServiceApi.updateTicket(t.id, next); void reload(); } catch (e) { reportFailure(globalToast, e, '更新失败'); }
      return;
    }
    Modal.confirm({
      title: `确认删除工单「${t.title}」？`, okText: '删除', okType: 'danger', cancelText: '取消',
      onOk: async () => {
        try { await ServiceApi.deleteTicket(t.id); toast('已删除', 'success'); void reload(); } catch (e) { reportFailure(globalToast, e, '删除失败'); }
      },
    });
  };
  return (
    <div className="cs-pane">
      <div className="cs-pane-head">
        <span className="cs-pane-title">工单 <span className="cs-tag">{storeName}</span></span>
        <Button type="primary" onClick={onNew}>＋ 新建工单</Button>
      </div>
      {rows === null ? <div className="cs-empty">加载工单…</div> : rows.length === 0 ? <div className="cs-empty">暂无工单，可从会话顶部「创建工单」或点上方「新建工单」发起</div> : (
        <table className="cs-table">
          <thead><tr><th>ID</th><th>标题</th><th>客户</th><th>渠道</th><th>优先级</th><th>状态</th><th>负责客服</th><th>时间</th><th>操作</th></tr></thead>
          <tbody>
            {rows.map((t) => (
              <tr key={t.id} data-ticket={t.id}>
                <td>{t.id}</td>
                <td>{t.title}{t.source_chat_user_id > 0 && <span className="cs-tag">会话</span>}</td>
                <td>{t.cust_name || '—'}</td>
                <td>{t.channel || '—'}</td>
                <td>{prioText(t.prio)}</td>
                <td><span className={`cs-dot${t.status === 1 ? ' wait' : t.status >= 2 ? ' done' : ''}`} />{statusText(t.status)}</td>
                <td>{t.agent_name || '待分配'}</td>
                <td>{ticketTime(t.create_time, now)}</td>
                <td className="cs-ops">{ticketActions(t.status).map((a) => <a key={a.label} className={a.next === undefined ? 'danger' : ''} onClick={() => void act(t, a.next)}>{a.label}</a>)}</td>
              </tr>
            ))}
          </tbody>
        </table>
      )}
      <div className="cs-tip">工单可由会话一键创建，复杂 / 售后问题从会话流转至此，闭环跟进</div>
    </div>
  );
}
