// The cloud drive ("Zuzu 网盘"): the store space with its summary cards and the
// user's own space, each a top-level file area with type tabs, search, paging,
// grid and list layouts and a preview drawer.
import { Drawer } from 'antd';
import { useCallback, useEffect, useMemo, useState } from 'react';
import { confirmBox, openWindow, promptBox } from '../../../desktop/browser';
import { listOf } from '../../../core/stores/workApi';
import { AuthStore } from '../../../core/authStore';
import { AppPanel } from '../../../ui/AppPanel';
import type { ViewProps } from '../../../core/workbench/views';
import { webUrl } from '../safeUrl';
import { DriveApi } from './driveApi';
import {
  KIND_ICON, KIND_LABEL, PAGE_SIZE, SPACE_INFO, cardStyle, clampPage, countText, isFolder, kindOf, matchesTab, pageCount,
  showsPager, sizeText, tabCounts, uploaderText, type DriveItem, type Space, type SpaceCard, type Tab,
} from './driveModel';
import './drive.css';

const TABS: Array<[Tab, string]> = [['all', '全部'], ['image', '图片'], ['video', '视频'], ['doc', '文档']];

function Thumb({ it, onOpen }: { it: DriveItem; onOpen(): void }) {
  const kind = kindOf(it);
  const src = webUrl(it.src);
  return (
    <div className="dv-thumb" onClick={onOpen}>
      {kind === 'image' && src ? <img src={src} alt="" loading="lazy" /> : <span className="dv-icon">{KIND_ICON[kind]}</span>}
      {kind === 'video' && <span className="dv-play">▶</span>}
    </div>
  );
}

