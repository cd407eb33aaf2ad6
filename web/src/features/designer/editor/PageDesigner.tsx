// The visual editor of one store page: palette, 375 px phone canvas, property
// panel, top bar with save, and the save-as and reset dialogs.
import { iconGlyph } from '../../../core/icons';
import { message, Modal } from 'antd';
import { useEffect, useMemo, useRef, useState } from 'react';
import { useStore } from 'zustand';
import { diyApi, type DiyApi } from '../api';
import { ComponentPreview } from '../components/renderers';
import { CATEGORY_NAMES, componentRegistry, PALETTE_ORDER, registryRows } from '../components/registry';
import { addRefusal, isTopFixed } from '../model/placement';
import { ComponentSettings, PageSettings } from './PropertyPanel';
import { createEditorStore, type EditorStore, type Notify } from './store';
import './designer.css';

export interface PageDesignerProps {
  mode: 'add' | 'edit';
  pageId: number;
  name: string;
  onBack(): void;
  onSaved(): void;
  onIdChanged(id: number): void;
  api?: DiyApi;
}

const antdNotify: Notify = {
  success: (t) => void message.success(t),
  warning: (t) => void message.warning(t),
  error: (t) => void message.error(t),
};

// Palette icons are symbols of the icon sheet; without the sheet, the glyph the name maps to, else the puzzle piece.
function PaletteIcon({ icon }: { icon: string }) {
  if (hasSymbol(icon)) return <svg className="dz-icon" aria-hidden="true"><use href={icon} /></svg>;
  const Glyph = iconGlyph(icon);
  return Glyph ? <Glyph className="dz-icon" aria-hidden="true" /> : <span className="dz-icon">🧩</span>;
}

const hasSymbol = (icon: string) => icon.startsWith('#iconzujian-') && typeof document !== 'undefined' && document.getElementById(icon.slice(1)) !== null;

const inInput = (t: EventTarget | null) => t instanceof HTMLElement && (t.isContentEditable || ['INPUT', 'TEXTAREA', 'SELECT'].includes(t.tagName));

function Palette({ store }: { store: EditorStore }) {
  const components = useStore(store, (s) => s.components);
  const [folded, setFolded] = useState<Set<number>>(new Set());
  return (
    <aside className="dz-palette">
      {PALETTE_ORDER.map((cat) => {
        const open = !folded.has(cat);
        const rows = registryRows.filter((r) => r.type === cat).sort((a, b) => a.sortOrder - b.sortOrder);
        return (
          <section key={cat} className="dz-cat">
            <button
              type="button"
              className="dz-cat-head"
              onClick={() => setFolded((f) => { const n = new Set(f); if (n.has(cat)) n.delete(cat); else n.add(cat); return n; })}
            >
              <span className="dz-arrow" style={{ transform: open ? 'rotate(90deg)' : 'none' }}>▸</span>{CATEGORY_NAMES[cat]}
            </button>
            {open && (
              <div className="dz-cat-grid">
                {rows.map((r) => {
                  const refused = addRefusal(components, r.name) !== null;
                  return (
                    <button
                      type="button"
                      key={r.name}
                      data-type={r.name}
                      className={`dz-entry${refused ? ' off' : ''}`}
                      title={refused ? '该组件当前不可添加' : `添加 ${r.cname}`}
                      onClick={() => !refused && store.getState().add(r.name)}
                    >
                      <PaletteIcon icon={r.icon} />
                      <span>{r.cname}</span>
                    </button>
                  );
                })}
              </div>
            )}
          </section>
        );
      })}
    </aside>
  );
}

function Tools({ store, i, count, foot }: { store: EditorStore; i: number; count: number; foot?: boolean }) {
  const s = store.getState();
  const c = useStore(store, (x) => x.components[i]);
  if (!c) return null;
  const fixed = isTopFixed(c);
  return (
    <div className="dz-tools" onClick={(e) => e.stopPropagation()}>
      {!foot && <button type="button" disabled={i === 0 || fixed} onClick={() => s.move(i, -1)}>上移</button>}
      {!foot && <button type="button" disabled={i === count - 1 || fixed} onClick={() => s.move(i, 1)}>下移</button>}
      <button type="button" onClick={() => s.toggleHide(i)}>{c.isHide ? '显示' : '隐藏'}</button>
      {!foot && <button type="button" onClick={() => s.duplicateAt(i)}>复制</button>}
      <button type="button" onClick={() => s.remove(i)}>删除</button>
    </div>
  );
}

