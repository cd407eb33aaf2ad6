// The frameless main window's title bar: the drag region that moves the window
// (a double click maximises or restores), the rail and search pills for a
// logged-in user, a slot for the update pill, and the window buttons. Inside the
// shell it acts on the window; in a browser (shown with ?tdb=1 or ?windowbar=1)
// close closes the page and maximise toggles the document's full screen.
import { useCallback, useEffect, useState } from 'react';
import { useLocation } from 'react-router-dom';
import { RiCheckboxBlankLine, RiCloseLine, RiFileCopyLine, RiLayoutLeftLine, RiSearchLine, RiSubtractLine } from '@remixicon/react';
import { getCurrentWindow, invoke, isDesktopShell } from '../desktop/bridge';
import { AuthStore } from '../core/authStore';
import { getSessionToken } from '../core/session';
import { RailStore } from '../core/stores/railStore';
import { ViewRegistry } from './registry';
import { workbenchGlobal } from '../core/workbench/globalW';
import './titleBar.css';

export function titleBarWanted(search: string, inShell: boolean): boolean {
  if (inShell) return true;
  const q = new URLSearchParams(search);
  return q.get('tdb') === '1' || q.get('windowbar') === '1';
}

const isButton = (t: EventTarget | null) => t instanceof Element && !!t.closest('button, .tb-nodrag');

export function WindowTitleBar() {
  const location = useLocation();
  const inShell = isDesktopShell();
  const wanted = titleBarWanted(window.location.search, inShell);
  const token = AuthStore((s) => s.token);
  const s1Open = RailStore((s) => s.s1Open);
  const toggleS1 = RailStore((s) => s.toggleS1);
  const Pills = ViewRegistry((r) => r.slots.titleBarPills);
  const [maximized, setMaximized] = useState(false);
  const loggedIn = !!(token || getSessionToken());

  const readMaximized = useCallback(() => {
    if (inShell) {
      void getCurrentWindow().isMaximized().then((m) => setMaximized(!!m), () => undefined);
    } else setMaximized(!!document.fullscreenElement);
  }, [inShell]);

  useEffect(() => {
    if (!wanted) return;
    readMaximized();
    window.addEventListener('resize', readMaximized);
    document.addEventListener('fullscreenchange', readMaximized);
    return () => {
      window.removeEventListener('resize', readMaximized);
      document.removeEventListener('fullscreenchange', readMaximized);
    };
  }, [wanted, readMaximized]);

  if (!wanted) return null;

  const toggleMaximize = () => {
    if (inShell) {
      void getCurrentWindow().toggleMaximize().then(readMaximized, () => undefined);
    } else if (document.fullscreenElement) void document.exitFullscreen?.().catch(() => undefined);
    else void document.documentElement.requestFullscreen?.().catch(() => undefined);
  };
  const minimize = () => {
    if (inShell) void getCurrentWindow().minimize().catch(() => undefined);
  };
  const close = () => {
    if (inShell) void getCurrentWindow().close().catch(() => undefined);
    else window.close();
  };
  const onMouseDown = (e: React.MouseEvent) => {
    if (e.button !== 0 || e.detail > 1 || isButton(e.target) || !inShell) return;
    // The shell hands the move to the window manager (or follows the pointer itself without one).
    void invoke('win_drag_start').catch(() => getCurrentWindow().startDragging().catch(() => undefined));
  };
  const onDoubleClick = (e: React.MouseEvent) => {
    if (!isButton(e.target)) toggleMaximize();
  };
  const showPills = loggedIn && location.pathname !== '/login';

  return (
    <div className="window-title-bar" onMouseDown={onMouseDown} onDoubleClick={onDoubleClick}>
      <div className="tb-left">
        {showPills && (
          <>
            <button type="button" className={`tb-pill${s1Open ? ' on' : ''}`} title={s1Open ? '隐藏左侧菜单栏' : '显示左侧菜单栏'}
              onClick={toggleS1} onDoubleClick={(e) => e.stopPropagation()}>
              <RiLayoutLeftLine size={15} />
            </button>
            <button type="button" className="tb-pill" title="搜索内容" onClick={() => workbenchGlobal()?.onSearch()}
              onDoubleClick={(e) => e.stopPropagation()}>
              <RiSearchLine size={15} />
            </button>
          </>
        )}
        {Pills && <span className="tb-nodrag" onDoubleClick={(e) => e.stopPropagation()}><Pills loggedIn={loggedIn} /></span>}
      </div>
      <div className="tb-drag" />
      <div className="tb-right" onDoubleClick={(e) => e.stopPropagation()}>
        <button type="button" className="tb-btn" title="最小化" onClick={minimize}><RiSubtractLine size={15} /></button>
        <button type="button" className="tb-btn" title={maximized ? '还原' : '最大化'} onClick={toggleMaximize}>
          {maximized ? <RiFileCopyLine size={14} /> : <RiCheckboxBlankLine size={13} />}
        </button>
        <button type="button" className="tb-btn tb-close" title="关闭" onClick={close}><RiCloseLine size={16} /></button>
      </div>
    </div>
  );
}
