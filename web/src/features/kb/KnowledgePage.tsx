// The knowledge page (module "kb_knowledge"): four tabs over the first space.
import { useEffect, useState } from 'react';
import { DocsTab } from './DocsTab';
import { KbApi } from './kbApi';
import { RulesTab } from './RulesTab';
import { StatsTab } from './StatsTab';
import { TestTab } from './TestTab';
import './kb.css';
import type { ToastKind } from '../../core/toast';

type Tab = 'docs' | 'qa' | 'test' | 'stats';
const TABS: Array<[Tab, string]> = [['docs', '知识库'], ['qa', '规则库'], ['test', '检索测试'], ['stats', '效果分析']];

export function KnowledgePage({ toast }: { toast(t: string, kind?: ToastKind): void }) {
  const [tab, setTab] = useState<Tab>('docs');
  const [kbId, setKbId] = useState(0);
  // A question sent from the analysis recreates the test tab, even the same one again.
  const [sent, setSent] = useState<{ q: string; n: number } | null>(null);
  useEffect(() => { KbApi.spaces().then((s) => setKbId(s[0]?.id ?? 0), () => undefined); }, []);
  return (
    <div className="kb-page">
      <div className="kb-tabs" role="tablist">
        {TABS.map(([k, label]) => (
          <button key={k} type="button" role="tab" data-tab={k} aria-selected={tab === k} className={`kb-tab${tab === k ? ' on' : ''}`}
            onClick={() => { setSent(null); setTab(k); }}>{label}</button>
        ))}
      </div>
      <div className="kb-body">
        {tab === 'docs' && kbId > 0 && <DocsTab kbId={kbId} toast={toast} />}
        {tab === 'qa' && kbId > 0 && <RulesTab kbId={kbId} toast={toast} />}
        {tab === 'test' && <TestTab key={sent?.n ?? 0} kbId={kbId} toast={toast} initialQuery={sent?.q} />}
        {tab === 'stats' && <StatsTab onTest={(q) => { setSent((s) => ({ q, n: (s?.n ?? 0) + 1 })); setTab('test'); }} />}
      </div>
    </div>
  );
}
