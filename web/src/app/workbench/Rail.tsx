// The left rail: brand and the two entry buttons, the stores, one section per
// module category, the channels, the screen tools, the tasks, the notice slot and the user footer
// with the account menu. Every action calls a navigation of the workbench; the
// rail keeps only its fold flags, the rename field, the menus and the unread count.
import './workbench.css';
import { useEffect, useRef, useState } from 'react';
import { Dropdown, Modal } from 'antd';
import { RiAddLine, RiCharacterRecognitionLine, RiMore2Line, RiMessage3Line, RiScreenshot2Line, RiSmartphoneLine } from '@remixicon/react';
import { useShallow } from 'zustand/react/shallow';
import { AuthStore } from '../../core/authStore';
import { getSessionToken } from '../../core/session';
import { ModuleStore, type ModuleRecord } from '../../core/stores/moduleStore';
import { SiteStore, type Site } from '../../core/stores/siteStore';
import { AccountServicesApi } from '../../core/stores/workApi';
import { MobileConnectPopover } from '../../features/account/MobileConnectPopover';
import { UserAvatar } from '../../features/account/UserAvatar';
import logo from '../../features/account/logo-m1-800.png';
import { badgeText, useRailBadge } from '../../core/workbench/badges';
import { openScreenTool, SCREEN_TOOLS, type ScreenToolKey } from '../../features/screen/openers';
import { ViewRegistry } from '../registry';
import { ModuleRowPicture, SectionHead, siteStatusTag, StoreSiteAvatar } from './RailParts';
import type { TaskEntry } from '../../core/workbench/tasks';
import { CHANNEL_PLATFORMS, type WorkbenchView } from '../../core/workbench/view';
import type { WorkbenchState } from '../../core/workbench/workbenchStore';
import type { ToastKind } from '../../core/toast';

export const UNREAD_POLL_MS = 60000;

const TOOL_ICONS: Record<ScreenToolKey, typeof RiScreenshot2Line> = { snapshot: RiCharacterRecognitionLine, capshoot: RiScreenshot2Line };

export interface RailProps {
  sites: Site[];
  current: number;
  nav: WorkbenchState;
  tasks: TaskEntry[];
  tasksTotal: number;
  activeTask: string | null;
  width: number;
  toast(text: string, kind?: ToastKind): void;
}

export const ACCOUNT_ITEMS: Array<[string, string]> = [
  ['账号与安全', 'account'],
  ['团队管理', 'team'],
  ['系统设置', 'system'],
  ['意见反馈', 'feedback'],
  ['功能许愿池', 'wish'],
  ['检查更新', 'update'],
];

/** The footer's name and sub-line. */
export function footerLines(site: Site | undefined, user: Record<string, unknown> | null, hasToken: boolean): [string, string] {
  const pick = (...vals: unknown[]) => vals.map((v) => (v === undefined || v === null ? '' : String(v))).find((v) => v !== '') ?? '';
  const name = pick(site?.staff_name, user?.nickname, user?.name, user?.real_name, user?.account, user?.phone) || (hasToken ? '加载中…' : '未登录');
  const sub = [site?.staff_role, pick(site?.staff_phone, user?.account)].filter((v) => v).join(' · ');
  return [name, sub || '账号与安全 ›'];
}

function useUnreadCount(token: string): number {
  const [count, setCount] = useState(0);
  useEffect(() => {
    setCount(0);
    if (!token) return;
    let live = true;
    const read = () =>
      AccountServicesApi.messages(1, 1).then(
        (r) => live && setCount(Math.max(0, Number(r?.unread) || 0)),
        () => undefined,
      );
    void read();
    const timer = setInterval(read, UNREAD_POLL_MS);
    return () => {
      live = false;
      clearInterval(timer);
    };
  }, [token]);
  return count;
}

function isModuleShown(view: WorkbenchView, m: ModuleRecord): boolean {
  if (m.code === 'scrm_member') return view.type === 'scrm';
  if (m.code === 'erp_jinxiao') return view.type === 'erp';
  if (m.category === 'kb') return view.type === 'kb' && view.key === m.code;
  return view.type === 'plugin' && view.key === m.code;
}

