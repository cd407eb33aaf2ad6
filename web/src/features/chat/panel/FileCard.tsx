// An exported file in a reply: its kind and size, the online preview (the side
// panel's inspector) and the menu of further actions.
import { useState, type MouseEvent } from 'react';
import { createPortal } from 'react-dom';
import { cardSubLine, menuPosition } from './files';
import { MENU_ITEMS, openInNewWindow, runFileAction, type ActionKey } from './fileActions';
import { type ToastKind } from '../../../core/toast';

export interface FileCardProps {
  name: string;
  url: string;
  size?: number;
  local?: string;
  onPreview?(f: { name: string; url: string }): void;
  onQuote(text: string): void;
  notice(text: string, kind?: ToastKind): void;
}

export function FileCard({ name, url, size, local, onPreview, onQuote, notice }: FileCardProps) {
  const [menu, setMenu] = useState<{ left: number; top: number } | null>(null);
  const preview = (e: MouseEvent) => {
    e.stopPropagation();
    if (onPreview) onPreview({ name, url });
    else openInNewWindow(url);
  };
  const openMenu = (e: MouseEvent<HTMLButtonElement>) => {
    e.stopPropagation();
    const r = e.currentTarget.getBoundingClientRect();
    setMenu(menuPosition(r, { width: window.innerWidth, height: window.innerHeight }));
  };
  const pick = (key: ActionKey) => {
    setMenu(null);
    void runFileAction(key, { name, url }, { notice, quote: onQuote });
  };
  return (
    <div className="chat-file-card" data-url={url} title="点击在线预览" onClick={preview}>
      <span className="chat-file-icon" aria-hidden>📄</span>
      <div className="chat-file-text">
        <span className="chat-file-name">{name || '导出文件'}</span>
        <span className="chat-file-sub">{cardSubLine(name, size)}</span>
      </div>
      {local && <span className="chat-file-local" title={local}>已保存</span>}
      <button type="button" className="chat-file-preview" onClick={preview}>在线预览</button>
      <button type="button" className="chat-file-more" title="更多操作" aria-label="更多操作" onClick={openMenu}>⋯</button>
      {menu && createPortal(
        <div className="file-menu-backdrop" onClick={() => setMenu(null)}>
          <div className="file-menu" role="menu" style={{ left: menu.left, top: menu.top }} onClick={(e) => e.stopPropagation()}>
            {MENU_ITEMS.map((it) => (
              <button key={it.key} type="button" role="menuitem" data-key={it.key} onClick={() => pick(it.key)}>{it.label}</button>
            ))}
          </div>
        </div>,
        document.body,
      )}
    </div>
  );
}
