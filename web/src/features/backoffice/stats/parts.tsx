// Pieces the statistics pages share: the period tabs of a panel header, a
// panel, and a ranked list of products.
import '../home/home.css';
import './stats.css';
import '../../../list/backoffice/backoffice.css';
import type { ReactNode } from 'react';
import { PERIODS, type Period } from './options';

export function PeriodTabs({ value, onChange }: { value: Period; onChange(p: Period): void }) {
  return (
    <span className="bo-period-tabs">
      {PERIODS.map((p) => (
        <button type="button" key={p.value} className={`bo-tab${p.value === value ? ' on' : ''}`} onClick={() => p.value !== value && onChange(p.value)}>{p.label}</button>
      ))}
    </span>
  );
}

export function Panel({ title, extra, children }: { title: string; extra?: ReactNode; children: ReactNode }) {
  return (
    <section className="bo-stat-panel">
      <div className="bo-stat-head"><b>{title}</b>{extra}</div>
      {children}
    </section>
  );
}

export interface RankRow {
  image?: string;
  name: string;
  value: ReactNode;
}

export function RankList({ rows, valueTitle }: { rows: RankRow[]; valueTitle: string }) {
  if (rows.length === 0) return <div className="bo-table-note">暂无数据</div>;
  return (
    <table className="bo-table bo-rank-list">
      <thead><tr><th>排名</th><th>商品</th><th>{valueTitle}</th></tr></thead>
      <tbody>
        {rows.map((r, i) => (
          <tr key={i}>
            <td><span className={`bo-rank${i < 3 ? ' top' : ''}`}>{i + 1}</span></td>
            <td className="bo-cell-product">{r.image ? <img className="bo-cell-img" src={r.image} alt="" /> : <span className="bo-cate-blank" />}<span>{r.name}</span></td>
            <td>{r.value}</td>
          </tr>
        ))}
      </tbody>
    </table>
  );
}