export function Canvas({ store }: { store: EditorStore }) {
  const { components, selected, background, pageName, pageSettings } = useStore(store, (s) => s);
  const [drag, setDrag] = useState<{ from: number; over: number } | null>(null);
  const s = store.getState();
  const footAt = components.findIndex((c) => c.name === 'pages_foot');
  const hasScene = components.some((c) => componentRegistry[c.name]?.type === 3);
  const bg = typeof background.color === 'string' && background.color ? background.color : '#f5f5f5';
  return (
    <div className="dz-phone" style={{ background: bg, backgroundImage: background.pic ? `url("${encodeURI(background.pic)}")` : undefined, backgroundSize: 'cover', backgroundPosition: 'center' }}>
      <div className="dz-statusbar" />
      <button type="button" className={`dz-titlebar${pageSettings && selected < 0 ? ' on' : ''}`} onClick={() => s.showPageSettings()}>{pageName}</button>
      <div className="hv-canvas-scroll">
        {components.length === 0 && <div className="dz-canvas-empty">从左侧添加组件开始装修</div>}
        {components.map((c, i) => (c.name === 'pages_foot' ? null : (
          <div
            key={c.num ?? i}
            data-num={c.num}
            data-type={c.name}
            draggable
            className={`dz-item${selected === i ? ' on' : ''}${drag?.over === i && drag.from !== i ? ' over' : ''}`}
            style={{ opacity: drag?.from === i ? 0.5 : c.isHide ? 0.4 : 1 }}
            onClick={() => s.select(i)}
            onDragStart={(e) => { e.dataTransfer.effectAllowed = 'move'; setDrag({ from: i, over: i }); }}
            onDragOver={(e) => { e.preventDefault(); if (drag && drag.over !== i) setDrag({ ...drag, over: i }); }}
            onDrop={(e) => { e.preventDefault(); if (drag) s.drag(drag.from, i); setDrag(null); }}
            onDragEnd={() => setDrag(null)}
          >
            <ComponentPreview c={c} />
            {selected === i && (
              <>
                <span className="dz-item-label">{componentRegistry[c.name]?.cname ?? c.cname ?? c.name}</span>
                <Tools store={store} i={i} count={components.length} />
              </>
            )}
          </div>
        )))}
      </div>
      {footAt >= 0 && !hasScene && (
        <div className={`dz-foot${selected === footAt ? ' on' : ''}`} style={{ opacity: components[footAt].isHide ? 0.4 : 1 }} onClick={() => s.select(footAt)}>
          <ComponentPreview c={components[footAt]} />
          {selected === footAt && (
            <>
              <span className="dz-item-label">{componentRegistry.pages_foot.cname}</span>
              <Tools store={store} i={footAt} count={components.length} foot />
            </>
          )}
        </div>
      )}
    </div>
  );
}

export function Panel({ store }: { store: EditorStore }) {
  const st = useStore(store, (s) => s);
  const c = st.selected >= 0 ? st.components[st.selected] : undefined;
  return (
    <aside className="dz-props">
      {c ? (
        <ComponentSettings c={c} onChange={(cfg) => st.editConfig(cfg)} />
      ) : st.pageSettings ? (
        <PageSettings name={st.pageName} status={st.pageStatus} background={st.background} onName={st.editTitle} onStatus={st.editStatus} onBackground={st.editBackground} />
      ) : (
        <div className="dz-empty-panel">选中组件以编辑属性</div>
      )}
    </aside>
  );
}

