// The customer-service console (knowledge module "kb_service"): dashboard,
// reception desk, the stores' AI agents and tickets. The live link and polls
// run only while it is shown.
import { useState } from 'react';
import { currentSite, SiteStore } from '../../core/stores/siteStore';
import { ServiceAgentsPage, StoreKnowledgeDialog } from '../kb';
import { DashboardTab } from './DashboardTab';
import { ReceptionDesk } from './ReceptionDesk';
import { chatName, lastText } from './serviceModel';
import { emptyTicket, TicketDialog, TicketsTab, type TicketDraft } from './TicketsTab';
import { useConsole } from './useConsole';
import './service.css';
import type { ToastKind } from '../../core/toast';

type Tab = 'dash' | 'work' | 'kb' | 'ticket';

/**
 * What the data board and the tickets say for a partner store: the server refuses
 * them ("无权操作该店铺"), so they are not asked; the merchant learns which store
 * and where to go instead of a bare refusal toast.
 */
export const partnerRefusal = (store: string, what: string) =>
  `无权操作该店铺：「${store}」是协作店，${what}只对你自己的店铺开放。请在左侧「我的店」切换到自己的店铺后再查看。`;
const TABS: Array<[Tab, string]> = [['dash', '数据看板'], ['work', '接待工作台'], ['kb', '客服智能体'], ['ticket', '工单']];

export function ServiceConsole({ toast }: { toast(t: string, kind?: ToastKind): void }) {
  const [tab, setTab] = useState<Tab>('dash');
  const c = useConsole();
  const merId = SiteStore((s) => currentSite(s)?.mer_id ?? 0);
  const storeName = SiteStore((s) => currentSite(s)?.n) || '当前门店';
  const partner = SiteStore((s) => currentSite(s)?.owner === 'partner');
  const [knowledge, setKnowledge] = useState(false);
  const [ticket, setTicket] = useState<TicketDraft | null>(null);
  const [ticketsKey, setTicketsKey] = useState(0);

  const fromChat = () => {
    const s = c.selected;
    if (!s) return;
    const name = chatName(s);
    setTicket({ title: `来自「${name}」的咨询`, cust_name: name, channel: s.mer_name || '小程序', prio: 2, description: lastText(s.last), source_chat_user_id: s.service_user_id });
  };

  return (
    <div className="cs-page">
      <div className="cs-tabs">
        {TABS.map(([k, l]) => <button key={k} type="button" data-tab={k} className={`cs-tab${tab === k ? ' on' : ''}`} onClick={() => setTab(k)}>{l}</button>)}
      </div>
      <div className="cs-body">
        {partner && (tab === 'dash' || tab === 'ticket') && <div className="cs-empty cs-refusal">{partnerRefusal(storeName, tab === 'dash' ? '数据看板' : '工单')}</div>}
        {tab === 'dash' && !partner && <DashboardTab merId={merId} storeName={storeName} chats={c.chats} open={(x) => { c.select(x); setTab('work'); }} />}
        {tab === 'work' && <ReceptionDesk c={c} onKnowledge={() => setKnowledge(true)} onAgents={() => setTab('kb')} onTicket={fromChat} />}
        {tab === 'kb' && (
          <div className="cs-pane">
            <div className="cs-pane-title">客服智能体 <span className="cs-muted">添加并配置本店智能体，每个智能体可设置独立的提示词</span></div>
            <ServiceAgentsPage toast={toast} />
          </div>
        )}
        {tab === 'ticket' && !partner && <TicketsTab merId={merId} storeName={storeName} toast={toast} reloadKey={ticketsKey}
          onNew={() => setTicket({ ...emptyTicket(), source_chat_user_id: c.selected?.service_user_id ?? 0 })} />}
      </div>
      {knowledge && <StoreKnowledgeDialog toast={toast} onClose={() => setKnowledge(false)} />}
      {ticket && <TicketDialog draft={ticket} merId={merId} onClose={() => setTicket(null)} onCreated={() => { setTicket(null); setTicketsKey((k) => k + 1); }} />}
    </div>
  );
}