export function DriveView({ toast, close }: Pick<ViewProps<'drive'>, 'toast' | 'close'>) {
  const me = Number(AuthStore((s) => s.info?.uid)) || 0;
  const [space, setSpace] = useState<Space>('m');
  const [kwInput, setKwInput] = useState('');
  const [kw, setKw] = useState('');
  const [tab, setTab] = useState<Tab>('all');
  const [layout, setLayout] = useState<'grid' | 'list'>('grid');
  const [page, setPage] = useState(1);
  const [cards, setCards] = useState<SpaceCard[]>([]);
  const [items, setItems] = useState<DriveItem[]>([]);
  const [loading, setLoading] = useState(true);
  const [preview, setPreview] = useState<DriveItem | null>(null);

  const load = useCallback(async () => {
    setLoading(true);
    try {
      const [ws, list] = await Promise.all([DriveApi.workspace(space), DriveApi.items(space, kw)]);
      setCards(Array.isArray(ws?.cards) ? (ws.cards as SpaceCard[]) : []);
      setItems(listOf<DriveItem>(list));
    } catch {
      /* the request already said why; the data stays */
    } finally {
      setLoading(false);
    }
  }, [space, kw]);
  useEffect(() => void load(), [load]);

  const filtered = useMemo(() => items.filter((it) => matchesTab(it, tab)), [items, tab]);
  const counts = useMemo(() => tabCounts(items), [items]);
  const pages = pageCount(filtered.length);
  const current = clampPage(page, filtered.length);
  const shown = filtered.slice((current - 1) * PAGE_SIZE, current * PAGE_SIZE);

  const pickSpace = (s: Space) => { setSpace(s); setPage(1); };
  const pickTab = (t: Tab) => { setTab(t); setPage(1); };

  const newFolder = async () => {
    const name = promptBox('文件夹名称', '新建文件夹');
    if (name === null) return;
    try { await DriveApi.folder(space, name); toast('已创建文件夹', 'success'); void load(); } catch { /* shown */ }
  };
  const upload = (files: FileList | null) => {
    for (const f of Array.from(files ?? [])) {
      DriveApi.upload(space, f).then(() => { toast('上传成功', 'success'); void load(); }, () => undefined);
    }
  };
  const rename = async (it: DriveItem) => {
    const name = promptBox('重命名', it.name ?? '');
    if (name === null) return;
    try { await DriveApi.rename(it.id, name); toast('已重命名', 'success'); void load(); } catch { /* shown */ }
  };
  const remove = async (it: DriveItem) => {
    if (!confirmBox(`确定删除「${it.name ?? ''}」？将移入回收站`)) return;
    try {
      await DriveApi.remove(it.id);
      toast('已移入回收站', 'success');
      setPreview((p) => (p?.id === it.id ? null : p));
      void load();
    } catch { /* shown */ }
  };
  const share = async (it: DriveItem) => {
    try { const r = await DriveApi.share(it.id); toast(`分享链接：${r?.url ?? ''}`, 'info'); } catch { /* shown */ }
  };
  const download = (it: DriveItem) => {
    const src = webUrl(it.src);
    if (!src) { toast('暂无可下载的源文件', 'warning'); return; }
    openWindow(src);
  };

  const actions = (it: DriveItem) => (
    <span className="dv-actions" onClick={(e) => e.stopPropagation()}>
      {!isFolder(it) && webUrl(it.src) && <button type="button" onClick={() => download(it)}>下载</button>}
      <button type="button" onClick={() => void rename(it)}>重命名</button>
      <button type="button" onClick={() => void remove(it)}>删除</button>
    </span>
  );

  const head = (
    <span className="dv-head-actions">
      <button type="button" onClick={() => void newFolder()}>新建文件夹</button>
      <label className="dv-upload">上传<input type="file" multiple hidden onChange={(e) => { upload(e.target.files); e.target.value = ''; }} /></label>
    </span>
  );

  return (
    <AppPanel title="Zuzu 网盘" sub="统一资料入口 · 业务资料为主 · 文件素材为辅" onClose={close} actions={head} wide>
      <div className="dv">
        <div className="dv-spaces">
          {(['m', 'u'] as const).map((s) => (
            <button key={s} type="button" className={space === s ? 'on' : ''} onClick={() => pickSpace(s)}>{s === 'm' ? '店铺空间' : '我的空间'}</button>
          ))}
        </div>
        <div className="dv-info">{SPACE_INFO[space]}</div>
        {space === 'm' && cards.length > 0 && (
          <div className="dv-cards">
            {cards.map((c, i) => {
              const st = cardStyle(c.key);
              return (
                <div key={c.key ?? i} className="dv-card" onClick={() => toast(`进入「${c.title ?? ''}」`, 'info')}>
                  <div className="dv-card-title">{st.icon} {c.title}</div>
                  <div className="dv-card-count">{countText(c)}</div>
                  {c.sub && <div className="dv-card-sub">{c.sub}</div>}
                  <div className="dv-card-foot">{st.footer}</div>
                </div>
              );
            })}
          </div>
        )}
        <div className="dv-bar">
          <div className="dv-tabs" role="tablist">
            {TABS.map(([t, label]) => (
              <button key={t} type="button" role="tab" aria-selected={tab === t} className={tab === t ? 'on' : ''} onClick={() => pickTab(t)}>
                {label}{counts[t] > 0 && <span className="dv-count">{counts[t]}</span>}
              </button>
            ))}
            <button type="button" className="dv-all" onClick={() => { pickTab('all'); setLayout('list'); }}>管理全部 ›</button>
          </div>
          <input className="dv-search" placeholder="搜索文件名" value={kwInput} onChange={(e) => setKwInput(e.target.value)}
            onKeyDown={(e) => { if (e.key === 'Enter') { setKw(kwInput.trim()); setPage(1); } }} />
          <span className="dv-layouts">
            <button type="button" title="网格视图" className={layout === 'grid' ? 'on' : ''} onClick={() => setLayout('grid')}>网格</button>
            <button type="button" title="列表视图" className={layout === 'list' ? 'on' : ''} onClick={() => setLayout('list')}>列表</button>
          </span>
        </div>
        {!loading && shown.length === 0 && <div className="dv-empty">暂无文件，点击右上角「上传」添加素材</div>}
        {shown.length > 0 && layout === 'grid' && (
          <div className="dv-grid">
            {shown.map((it) => (
              <div key={it.id} className="dv-tile" data-id={it.id}>
                <Thumb it={it} onOpen={() => setPreview(it)} />
                {actions(it)}
                <div className="dv-name" title={it.name}>{it.name}</div>
                <div className="dv-meta">{isFolder(it) ? '文件夹' : `${it.created_at ?? ''} · ${sizeText(it.size)}`}</div>
              </div>
            ))}
          </div>
        )}
        {shown.length > 0 && layout === 'list' && (
          <table className="dv-table">
            <thead><tr><th>文件名</th><th style={{ width: 110 }}>大小</th><th style={{ width: 180 }}>修改时间</th><th style={{ width: 120 }}>操作</th></tr></thead>
            <tbody>
              {shown.map((it) => (
                <tr key={it.id} data-id={it.id} onClick={() => setPreview(it)}>
                  <td><span className="dv-row-name"><Thumb it={it} onOpen={() => undefined} /><span>{it.name}<small>{isFolder(it) ? '文件夹' : it.ext || '文件'}</small></span></span></td>
                  <td>{sizeText(it.size)}</td>
                  <td>{it.created_at}</td>
                  <td>{actions(it)}</td>
                </tr>
              ))}
            </tbody>
          </table>
        )}
        {showsPager(filtered.length) && (
          <div className="dv-pager">
            <button type="button" disabled={current <= 1} onClick={() => setPage(current - 1)}>上一页</button>
            <span>{current} / {pages}</span>
            <button type="button" disabled={current >= pages} onClick={() => setPage(current + 1)}>下一页</button>
          </div>
        )}
      </div>
      <Drawer open={preview !== null} width={400} title={preview?.name} onClose={() => setPreview(null)} destroyOnClose>
        {preview && <Preview it={preview} me={me} onDownload={download} onRename={rename} onShare={share} onDelete={remove} />}
      </Drawer>
    </AppPanel>
  );
}

function Preview({ it, me, onDownload, onRename, onShare, onDelete }: {
  it: DriveItem; me: number;
  onDownload(it: DriveItem): void; onRename(it: DriveItem): void; onShare(it: DriveItem): void; onDelete(it: DriveItem): void;
}) {
  const kind = kindOf(it);
  const src = webUrl(it.src);
  const rows: Array<[string, string]> = [
    ['类型', KIND_LABEL[kind]], ['大小', sizeText(it.size)], ['上传者', uploaderText(it.owner_uid, me)],
    ['分组', it.tag_ids || '—'], ['修改时间', it.created_at ?? ''],
  ];
  return (
    <div className="dv-preview">
      {kind === 'image' && src ? <img src={src} alt="" /> : kind === 'video' && src ? <video src={src} controls /> : (
        <div className="dv-preview-none"><span style={{ fontSize: 40 }}>{KIND_ICON[kind]}</span>
          <div>{kind === 'folder' ? '文件夹' : '该类型暂不支持在线预览，可下载后查看'}</div></div>
      )}
      <dl>{rows.map(([k, v]) => <div key={k}><dt>{k}</dt><dd>{v}</dd></div>)}</dl>
      <div className="dv-preview-actions">
        {!isFolder(it) && src && <button type="button" onClick={() => onDownload(it)}>下载</button>}
        <button type="button" onClick={() => onRename(it)}>重命名</button>
        <button type="button" onClick={() => onShare(it)}>分享</button>
        <button type="button" onClick={() => onDelete(it)}>删除</button>
      </div>
    </div>
  );
}
