// AI order intents: the manual entry (parsed by the server) and the draft
// synchronisation from the Vision extracts and the store's order drafts.
import { useState } from 'react';
import { apiRequest } from '../../../core/http';
import { currentStoreId } from '../../../core/stores/siteStore';
import { ErpApi, num, unwrap } from '../../../list/erp/api';
import { ErpDialog, Field, FieldRow, Hint } from '../../../list/erp/kit';
import { notice } from '../../../list/erp/notice';
import { agentCall } from '../../vision';
import { failWith, useBusy } from '../../../list/erp/useLoad';
import { draftRows, extractRows } from './intentRows';

export function IntentDialog({ onClose, onDone }: { onClose(): void; onDone(): void }) {
  const [title, setTitle] = useState('');
  const [uid, setUid] = useState('');
  const [text, setText] = useState('');
  const { busy, run } = useBusy();
  const save = () => run(async () => {
    if (!text.trim()) return notice.warn('请输入客户意向内容');
    try {
      const r = unwrap(await ErpApi.post('ai_intent/parse', { text: text.trim(), title: title.trim(), customer_uid: num(uid) }));
      const items = Array.isArray(r.items) ? r.items.length : 0;
      notice.ok(`已解析 ${items} 行意向，平均置信度 ${num(r.confidence)}%`);
      onDone();
    } catch (e) {
      failWith(e, '意向解析失败');
    }
  });
  return (
    <ErpDialog open title="录入 AI 开单意向" onClose={onClose} okText="解析并保存" onOk={() => void save()} busy={busy}>
      <FieldRow>
        <Field label="标题"><input value={title} placeholder="意向标题（可选）" onChange={(e) => setTitle(e.target.value)} /></Field>
        <Field label="客户 UID"><input value={uid} onChange={(e) => setUid(e.target.value)} /></Field>
      </FieldRow>
      <textarea className="erp-inp" aria-label="意向内容" rows={6} style={{ width: '100%' }} value={text} placeholder={'示例：\n白切鸡 2 件，烧肉 x1\n或粘贴 Vision / 消息开单内容'} onChange={(e) => setText(e.target.value)} />
      <Hint>解析只使用 ERP 自有商品主数据做本地召回；未匹配行保留为待核对，确认转单时仅使用已匹配商品。</Hint>
    </ErpDialog>
  );
}

async function storeDrafts(): Promise<unknown[]> {
  const mer = currentStoreId();
  if (!mer) return [];
  const r = await apiRequest<unknown>({ url: `/api/agent/${mer}/order/draft_lst`, method: 'get' });
  const rec = r && typeof r === 'object' ? (r as Record<string, unknown>) : {};
  if (rec.status !== undefined && Number(rec.status) !== 200) throw new Error(String(rec.message ?? '') || '加载失败');
  const data = 'data' in rec ? rec.data : r;
  return Array.isArray(data) ? data : Array.isArray((data as Record<string, unknown>)?.list) ? ((data as Record<string, unknown>).list as unknown[]) : [];
}

/** Imports the drafts as intents; true when something was sent. */
export async function syncDrafts(): Promise<boolean> {
  const [extracts, drafts] = await Promise.all([
    // The raw extracts: their items keep product ids and "num" quantities.
    agentCall('GET', '/v1/vision/extracts', { query: { page: 1, limit: 100, label: 'order,wholesale', status: 1 } }).then((r) => {
      const d = r.data && typeof r.data === 'object' ? (r.data as Record<string, unknown>) : r;
      return Array.isArray(d.items) ? (d.items as Record<string, unknown>[]) : Array.isArray(d.list) ? (d.list as Record<string, unknown>[]) : [];
    }, () => []),
    storeDrafts().catch(() => []),
  ]);
  const rows = [...extractRows(extracts), ...draftRows(drafts)];
  if (rows.length === 0) {
    notice.warn('暂无可同步的 Vision / 消息开单草稿');
    return false;
  }
  try {
    const r = unwrap(await ErpApi.post('ai_intent/import', { rows }));
    notice.ok(`同步 ${num(r.imported)} 条意向，跳过 ${num(r.skipped)} 条重复/无效草稿`);
    return true;
  } catch (e) {
    failWith(e, '同步意向草稿失败');
    return false;
  }
}
