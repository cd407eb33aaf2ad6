// The composer's pickers: the store the conversation is about, the workspace
// folder the agent's files go to, and the model.
import '../panel/panel.css';
import './composer.css';
import { useCallback, useEffect, useRef, useState, type ReactNode } from 'react';
import { useShallow } from 'zustand/react/shallow';
import { isDesktopShell } from '../../../desktop/bridge';
import { SiteStore } from '../../../core/stores/siteStore';
import { folderLabel, storeTag, TAG_COLOURS } from './logic';
import { chooseModel, deleteUserModel, loadModels, ModelStore, DEFAULT_MODEL } from './models';
import { AddModelDialog } from './AddModelDialog';
import { WorkDirDialog } from '../panel/WorkDirDialog';
import {
  chooseWorkspace, createWorkspace, currentWorkspace, listWorkspaces, openLocalFolder, SAMPLE_WORKSPACES, workspaceRoot, type WorkspaceDir,
} from './workspace';
import { reportFailure, type ToastKind } from '../../../core/toast';

/** Closes on a click outside `ref` or Escape while `open`. */
function useDismiss(open: boolean, close: () => void) {
  const ref = useRef<HTMLDivElement | null>(null);
  useEffect(() => {
    if (!open) return;
    const down = (e: MouseEvent) => ref.current && !ref.current.contains(e.target as Node) && close();
    const key = (e: KeyboardEvent) => e.key === 'Escape' && close();
    document.addEventListener('mousedown', down);
    document.addEventListener('keydown', key);
    return () => {
      document.removeEventListener('mousedown', down);
      document.removeEventListener('keydown', key);
    };
  }, [open, close]);
  return ref;
}

const Logo = ({ src }: { src: string }) => (/^(?:https?:|data:|\/)/.test(src) ? <img className="cmp-store-logo" src={src} alt="" /> : <span className="cmp-store-logo">🏪</span>);

export function StoreChip() {
  const { sites, current } = SiteStore(useShallow((s) => ({ sites: s.sites, current: s.current })));
  const [open, setOpen] = useState(false);
  const close = useCallback(() => setOpen(false), []);
  const ref = useDismiss(open, close);
  const site = sites[current];
  if (!site) return null;
  const list = sites.map((s, i) => ({ s, i })).filter(({ s }) => s.mer_id > 0);
  return (
    <div ref={ref} className="cmp-store">
      <button type="button" className="cmp-chip store" title={`当前对话目标店铺：${site.n}（点击切换店铺）`} onClick={() => setOpen(!open)}>
        <Logo src={site.logo || site.i} />
      </button>
      {open && (
        <div className="cmp-store-menu" role="menu">
          <div className="cmp-menu-head">切换对话店铺</div>
          {list.length === 0 && <div className="cmp-empty">暂无可切换店铺</div>}
          {list.map(({ s, i }) => {
            const tag = storeTag(s);
            const usable = tag === '营业中';
            return (
              <button
                key={`${s.mer_id}-${i}`}
                type="button"
                role="menuitem"
                className={`cmp-store-item${usable ? '' : ' dim'}`}
                disabled={!usable}
                title={usable ? s.n : `该店铺${tag}，暂不可用于对话`}
                onClick={() => {
                  setOpen(false);
                  if (i !== current) SiteStore.getState().setCurrent(i);
                }}
              >
                <Logo src={s.logo || s.i} />
                <span className="cmp-item-name">{s.n}</span>
                {i === current && <span className="cmp-item-note">当前店铺 ✓</span>}
                <span className="cmp-tag" style={TAG_COLOURS[tag]}>{tag}</span>
              </button>
            );
          })}
        </div>
      )}
    </div>
  );
}

function Modal({ title, children }: { title: string; children: ReactNode }) {
  return (
    <div className="ws-dialog-mask">
      <div className="ws-dialog" role="dialog" aria-label={title}>
        <div className="ws-dialog-head"><span>{title}</span></div>
        {children}
      </div>
    </div>
  );
}

