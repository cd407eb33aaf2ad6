// The frame's own centre pieces: the crumb bar, the store group and item bars,
// the drawer, the search panel, the tool panel and the account panel.
import './workbench.css';
import { useEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import { RiArrowLeftLine, RiLayoutRightLine, RiRefreshLine } from '@remixicon/react';
import { useShallow } from 'zustand/react/shallow';
import { ModuleStore, moduleDescription, type ModuleRecord } from '../../core/stores/moduleStore';
import { SiteStore, type Site } from '../../core/stores/siteStore';
import { RailStore } from '../../core/stores/railStore';
import { MenuIcon } from './icons';
import { firstLeaf, groupOf, leafItems, sameMenuItem, type MenuGroup, type MenuItem } from '../../core/workbench/menus';
import { ViewRegistry } from '../registry';
import { Placeholder, type ViewProps } from '../../core/workbench/views';
import { ModuleAvatar, StoreSiteAvatar } from './RailParts';
import { searchGroups, searchItems, type SearchItem } from '../../core/workbench/search';
import { CATEGORY_COLOURS, CHANNEL_PLATFORMS } from '../../core/workbench/view';
import type { WorkbenchState } from '../../core/workbench/workbenchStore';

const NO_MODULES: ModuleRecord[] = [];

export const ACCOUNT_TITLES: Record<string, string> = {
  messages: '消息', account: '账号与安全', team: '团队管理', switchStore: '切换商户 / 门店', system: '系统设置',
  appearance: '外观', memory: '知识与记忆', feedback: '意见反馈', wish: '功能许愿池', update: '检查更新', logout: '退出登录',
};

const PENDING_FALLBACK: Site = { mer_id: 0, n: '', pz: '', i: '', bg: '', logo: '', owner: 'pending' };

const SCRM_TABS: Record<string, string> = { overview: '跨店总览', member: '跨店会员', wecom: '企微映射' };

function StoreCrumb({ site, tail }: { site: Site | undefined; tail?: ReactNode }) {
  if (!site) return <span className="crumb-text">{tail ?? '未选择店铺'}</span>;
  return (
    <>
      <StoreSiteAvatar site={site} size={22} />
      <span className="crumb-text">{site.n}</span>
      {tail}
    </>
  );
}

function ModuleCrumb({ m, fallback }: { m: ModuleRecord | undefined; fallback: string }) {
  if (!m) return <span className="crumb-text">{fallback}</span>;
  return (
    <>
      <ModuleAvatar name={m.name} category={m.category} icon={m.icon} size={22} />
      <span className="crumb-text">{m.name}</span>
      <span className="crumb-sub">{moduleDescription(m)}</span>
    </>
  );
}

/** What the crumb shows for the current state. */
export function Crumb({ nav, site }: { nav: WorkbenchState; site: Site | undefined }) {
  const byCode = ModuleStore((s) => s.byCode);
  const sites = SiteStore((s) => s.sites);
  ModuleStore((s) => s.appsByCat);
  const v = nav.view;
  switch (v.type) {
    case 'ai':
      return nav.chatExpert ? <ModuleCrumb m={nav.chatExpert} fallback="专家" /> : <span className="crumb-text">新任务</span>;
    case 'func':
      return <StoreCrumb site={site} tail={site ? <span className="crumb-sub">{site.pz}</span> : undefined} />;
    case 'expert':
    case 'kb':
    case 'plugin': {
      const fallback = v.type === 'expert' ? '专家' : v.type === 'kb' ? '知识库' : '技能';
      return <ModuleCrumb m={byCode(v.key)} fallback={fallback} />;
    }
    case 'worklist':
      return <span className="crumb-text">{v.key === 'expert' ? '专家' : v.key === 'kb' ? '知识库' : '技能'}</span>;
    case 'erp':
      return <ModuleCrumb m={byCode('erp_jinxiao')} fallback="ERP" />;
    case 'scrm':
      return <span className="crumb-text">{(byCode('scrm_member')?.name || 'SCRM会员') + ' · ' + (SCRM_TABS[v.tab ?? 'overview'] ?? '企微运营')}</span>;
    case 'newSite':
      return <span className="crumb-text">开通新的私域阵地</span>;
    case 'search':
      return <span className="crumb-text">搜索</span>;
    case 'account':
      return <span className="crumb-text">账户信息 / {ACCOUNT_TITLES[v.key] ?? v.key}</span>;
    case 'storeOnboard': {
      // The store being opened, not the current one (a pending store is never current).
      const pending = sites.find((x) => x.owner === 'pending' && String(x.openOrderId ?? 0) === String(v.openOrderId));
      return <StoreCrumb site={pending ?? { ...PENDING_FALLBACK, n: v.merName }} tail={<span className="crumb-sub">待补资料</span>} />;
    }
    case 'tool':
      return site ? <StoreCrumb site={site} tail={<span className="crumb-item">{v.key}</span>} /> : <span className="crumb-text">{v.key}</span>;
    default:
      return site ? (
        <StoreCrumb site={site} tail={<>
          <span className="crumb-sub">{site.pz}</span>
          {nav.selected && <span className="crumb-item">{groupOf(nav.menu, nav.selected)?.g} / {nav.selected.n}</span>}
        </>} />
      ) : <span className="crumb-text">工作台</span>;
  }
}

export function CrumbBar({ nav, site }: { nav: WorkbenchState; site: Site | undefined }) {
  const { aiInsightOpen, setAiInsightOpen } = RailStore(useShallow((s) => ({ aiInsightOpen: s.aiInsightOpen, setAiInsightOpen: s.setAiInsightOpen })));
  const backDisabled = nav.view.type === 'func' && nav.back.stack.length === 0;
  return (
    <div className="crumb-bar">
      <div className="crumb">
        <Crumb nav={nav} site={site} />
      </div>
      <div className="crumb-btns">
        <button type="button" className={`crumb-btn${backDisabled ? ' disabled' : ''}`} title="返回上一页" aria-disabled={backDisabled}
          onClick={() => nav.goBack()}><RiArrowLeftLine size={16} /></button>
        <button type="button" className="crumb-btn" title="刷新" onClick={() => nav.refresh()}><RiRefreshLine size={16} /></button>
        {nav.view.type === 'ai' && (
          <button type="button" className={`crumb-btn${aiInsightOpen ? ' on' : ''}`} title={aiInsightOpen ? '隐藏右侧数据栏' : '显示右侧数据栏'}
            onClick={() => setAiInsightOpen(!aiInsightOpen)}><RiLayoutRightLine size={16} /></button>
        )}
      </div>
    </div>
  );
}

/**
 * A bar of one row that runs past its width: the wheel's vertical turn moves it
 * sideways (a mouse has no sideways wheel). Answers whether it moved.
 */
export function wheelAcross(el: HTMLElement, dx: number, dy: number): boolean {
  const room = el.scrollWidth - el.clientWidth;
  if (room <= 0) return false;
  const step = Math.abs(dx) > Math.abs(dy) ? dx : dy;
  const next = Math.max(0, Math.min(room, el.scrollLeft + step));
  if (next === el.scrollLeft) return false;
  el.scrollLeft = next;
  return true;
}

export function StoreGroupNav({ menu, selected, select }: { menu: MenuGroup[]; selected: MenuItem | null; select(item: MenuItem): void }) {
  const cur = groupOf(menu, selected);
  const pick = (g: MenuGroup) => {
    const first = firstLeaf(g);
    if (first && !sameMenuItem(first, selected)) select(first);
  };
  return (
    <div className="store-groups" onWheel={(e) => wheelAcross(e.currentTarget, e.deltaX, e.deltaY)}>
      {menu.map((g, i) => (
        <button type="button" key={`${g.g}-${i}`} className={`store-group${g === cur ? ' on' : ''}${i === 0 ? ' first' : ''}`} onClick={() => pick(g)}>
          <MenuIcon name={g.k} size={14} /> <span className="store-group-name">{g.g}</span>
        </button>
      ))}
    </div>
  );
}

export function StoreItemNav({ menu, selected, select }: { menu: MenuGroup[]; selected: MenuItem | null; select(item: MenuItem): void }) {
  const items = leafItems(groupOf(menu, selected));
  return (
    <div className="store-items">
      {items.map((it, i) => (
        <button type="button" key={`${it.n}-${i}`} className={`store-item${sameMenuItem(it, selected) ? ' on' : ''}`} onClick={() => select(it)}>
          {it.n}
          {it.ai && <span className="ai-mark">AI</span>}
        </button>
      ))}
    </div>
  );
}

type DrawerCategory = 'expert' | 'kb' | 'plugin' | 'channel';

/** The modules a drawer key lists, with their category; null for keys without a list. */
export function drawerModules(key: string, m: { experts: ModuleRecord[]; kbs: ModuleRecord[]; plugins: ModuleRecord[]; stores: ModuleRecord[] }):
  { category: DrawerCategory; list: ModuleRecord[] } | null {
  if (key === '更多专家') return { category: 'expert', list: m.experts };
  if (key === '更多资料库' || key === '资料库') return { category: 'kb', list: m.kbs };
  if (key === '更多插件' || key === '插件总览') return { category: 'plugin', list: m.plugins };
  // The channel section's "更多": every channel module of the catalogue.
  if (key === '更多渠道') return { category: 'channel', list: m.stores.filter((x) => CHANNEL_PLATFORMS[x.code]) };
  return null;
}

export function Drawer({ drawerKey, nav }: { drawerKey: string | null; nav: WorkbenchState }) {
  const mods = ModuleStore(useShallow((s) => ({ experts: s.experts, kbs: s.kbs, plugins: s.plugins, stores: s.appsByCat.store ?? NO_MODULES })));
  const close = nav.closeDrawer;
  useEffect(() => {
    if (!drawerKey) return undefined;
    const onKey = (e: KeyboardEvent) => { if (e.key === 'Escape') close(); };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [drawerKey, close]);
  if (!drawerKey) return null;
  const found = drawerModules(drawerKey, mods);
  const list = found?.list ?? [];
  const open = (m: ModuleRecord) => {
    nav.closeDrawer();
    const category = found!.category;
    if (category === 'channel') nav.setView({ type: 'channel', platform: CHANNEL_PLATFORMS[m.code], code: m.code, title: m.name, icon: m.icon ?? '' });
    else nav.setView({ type: category, key: m.code });
  };
  return (
    <>
      <div className="wb-mask" onClick={() => nav.closeDrawer()} />
      <div className="wb-drawer" role="dialog" aria-label={drawerKey}>
        <div className="wb-drawer-h">
          <span>{drawerKey}</span>
          <button type="button" className="wb-drawer-x" onClick={() => nav.closeDrawer()}>✕</button>
        </div>
        {list.length === 0 ? (
          <div className="wb-empty">暂无可用模块</div>
        ) : list.map((m) => (
          <div key={m.code} className="wb-drawer-row" onClick={() => open(m)}>
            <span className="mod-av mod-av-def" style={{ width: 28, height: 28, background: CATEGORY_COLOURS[found!.category] ?? '#8a94a0' }}>
              {Array.from(m.name.trim())[0] ?? '·'}
            </span>
            <div><div className="wb-drawer-name">{m.name}</div><div className="wb-drawer-desc">{moduleDescription(m)}</div></div>
          </div>
        ))}
      </div>
    </>
  );
}

export function SearchPanel({ menu, nav }: { menu: MenuGroup[]; nav: WorkbenchState }) {
  const mods = ModuleStore(useShallow((s) => ({ experts: s.experts, kbs: s.kbs, plugins: s.plugins, categories: s.categories })));
  const kbLabel = mods.categories.find((c) => c.code === 'kb')?.name || '知识库';
  const [q, setQ] = useState('');
  const input = useRef<HTMLInputElement>(null);
  useEffect(() => input.current?.focus(), []);
  const items = useMemo(() => searchItems({ menu, experts: mods.experts, kbs: mods.kbs, plugins: mods.plugins, kbLabel }), [menu, mods, kbLabel]);
  const groups = searchGroups(items, q, kbLabel);
  const close = () => nav.setView({ type: 'func' });
  const run = (it: SearchItem) => {
    const a = it.action;
    if (a.kind === 'func') nav.openFunc(a.title);
    else if (a.kind === 'expert') nav.pickExpert(a.module);
    else nav.openDrawer(a.key);
  };
  return (
    <div className="search-panel" onKeyDown={(e) => e.key === 'Escape' && close()}>
      <div className="search-head">
        <input ref={input} className="search-input" value={q} onChange={(e) => setQ(e.target.value)}
          placeholder={`搜索 功能 / AI 助手 / ${kbLabel} / 插件 / 商品`} />
        <button type="button" className="search-close" onClick={close}>Esc ✕</button>
      </div>
      {groups.length === 0 ? (
        <div className="wb-empty">没有匹配「{q}」的结果</div>
      ) : groups.map((g) => (
        <div className="search-group" key={g.category}>
          <div className="search-group-h">{g.header}</div>
          {g.items.map((it, i) => (
            <div key={`${it.title}-${i}`} className="search-item" onClick={() => run(it)}>
              <MenuIcon name={it.icon} size={16} />
              <span className="search-item-title">{it.title}</span>
              <span className="search-item-sub">{it.sub}</span>
            </div>
          ))}
        </div>
      ))}
    </div>
  );
}

function TaskCentre({ nav }: { nav: WorkbenchState }) {
  if (nav.tasks.length === 0) return <div className="wb-empty">无任务</div>;
  return (
    <div className="task-centre">
      {nav.tasks.map((t) => (
        <div key={t.k} className={`task-centre-row st-${t.st}`} onClick={() => nav.openTask(t.k)}>
          <span className="task-centre-name">{t.n}</span>
          <span className="task-centre-st">{t.st === 'ok' ? '已完成' : t.st === 'fail' ? '失败' : '进行中'}</span>
          <span className="task-centre-tm">{t.tm}</span>
        </div>
      ))}
      {nav.tasksTotal > nav.tasks.length && <div className="rail-capped">仅显示最近 {nav.tasks.length} 条，共 {nav.tasksTotal} 条</div>}
    </div>
  );
}

export function ToolPanel(props: ViewProps<'tool'>) {
  const Page = ViewRegistry((r) => r.toolPages[props.view.key]);
  const { site } = props;
  return (
    <div>
      <div className="panel-h">
        <div className="panel-title">{props.view.key}</div>
        {site && <div className="panel-sub">{site.n} · {site.pz}</div>}
      </div>
      {Page ? <Page {...props} /> : props.view.key === '任务中心' ? <TaskCentre nav={props.nav} /> : <Placeholder title={props.view.key} />}
    </div>
  );
}

export function AccountPanel(props: ViewProps<'account'>) {
  const key = props.view.key;
  const Page = ViewRegistry((r) => r.accountPages[key]);
  const title = ACCOUNT_TITLES[key] ?? key;
  const { site, nav } = props;
  return (
    <div>
      <div className="panel-h">
        <div className="panel-title">{title}</div>
        {site && <div className="panel-sub">{site.n} · {site.pz}</div>}
      </div>
      {Page ? (
        <Page pageKey={key} toast={props.toast} close={props.close} open={(k) => nav.setView({ type: 'account', key: k })}
          sites={props.sites} current={props.current} site={site} pickSite={nav.pickSite} />
      ) : <Placeholder title={title} />}
    </div>
  );
}
