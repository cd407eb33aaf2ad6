// The product library's frame: a resizable side column (categories kept inline,
// the user's stores as filters) beside the toolbar and the product rows.
import './warehouse.css';
import { Button, Checkbox, Input, Modal } from 'antd';
import { useEffect, useRef, useState, type ReactNode } from 'react';
import { configureLink, filterRows, metaLine, type BoardFilter, type ProductRow } from './productModel';
import type { Category, Store } from './warehouseApi';

export const SIDE_WIDTH = { initial: 210, min: 120, max: 320 };
export const clampWidth = (w: number) => Math.min(SIDE_WIDTH.max, Math.max(SIDE_WIDTH.min, Math.round(w)));

export interface ShelfBoardProps {
  rows: ProductRow[];
  loading: boolean;
  cats: Category[];
  stores: Store[];
  selected: number[];
  setSelected(ids: number[]): void;
  /** The page's own toolbar buttons. */
  tools: ReactNode;
  onAdd(): void;
  onEdit(r: ProductRow): void;
  onDelete(r: ProductRow): void;
  onConfigure(rows: ProductRow[], batch: boolean): void;
  onCategory: { add(name: string): void; rename(id: number, name: string): void; remove(id: number): void };
}

/** An inline name box: Enter or leaving saves once, Escape cancels. */
function NameBox({ initial, placeholder, onDone }: { initial: string; placeholder?: string; onDone(name: string | null): void }) {
  const [v, setV] = useState(initial);
  const done = useRef(false);
  const finish = (name: string | null) => {
    if (done.current) return;
    done.current = true;
    onDone(name);
  };
  return (
    <Input size="small" autoFocus value={v} placeholder={placeholder} onChange={(e) => setV(e.target.value)}
      onKeyDown={(e) => {
        if (e.key === 'Escape') finish(null);
        else if (e.key === 'Enter' && !e.nativeEvent.isComposing) finish(v);
      }}
      onBlur={() => finish(v)} />
  );
}