function NewWorkspaceDialog({ onCancel, onConfirm }: { onCancel(): void; onConfirm(name: string, focus: () => void): void }) {
  const [name, setName] = useState('');
  const box = useRef<HTMLInputElement | null>(null);
  useEffect(() => box.current?.focus(), []);
  const confirm = () => onConfirm(name, () => box.current?.focus());
  return (
    <Modal title="新建工作空间">
      <p className="cmp-tip">为工作空间命名，本地将自动创建同名文件夹，命名后不可随意更改</p>
      <input
        ref={box}
        className="cmp-ws-name"
        placeholder="输入工作空间名称"
        maxLength={50}
        value={name}
        onChange={(e) => setName(e.target.value)}
        onKeyDown={(e) => {
          if (e.key === 'Enter' && !e.nativeEvent.isComposing) confirm();
          if (e.key === 'Escape') onCancel();
        }}
      />
      <div className="cmp-dialog-buttons">
        <button type="button" onClick={onCancel}>取消</button>
        <button type="button" className="primary" onClick={confirm}>确认</button>
      </div>
    </Modal>
  );
}

export function WorkspacePicker({ notice }: { notice(text: string, kind?: ToastKind): void }) {
  const desktop = isDesktopShell();
  const [path, setPath] = useState('');
  const [open, setOpen] = useState(false);
  const [root, setRoot] = useState('');
  const [dirs, setDirs] = useState<WorkspaceDir[]>([]);
  const [q, setQ] = useState('');
  const [creating, setCreating] = useState(false);
  const [workDir, setWorkDir] = useState(false);
  const [maxHeight, setMaxHeight] = useState(360);
  const close = useCallback(() => setOpen(false), []);
  const ref = useDismiss(open && !creating, close);

  useEffect(() => {
    if (desktop) void currentWorkspace().then(setPath);
  }, [desktop]);

  const reload = async () => {
    const r = await workspaceRoot();
    setRoot(r);
    const list = await listWorkspaces(r);
    setDirs(list);
    setPath(await currentWorkspace());
    return { r, list };
  };

  const toggle = () => {
    if (open) return setOpen(false);
    const top = ref.current?.getBoundingClientRect().top ?? 400;
    setMaxHeight(Math.max(180, top - 20));
    setOpen(true);
    if (desktop) void reload();
    else setDirs(SAMPLE_WORKSPACES.map((n) => ({ name: n, path: n })));
  };

  const choose = async (p: string) => {
    setOpen(false);
    setQ('');
    setPath(p);
    if (!desktop) return;
    await chooseWorkspace(p);
    notice(`已选择工作空间：${p}`, 'success');
  };

  const create = async (name: string, focus: () => void) => {
    if (name.trim() === '') {
      notice('请输入工作空间名称', 'warning');
      focus();
      return;
    }
    const made = await createWorkspace(root, name, dirs);
    if ('error' in made) {
      notice(made.error, 'error');
      return;
    }
    await reload();
    setCreating(false);
    await choose(made.path);
  };

  const shown = dirs.filter((d) => d.name.toLowerCase().includes(q.trim().toLowerCase()));
  return (
    <div ref={ref} className="cmp-ws">
      <button type="button" className="cmp-ws-btn" onClick={toggle}>📁 {folderLabel(path) || '选择工作空间'}</button>
      {open && (
        <div className="cmp-ws-menu" style={{ maxHeight }}>
          <input className="cmp-ws-search" placeholder="搜索工作空间" value={q} onChange={(e) => setQ(e.target.value)} />
          <div className="cmp-ws-list">
            {shown.map((d) => (
              <button key={d.path} type="button" className={`cmp-ws-item${d.path === path ? ' on' : ''}`} onClick={() => void choose(d.path)}>
                {d.name}{d.path === path ? ' ✓' : ''}
              </button>
            ))}
            {dirs.length > 0 && shown.length === 0 && <div className="cmp-empty">没有匹配的工作空间</div>}
          </div>
          <hr />
          <button type="button" className="cmp-ws-new" onClick={() => setCreating(true)}>新建工作空间</button>
          <button
            type="button"
            className="cmp-ws-open"
            onClick={async () => {
              if (!desktop) {
                setOpen(false);
                setWorkDir(true);
                return;
              }
              const dir = await openLocalFolder();
              if (!dir) return;
              setOpen(false);
              setRoot(dir);
              setPath(dir);
              notice(`已选择工作空间：${dir}`, 'success');
            }}
          >
            打开本地文件夹
          </button>
        </div>
      )}
      {creating && <NewWorkspaceDialog onCancel={() => setCreating(false)} onConfirm={(n, f) => void create(n, f)} />}
      {workDir && <WorkDirDialog onClose={() => setWorkDir(false)} notice={notice} />}
    </div>
  );
}

