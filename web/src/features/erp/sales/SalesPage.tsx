// The sales group: its own tab row over the overview, the document list by
// type, the sales returns and the sales settings.
import '../../../assets/assets.css';
import { useEffect, useState } from 'react';
import { ErpApi, listOf, num, unwrap } from '../../../list/erp/api';
import { fmtMoney } from '../../../list/erp/format';
import { Card, Note, pressable, StatGrid } from '../../../list/erp/kit';
import type { DocType } from './docs';
import { DocList } from './DocList';
import { SalesReturns } from './SalesReturns';
import { SalesSettings } from './SalesSettings';

type Rec = Record<string, unknown>;
type Tab = 'overview' | DocType | 'returns' | 'settings';

const TABS: Array<[Tab, string]> = [
  ['overview', '销售概览'], ['all', '全部单据'], ['sale', '销售订单'], ['ai', 'AI 开单'], ['retail', '零售单'], ['after', '售后单'], ['returns', '销售退货单'], ['settings', '销售配置'],
];

function Overview({ open }: { open(t: Tab): void }) {
  const [dash, setDash] = useState<Rec>({});
  const [sizes, setSizes] = useState<Record<string, number>>({});
  useEffect(() => {
    void ErpApi.get('dashboard').then((r) => setDash(unwrap(r)), () => undefined);
    const count = (path: string, params: Rec, rows = false) => ErpApi.get(path, params).then((r) => (rows ? listOf(r).length : num(unwrap(r).count)), () => 0);
    void Promise.all([
      count('sales/list', { page: 1, limit: 1 }), count('ai_intent/list', { page: 1, limit: 1 }), count('retail/list', { page: 1, limit: 1 }),
      count('extra/list', { module: 'after', limit: 100 }, true), count('sales_return/list', {}, true),
    ]).then(([sale, ai, retail, after, returns]) => setSizes({ sale, ai, retail, after, returns }));
  }, []);
  const op = (dash.operation ?? {}) as Rec;
  const biz = (dash.business ?? {}) as Rec;
  const cards: Array<[Tab, string, string]> = [
    ['sale', '销售订单', '平台订单 / 私域小店 / 手工建单'], ['ai', 'AI 开单', 'Vision / 消息开单意向'], ['retail', '零售单', '收银台当场结清单据'],
    ['after', '售后单', '退款 / 退货处理'], ['returns', '销售退货单', '客户退回 · 影响应收与库存'],
  ];
  return (
    <div>
      <StatGrid stats={[
        { label: '今日销售额', value: fmtMoney(op.today_sales), note: 'ERP 镜像 + 自有单今日口径' },
        { label: '今日订单', value: num(op.today_order_cnt), note: '今日成交单据数', onClick: () => open('sale') },
        { label: '待处理订单', value: num(biz.pending_orders), note: '审核 / 拣货 / 发货待办', onClick: () => open('sale') },
        { label: '应收账款', value: fmtMoney(op.receivable), note: '客户未结账款' },
      ]} />
      <Card title="单据中心" sub="点卡片进入对应单据列表 / 配置">
        <div className="erp-ov-cards">
          {cards.map(([t, title, sub]) => (
            <div key={t} className="erp-ov-card erp-click" {...pressable(() => open(t))}>
              <b>{title}</b><div className="erp-card-sub">{sub}</div><div className="hv-num">{`${sizes[t] ?? 0} 单`}</div>
            </div>
          ))}
          <div className="erp-ov-card erp-click" {...pressable(() => open('settings'))}>
            <b>销售配置</b><div className="erp-card-sub">支付方式 / 物流字段选项</div><div>配置</div>
          </div>
        </div>
        <Note>销售退货单与售后单分别维护：退货单是客户退回影响应收与库存的独立单据，售后单为退款/退货处理流程，二者各自成单。</Note>
      </Card>
    </div>
  );
}

export function SalesPage({ docHint }: { docHint?: 'retail' | null }) {
  const [tab, setTab] = useState<Tab>(docHint === 'retail' ? 'retail' : 'overview');
  useEffect(() => { if (docHint === 'retail') setTab('retail'); }, [docHint]);
  const isDoc = (t: Tab): t is DocType => ['all', 'sale', 'ai', 'retail', 'after'].includes(t);
  return (
    <div>
      <nav className="erp-tabs" aria-label="销售">
        {TABS.map(([k, label]) => <button type="button" key={k} className={tab === k ? 'on' : ''} onClick={() => setTab(k)}>{label}</button>)}
      </nav>
      {tab === 'overview' && <Overview open={setTab} />}
      {isDoc(tab) && <DocList type={tab} setType={setTab} />}
      {tab === 'returns' && <SalesReturns />}
      {tab === 'settings' && <SalesSettings />}
    </div>
  );
}
