// The list a trigger character opens above the composer box. The composer owns
// the highlight and the keys; this draws the list and takes clicks.
import './composer.css';
import { useEffect, useRef } from 'react';
import { hasChip, type ContextChip } from './logic';
import { chipOf, type TriggerList } from './lists';

const isPicture = (s?: string) => !!s && /^(?:https?:|data:|\/)/.test(s);

export function ItemIcon({ icon }: { icon?: string }) {
  return isPicture(icon) ? <img className="cmp-item-icon" src={icon} alt="" /> : <span className="cmp-item-icon" aria-hidden>•</span>;
}

interface Props {
  list: TriggerList;
  active: number;
  chips: ContextChip[];
  box: { left: number; width: number; bottom: number };
  /** The chosen expert's name: its entry of the expert list is checked. */
  expertName?: string;
  onPick(index: number): void;
  onClose(): void;
}

export function TriggerPanel({ list, active, chips, box, expertName, onPick, onClose }: Props) {
  const ref = useRef<HTMLDivElement | null>(null);
  useEffect(() => {
    ref.current?.querySelector('.cmp-trigger-item.on')?.scrollIntoView?.({ block: 'nearest' });
  }, [active]);
  useEffect(() => {
    const down = (e: MouseEvent) => {
      if (ref.current && !ref.current.contains(e.target as Node)) onClose();
    };
    document.addEventListener('mousedown', down);
    return () => document.removeEventListener('mousedown', down);
  }, [onClose]);
  return (
    <div ref={ref} className="cmp-trigger" role="listbox" style={{ left: box.left, width: box.width, bottom: box.bottom }}>
      <div className="cmp-trigger-head">{list.title} <span>{list.items.length}</span></div>
      {list.items.length === 0 && <div className="cmp-empty">暂无可用项</div>}
      {list.items.map((it, i) => (
        <div
          key={`${it.name}-${i}`}
          role="option"
          aria-selected={i === active}
          className={`cmp-trigger-item${i === active ? ' on' : ''}`}
          onMouseDown={(e) => {
            e.preventDefault();
            onPick(i);
          }}
        >
          <ItemIcon icon={it.icon} />
          <span className="cmp-item-name">{it.name}</span>
          {it.note && <span className="cmp-item-note">{it.note}</span>}
          {(list.trigger === '@' ? it.name === expertName : list.trigger !== '?' && hasChip(chips, chipOf(list.trigger, it))) && <span className="cmp-check">✓</span>}
        </div>
      ))}
    </div>
  );
}
