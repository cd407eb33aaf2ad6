// Small pieces of the rail: the resize handle, section headers, module and store pictures.
import './workbench.css';
import { useEffect, useRef, useState, type ReactNode } from 'react';
import { RiArrowDownSLine, RiBookOpenLine, RiCustomerService2Line, RiFileList3Line, RiStickyNoteLine } from '@remixicon/react';
import { phpBase } from '../../core/serverBases';
import { CATEGORY_COLOURS } from '../../core/workbench/view';
import { MenuIcon } from './icons';
import type { Site } from '../../core/stores/siteStore';

export const RAIL_DEFAULT_WIDTH = 216;

export function clampWidth(w: number, min: number, max: number): number {
  return Math.min(max, Math.max(min, w));
}

export function RailResizer({ width, min, max, reset = RAIL_DEFAULT_WIDTH, onResize }: {
  width: number; min: number; max: number; reset?: number; onResize(w: number): void;
}) {
  const drag = useRef<{ x: number; w: number } | null>(null);
  useEffect(() => () => {
    document.body.style.cursor = '';
    document.body.style.userSelect = '';
  }, []);
  const onMouseDown = (e: React.MouseEvent) => {
    if (e.button !== 0) return;
    e.preventDefault();
    drag.current = { x: e.clientX, w: width };
    document.body.style.cursor = 'col-resize';
    document.body.style.userSelect = 'none';
    const move = (ev: MouseEvent) => {
      if (drag.current) onResize(clampWidth(drag.current.w + ev.clientX - drag.current.x, min, max));
    };
    const up = () => {
      drag.current = null;
      document.body.style.cursor = '';
      document.body.style.userSelect = '';
      document.removeEventListener('mousemove', move);
      document.removeEventListener('mouseup', up);
    };
    document.addEventListener('mousemove', move);
    document.addEventListener('mouseup', up);
  };
  return (
    <div className="rail-resizer" title="拖动调整宽度，双击恢复默认" onMouseDown={onMouseDown} onDoubleClick={() => onResize(reset)} />
  );
}

export function SectionHead({ label, open, toggle, extra, foldable = true, icon }: {
  label: ReactNode; open: boolean; toggle(): void; extra?: ReactNode; foldable?: boolean; icon?: ReactNode;
}) {
  return (
    <div className="rail-sec-h" title={open ? '点击折叠' : '点击展开'} onClick={toggle} role="button">
      {foldable && <RiArrowDownSLine size={14} className="rail-sec-arrow" style={{ transform: open ? undefined : 'rotate(-90deg)' }} />}
      {icon}
      <span className="rail-sec-label">{label}</span>
      {extra !== undefined && (
        <span className="rail-sec-extra" onClick={(e) => e.stopPropagation()}>
          {extra}
        </span>
      )}
    </div>
  );
}

/** A full URL unchanged, a server path under php_base. */
export function assetUrl(icon: string | undefined): string {
  const s = (icon ?? '').trim();
  if (!s) return '';
  if (/^(?:https?:|data:|blob:)/i.test(s) || s.startsWith('//')) return s;
  return phpBase() + (s.startsWith('/') ? s : `/${s}`);
}

function Initial({ name, colour, size }: { name: string; colour: string; size: number }) {
  return (
    <span className="mod-av mod-av-def" style={{ width: size, height: size, background: colour, fontSize: size * 0.5 }}>
      {Array.from(name.trim())[0] ?? '·'}
    </span>
  );
}

export function ModuleAvatar({ name, category, icon, size = 24 }: { name: string; category: string; icon?: string; size?: number }) {
  const url = assetUrl(icon);
  const [failed, setFailed] = useState('');
  if (url && failed !== url) {
    return <img className="mod-av" src={url} alt="" style={{ width: size, height: size }} onError={() => setFailed(url)} />;
  }
  return <Initial name={name} colour={CATEGORY_COLOURS[category] ?? '#8a94a0'} size={size} />;
}

const KB_LINE_ICONS: Record<string, typeof RiBookOpenLine> = {
  kb_service: RiCustomerService2Line,
  kb_quickorder: RiFileList3Line,
  kb_note: RiStickyNoteLine,
};

/** The picture of a module row: a knowledge module without icon gets a line icon by its code. */
export function ModuleRowPicture({ code, name, category, icon }: { code: string; name: string; category: string; icon?: string }) {
  if (category === 'kb' && !(icon ?? '').trim()) {
    const Icon = KB_LINE_ICONS[code] ?? RiBookOpenLine;
    return <Icon size={20} className="mod-av-line" />;
  }
  return <ModuleAvatar name={name} category={category} icon={icon} />;
}

export function StoreSiteAvatar({ site, size = 30 }: { site: Site; size?: number }) {
  const url = assetUrl(site.logo);
  const [failed, setFailed] = useState('');
  if (url && failed !== url) {
    return <img className="site-av" src={url} alt="" style={{ width: size, height: size }} onError={() => setFailed(url)} />;
  }
  return (
    <span className="site-av site-av-def" style={{ width: size, height: size, background: site.bg }}>
      <MenuIcon name={site.i} size={Math.round(size * 0.55)} />
    </span>
  );
}

export interface StatusTag {
  text: string;
  color: string;
  bg: string;
}

const TAGS = {
  rejected: { text: '已驳回', color: '#e25555', bg: '#fff1f0' },
  reviewing: { text: '审核中', color: '#6f7a87', bg: '#f2f4f6' },
  pending: { text: '待完善', color: '#b86e00', bg: '#fff7e6' },
  open: { text: '营业中', color: '#13a06a', bg: '#e8f7f0' },
};

export function siteStatusTag(site: Site): StatusTag {
  if (site.owner === 'pending') {
    if (site.intentionStatus === -1) return TAGS.rejected;
    if (site.intentionStatus === 0) return TAGS.reviewing;
    return TAGS.pending;
  }
  if (site.storeStage === 'rejected') return TAGS.rejected;
  if (site.storeStage === 'reviewing') return TAGS.reviewing;
  if (site.storeStage === 'pending') return TAGS.pending;
  return TAGS.open;
}
