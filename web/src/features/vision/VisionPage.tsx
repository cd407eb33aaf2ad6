// The AI vision orders page (module "kb_quickorder"): a tab bar over the
// overview, the waiting intents and the processed intents.
import { useEffect } from 'react';
import { MonitorAgentsTab } from './MonitorAgentsTab';
import { OverviewTab } from './OverviewTab';
import { RawMessageLog } from './RawMessageLog';
import { ProcessedTab } from './ProcessedTab';
import { WaitingTab } from './WaitingTab';
import { VisionStore, type VisionTab } from './visionStore';
import type { ToastKind } from '../../core/toast';

export interface VisionPageProps {
  toast(text: string, kind?: ToastKind): void;
}

export function VisionPage({ toast }: VisionPageProps) {
  const tab = VisionStore((s) => s.tab);
  const waiting = VisionStore((s) => s.intents.length);
  const processed = VisionStore((s) => s.processed);
  const setTab = VisionStore((s) => s.setTab);

  useEffect(() => {
    VisionStore.setState({ tab: 'waiting' });
    void VisionStore.getState().loadIntents();
    void VisionStore.getState().loadRecords();
  }, []);

  const tabs: Array<[VisionTab, string, number | null]> = [
    ['overview', '概览', null],
    ['waiting', '成交意向', waiting],
    ['done', '已处理意向', processed],
    ['agents', '监控智能体', null],
    ['raw', '视觉消息采集', null],
  ];
  return (
    <div className="vo-page">
      <div className="vo-tabs" role="tablist">
        {tabs.map(([key, label, n]) => (
          <button key={key} type="button" role="tab" data-tab={key} aria-selected={tab === key}
            className={`vo-tab${tab === key ? ' on' : ''}`} onClick={() => setTab(key)}>
            {label}
            {n !== null && <span className="vo-tab-count">{n}</span>}
          </button>
        ))}
      </div>
      <div className="vo-body">
        {tab === 'overview' && <OverviewTab />}
        {tab === 'waiting' && <WaitingTab toast={toast} />}
        {tab === 'done' && <ProcessedTab toast={toast} />}
        {tab === 'agents' && <MonitorAgentsTab toast={toast} />}
        {tab === 'raw' && <RawMessageLog />}
      </div>
    </div>
  );
}