export function PageDesigner({ mode, pageId, name, onBack, onSaved, onIdChanged, api = diyApi }: PageDesignerProps) {
  // One store per opened editor: a new page's first save keeps it (the host only
  // switches the mode), so the history and the selection stay.
  const store = useMemo(
    () => createEditorStore({ mode, pageId, name, api, notify: antdNotify, onSaved: () => saved.current(), onIdChanged: (id) => idChanged.current(id) }),
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [],
  );
  const saved = useRef(onSaved);
  const idChanged = useRef(onIdChanged);
  saved.current = onSaved;
  idChanged.current = onIdChanged;
  useEffect(() => store.getState().setMode(mode), [store, mode]);
  const st = useStore(store, (s) => s);
  const [saveAs, setSaveAs] = useState<string | null>(null);

  useEffect(() => {
    void store.getState().load();
    return () => store.getState().dispose();
  }, [store]);

  useEffect(() => {
    const onKey = (e: KeyboardEvent) => {
      if (!(e.ctrlKey || e.metaKey) || inInput(e.target)) return;
      const k = e.key.toLowerCase();
      if (k === 'z' && !e.shiftKey) store.getState().undo();
      else if ((k === 'z' && e.shiftKey) || k === 'y') store.getState().redo();
      else return;
      e.preventDefault();
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [store]);

  const reset = () => {
    const stored = st.mode === 'edit' && st.pageId > 0;
    Modal.confirm({
      title: '重置页面',
      content: stored ? '将重新加载该模板的原始内容，确定继续？' : '将清空当前所有组件并恢复默认基础布局，确定继续？',
      okText: '重置',
      okButtonProps: { danger: true },
      cancelText: '取消',
      onOk: async () => {
        if (stored) {
          if (await store.getState().load()) void message.success('已恢复模板原始内容');
        } else {
          store.getState().resetLayout();
          void message.success('已重置为默认布局');
        }
      },
    });
  };

  if (st.loading) return <div className="dz-loading">加载中…</div>;
  return (
    <div className="dz-designer" data-editor="diy">
      <header className="dz-top">
        <button type="button" className="dz-back" aria-label="back" onClick={onBack}>‹</button>
        <input
          className="dz-name"
          value={st.pageName}
          size={Math.max(4, st.pageName.length)}
          maxLength={30}
          placeholder="请输入模板名称"
          onChange={(e) => st.rename(e.target.value)}
          id="dz-page-name"
        />
        <label htmlFor="dz-page-name" className="dz-pen">✎</label>
        <span className="dz-undo">
          <button type="button" title="撤销 (Ctrl+Z)" disabled={!st.canUndo} onClick={st.undo}>↶</button>
          <button type="button" title="重做 (Ctrl+Y)" disabled={!st.canRedo} onClick={st.redo}>↷</button>
        </span>
        <span className="dz-top-right">
          <button type="button" className="dz-btn" onClick={reset}>重置</button>
          <button type="button" className="dz-btn" disabled={st.saving} onClick={() => void st.save(true)}>保存并设为首页</button>
          <button type="button" className="dz-btn primary" disabled={st.saving} onClick={() => void st.save(false)}>{st.saving ? '保存中…' : '保存'}</button>
        </span>
      </header>
      <div className="dz-main">
        <Palette store={store} />
        <div className="dz-canvas-col">
          <Canvas store={store} />
          <div className="dz-side-tools">
            <button type="button" onClick={st.showPageSettings}>页面设置</button>
            <button type="button" onClick={() => setSaveAs(`${st.pageName} 副本`)}>另存模板</button>
            <button type="button" onClick={reset}>重置</button>
          </div>
        </div>
        <Panel store={store} />
      </div>
      {saveAs !== null && (
        <Modal
          open
          title="另存为模板"
          footer={null}
          onCancel={() => setSaveAs(null)}
        >
          <div className="dz-row">
            <span className="dz-label">新模板名称</span>
            <input className="dz-input" value={saveAs} maxLength={30} placeholder="请输入新模板名称" onChange={(e) => setSaveAs(e.target.value)} />
          </div>
          <p className="dz-hint">将基于当前编辑内容创建一份全新模板，不会覆盖当前模板。</p>
          <button
            type="button"
            className="dz-btn primary"
            disabled={st.saving}
            onClick={() => {
              if (!saveAs.trim()) return void message.warning('请输入模板名称');
              setSaveAs(null);
              void st.saveAs(saveAs);
            }}
          >保存</button>
        </Modal>
      )}
    </div>
  );
}
