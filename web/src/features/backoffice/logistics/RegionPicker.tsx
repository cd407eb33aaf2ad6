// `RegionPicker`: a button with the chosen regions; its pop-up shows one column
// per opened level, a check box per region (its path) and "▸" to open the next
// level. Regions come from the one cache of the run (regions.ts).
import './logistics.css';
import '../../../list/backoffice/backoffice.css';
import { useEffect, useRef, useState } from 'react';
import { hasPath, loadRegions, regionsText, togglePath, type Region, type RegionPath } from './regions';
import { usePressOutside } from '../../../list/backoffice/usePressOutside';

interface Column { parent: number; path: RegionPath; regions: Region[] | null }

export function RegionPicker({ value, onChange, placeholder }: { value: RegionPath[]; onChange(v: RegionPath[]): void; placeholder?: string }) {
  const [open, setOpen] = useState(false);
  const [columns, setColumns] = useState<Column[]>([]);
  const [, setNamesSeen] = useState(0);
  const box = useRef<HTMLSpanElement>(null);

  usePressOutside(box, open, () => setOpen(false));

  // Names of chosen regions are in the cache once a level has loaded.
  useEffect(() => {
    if (value.length > 0) void loadRegions(0).then(() => setNamesSeen((n) => n + 1), () => undefined);
  }, [value.length]);

  const openLevel = (depth: number, parent: number, path: RegionPath) => {
    setColumns((cols) => [...cols.slice(0, depth), { parent, path, regions: null }]);
    loadRegions(parent).then(
      (regions) => setColumns((cols) => cols.map((c, i) => (i === depth && c.parent === parent ? { ...c, regions } : c))),
      () => setColumns((cols) => cols.map((c, i) => (i === depth && c.parent === parent ? { ...c, regions: [] } : c))),
    );
  };

  const toggle = () => {
    if (!open) openLevel(0, 0, []);
    setOpen(!open);
  };

  return (
    <span className="lg-region" ref={box}>
      <button type="button" className="bo-btn lg-region-btn" onClick={toggle}>{regionsText(value, placeholder)}</button>
      {open ? (
        <div className="lg-region-pop">
          {columns.map((c, depth) => (
            <div key={`${depth}-${c.parent}`} className="lg-region-col">
              {c.regions === null ? <div className="bo-table-note">加载中…</div> : c.regions.length === 0 ? <div className="bo-table-note">无下级</div> : c.regions.map((r) => {
                const path = [...c.path, r.id];
                return (
                  <div key={r.id} className="lg-region-item">
                    <label><input type="checkbox" checked={hasPath(value, path)} onChange={() => onChange(togglePath(value, path))} />{r.name}</label>
                    {r.snum > 0 ? <button type="button" className="bo-link" onClick={() => openLevel(depth + 1, r.id, path)}>▸</button> : null}
                  </div>
                );
              })}
            </div>
          ))}
        </div>
      ) : null}
    </span>
  );
}