const ICONS: Record<string, string> = { rocket: '🚀', check: '✔', diamond: '💎', magic: '✨', cpu: '🧠', apps: '▦', stack: '☰' };

export function ModelPicker({ notice }: { notice(text: string, kind?: ToastKind): void }) {
  const { platform, custom, chosen, serverLoaded } = ModelStore(useShallow((s) => ({
    platform: s.platform, custom: s.custom, chosen: s.chosen, serverLoaded: s.serverLoaded,
  })));
  const [open, setOpen] = useState(false);
  const [down, setDown] = useState(false);
  const [adding, setAdding] = useState(false);
  const close = useCallback(() => setOpen(false), []);
  const ref = useDismiss(open, close);
  useEffect(() => void loadModels(), []);
  const pick = (name: string) => {
    setOpen(false);
    chooseModel(name);
  };
  return (
    <div ref={ref} className="cmp-model">
      <button
        type="button"
        className="cmp-model-btn"
        onClick={() => {
          setDown((ref.current?.getBoundingClientRect().top ?? 1000) < 480);
          setOpen(!open);
        }}
      >
        {chosen} ▾
      </button>
      {open && (
        <div className={`cmp-model-menu${down ? ' down' : ''}`} role="menu">
          {platform.map((m) => (
            <button key={m.name} type="button" role="menuitem" className="cmp-model-item" onClick={() => pick(m.name)}>
              <span className="cmp-model-icon">{ICONS[m.icon] ?? ''}</span>
              {m.name}
              {m.name === chosen && <span className="cmp-check">✓</span>}
            </button>
          ))}
          <hr />
          {custom.map((m) => (
            <div key={m.id} className="cmp-model-item custom">
              <button
                type="button"
                role="menuitem"
                disabled={!m.modelId}
                title={m.modelId ? m.name : '仅保存在本机，未同步到服务器，暂不可用'}
                onClick={() => pick(m.name)}
              >
                {m.name} <span className="cmp-item-note">自定义</span>
                {m.name === chosen && <span className="cmp-check">✓</span>}
              </button>
              {serverLoaded && m.modelId && (
                <button
                  type="button"
                  className="cmp-model-del"
                  title="删除该自定义模型"
                  onClick={async () => {
                    try {
                      if (await deleteUserModel(m)) notice(`已删除「${m.name}」`, 'success');
                      else notice('删除失败，请稍后重试', 'error');
                    } catch (e) {
                      reportFailure(notice, e, '删除失败，请稍后重试');
                    }
                  }}
                >
                  ×
                </button>
              )}
            </div>
          ))}
          <button type="button" className="cmp-model-add" onClick={() => { setOpen(false); setAdding(true); }}>配置自定义模型</button>
        </div>
      )}
      {adding && <AddModelDialog onClose={() => setAdding(false)} notice={notice} />}
    </div>
  );
}

export { DEFAULT_MODEL };
