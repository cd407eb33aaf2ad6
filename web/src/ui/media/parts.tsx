// The pieces both material views are made of: group column, toolbar, grid,
// list, footer with its pager, preview and the question boxes. Texts that differ
// between the picker and the 素材管理 page come in through `MediaTexts`.
import '../../list/backoffice/backoffice.css';
import { useRef, useState, type ReactNode } from 'react';
import { useStore } from 'zustand';
import { CheckBox, Dialog } from '../../list/backoffice/basic';
import { DropdownSelect } from '../../list/backoffice/DropdownSelect';
import { filesOf } from '../../list/upload';
import { clampPage, deleteItemsQuestion, isVideoUrl, pageWindow, type GroupNode, type MediaItem, type MediaType, type MoveOption } from './core';
import type { MediaState, MediaStore } from './store';
import './media.css';

export interface MediaTexts {
  allGroup(t: MediaType): string;
  tabs: [string, string];
  deleteButton(t: MediaType): string;
  nameHeader: string;
  empty(t: MediaType): string;
  /** What accepts a chosen video file in the file dialog. */
  videoAccept: string;
  /** The "移动至" choices, and whether videos can be moved. */
  moveOptions(tree: GroupNode[]): MoveOption[];
  moveVideos: boolean;
  /** The delete question of a group. */
  groupQuestion: { title?: string; text: string };
  previewWidth: number;
}

export function useMedia<T>(store: MediaStore, pick: (s: MediaState) => T): T {
  return useStore(store, pick);
}

const word = (t: MediaType) => (t === 'img' ? '图片' : '视频');

function GroupRow({ store, g, depth }: { store: MediaStore; g: GroupNode; depth: number }) {
  const on = useMedia(store, (s) => s.groupId === g.attachment_category_id);
  const a = store.getState();
  const stop = (run: () => void) => (e: { stopPropagation(): void }) => {
    e.stopPropagation();
    run();
  };
  return (
    <>
      <div className={`md-group${on ? ' on' : ''}`} style={{ paddingLeft: 8 + depth * 16 }} onClick={() => void a.setGroup(g.attachment_category_id)}>
        <span className="md-group-name">📁 {g.attachment_category_name}</span>
        <span className="md-group-ops">
          <button type="button" onClick={stop(() => a.openGroupDialog({ id: g.attachment_category_id, pid: g.pid, name: g.attachment_category_name }))}>改</button>
          {depth === 0 ? <button type="button" onClick={stop(() => a.openGroupDialog({ id: null, pid: g.attachment_category_id, name: '' }))}>＋</button> : null}
          <button type="button" onClick={stop(() => a.askDelete({ kind: 'group', id: g.attachment_category_id }))}>删</button>
        </span>
      </div>
      {depth === 0 ? g.children.map((c) => <GroupRow key={c.attachment_category_id} store={store} g={c} depth={1} />) : null}
    </>
  );
}

export function GroupColumn({ store, texts }: { store: MediaStore; texts: MediaTexts }) {
  const tree = useMedia(store, (s) => s.tree);
  const type = useMedia(store, (s) => s.type);
  const all = useMedia(store, (s) => s.groupId === 0);
  const a = store.getState();
  return (
    <div className="md-groups">
      <div className="md-groups-head">
        <span>图片分类</span>
        <button type="button" onClick={() => a.openGroupDialog({ id: null, pid: 0, name: '' })}>新建</button>
      </div>
      <div className={`md-group${all ? ' on' : ''}`} onClick={() => void a.setGroup(0)}>
        <span className="md-group-name">{texts.allGroup(type)}</span>
      </div>
      {tree.map((g) => <GroupRow key={g.attachment_category_id} store={store} g={g} depth={0} />)}
    </div>
  );
}

export function Toolbar({ store, texts }: { store: MediaStore; texts: MediaTexts }) {
  const type = useMedia(store, (s) => s.type);
  const uploading = useMedia(store, (s) => s.uploading);
  const chosen = useMedia(store, (s) => s.selection.length);
  const name = useMedia(store, (s) => s.name);
  const view = useMedia(store, (s) => s.view);
  const tree = useMedia(store, (s) => s.tree);
  const input = useRef<HTMLInputElement>(null);
  const a = store.getState();
  const types: MediaType[] = ['img', 'video'];
  return (
    <div className="md-toolbar">
      <span className="md-tabs">
        {types.map((t, i) => (
          <button type="button" key={t} className={type === t ? 'on' : ''} onClick={() => type !== t && void a.setType(t)}>{texts.tabs[i]}</button>
        ))}
      </span>
      <button type="button" className="md-primary" disabled={uploading} onClick={() => input.current?.click()}>
        {uploading ? '上传中…' : `上传${word(type)}`}
      </button>
      <input
        ref={input} type="file" hidden data-testid="media-file"
        multiple={type === 'img'} accept={type === 'img' ? 'image/*' : texts.videoAccept}
        onChange={(e) => void a.upload(filesOf(e.currentTarget), e.currentTarget)}
      />
      <button type="button" className="md-danger" disabled={chosen === 0} onClick={() => a.askDelete({ kind: 'items', ids: store.getState().selection })}>
        {texts.deleteButton(type)}
      </button>
      {type === 'img' || texts.moveVideos ? (
        <DropdownSelect value="" disabled={chosen === 0} style={{ width: 140 }} name="move"
          onChange={(e) => e.target.value !== '' && void a.move(Number(e.target.value))}>
          <option value="">移动至</option>
          {texts.moveOptions(tree).map((o) => <option key={o.value} value={String(o.value)}>{o.label}</option>)}
        </DropdownSelect>
      ) : null}
      <input className="md-search" value={name} placeholder={`请输入${word(type)}名称搜索`} onChange={(e) => void a.setName(e.target.value)} />
      <span className="md-views">
        <button type="button" className={view === 'grid' ? 'on' : ''} onClick={() => a.setView('grid')}>网格视图</button>
        <button type="button" className={view === 'list' ? 'on' : ''} onClick={() => a.setView('list')}>列表视图</button>
      </span>
    </div>
  );
}

