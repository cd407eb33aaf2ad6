// Layout blocks of the task and detail pages: a titled section and a label/value grid.
import '../../app/workbench/workbench.css';
import type { ReactNode } from 'react';

export function SectionBlock({ title, desc, extra, children }: { title: ReactNode; desc?: ReactNode; extra?: ReactNode; children?: ReactNode }) {
  return (
    <section className="tk-sec">
      <div className="tk-sec-h">
        <div>
          <h3>{title}</h3>
          {desc !== undefined && desc !== null && <div className="tk-sec-desc">{desc}</div>}
        </div>
        {extra !== undefined && extra !== null && <div className="tk-sec-extra">{extra}</div>}
      </div>
      {children}
    </section>
  );
}

export function KeyValueGrid({ items }: { items: Array<[ReactNode, ReactNode]> }) {
  return (
    <div className="tk-kv">
      {items.map(([k, v], i) => (
        <div className="tk-kv-i" key={i}>
          <div className="k">{k}</div>
          <div className="v">{v}</div>
        </div>
      ))}
    </div>
  );
}
