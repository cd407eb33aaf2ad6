// The store dashboard: three independent periods, each reloading only its own
// group of statistics requests; a failed request keeps the group's data.
import '../../../assets/assets.css';
import '../home/home.css';
import '../product/product.css';
import './stats.css';
import '../../../list/backoffice/backoffice.css';
import { useEffect, useState } from 'react';
import { call } from '../../../list/backoffice/api';
import { iconGlyph } from '../../../core/icons';
import { WEB_BACKOFFICE_POINTER } from '../pointer';
import type { PageProps } from '../types';
import { EChart } from '../../../ui/chart/EChart';
import { GROUPS, kpiCards, type Group } from './dashboard';
import { listOf, paidOrdersOption, recs, ringOption, type Period } from './options';
import { Panel, PeriodTabs, RankList, type RankRow } from './parts';

type Rec = Record<string, unknown>;
const rec = (v: unknown): Rec => (v && typeof v === 'object' && !Array.isArray(v) ? (v as Rec) : {});

export const QUICK_TILES = [
  ['商品管理', 'iconshangpin', '#2d8cf0'], ['用户管理', 'iconyonghu', '#19be6b'], ['订单管理', 'icondingdan', '#ff9900'], ['财务管理', 'iconcaiwu', '#ed4014'],
  ['一号通', 'iconyihaotong', '#9a66e4'], ['优惠券', 'iconyouhuiquan', '#ff6a00'], ['系统设置', 'iconshezhi', '#01cba9'], ['转账记录', 'iconzhuanzhang', '#5c7cfa'],
] as const;

const TODO_COLOURS: Array<[string, string]> = [
  ['#eaf4fe', '#2d8cf0'], ['#e8f8f0', '#19be6b'], ['#fff5e6', '#ff9900'], ['#feeceb', '#ed4014'], ['#f3edfc', '#9a66e4'], ['#fff0e6', '#ff6a00'],
  ['#e6f9f6', '#01cba9'], ['#eef1fe', '#5c7cfa'], ['#fdeef6', '#e64980'], ['#eefaf0', '#37b24d'], ['#f1f3f5', '#495057'],
];

function Glyph({ name, colour }: { name: string; colour: string }) {
  const G = iconGlyph(name);
  return <span className="bo-dash-icon" style={{ color: colour }}>{G ? <G size={20} /> : '·'}</span>;
}

const productName = (p: Rec, id: unknown) => String(p.store_name ?? '').trim() || `商品#${String(id ?? '')}`;

function useGroup(group: Group) {
  const [period, setPeriod] = useState<Period>(GROUPS[group].initial);
  const [data, setData] = useState<Record<string, unknown> | null>(null);
  const [loading, setLoading] = useState(true);
  useEffect(() => {
    let live = true;
    setLoading(true);
    Promise.all(GROUPS[group].calls.map((c) => call('workbench', { method: 'get', path: `merchant/statistics/${c.path}`, params: c.period ? { date: period } : undefined })))
      .then((replies) => {
        if (live) setData(Object.fromEntries(GROUPS[group].calls.map((c, i) => [c.key, replies[i]])));
      }, () => undefined)
      .finally(() => live && setLoading(false));
    return () => {
      live = false;
    };
  }, [group, period]);
  return { period, setPeriod, data, loading };
}

