// A field choosing several ids of a tree (product categories): chips with "×",
// and a list of the tree with check boxes and "▶"/"▼" expanders. The nodes read
// as `indentTree` reads them: `value` or `id`, `label` or `cate_name`.
import './backoffice.css';
import { useRef, useState } from 'react';
import { CheckBox } from './basic';
import type { TreeNode } from './format';
import { usePressOutside } from './usePressOutside';

const idOf = (n: TreeNode) => Number(n.value ?? n.id);
const labelOf = (n: TreeNode) => String(n.label ?? n.cate_name ?? '');

function findNode(nodes: TreeNode[], id: number): TreeNode | null {
  for (const n of nodes) {
    if (idOf(n) === id) return n;
    const inner = Array.isArray(n.children) ? findNode(n.children, id) : null;
    if (inner) return inner;
  }
  return null;
}

/** The label of an id anywhere in the tree, else the id itself. */
export function treeLabel(tree: TreeNode[], id: number): string {
  const n = findNode(tree, id);
  return n ? labelOf(n) : String(id);
}

export interface TreeMultiSelectProps {
  tree: TreeNode[];
  value: number[];
  onChange(list: number[]): void;
}

export function TreeMultiSelect({ tree, value, onChange }: TreeMultiSelectProps) {
  const [open, setOpen] = useState(false);
  const [expanded, setExpanded] = useState<Set<number>>(() => new Set());
  const wrap = useRef<HTMLDivElement>(null);

  usePressOutside(wrap, open, () => setOpen(false));

  const flip = (id: number) => onChange(value.includes(id) ? value.filter((v) => v !== id) : [...value, id]);
  const expand = (id: number) => setExpanded((prev) => {
    const next = new Set(prev);
    if (!next.delete(id)) next.add(id);
    return next;
  });

  const rows = (nodes: TreeNode[], depth: number): JSX.Element[] => nodes.flatMap((n) => {
    const id = idOf(n);
    const kids = Array.isArray(n.children) && n.children.length > 0 ? n.children : null;
    const isOpen = expanded.has(id);
    return [
      <div key={id} className="bo-tms-row" style={{ paddingLeft: depth * 20 }}>
        {kids ? <button type="button" className="bo-tms-arrow" onClick={() => expand(id)}>{isOpen ? '▼' : '▶'}</button> : <span className="bo-tms-arrow" />}
        <CheckBox checked={value.includes(id)} onChange={() => flip(id)}>{labelOf(n)}</CheckBox>
      </div>,
      ...(kids && isOpen ? rows(kids, depth + 1) : []),
    ];
  });

  return (
    <div className="bo-tms" ref={wrap}>
      <div className="bo-tms-field" role="combobox" aria-expanded={open} tabIndex={0} onClick={() => setOpen((o) => !o)}>
        <span className="bo-tms-chips">
          {value.length === 0 ? <span className="bo-tms-ph">请选择</span> : value.map((id) => (
            <span key={id} className="bo-tms-chip">
              {treeLabel(tree, id)}
              <button type="button" aria-label={`remove ${id}`} onClick={(e) => {
                e.stopPropagation();
                onChange(value.filter((v) => v !== id));
              }}>×</button>
            </span>
          ))}
        </span>
        <span className="bo-tms-caret">▼</span>
      </div>
      {open ? (
        <div className="bo-tms-list" style={{ maxHeight: 260 }}>
          {tree.length === 0 ? <div className="bo-tms-empty">暂无分类，请先在「商品分类」中添加</div> : rows(tree, 0)}
        </div>
      ) : null}
    </div>
  );
}
