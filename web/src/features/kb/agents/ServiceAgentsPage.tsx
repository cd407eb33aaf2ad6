// The customer-service agents page, with the store knowledge dialog behind
// "管理": each store's AI agent and the knowledge each store may retrieve.
import { Button } from 'antd';
import { useCallback, useEffect, useMemo, useState } from 'react';
import { KbApi } from '../kbApi';
import { loadPickSources } from './agentApi';
import { AgentDialog } from './AgentDialog';
import type { AgentDraft, PickSources } from './agentModel';
import { AgentTable } from './AgentTable';
import { csCalls, csDialog, csDraftOf, csStoreOptions, csTable, newCsDraft, type CsAgent } from './csAgents';
import { StoreKnowledgeDialog } from './StoreKnowledgeDialog';
import '../kb.css';
import type { ToastKind } from '../../../core/toast';

export function ServiceAgentsPage({ toast }: { toast(t: string, kind?: ToastKind): void }) {
  const [agents, setAgents] = useState<CsAgent[]>([]);
  const [loading, setLoading] = useState(true);
  const [stores, setStores] = useState<Array<{ mer_id: number; mer_name: string }>>([]);
  const [sources, setSources] = useState<PickSources>({ docs: [], rules: [] });
  const [draft, setDraft] = useState<AgentDraft | null>(null);
  const [knowledge, setKnowledge] = useState(false);

  const reload = useCallback(async () => {
    setAgents(await csCalls.list().catch(() => []));
    setLoading(false);
  }, []);
  useEffect(() => {
    void reload();
    KbApi.myStores().then((s) => setStores(s.map((o) => ({ mer_id: Number(o.value), mer_name: o.label }))), () => undefined);
    void loadPickSources().then(setSources);
  }, [reload]);
  const def = useMemo(() => csDialog(csStoreOptions(stores, agents, draft?.id ?? 0)), [stores, agents, draft]);

  return (
    <div className="kb-page kb-service">
      <div className="kb-panel-head">
        <div className="kb-tip">为店铺配置 AI 客服智能体：选择店铺、关联知识库文档与规则库，并填写提示词；开启后客服会按该店铺的提示词自动应答。一个店铺一个智能体。</div>
        <Button onClick={() => setKnowledge(true)}>管理</Button>
        <Button type="primary" onClick={() => setDraft(newCsDraft(stores[0]?.mer_id ?? 0))}>＋ 新建智能体</Button>
      </div>
      <AgentTable def={csTable} calls={csCalls} rows={agents} loading={loading} reload={reload} toast={toast} onEdit={(a) => setDraft(csDraftOf(a))} />
      <AgentDialog def={def} draft={draft} sources={sources} save={csCalls.save} toast={toast} onClose={() => setDraft(null)}
        onSaved={(t) => { toast(t, 'success'); setDraft(null); void reload(); }} />
      {knowledge && <StoreKnowledgeDialog toast={toast} onClose={() => setKnowledge(false)} />}
    </div>
  );
}