function NameEdit({ store }: { store: MediaStore }) {
  const text = useMedia(store, (s) => s.renaming?.text ?? '');
  const a = store.getState();
  return (
    <input
      className="md-rename" autoFocus value={text}
      onClick={(e) => e.stopPropagation()}
      onChange={(e) => a.editRename(e.target.value)}
      onKeyDown={(e) => e.key === 'Enter' && void a.commitRename()}
      onBlur={() => void a.commitRename()}
    />
  );
}

function ItemLinks({ store, item, renaming }: { store: MediaStore; item: MediaItem; renaming: boolean }) {
  const a = store.getState();
  const link = (label: string, run: () => void, cls = '') => (
    <button type="button" className={`md-link${cls}`} onMouseDown={(e) => renaming && label === '确定' && e.preventDefault()}
      onClick={(e) => {
        e.stopPropagation();
        run();
      }}>{label}</button>
  );
  return (
    <span className="md-links">
      {renaming ? link('确定', () => void a.commitRename()) : link('重命名', () => a.startRename(item))}
      {link('查看', () => a.showPreview(item.attachment_src))}
      {link('删除', () => a.askDelete({ kind: 'items', ids: [item.attachment_id] }), ' danger')}
    </span>
  );
}

function Thumb({ src, size }: { src: string; size?: number }) {
  const style = size ? { width: size, height: size } : undefined;
  return isVideoUrl(src) ? <video className="md-thumb" src={src} muted style={style} /> : <img className="md-thumb" src={src} alt="" style={style} />;
}

export function ItemGrid({ store, texts }: { store: MediaStore; texts: MediaTexts }) {
  const items = useMedia(store, (s) => s.items);
  const selection = useMedia(store, (s) => s.selection);
  const renaming = useMedia(store, (s) => s.renaming?.id ?? null);
  const type = useMedia(store, (s) => s.type);
  const a = store.getState();
  if (items.length === 0) return <div className="md-empty">{texts.empty(type)}</div>;
  return (
    <div className="md-grid">
      {items.map((it) => {
        const n = selection.indexOf(it.attachment_id) + 1;
        return (
          <div key={it.attachment_id} className={`md-tile${n ? ' on' : ''}`} data-testid={`tile-${it.attachment_id}`}>
            <div className="md-tile-pic" onClick={() => a.toggle(it.attachment_id)}>
              <Thumb src={it.attachment_src} />
              {n ? <span className="md-badge">{n}</span> : null}
            </div>
            <div className="md-tile-name">{renaming === it.attachment_id ? <NameEdit store={store} /> : it.attachment_name}</div>
            <ItemLinks store={store} item={it} renaming={false} />
          </div>
        );
      })}
    </div>
  );
}

export function ItemList({ store, texts, thumb }: { store: MediaStore; texts: MediaTexts; thumb?: number }) {
  const items = useMedia(store, (s) => s.items);
  const selection = useMedia(store, (s) => s.selection);
  const renaming = useMedia(store, (s) => s.renaming?.id ?? null);
  const type = useMedia(store, (s) => s.type);
  const a = store.getState();
  const allOn = items.length > 0 && items.every((i) => selection.includes(i.attachment_id));
  return (
    <table className="md-table">
      <thead>
        <tr>
          <th><CheckBox checked={allOn} onChange={() => a.toggleAll()} /></th>
          <th>{texts.nameHeader}</th>
          <th>上传时间</th>
          <th>操作</th>
        </tr>
      </thead>
      <tbody>
        {items.length === 0 ? <tr><td colSpan={4} className="md-empty">{texts.empty(type)}</td></tr> : items.map((it) => (
          <tr key={it.attachment_id}>
            <td><CheckBox checked={selection.includes(it.attachment_id)} onChange={() => a.toggle(it.attachment_id)} /></td>
            <td className="md-name-cell">
              <Thumb src={it.attachment_src} size={thumb} />
              {renaming === it.attachment_id ? <NameEdit store={store} /> : <span>{it.attachment_name}</span>}
            </td>
            <td>{it.create_time ?? ''}</td>
            <td><ItemLinks store={store} item={it} renaming={renaming === it.attachment_id} /></td>
          </tr>
        ))}
      </tbody>
    </table>
  );
}

