// The "+" menu: add files, and submenus of experts, plug-ins and knowledge
// spaces with a search box. Experts with an agent can join the crew from here.
import './composer.css';
import { useEffect, useRef, useState } from 'react';
import { ChatStore, chatActions } from '../chatController';
import { hasChip, type ContextChip, type Trigger } from './logic';
import { chipOf, kbLabel, listFor, matches, pickItem, type ListItem } from './lists';
import { ItemIcon } from './TriggerPanel';

interface Props {
  chips: ContextChip[];
  setChips(c: ContextChip[]): void;
  onFiles(): void;
  onClose(): void;
}

/** Where a submenu goes beside an item of the menu. */
export function submenuPlace(menu: { left: number; right: number }, item: { top: number; height: number }, win: { width: number; height: number }) {
  const width = Math.min(480, Math.max(250, win.width * 0.3));
  const height = Math.max(200, Math.min(win.height - 20, 420));
  const right = win.width - menu.right >= 250;
  let left = right ? menu.right : menu.left - width;
  left = Math.max(10, Math.min(left, win.width - width - 10));
  let top = item.top + item.height / 2 - height / 2;
  top = Math.max(10, Math.min(top, win.height - height - 10));
  return { left, top, width, height };
}

function Submenu({ t, title, chips, setChips, place, onClose }: { t: Trigger; title: string; chips: ContextChip[]; setChips(c: ContextChip[]): void; place: ReturnType<typeof submenuPlace>; onClose(): void }) {
  const [q, setQ] = useState('');
  const crew = ChatStore((s) => s.crewMembers);
  const items = listFor(t).items;
  const shown = items.filter((it) => matches(it, q));
  const click = (it: ListItem) => {
    pickItem(t, it, chips, setChips);
    if (t === '@') onClose();
  };
  return (
    <div className="cmp-submenu" style={{ left: place.left, top: place.top, width: place.width, maxHeight: place.height }}>
      <input className="cmp-sub-search" placeholder={`搜索${title}`} value={q} onChange={(e) => setQ(e.target.value)} />
      {items.length === 0 && <div className="cmp-empty">暂无可用项</div>}
      {items.length > 0 && shown.length === 0 && <div className="cmp-empty">没有匹配项</div>}
      {shown.map((it, i) => {
        const inCrew = !!it.agent && crew.some((m) => m.expertId === it.agent!.id);
        return (
          <div key={`${it.name}-${i}`} className="cmp-sub-item" onClick={() => click(it)}>
            <ItemIcon icon={it.icon} />
            <span className="cmp-item-name">{it.name}</span>
            {it.note && <span className="cmp-item-note">{it.note}</span>}
            {t !== '@' && hasChip(chips, chipOf(t, it)) && <span className="cmp-check">✓</span>}
            {t === '@' && it.agent && (
              <button
                type="button"
                className="cmp-crew-toggle"
                title={inCrew ? '移出协作组队' : '加入协作组队（可与其它专家组队）'}
                onClick={(e) => {
                  e.stopPropagation();
                  chatActions.toggleCrewMember(it.agent!);
                }}
              >
                {inCrew ? '✓' : '＋'}
              </button>
            )}
          </div>
        );
      })}
    </div>
  );
}

export function AddMenu({ chips, setChips, onFiles, onClose }: Props) {
  const ref = useRef<HTMLDivElement | null>(null);
  const [sub, setSub] = useState<{ t: Trigger; title: string; place: ReturnType<typeof submenuPlace> } | null>(null);
  useEffect(() => {
    const down = (e: MouseEvent) => ref.current && !ref.current.contains(e.target as Node) && onClose();
    const key = (e: KeyboardEvent) => e.key === 'Escape' && onClose();
    document.addEventListener('mousedown', down);
    document.addEventListener('keydown', key);
    return () => {
      document.removeEventListener('mousedown', down);
      document.removeEventListener('keydown', key);
    };
  }, [onClose]);
  const entries: Array<{ t: Trigger; title: string }> = [{ t: '@', title: '专家' }, { t: '/', title: '插件' }, { t: '#', title: kbLabel() }];
  return (
    <div ref={ref} className="cmp-add-menu" role="menu" onMouseLeave={() => setSub(null)}>
      <button type="button" role="menuitem" onClick={() => { onClose(); onFiles(); }}>添加文件或图片</button>
      <hr />
      {entries.map((e) => {
        const empty = listFor(e.t).items.length === 0;
        return (
          <button
            key={e.t}
            type="button"
            role="menuitem"
            disabled={empty}
            onMouseEnter={(ev) => {
              if (empty) return;
              const m = ref.current!.getBoundingClientRect();
              const r = ev.currentTarget.getBoundingClientRect();
              setSub({ ...e, place: submenuPlace(m, r, { width: window.innerWidth, height: window.innerHeight }) });
            }}
          >
            {e.title} ›
          </button>
        );
      })}
      <hr />
      <button type="button" role="menuitemcheckbox" aria-checked onClick={onClose}>✓ 经营参谋模式</button>
      {sub && <Submenu key={sub.t} t={sub.t} title={sub.title} chips={chips} setChips={setChips} place={sub.place} onClose={onClose} />}
    </div>
  );
}
