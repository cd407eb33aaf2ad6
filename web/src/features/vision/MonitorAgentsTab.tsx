// The monitoring agents tab of the vision page.
import { Button } from 'antd';
import { useCallback, useEffect, useState } from 'react';
import { AgentDialog, type AgentDraft, AgentTable, loadPickSources, type PickSources } from '../kb';
import { monitorCalls, monitorDialog, monitorDraftOf, monitorTable, newMonitorDraft, type MonitorAgent } from './monitorAgents';
import type { ToastKind } from '../../core/toast';

export function MonitorAgentsTab({ toast }: { toast(t: string, kind?: ToastKind): void }) {
  const [agents, setAgents] = useState<MonitorAgent[]>([]);
  const [loading, setLoading] = useState(true);
  const [sources, setSources] = useState<PickSources>({ docs: [], rules: [] });
  const [draft, setDraft] = useState<AgentDraft | null>(null);
  const reload = useCallback(async () => {
    setAgents(await monitorCalls.list().catch(() => []));
    setLoading(false);
  }, []);
  useEffect(() => { void reload(); void loadPickSources().then(setSources); }, [reload]);
  return (
    <div className="vo-agents">
      <div className="kb-panel-head">
        <div><div className="kb-panel-title">监控智能体</div><div className="kb-muted">一个智能体 = 提示词 + 知识库 + 规则库，命中消息后按规则绑定事务协同处理</div></div>
        <Button type="primary" onClick={() => setDraft(newMonitorDraft())}>＋ 新建智能体</Button>
      </div>
      <AgentTable def={monitorTable} calls={monitorCalls} rows={agents} loading={loading} reload={reload} toast={toast} onEdit={(a) => setDraft(monitorDraftOf(a))} />
      <AgentDialog def={monitorDialog} draft={draft} sources={sources} save={monitorCalls.save} toast={toast} onClose={() => setDraft(null)}
        onSaved={(t) => { toast(t, 'success'); setDraft(null); void reload(); }} />
    </div>
  );
}
