// The back office's home: the store's header, KPI tiles, to-dos, the seven-day
// payment trend, the sales ranking, common functions and AI advice cards.
import '../../../assets/assets.css';
import './home.css';
import '../../../list/backoffice/backoffice.css';
import { useEffect, useState } from 'react';
import { iconGlyph } from '../../../core/icons';
import type { Dashboard, Kpi } from '../menu';
import type { MenuGroup, MenuItem, StoreRecord } from '../types';
import { StoreSiteAvatar } from './StoreSiteAvatar';
import { TREND, linePoints, trendPoints, xAt } from './trend';

export interface HomeProps {
  cur: StoreRecord | undefined;
  menu: MenuGroup[];
  onOpen(title: string): void;
  onAskAi(): void;
  onAskAiWith?(text: string): void;
  load(p: { site: StoreRecord | undefined }): Promise<Dashboard>;
}

const PLACEHOLDER: Kpi[] = ['支付金额', '支付人数', '访问人数', '关注人数'].map((l) => ({ l, v: '—', d: '', up: true }));

export const ADVICE: Array<[string, string]> = [
  ['本周动销下滑的 6 个 SKU，给出清仓策略', '基于近 14 天销量与库存 · 一键生成方案'],
  ['给会员复购率回暖写一套私域触达话术', '结合会员卡权益与历史订单'],
  ['把库存预警的 6 件商品同步到抖店', '副作用操作 · 草稿确认后执行'],
];

type Rec = Record<string, unknown>;
const rec = (v: unknown): Rec => (v && typeof v === 'object' ? (v as Rec) : {});

/** The first six entries that have sub-entries, with their group's title. */
export function commonEntries(menu: MenuGroup[]): Array<{ item: MenuItem; group: string }> {
  return menu.flatMap((g) => g.it.filter((it) => (it.sub?.length ?? 0) > 0).map((item) => ({ item, group: g.g }))).slice(0, 6);
}

function Icon({ name }: { name?: string }) {
  if (name && name.startsWith('icon')) {
    const Glyph = iconGlyph(name);
    return <span className={`bo-home-icon ${name}`} aria-hidden="true">{Glyph ? <Glyph size={20} /> : '·'}</span>;
  }
  return <span className="bo-home-icon">{name || '·'}</span>;
}

function Trend({ rows }: { rows: unknown[] }) {
  const pts = trendPoints(rows);
  const amount = linePoints(pts.map((p) => p.amount));
  const orders = linePoints(pts.map((p) => p.orders));
  const path = (ps: Array<[number, number]>) => ps.map(([x, y]) => `${x},${y}`).join(' ');
  return (
    <svg className="bo-home-trend" viewBox={`0 0 ${TREND.width} ${TREND.height}`} width={TREND.width} height={TREND.height}>
      <polyline points={path(orders)} fill="none" stroke="#999" strokeWidth={1.5} strokeDasharray="4 3" />
      <polyline points={path(amount)} fill="none" stroke="#01cba9" strokeWidth={2} />
      {amount.map(([x, y], i) => <circle key={i} cx={x} cy={y} r={2.5} fill="#01cba9" />)}
      {pts.map((p, i) => <text key={i} x={xAt(i, pts.length)} y={TREND.height - 8} fontSize={10} textAnchor="middle">{p.day}</text>)}
    </svg>
  );
}

