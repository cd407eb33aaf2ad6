// Product and order statistics: one layout over a small data definition each
// (endpoint family, trend series and axes, pie kinds). One period, in every
// panel header, reloads the top cards and the trend; the pies take no period.
import '../../../assets/assets.css';
import '../product/product.css';
import './stats.css';
import '../../../list/backoffice/backoffice.css';
import { useEffect, useState } from 'react';
import { call } from '../../../list/backoffice/api';
import { EChart } from '../../../ui/chart/EChart';
import { listOf, pieItems, ringOption, trendOption, type LineSeries, type Period } from './options';
import { Panel, PeriodTabs } from './parts';

type Rec = Record<string, unknown>;

export interface StatsDef {
  family: 'product' | 'order';
  trendTitle: string;
  trendHeight: number;
  series: LineSeries[];
  axes?: [string, string];
  pies: Array<{ title: string; kind: 0 | 1 }>;
}

export const PRODUCT_STATS: StatsDef = {
  family: 'product',
  trendTitle: '商品趋势',
  trendHeight: 300,
  series: [
    { name: '商品浏览量', key: 'visit' }, { name: '收藏量', key: 'relation' }, { name: '下单量', key: 'total_num' }, { name: '支付量', key: 'paid_num' },
  ],
  pies: [{ title: '商品分类', kind: 1 }, { title: '商品类型', kind: 0 }],
};

export const ORDER_STATS: StatsDef = {
  family: 'order',
  trendTitle: '订单趋势',
  trendHeight: 380,
  series: [
    { name: '订单金额', key: 'pay_price', type: 'bar' }, { name: '退款金额', key: 'refund_price', type: 'bar' },
    { name: '订单数量', key: 'order_num', axis: 1 }, { name: '退款数量', key: 'refund_num', axis: 1 },
  ],
  axes: ['金额', '数量'],
  pies: [{ title: '订单类型分析', kind: 0 }, { title: '发货方式统计', kind: 1 }],
};

const get = (path: string, params?: Rec) => call('workbench', { method: 'get', path, params });

export function StatsPage({ def }: { def: StatsDef }) {
  const [period, setPeriod] = useState<Period>('lately7');
  const [top, setTop] = useState<Rec[]>([]);
  const [trend, setTrend] = useState<Rec[]>([]);
  const [pies, setPies] = useState<Array<Array<{ name: string; value: number }>>>(() => def.pies.map(() => []));
  useEffect(() => {
    const base = `analytics/${def.family}`;
    let live = true;
    get(`${base}/top`, { date: period }).then((r) => live && setTop(listOf(r, 'data')), () => undefined);
    get(`${base}/line_chart`, { date: period }).then((r) => live && setTrend(listOf(r, 'data')), () => undefined);
    def.pies.forEach((p, i) => {
      get(`${base}/pie_chart/${p.kind}`).then((r) => live && setPies((all) => all.map((x, k) => (k === i ? pieItems(r) : x))), () => undefined);
    });
    return () => {
      live = false;
    };
  }, [def, period]);
  const tabs = <PeriodTabs value={period} onChange={setPeriod} />;
  return (
    <div className="bo-page bo-stats" data-page={`${def.family}Statistics`}>
      <Panel title="" extra={tabs}>
        {top.length === 0 ? <div className="bo-table-note">暂无数据</div> : (
          <div className="bo-stat-cards">
            {top.map((t, i) => {
              const up = Number(t.statistic) >= 0;
              return (
                <div className="bo-stat-card" key={i}>
                  <div>{String(t.title ?? '')}</div>
                  <div className="hv-num bo-stat-value">{String(t.count ?? 0)}</div>
                  <div className={up ? 'up' : 'down'}>环比增长：{String(t.statistic ?? 0)}%</div>
                </div>
              );
            })}
          </div>
        )}
      </Panel>
      <Panel title={def.trendTitle} extra={tabs}>
        <EChart option={trendOption(trend, def.series, def.axes)} height={def.trendHeight} />
      </Panel>
      <div className="bo-stat-pies">
        {def.pies.map((p, i) => (
          <Panel key={p.title} title={p.title} extra={tabs}>
            <EChart option={ringOption(pies[i] ?? [], true)} height={360} />
          </Panel>
        ))}
      </div>
    </div>
  );
}

export const ProductStatisticsPage = () => <StatsPage def={PRODUCT_STATS} />;
export const OrderStatisticsPage = () => <StatsPage def={ORDER_STATS} />;