/** Prev, the page window, next, and "前往" a page number "页" (digits only, Enter jumps). */
export function MediaPager({ page, pages, onGo }: { page: number; pages: number; onGo(page: number): void }) {
  const [jump, setJump] = useState('');
  return (
    <span className="md-pager">
      <button type="button" disabled={page <= 1} onClick={() => onGo(page - 1)}>上一页</button>
      {pageWindow(page, pages).map((c, i) => (c === '…'
        ? <span key={`gap${i}`} className="md-gap">…</span>
        : <button type="button" key={c} className={c === page ? 'on' : ''} onClick={() => c !== page && onGo(c)}>{c}</button>))}
      <button type="button" disabled={page >= pages} onClick={() => onGo(page + 1)}>下一页</button>
      <span className="md-jump">
        前往
        <input value={jump} inputMode="numeric" aria-label="前往"
          onChange={(e) => setJump(e.target.value.replace(/\D/g, ''))}
          onKeyDown={(e) => {
            if (e.key === 'Enter' && jump) onGo(clampPage(Number(jump), pages));
          }} />
        页
      </span>
    </span>
  );
}

export function Footer({ store, children }: { store: MediaStore; children?: ReactNode }) {
  const items = useMedia(store, (s) => s.items);
  const selection = useMedia(store, (s) => s.selection);
  const page = useMedia(store, (s) => s.page);
  useMedia(store, (s) => s.total);
  const a = store.getState();
  const allOn = items.length > 0 && items.every((i) => selection.includes(i.attachment_id));
  return (
    <div className="md-footer">
      <CheckBox checked={allOn} onChange={() => a.toggleAll()}>全选</CheckBox>
      <span className="md-count">已选 {selection.length} 个</span>
      <MediaPager page={page} pages={a.pages()} onGo={(p) => void a.setPage(p)} />
      {children ? <span className="md-footer-end">{children}</span> : null}
    </div>
  );
}

export function Preview({ store, width, autoPlay = true }: { store: MediaStore; width: number; autoPlay?: boolean }) {
  const url = useMedia(store, (s) => s.preview);
  if (!url) return null;
  const close = () => store.getState().showPreview(null);
  return (
    <div className="bo-mask md-preview-mask" onMouseDown={(e) => e.target === e.currentTarget && close()}>
      <div className="md-preview" style={{ width }} role="dialog">
        <button type="button" className="bo-dialog-x" aria-label="close" onClick={close}>×</button>
        {isVideoUrl(url) ? <video src={url} controls autoPlay={autoPlay} /> : <img src={url} alt="预览" />}
      </div>
    </div>
  );
}

function Ask({ title, text, onYes, onNo }: { title?: string; text: string; onYes(): void; onNo(): void }) {
  return (
    <div className="bo-mask md-ask-mask" onMouseDown={(e) => e.target === e.currentTarget && onNo()}>
      <div className="md-ask" role="alertdialog">
        {title ? <div className="md-ask-title">{title}</div> : null}
        <div className="md-ask-text">{text}</div>
        <div className="md-ask-foot">
          <button type="button" className="md-danger" onClick={onYes}>删除</button>
          <button type="button" onClick={onNo}>取消</button>
        </div>
      </div>
    </div>
  );
}

/** The pending delete question, the group dialog and the preview. */
export function Overlays({ store, texts }: { store: MediaStore; texts: MediaTexts }) {
  const pending = useMedia(store, (s) => s.pending);
  const dialog = useMedia(store, (s) => s.groupDialog);
  const a = store.getState();
  return (
    <>
      {pending ? (
        <Ask
          title={pending.kind === 'group' ? texts.groupQuestion.title : undefined}
          text={pending.kind === 'group' ? texts.groupQuestion.text : deleteItemsQuestion(pending.ids.length)}
          onYes={() => void a.confirmDelete()} onNo={() => a.cancelDelete()}
        />
      ) : null}
      {dialog ? (
        <Dialog title={dialog.title} width={420} onClose={() => a.closeGroupDialog()} footer={(
          <>
            <button type="button" onClick={() => a.closeGroupDialog()}>取消</button>
            <button type="button" className="md-primary" onClick={() => void a.saveGroup()}>保存</button>
          </>
        )}>
          <label className="md-field">
            <span>分类名称</span>
            <input autoFocus value={dialog.name} placeholder="请输入分类名称" onChange={(e) => a.editGroupName(e.target.value)}
              onKeyDown={(e) => e.key === 'Enter' && void a.saveGroup()} />
          </label>
        </Dialog>
      ) : null}
      <Preview store={store} width={texts.previewWidth} />
    </>
  );
}