function ModuleRow({ m, nav }: { m: ModuleRecord; nav: WorkbenchState }) {
  const reg = useRailBadge(m.code);
  const n = reg ? badgeText(reg.count) : null;
  const open = () => {
    if (m.code === 'scrm_member') nav.setView({ type: 'scrm', tab: 'overview' });
    else if (m.code === 'erp_jinxiao') nav.setView({ type: 'erp' });
    else if (m.category === 'kb') nav.setView({ type: 'kb', key: m.code });
    else nav.setView({ type: 'plugin', key: m.code });
  };
  return (
    <div className={`rail-row${isModuleShown(nav.view, m) ? ' on' : ''}`} onClick={open} data-code={m.code}>
      <ModuleRowPicture code={m.code} name={m.name} category={m.category} icon={m.icon} />
      <span className="rail-row-name">{m.name}</span>
      {n ? (
        <span className="rail-badge count" title={reg?.title}>{n}</span>
      ) : m.badge ? (
        <span className="rail-badge">{m.badge}</span>
      ) : null}
    </div>
  );
}

function TaskRow({ t, nav, active }: { t: TaskEntry; nav: WorkbenchState; active: boolean }) {
  const [editing, setEditing] = useState(false);
  const [text, setText] = useState(t.n);
  const done = useRef(false);
  const commit = () => {
    if (done.current) return;
    done.current = true;
    setEditing(false);
    nav.renameTask(t.k, text);
  };
  const startEdit = () => {
    done.current = false;
    setText(t.n);
    setEditing(true);
  };
  return (
    <div className={`rail-task${active ? ' on' : ''}${t.st === 'run' ? ' running' : ''}`} data-key={t.k}
      onClick={() => !editing && nav.openTask(t.k)}>
      {editing ? (
        <input className="rail-task-input" autoFocus value={text} onClick={(e) => e.stopPropagation()}
          onChange={(e) => setText(e.target.value)} onBlur={commit}
          onKeyDown={(e) => {
            if (e.key === 'Enter') commit();
            if (e.key === 'Escape') {
              done.current = true;
              setEditing(false);
            }
          }} />
      ) : (
        <span className="rail-task-name">{t.n}</span>
      )}
      <span className="rail-task-time">{t.tm}</span>
      {t.k.startsWith('wt-') && !editing && (
        <span onClick={(e) => e.stopPropagation()}>
          <Dropdown trigger={['click']} menu={{
            items: [{ key: 'rename', label: '重命名' }, { key: 'delete', label: '删除' }],
            onClick: ({ key }) => (key === 'rename' ? startEdit() : nav.deleteTask(t.k)),
          }}>
            <button type="button" className="rail-task-more" aria-label="更多操作"><RiMore2Line size={14} /></button>
          </Dropdown>
        </span>
      )}
    </div>
  );
}

function StatusDialog({ site, onClose }: { site: Site | null; onClose(): void }) {
  return (
    <Modal open={!!site} title={site ? `${site.n} · 店铺状态说明` : ''} width={420} footer={null} onCancel={onClose}>
      <div className="status-dlg">
        <div className="status-dlg-h"><b>审核中</b> <span>提交后由平台进行资质与合规审核</span></div>
        <p>您提交的店铺资料已进入平台审核队列，审核通常在 <b>1–3 个工作日</b> 内完成。 审核期间暂不可进入店铺工作台或进行经营操作。</p>
        <p>审核通过后，店铺将自动开通并可正常经营；若未通过，此处会显示驳回原因，您可按提示修改后重新提交。</p>
        <p>如需加急或有疑问，可联系平台客服。</p>
      </div>
    </Modal>
  );
}