export function Home({ cur, menu, onOpen, onAskAi, onAskAiWith, load }: HomeProps) {
  const [data, setData] = useState<Dashboard | null>(null);
  const [loading, setLoading] = useState(false);
  const merId = cur?.mer_id;
  useEffect(() => {
    let live = true;
    setLoading(true);
    setData(null);
    load({ site: cur }).then(
      (d) => live && setData(d),
      () => undefined,
    ).finally(() => live && setLoading(false));
    return () => {
      live = false;
    };
    // Loaded again when the store changes, not when its record is rebuilt.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [merId, load]);
  const kpis = data && data.kpis.length > 0 ? data.kpis : PLACEHOLDER;
  const todo = (data?.todo ?? []).map(rec);
  const top = (data?.top ?? []).map(rec);
  const trend = data?.trend ?? [];
  const d = cur?.d;
  const common = commonEntries(menu);
  return (
    <div className="bo-home">
      <div className="bo-home-head">
        <StoreSiteAvatar site={cur} size={48} />
        <div className="bo-home-store">
          <div><b>{String(cur?.n ?? '')}</b>{cur?.role ? <span className="bo-tag">{cur.role}</span> : null}</div>
          <div className="bo-home-sub">{String(cur?.pz ?? '')}{d ? ` · ${String(d)}` : ''}</div>
        </div>
        <button type="button" className="bo-btn primary" onClick={onAskAi}> AI 分析本店</button>
      </div>
      <div className={`bo-home-kpis${loading ? ' loading' : ''}`}>
        {kpis.map((k) => (
          <div className="bo-home-kpi" key={k.l}>
            <div className="bo-home-kpi-label">{k.l}</div>
            <div className="bo-home-kpi-value hv-num">{k.v}</div>
            {k.d ? <div className={`bo-home-kpi-delta ${k.up ? 'up' : 'down'}`}>较上周同期 {k.d}</div> : null}
          </div>
        ))}
      </div>
      {todo.length > 0 ? (
        <section className="bo-home-panel">
          <div className="bo-home-title">待办事项</div>
          <div className="bo-home-todo">
            {todo.map((t, i) => (
              <button type="button" key={i} className="bo-home-cell" onClick={() => onOpen(String(t.title ?? ''))}>
                <b className="hv-num">{Number(t.count ?? 0) || 0}</b>
                <span>{String(t.title ?? '')}</span>
              </button>
            ))}
          </div>
        </section>
      ) : null}
      <section className="bo-home-panel">
        <div className="bo-home-title">支付订单趋势<span className="bo-home-tip">近 7 日 · 实线金额 / 虚线订单数</span></div>
        {loading ? <div className="bo-table-note">加载中…</div> : trend.length === 0 ? <div className="bo-table-note">暂无趋势数据</div> : <Trend rows={trend} />}
      </section>
      {top.length > 0 ? (
        <section className="bo-home-panel">
          <div className="bo-home-title">商品销售金额排行<span className="bo-home-tip">近 7 日 TOP</span><span className="bo-home-count">{top.length}</span></div>
          <ol className="bo-home-rank">
            {top.map((r, i) => {
              const name = String(rec(r.product).store_name ?? '').trim() || `商品#${String(r.product_id ?? '')}`;
              return (
                <li key={i} onClick={() => onOpen('商品列表')}>
                  <span className={`bo-rank${i < 3 ? ' top' : ''}`}>{i + 1}</span>
                  <span className="bo-home-rank-name">{name}</span>
                  <span>{String(r.count ?? 0)} 件</span>
                  <span className="hv-num">¥{String(r.number ?? 0)}</span>
                </li>
              );
            })}
          </ol>
        </section>
      ) : null}
      <section className="bo-home-panel">
        <div className="bo-home-title">常用功能<span className="bo-home-tip">点任意入口进入对应模块</span></div>
        <div className="bo-home-common">
          {common.map(({ item, group }) => (
            // The lookup matches sub-entries only, so the cell opens the entry's first one.
            <button type="button" key={`${group}/${item.n}`} className="bo-home-cell" onClick={() => onOpen(item.sub![0].n)}>
              <Icon name={item.i} />
              <span>{item.n}</span>
              <small>{group}</small>
            </button>
          ))}
        </div>
      </section>
      <section className="bo-home-panel">
        <div className="bo-home-title">AI 经营建议</div>
        <div className="bo-home-advice">
          {ADVICE.map(([title, desc]) => (
            <button type="button" key={title} className="bo-home-card" onClick={() => (onAskAiWith ? onAskAiWith(title) : onAskAi())}>
              <b>{title}</b>
              <small>{desc}</small>
            </button>
          ))}
        </div>
      </section>
    </div>
  );
}
