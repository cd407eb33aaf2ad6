// The back office on its own route ("/backoffice?mer_id=…&route=…" or "&title=…"),
// for use before the workbench shows it in its centre view: the store's menu on
// the left, the chosen entry's page (the store home without one) on the right,
// and a toast line of its own.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { useSearchParams } from 'react-router-dom';
import { currentStore, setFallbackStoreId, storeId } from '../../list/backoffice/store';
import { FuncView } from './FuncView';
import { findMenuItem, loadMenu, sameMenuItem } from './menu';
import { backOfficeScenario } from './scenario';
import type { MenuGroup, MenuItem } from './types';
import type { Toast, ToastKind } from '../../core/toast';
import './backoffice.css';

const TOAST_MS = 2500;
const AI_ELSEWHERE = '请在工作台中使用 AI 对话';
const { Home } = backOfficeScenario();

export function BackOfficeRoute() {
  const [query] = useSearchParams();
  const given = Number(query.get('mer_id') ?? 0);
  setFallbackStoreId(given);
  const merId = storeId(given);
  const [menu, setMenu] = useState<MenuGroup[]>([]);
  const asked: MenuItem | null = query.get('route') ? { n: query.get('title') ?? '', route: query.get('route')! } : query.get('title') ? { n: query.get('title')! } : null;
  const [item, setItem] = useState<MenuItem | null>(asked);
  const [toasts, setToasts] = useState<Array<{ id: number; text: string; kind: ToastKind }>>([]);
  const nextToast = useRef(0);
  const [selected, setSelectedSet] = useState<Set<number>>(() => new Set());

  useEffect(() => {
    void loadMenu({ site: merId ? { mer_id: merId } : null }).then(setMenu);
  }, [merId]);

  const toast = useCallback<Toast>((text, kind = 'success') => {
    const id = ++nextToast.current;
    setToasts((t) => [...t, { id, text, kind }]);
    setTimeout(() => setToasts((t) => t.filter((x) => x.id !== id)), TOAST_MS);
  }, []);

  const cur = useMemo(() => currentStore() ?? { mer_id: merId }, [merId]);

  return (
    <div className="bo-route">
      <nav className="bo-route-menu">
        {menu.map((g) => (
          <div key={g.g} className="bo-route-group">
            <div className="bo-route-group-title">{g.g}</div>
            {g.it.flatMap((it) => (it.sub && it.sub.length > 0 ? it.sub : [it])).map((it) => (
              <button type="button" key={`${it.id ?? ''}${it.route ?? ''}${it.n}`}
                className={`bo-route-item${sameMenuItem(it, item) ? ' on' : ''}`} onClick={() => setItem(it)}>
                {it.n}
              </button>
            ))}
          </div>
        ))}
      </nav>
      <main className="bo-route-main">
        {item ? (
          <FuncView key={`${item.id ?? ''}|${item.route ?? ''}|${item.n}`} item={item} cur={cur} toast={toast} selected={selected}
            setSelected={(u) => setSelectedSet((s) => u(s))} onAskAi={() => undefined} onClearSel={() => setSelectedSet(new Set())} />
        ) : (
          // Without an entry, the store's home; its cells open entries of this menu.
          <Home cur={cur} menu={menu} onOpen={(title) => setItem(findMenuItem(menu, title) ?? null)} onAskAi={() => toast(AI_ELSEWHERE, 'info')} />
        )}
      </main>
      <div className="bo-toasts">
        {toasts.map((t) => <div key={t.id} className={`bo-toast ${t.kind}`} role={t.kind === 'error' ? 'alert' : 'status'}>{t.text}</div>)}
      </div>
    </div>
  );
}