export function Dashboard({ toast = () => undefined }: PageProps) {
  const p1 = useGroup('p1');
  const p2 = useGroup('p2');
  const p3 = useGroup('p3');
  const [ringBy, setRingBy] = useState<'price' | 'count'>('price');
  const cards = kpiCards(p1.data?.main);
  const todo = listOf(p1.data?.todo);
  const top = listOf(p1.data?.top);
  const order = recs(p1.data?.order);
  const user = rec(p2.data?.user);
  const rate = rec(p2.data?.userRate);
  const tabs = (g: typeof p1) => <PeriodTabs value={g.period} onChange={g.setPeriod} />;
  const ranked = (rows: Rec[], image: (r: Rec) => Rec): RankRow[] => rows.map((r) => ({ image: String(image(r).image ?? '') || undefined, name: productName(image(r), r.product_id), value: String(r.total ?? 0) }));
  const ring = ringBy === 'price'
    ? [{ name: '新用户', value: Number(rate.newTotalPrice) || 0 }, { name: '老用户', value: Number(rate.oldTotalPrice) || 0 }]
    : [{ name: '新用户', value: Number(rate.newUser) || 0 }, { name: '老用户', value: Number(rate.oldUser) || 0 }];
  return (
    <div className="bo-page bo-dashboard" data-page="dashboard">
      <div className="bo-dash-kpis">
        {cards.map((c) => (
          <div className="bo-dash-kpi" key={c.label}>
            <div className="bo-dash-kpi-label">{c.label}<span>今日</span></div>
            <div className="hv-num bo-stat-value">{c.today}</div>
            <div className="bo-dash-kpi-sub">
              <span>昨日 {c.yesterday}</span>
              <span>本月 {c.month}</span>
              <span className={c.rate.up ? 'up' : 'down'}>{c.rate.text} {c.rate.arrow}</span>
            </div>
            <div className="bo-dash-kpi-foot">本月{c.unit} {c.month}</div>
          </div>
        ))}
      </div>
      <div className="bo-dash-quick">
        {QUICK_TILES.map(([label, icon, colour]) => (
          <button type="button" key={label} className="bo-home-cell" onClick={() => toast(WEB_BACKOFFICE_POINTER, 'info')}>
            <Glyph name={icon} colour={colour} />
            <span>{label}</span>
          </button>
        ))}
      </div>
      <Panel title="待办事项">
        {todo.length === 0 && !p1.loading ? <div className="bo-table-note">暂无待办</div> : (
          <div className="bo-home-todo">
            {todo.map((t, i) => {
              const [bg, fg] = TODO_COLOURS[i % TODO_COLOURS.length];
              return (
                <button type="button" key={i} className="bo-home-cell" onClick={() => toast(WEB_BACKOFFICE_POINTER, 'info')}>
                  <span className="bo-dash-todo-icon" style={{ background: bg }}><Glyph name={String(t.icon || 'icondaifahuo2')} colour={fg} /></span>
                  <b className="hv-num">{p1.loading ? '—' : String(t.count ?? 0)}</b>
                  <span>{String(t.title ?? '')}</span>
                </button>
              );
            })}
          </div>
        )}
      </Panel>
      <div className="bo-stat-row">
        <Panel title="商品销售金额排行TOP10" extra={tabs(p1)}>
          <RankList valueTitle="销售金额" rows={top.slice(0, 10).map((r) => ({ image: String(rec(r.product).image ?? '') || undefined, name: productName(rec(r.product), r.product_id), value: String(r.number ?? 0) }))} />
        </Panel>
        <Panel title="支付订单" extra={tabs(p1)}>
          {p1.loading && order.length === 0 ? <div className="bo-table-note">加载中…</div> : order.length === 0 ? <div className="bo-table-note">暂无数据</div> : <EChart option={paidOrdersOption(order)} height={350} />}
        </Panel>
      </div>
      <div className="bo-stat-row">
        <Panel title="成交用户" extra={tabs(p2)}>
          <div className="bo-funnel">
            <div>访客-下单转化率：{Math.floor((Number(user.orderRate) || 0) * 100)}%</div>
            <div>下单-支付转化率：{Math.floor((Number(user.payOrderRate) || 0) * 100)}%</div>
            <div className="bo-funnel-row"><b>访客</b><span>访客人数 {String(user.visitUser ?? 0)}</span></div>
            <div className="bo-funnel-row"><b>下单</b><span>下单人数 {String(user.orderUser ?? 0)}</span><span>下单金额 {String(user.orderPrice ?? 0)}</span></div>
            <div className="bo-funnel-row"><b>支付</b><span>支付人数 {String(user.payOrderUser ?? 0)}</span><span>支付金额 {String(user.payOrderPrice ?? 0)}</span><span>客单价 {String(user.userRate ?? 0)}</span></div>
          </div>
        </Panel>
        <Panel title="用户统计" extra={tabs(p2)}>
          <span className="bo-period-tabs">
            <button type="button" className={`bo-tab${ringBy === 'price' ? ' on' : ''}`} onClick={() => setRingBy('price')}>金额</button>
            <button type="button" className={`bo-tab${ringBy === 'count' ? ' on' : ''}`} onClick={() => setRingBy('count')}>客户数</button>
          </span>
          <EChart option={ringOption(ring)} height={300} />
        </Panel>
      </div>
      <div className="bo-stat-row three">
        <Panel title="商品支付排行" extra={tabs(p3)}><RankList valueTitle="支付数" rows={ranked(recs(p3.data?.pay), (r) => rec(rec(r.cart_info).product))} /></Panel>
        <Panel title="商品访客排行" extra={tabs(p3)}><RankList valueTitle="访问数" rows={ranked(recs(p3.data?.visit), (r) => r)} /></Panel>
        <Panel title="商品加购排行" extra={tabs(p3)}><RankList valueTitle="加购数" rows={ranked(recs(p3.data?.cart), (r) => r)} /></Panel>
      </div>
    </div>
  );
}