export function Rail({ sites, current, nav, tasks, tasksTotal, activeTask, width, toast }: RailProps) {
  const { categories, appsByCat } = ModuleStore(useShallow((s) => ({ categories: s.categories, appsByCat: s.appsByCat })));
  const { token, info } = AuthStore(useShallow((s) => ({ token: s.token, info: s.info })));
  const hasToken = !!(token || getSessionToken());
  const unread = useUnreadCount(token || getSessionToken());
  const NoticeSlot = ViewRegistry((r) => r.slots.railNotice);
  const hiddenSites = SiteStore((s) => s.hiddenSites);
  const [fold, setFold] = useState<Record<string, boolean>>({});
  const [tasksOpen, setTasksOpen] = useState<boolean | null>(null);
  const [menuOpen, setMenuOpen] = useState(false);
  const [connOpen, setConnOpen] = useState(false);
  const [statusSite, setStatusSite] = useState<Site | null>(null);
  const footer = useRef<HTMLDivElement>(null);
  const menuBox = useRef<HTMLDivElement>(null);
  const view = nav.view;
  const isOpen = (key: string) => fold[key] !== false;
  const toggle = (key: string) => setFold((f) => ({ ...f, [key]: !isOpen(key) }));

  useEffect(() => {
    if (!menuOpen) return;
    const onDown = (e: MouseEvent) => {
      const t = e.target as Node;
      if (menuBox.current?.contains(t) || footer.current?.contains(t)) return;
      setMenuOpen(false);
    };
    document.addEventListener('mousedown', onDown);
    return () => document.removeEventListener('mousedown', onDown);
  }, [menuOpen]);

  const site = sites[current];
  const storeLabel = categories.find((c) => c.code === 'store')?.name || '我的店';
  const channels = (appsByCat.store ?? []).filter((m) => CHANNEL_PLATFORMS[m.code]);
  const sections = categories.filter((c) => !['store', 'expert', 'plugin'].includes(c.code));
  const [name, sub] = footerLines(site, info, hasToken);
  const newConversation = view.type === 'ai' && !nav.chatExpert;
  const showTasks = tasksOpen ?? tasks.length > 0;
  const openAccount = (key: string) => {
    setMenuOpen(false);
    nav.setView({ type: 'account', key });
  };

  const clickSite = (s: Site, index: number) => {
    if (s.owner === 'pending') {
      if (s.intentionStatus === 0) {
        toast('该店铺正在平台审核中，请等待审核结果', 'warning');
        setStatusSite(s);
      } else nav.openPending(index);
      return;
    }
    nav.pickSite(index);
  };

  return (
    <aside className="rail" style={{ width }}>
      <div className="rail-scroll">
        <div className="rail-brand">
          <img src={logo} alt="" className="rail-logo" />
          <span>衡岫 Zuzu</span>
        </div>
        <button type="button" className={`rail-btn${newConversation ? ' on' : ''}`} onClick={() => nav.newTask()}>新任务</button>
        <button type="button" className={`rail-btn${view.type === 'expert' || view.type === 'plugin' ? ' on' : ''}`}
          onClick={() => nav.openDrawerKey('更多专家·技能')}>专家 · 技能</button>

        <div className="rail-sec" data-sec="store">
          <SectionHead label={storeLabel} open={isOpen('store') && sites.length > 0}
            toggle={() => (sites.length > 0 ? toggle('store') : nav.setView({ type: 'newSite' }))}
            extra={<button type="button" className="rail-plus" title="开通新的私域阵地" onClick={() => nav.setView({ type: 'newSite' })}><RiAddLine size={14} /></button>} />
          {isOpen('store') && sites.length > 0 && sites.map((s, i) => {
            const tag = siteStatusTag(s);
            return (
              <div key={`${s.owner}-${s.mer_id}-${String(s.openOrderId ?? '')}-${i}`}
                className={`rail-row rail-site${i === current && view.type === 'func' ? ' on' : ''}`}
                style={s.owner === 'pending' ? { background: '#fff7e6' } : undefined} onClick={() => clickSite(s, i)}
                data-mer-id={s.mer_id}>
                <StoreSiteAvatar site={s} />
                <span className="rail-row-name">{s.n}</span>
                <span className="rail-tag" style={{ color: tag.color, background: tag.bg }}>{tag.text}</span>
              </div>
            );
          })}
          {isOpen('store') && hiddenSites > 0 && <div className="rail-capped">另有 {hiddenSites} 家店铺未列出</div>}
        </div>

        {sections.map((c) => {
          const list = appsByCat[c.code] ?? [];
          const open = isOpen(`cat:${c.code}`) && list.length > 0;
          return (
            <div className="rail-sec" data-sec={c.code} key={c.code}>
              <SectionHead label={c.name} open={open}
                toggle={() => (list.length > 0 ? toggle(`cat:${c.code}`) : nav.openDrawerKey('更多资料库'))}
                extra={<a className="rail-link" onClick={() => nav.openDrawerKey('更多资料库')}>{c.code === 'kb' ? '全部' : '更多'}</a>} />
              {open && list.map((m) => <ModuleRow key={m.code} m={m} nav={nav} />)}
            </div>
          );
        })}

        {channels.length > 0 && (
          <div className="rail-sec" data-sec="channel">
            <SectionHead label="渠道" open={isOpen('channel')} toggle={() => toggle('channel')}
              extra={<a className="rail-link" onClick={() => nav.openDrawer('更多渠道')}>更多</a>} />
            {isOpen('channel') && channels.map((m) => (
              <div key={m.code} data-code={m.code}
                className={`rail-row${view.type === 'channel' && view.code === m.code ? ' on' : ''}`}
                onClick={() => nav.setView({ type: 'channel', platform: CHANNEL_PLATFORMS[m.code], code: m.code, title: m.name, icon: m.icon ?? '' })}>
                <ModuleRowPicture code={m.code} name={m.name} category={m.category} icon={m.icon} />
                <span className="rail-row-name">{m.name}</span>
              </div>
            ))}
          </div>
        )}

        <div className="rail-sec" data-sec="tools">
          <SectionHead label="工具" open={isOpen('tools')} toggle={() => toggle('tools')} />
          {isOpen('tools') && SCREEN_TOOLS.map((t) => {
            const Icon = TOOL_ICONS[t.key];
            return (
              <div key={t.key} className="rail-row rail-tool" data-tool={t.key} title={t.hint} onClick={() => void openScreenTool(t.key, toast)}>
                <Icon size={16} className="rail-tool-icon" />
                <span className="rail-row-name">{t.name}</span>
              </div>
            );
          })}
        </div>

        <div className="rail-sec" data-sec="tasks">
          <SectionHead label="任务" open={showTasks} toggle={() => setTasksOpen(!showTasks)}
            extra={<a className="rail-link" onClick={() => nav.setView({ type: 'tool', key: '任务中心' })}>全部</a>} />
          {showTasks && (tasks.length === 0
            ? <div className="rail-empty">无任务</div>
            : tasks.map((t) => <TaskRow key={t.k} t={t} nav={nav} active={activeTask === t.k} />))}
          {showTasks && tasksTotal > tasks.length && (
            <div className="rail-capped">仅显示最近 {tasks.length} 条，共 {tasksTotal} 条</div>
          )}
        </div>
      </div>

      {NoticeSlot && <NoticeSlot loggedIn={hasToken} />}

      {menuOpen && (
        <div className="acct-menu" ref={menuBox}>
          <div className="acct-menu-user" onClick={() => openAccount('account')}>
            <UserAvatar src={info?.avatar} name={name} size={36} />
            <div><div className="acct-name">{name}</div><div className="acct-sub">{sub}</div></div>
          </div>
          {ACCOUNT_ITEMS.map(([label, key]) => (
            <div key={key} className="acct-item" onClick={() => openAccount(key)}>
              <span>{label}</span>
              {key === 'update' && <span className="acct-badge">v0.1.0</span>}
            </div>
          ))}
          <div className="acct-item danger" onClick={() => openAccount('logout')}>退出登录</div>
        </div>
      )}
      <div className="rail-foot" ref={footer} onClick={() => setMenuOpen((o) => !o)}>
        <UserAvatar src={info?.avatar} name={name} size={34} />
        <div className="rail-foot-text">
          <div className="rail-foot-name">{name}</div>
          <div className="rail-foot-sub">{sub}</div>
        </div>
        <button type="button" className="rail-foot-btn" title="消息" onClick={(e) => { e.stopPropagation(); openAccount('messages'); }}>
          <RiMessage3Line size={16} />
          {unread > 0 && <span className="rail-dot" />}
        </button>
        <button type="button" className="rail-foot-btn conn-btn" title="连接移动端" onClick={(e) => { e.stopPropagation(); setConnOpen((o) => !o); }}>
          <RiSmartphoneLine size={16} />
        </button>
      </div>
      <MobileConnectPopover open={connOpen} onClose={() => setConnOpen(false)} />
      <StatusDialog site={statusSite} onClose={() => setStatusSite(null)} />
    </aside>
  );
}
