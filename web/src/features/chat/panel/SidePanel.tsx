// The side panel right of the chat: the inspector of produced files, each
// expandable into a preview. Previews are documents from the agent server and
// are shown in a frame sandboxed without scripts (no bridge, no page access).
import { useEffect, useState } from 'react';
import { useDragResize } from '../../../core/useDragResize';
import { useShallow } from 'zustand/react/shallow';
import { RawStore } from '../../../core/localStore';
import { RailStore } from '../../../core/stores/railStore';
import { workbenchGlobal } from '../../../core/workbench/globalW';
import { cachedPath, openSavedFileFolder, saveAgentFileToWorkspace } from '../agentFiles';
import { agentUrl } from '../../../core/agentHttp';
import { previewDocument, previewUrlOf } from './files';
import { openInNewWindow } from './fileActions';
import { clampWidth, DEFAULT_WIDTH, DRAWN_MIN_WIDTH, InsightStore, storedWidth, toggleInsight, WIDTH_KEY, type ChatInsight } from './insights';
import { WorkDirDialog } from './WorkDirDialog';
import { ChatStore } from '../chatController';
import { showsStorePage } from './storePage';
import { StorePagePreview } from './StorePagePreview';
import './panel.css';
import { type ToastKind } from '../../../core/toast';

const notice = (text: string, kind?: ToastKind) => workbenchGlobal()?.toast(text, kind);

type Loaded = { kind: 'loading' } | { kind: 'doc'; html: string } | { kind: 'url' };

function PreviewFrame({ loaded, url, compact, title }: { loaded: Loaded; url: string; compact: boolean; title: string }) {
  if (loaded.kind === 'loading') return <div className="insp-loading">文档加载中…</div>;
  if (loaded.kind === 'doc') {
    // sanitised: previewDocument cleans the agent's HTML.
    return <iframe className="insp-frame" title={title} sandbox="allow-same-origin" srcDoc={previewDocument(loaded.html, compact)} />;
  }
  // The server's own preview page: still without scripts.
  return <iframe className="insp-frame" title={title} sandbox="allow-same-origin" src={url} />;
}

export function FilePreview({ insight }: { insight: ChatInsight }) {
  const abs = agentUrl(insight.fileUrl);
  const previewUrl = previewUrlOf(abs);
  const [path, setPath] = useState(() => cachedPath(insight.fileUrl) ?? '');
  const [loaded, setLoaded] = useState<Loaded>({ kind: 'loading' });
  const [full, setFull] = useState(false);

  useEffect(() => {
    let live = true;
    setLoaded({ kind: 'loading' });
    if (!cachedPath(insight.fileUrl)) {
      void saveAgentFileToWorkspace(insight.fileUrl, insight.title).then((p) => live && p && setPath(p));
    }
    fetch(previewUrl)
      .then(async (res) => {
        if (!res.ok) throw new Error(String(res.status));
        const html = await res.text();
        if (live) setLoaded({ kind: 'doc', html });
      })
      .catch(() => live && setLoaded({ kind: 'url' }));
    return () => {
      live = false;
    };
  }, [insight.fileUrl, insight.title, previewUrl]);

  useEffect(() => {
    if (!full) return;
    const onKey = (e: KeyboardEvent) => e.key === 'Escape' && setFull(false);
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [full]);

  const bar = path ? `已保存到工作空间：${path}` : insight.title;
  return (
    <div className="insp-preview">
      <div className="insp-preview-bar">
        <span className="insp-preview-path" title={bar}>{bar}</span>
        {path && <button type="button" onClick={() => void openSavedFileFolder(insight.fileUrl, insight.title)}>打开位置</button>}
        <button type="button" onClick={() => setFull(true)}>全屏预览</button>
      </div>
      <PreviewFrame loaded={loaded} url={previewUrl} compact title={insight.title} />
      <button type="button" className="insp-save-as" onClick={() => openInNewWindow(insight.fileUrl)}>另存为 </button>
      {full && (
        <div className="insp-full-mask" onClick={() => setFull(false)}>
          <div className="insp-full" onClick={(e) => e.stopPropagation()}>
            <div className="insp-full-head">
              <span>{insight.title}</span>
              <button type="button" title="关闭（Esc）" onClick={() => setFull(false)}>✕</button>
            </div>
            <PreviewFrame loaded={loaded} url={previewUrl} compact={false} title={insight.title} />
          </div>
        </div>
      )}
    </div>
  );
}

function Inspector() {
  const { insights, selected } = InsightStore(useShallow((s) => ({ insights: s.insights, selected: s.selected })));
  const [open, setOpen] = useState(true);
  const [workDir, setWorkDir] = useState(false);
  if (insights.length === 0) {
    return (
      <div className="insp-empty">
        <div className="insp-box">
          <button type="button" onClick={() => notice('打开浏览器', 'info')}>打开浏览器</button>
          <button type="button" onClick={() => setWorkDir(true)}>查看工作空间</button>
        </div>
        <div className="insp-group">
          <button type="button" className="insp-group-head" onClick={() => setOpen(!open)}>{`产物 (${insights.filter((x) => x.fileUrl).length})`}</button>
          {open && <p>还没有产物，执行动作后生成的文件会出现在这里。</p>}
        </div>
        {workDir && <WorkDirDialog onClose={() => setWorkDir(false)} notice={notice} />}
      </div>
    );
  }
  return (
    <div className="insp-list">
      {insights.map((x) => (
        <div key={x.id} className={`insp-row${selected === x.id ? ' on' : ''}`} data-url={x.fileUrl}>
          <button type="button" className="insp-row-head" onClick={() => toggleInsight(x.id)}>
            <span>{x.icon}</span>
            <span className="insp-row-title">{x.title}</span>
            <span className="insp-row-tag">{x.tag}</span>
            <span className="insp-row-summary">{x.summary}</span>
          </button>
          {selected === x.id && <FilePreview insight={x} />}
        </div>
      ))}
    </div>
  );
}

export function SidePanel() {
  const open = RailStore((s) => s.aiInsightOpen);
  const storePage = ChatStore((s) => showsStorePage(s.expert?.name, s.diyDraft));
  const [width, setWidth] = useState(() => storedWidth(RawStore.get(WIDTH_KEY)));
  const startDrag = useDragResize((d, e) => {
    const w = clampWidth(d.size + (d.x - e.clientX), window.innerWidth);
    setWidth(w);
    RawStore.set(WIDTH_KEY, String(w));
  });

  useEffect(() => {
    if (storePage && !RailStore.getState().aiInsightOpen) RailStore.setState({ aiInsightOpen: true });
  }, [storePage]);

  if (!open) return null;
  return (
    <aside className="chat-side" style={{ width: Math.max(DRAWN_MIN_WIDTH, width) }}>
      <div
        className="chat-side-grip"
        title="拖动调整宽度，双击恢复默认"
        onMouseDown={(e) => startDrag(e, width)}
        onDoubleClick={() => {
          setWidth(DEFAULT_WIDTH);
          RawStore.set(WIDTH_KEY, String(DEFAULT_WIDTH));
        }}
      />
      {storePage ? <StorePagePreview width={Math.max(DRAWN_MIN_WIDTH, width)} /> : <div className="insp-b"><Inspector /></div>}
    </aside>
  );
}