export function ShelfBoard(p: ShelfBoardProps) {
  const [width, setWidth] = useState(SIDE_WIDTH.initial);
  const [filter, setFilter] = useState<BoardFilter>({ text: '', cate: null, store: null });
  const [adding, setAdding] = useState(false);
  const [renaming, setRenaming] = useState<number | null>(null);
  const drag = useRef<{ x: number; w: number } | null>(null);

  useEffect(() => {
    const move = (e: MouseEvent) => { if (drag.current) setWidth(clampWidth(drag.current.w + e.clientX - drag.current.x)); };
    const up = () => { drag.current = null; };
    window.addEventListener('mousemove', move);
    window.addEventListener('mouseup', up);
    return () => { window.removeEventListener('mousemove', move); window.removeEventListener('mouseup', up); };
  }, []);

  const shown = filterRows(p.rows, filter);
  const allOn = shown.length > 0 && shown.every((r) => p.selected.includes(r.id));
  const toggle = (id: number, on: boolean) => p.setSelected(on ? [...p.selected, id] : p.selected.filter((x) => x !== id));
  const removeCategory = (c: Category) => Modal.confirm({
    title: `删除分类「${c.cate_name}」？`, content: '该分类下的条目不会被删除，将归入「未分类」。', okText: '删除', okType: 'danger', cancelText: '取消',
    onOk: () => { if (filter.cate === c.id) setFilter({ ...filter, cate: null }); p.onCategory.remove(c.id); },
  });
  const removeRow = (r: ProductRow) => Modal.confirm({
    title: `删除「${r.name}」？`, content: '删除后不可恢复。', okText: '删除', okType: 'danger', cancelText: '取消', onOk: () => p.onDelete(r),
  });

  return (
    <div className="wh-board">
      <aside className="wh-side" style={{ width }}>
        <div className="wh-side-head">
          <span>分类货架</span>
          <button type="button" className="wh-icon" title="新增分类" onClick={() => setAdding(true)}>+</button>
        </div>
        {adding && (
          <NameBox initial="" placeholder="分类名称，回车保存" onDone={(name) => {
            setAdding(false);
            if (name && name.trim()) p.onCategory.add(name.trim());
          }} />
        )}
        <div className={`wh-side-item${filter.cate === null ? ' on' : ''}`} onClick={() => setFilter({ ...filter, cate: null })}>全部分类</div>
        {p.cats.map((c) => (renaming === c.id
          ? <NameBox key={c.id} initial={c.cate_name} onDone={(name) => {
            setRenaming(null);
            if (name && name.trim() && name.trim() !== c.cate_name) p.onCategory.rename(c.id, name.trim());
          }} />
          : (
            <div key={c.id} className={`wh-side-item${filter.cate === c.id ? ' on' : ''}`} onClick={() => setFilter({ ...filter, cate: c.id })}>
              <span className="wh-side-name">{c.cate_name}</span>
              <span className="wh-side-ops">
                <a onClick={(e) => { e.stopPropagation(); setRenaming(c.id); }}>重命名</a>
                <a className="danger" onClick={(e) => { e.stopPropagation(); removeCategory(c); }}>删除</a>
              </span>
            </div>
          )))}
        <div className="wh-side-head"><span>我的店</span></div>
        {p.stores.map((s) => (
          <div key={s.id} className={`wh-side-item${filter.store === s.id ? ' on' : ''}`} title="查看分配到该店的条目"
            onClick={() => setFilter({ ...filter, store: filter.store === s.id ? null : s.id })}>
            {s.logo ? <img className="wh-logo" src={s.logo} alt="" /> : <span className="wh-logo">{s.icon}</span>}
            <span className="wh-side-name">{s.name}</span>
            <span className="wh-count">{p.rows.filter((r) => r.assigned.includes(s.id)).length}</span>
          </div>
        ))}
        <div className="wh-resize" title="拖动调整宽度" onMouseDown={(e) => { drag.current = { x: e.clientX, w: width }; e.preventDefault(); }} />
      </aside>
      <section className="wh-main">
        <div className="wh-toolbar">
          <Input className="wh-search" allowClear placeholder="搜索名称 / 编码 / 信息" value={filter.text} onChange={(e) => setFilter({ ...filter, text: e.target.value })} />
          <span title="全选当前列表">
            <Checkbox checked={allOn} onChange={() => p.setSelected(allOn ? p.selected.filter((id) => !shown.some((r) => r.id === id)) : [...new Set([...p.selected, ...shown.map((r) => r.id)])])}>全选</Checkbox>
          </span>
          {p.tools}
          <Button disabled={p.selected.length === 0} onClick={() => p.onConfigure(p.rows.filter((r) => p.selected.includes(r.id)), true)}>
            批量配置到店{p.selected.length ? `(${p.selected.length})` : ''}
          </Button>
          <Button type="primary" onClick={p.onAdd}>新增</Button>
        </div>
        <table className="wh-table">
          <thead>
            <tr><th /><th>ID</th><th>商品图</th><th>商品名称</th><th>进货价</th><th>库存</th><th>配置店铺</th><th>状态</th><th>操作</th></tr>
          </thead>
          <tbody>
            {!p.loading && shown.length === 0 && <tr><td colSpan={9} className="wh-empty">没有匹配的条目</td></tr>}
            {shown.map((r) => (
              <tr key={r.id} data-row={r.id}>
                <td><Checkbox checked={p.selected.includes(r.id)} onChange={(e) => toggle(r.id, e.target.checked)} /></td>
                <td>{r.id}</td>
                <td>{r.image ? <img className="wh-pic" src={r.image} alt="" /> : <span className="wh-pic wh-pic-none">品</span>}</td>
                <td><div className="wh-name">{r.name}</div><div className="wh-meta">{metaLine(r)}</div></td>
                <td>¥{r.cost}</td>
                <td>{r.stock}</td>
                <td>{r.assigned.length} 家</td>
                <td><span className={`wh-state${r.on ? ' on' : ''}`}>{r.on ? '在售' : '下架'}</span></td>
                <td className="wh-ops">
                  <a onClick={() => p.onConfigure([r], false)}>{configureLink(r)}</a>
                  <a onClick={() => p.onEdit(r)}>编辑</a>
                  <a className="danger" onClick={() => removeRow(r)}>删除</a>
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      </section>
    </div>
  );
}
