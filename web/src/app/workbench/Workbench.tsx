// The workbench of the main window: the rail with its resizer on the left; the
// crumb bar, the store's group bar and the centre view on the right, with the
// drawer over it. It installs the scroll lock, starts the task poll, loads the stores and the module
// catalogue, follows the current store with its menu and publishes window.__w.
import { useCallback, useEffect, useState } from 'react';
import { message } from 'antd';
import { useShallow } from 'zustand/react/shallow';
import { AuthStore } from '../../core/authStore';
import { getSessionToken } from '../../core/session';
import type { Toast } from '../../core/toast';
import { ModuleStore } from '../../core/stores/moduleStore';
import { RailStore } from '../../core/stores/railStore';
import { SiteStore } from '../../core/stores/siteStore';
import { CentreView } from './CentreView';
import { diag } from '../../core/workbench/diag';
import { Drawer, CrumbBar, StoreGroupNav, StoreItemNav } from './Panels';
import { Rail } from './Rail';
import { RailResizer, RAIL_DEFAULT_WIDTH } from './RailParts';
import { installScrollLock } from './scrollLock';
import { startTaskPolling, WorkbenchStore } from '../../core/workbench/workbenchStore';
import type { WorkbenchView } from '../../core/workbench/view';
import './workbench.css';

export const RAIL_LIMITS = { min: 180, max: 360 };

function viewModuleKey(view: { type: string; key?: string }): string | undefined {
  return view.type === 'expert' || view.type === 'kb' || view.type === 'plugin' ? view.key : undefined;
}

export function Workbench() {
  // One message of the kind the text means (a success unless told), 2 s, 56 px from the
  // top, in the kit's one message stack: the request client's error toasts and the
  // pages' own messages share it, so two stacks never draw over each other.
  const toast = useCallback<Toast>((text, kind = 'success') => void message.open({ type: kind, content: text, duration: 2 }), []);
  const { sites, current } = SiteStore(useShallow((s) => ({ sites: s.sites, current: s.current })));
  const s1Open = RailStore((s) => s.s1Open);
  const byCode = ModuleStore((s) => s.byCode);
  ModuleStore((s) => s.appsByCat);
  const wb = WorkbenchStore(useShallow((s) => ({
    view: s.view, funcKey: s.funcKey, viewKey: s.viewKey, selected: s.selected, back: s.back, selection: s.selection,
    drawer: s.drawer, tasks: s.tasks, tasksTotal: s.tasksTotal, activeTask: s.activeTask, chatExpert: s.chatExpert, menu: s.menu,
  })));
  const nav = WorkbenchStore.getState();
  const [railWidth, setRailWidth] = useState(RAIL_DEFAULT_WIDTH);
  const site = sites[current] ?? sites[0];

  useEffect(() => installScrollLock(), []);

  useEffect(() => {
    diag('app.start');
    const stop = startTaskPolling();
    void SiteStore.getState().fetchSites();
    void ModuleStore.getState().load();
    const { info } = AuthStore.getState();
    if (getSessionToken() && !(info?.nickname || info?.name || info?.account)) void AuthStore.getState().fetchInfo();
    return stop;
  }, []);

  const storeKey = site ? `${current}:${site.mer_id}:${site.pz}:${site.owner}` : '';
  useEffect(() => {
    void WorkbenchStore.getState().loadMenu(SiteStore.getState().sites[SiteStore.getState().current] ?? SiteStore.getState().sites[0]);
  }, [storeKey]);

  useEffect(() => {
    WorkbenchStore.getState().autoSelect();
  }, [wb.view, wb.selected, wb.menu]);

  useEffect(() => {
    window.__w = {
      toast,
      openDw: (key) => nav.openDrawer(key),
      onSearch: () => nav.setView({ type: 'search' }),
      onNewTask: () => nav.newTask(),
      onHistory: () => nav.setView({ type: 'tool', key: '任务中心' }),
      openTool: (key) => (key === '更新' ? nav.setView({ type: 'account', key: 'update' }) : nav.setView({ type: 'tool', key })),
    };
  });
  useEffect(() => {
    // Only the stand-in build: the production bundle has no such hook.
    if (import.meta.env.VITE_HV_PROFILE !== 'prod') window.__hv_rig = { setView: (v) => nav.setView(v as WorkbenchView) };
  });
  useEffect(() => () => {
    delete window.__w;
    delete window.__hv_rig;
  }, []);

  const inStore = wb.view.type === 'func' && wb.menu.length > 0 && !!site;
  const moduleKey = viewModuleKey(wb.view as { type: string; key?: string });
  const rebuild = wb.view.type === 'func' ? `func-${wb.funcKey}` : `${wb.view.type}-${wb.viewKey}-${wb.view.type === 'worklist' ? wb.view.key : ''}`;
  const centre = (
    <CentreView key={rebuild} view={wb.view} toast={toast} close={() => nav.setView({ type: 'func' })} nav={nav}
      sites={sites} current={current} site={site} menu={wb.menu} selected={wb.selected} selection={wb.selection}
      setSelection={nav.setSelection} module={moduleKey ? byCode(moduleKey) : undefined} />
  );

  return (
    <div className="workbench">
      {s1Open && (
        <>
          <Rail sites={sites} current={current} nav={nav} tasks={wb.tasks} tasksTotal={wb.tasksTotal}
            activeTask={wb.activeTask} width={railWidth} toast={toast} />
          <RailResizer width={railWidth} min={RAIL_LIMITS.min} max={RAIL_LIMITS.max} onResize={setRailWidth} />
        </>
      )}
      <main className="wb-main">
        <CrumbBar nav={nav} site={site} />
        {inStore && <StoreGroupNav menu={wb.menu} selected={wb.selected} select={nav.select} />}
        <div className="wb-stage">
          {inStore ? (
            <>
              <StoreItemNav menu={wb.menu} selected={wb.selected} select={nav.select} />
              <div className="wb-card">{centre}</div>
            </>
          ) : centre}
          <Drawer drawerKey={wb.drawer} nav={nav} />
        </div>
      </main>
    </div>
  );
}
