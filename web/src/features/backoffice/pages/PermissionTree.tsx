// The permission tree of the role dialog: rows indented 24 px a level, a ▼
// arrow on a node with children (turned when collapsed), a tri-state box per
// node, and the quick links above it.
import '../../../list/backoffice/backoffice.css';
import { useEffect, useRef, useState } from 'react';
import { allIds, tick, triState, type PermNode } from './permissionTree';

function TriBox({ state, onChange, children }: { state: 'on' | 'ind' | 'off'; onChange(on: boolean): void; children: string }) {
  const ref = useRef<HTMLInputElement>(null);
  useEffect(() => {
    if (ref.current) ref.current.indeterminate = state === 'ind';
  }, [state]);
  return (
    <label className={`bo-check${state === 'on' ? ' on' : ''}${state === 'ind' ? ' ind' : ''}`}>
      <input ref={ref} type="checkbox" checked={state === 'on'} onChange={(e) => onChange(e.target.checked)} />
      {children}
    </label>
  );
}

export function PermissionTree({ tree, ticked, onChange, loading }: { tree: PermNode[]; ticked: number[]; onChange(ids: number[]): void; loading: boolean }) {
  const parents = () => tree.flatMap(function walk(n: PermNode): number[] { return n.children.length ? [n.id, ...n.children.flatMap(walk)] : []; });
  const [open, setOpen] = useState<Set<number>>(() => new Set(parents()));
  // Every node is expanded once the tree arrives.
  // eslint-disable-next-line react-hooks/exhaustive-deps
  useEffect(() => setOpen(new Set(parents())), [tree]);
  if (loading) return <div className="bo-perm-note">加载中…</div>;
  if (tree.length === 0) return <div className="bo-perm-note">暂无权限数据</div>;
  const set = new Set(ticked);
  const rows: JSX.Element[] = [];
  const walk = (nodes: PermNode[], depth: number) => {
    for (const n of nodes) {
      const has = n.children.length > 0;
      const isOpen = open.has(n.id);
      rows.push(
        <div className="bo-perm-row" key={n.id} data-id={n.id} style={{ paddingLeft: depth * 24 }}>
          {has ? (
            <button type="button" className={`bo-perm-arrow${isOpen ? '' : ' closed'}`} aria-expanded={isOpen}
              onClick={() => setOpen((o) => { const next = new Set(o); if (next.has(n.id)) next.delete(n.id); else next.add(n.id); return next; })}>▼</button>
          ) : <span className="bo-perm-gap" />}
          <TriBox state={triState(n, set)} onChange={(on) => onChange(tick(n, ticked, on))}>{n.title}</TriBox>
        </div>,
      );
      if (has && isOpen) walk(n.children, depth + 1);
    }
  };
  walk(tree, 0);
  return (
    <div className="bo-perm">
      <div className="bo-perm-links">
        <button type="button" className="bo-link" onClick={() => setOpen(new Set(parents()))}>展开全部</button>
        <button type="button" className="bo-link" onClick={() => setOpen(new Set())}>收起全部</button>
        <button type="button" className="bo-link" onClick={() => onChange(allIds(tree))}>全选</button>
        <button type="button" className="bo-link" onClick={() => onChange([])}>清空</button>
      </div>
      <div className="bo-perm-list">{rows}</div>
    </div>
  );
}
