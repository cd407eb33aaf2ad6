// The notes page (module kb_note): the side list with search, trash and a
// resizable width, and the editor with title, tags, autosave, AI actions,
// 存知识库, export and templates.
import type { Editor } from '@tiptap/react';
import { useCallback, useEffect, useMemo, useRef, useState, type MouseEvent as ReactMouseEvent } from 'react';
import { sanitizeHtml } from '../../../core/sanitizeHtml';
import { uploadImage } from '../../../core/uploadImage';
import { openWindow, saveFile } from '../../../desktop/browser';
import { callAgentChat } from '../../chat';
import { createNoteSaver, type SaveIndicator } from './noteSaver';
import { markdownDocument, printDocument, wordDocument } from './noteExport';
import { NotesApi } from './notesApi';
import { NoteEditor } from './NoteEditor';
import { aiReplyToHtml, hasText, noteMatches, noteTime, prepareBody, readNote, stripTags, type Note } from './noteText';
import { AI_INSTRUCTIONS, AI_LABELS, TEMPLATES, type AiAction } from './templates';
import './notes.css';
import { reportFailure, type ToastKind } from '../../../core/toast';

const INDICATOR: Record<SaveIndicator, string> = { '': '自动保存', saving: '保存中…', saved: '已自动保存' };
const MIN_W = 120;
const MAX_W = 320;
export const PRINT_PAGE = '/print.html';

export function NotesPage({ toast: given }: { toast?: (text: string, kind?: ToastKind) => void }) {
  const toast = useMemo(() => given ?? ((t: string) => console.info(t)), [given]);
  const [notes, setNotesState] = useState<Note[]>([]);
  const [trash, setTrash] = useState<Note[]>([]);
  const [selected, setSelected] = useState(0);
  const [view, setView] = useState<'normal' | 'trash'>('normal');
  const [search, setSearch] = useState('');
  const [loading, setLoading] = useState(true);
  const [indicator, setIndicator] = useState<SaveIndicator>('');
  const [titleFocus, setTitleFocus] = useState(false);
  const [exportOpen, setExportOpen] = useState(false);
  const [ai, setAi] = useState<AiAction | ''>('');
  const [tagInput, setTagInput] = useState('');
  const [html, setHtml] = useState('');
  const [width, setWidth] = useState(240);
  const [dragging, setDragging] = useState(false);
  const [editor, setEditor] = useState<Editor | null>(null);
  const titleRef = useRef<HTMLInputElement>(null);

  // The list as of the latest change, for changes that come faster than renders.
  const notesRef = useRef<Note[]>([]);
  const setNotes = useCallback((next: Note[] | ((l: Note[]) => Note[])) => {
    notesRef.current = typeof next === 'function' ? next(notesRef.current) : next;
    setNotesState(notesRef.current);
  }, []);

  const saver = useMemo(() => createNoteSaver({
    send: (n) => NotesApi.save({ id: n.id, title: n.title, body: n.body, tags: n.tags }),
    saved: (sentId, reply) => {
      const newId = Number(reply?.id) || sentId;
      const time = Number(reply?.update_time) || 0;
      setNotes((l) => l.map((n) => (n.id === sentId ? { ...n, id: newId, ...(time ? { update_time: time } : {}) } : n)));
      if (newId !== sentId) setSelected((s) => (s === sentId ? newId : s));
    },
    failed: (e) => reportFailure(toast, e, '保存失败'),
    indicator: setIndicator,
  }), [setNotes, toast]);
  // Leaving the page sends what still waits.
  useEffect(() => () => { saver.flush(); saver.dispose(); }, [saver]);

  const list = view === 'normal' ? notes : trash;
  const shown = list.find((n) => n.id === selected) ?? list[0] ?? null;
  const visible = view === 'normal' ? notes.filter((n) => noteMatches(n, search)) : trash;

  useEffect(() => {
    NotesApi.list(0).then((r) => {
      const l = (Array.isArray(r?.list) ? r.list : []).map(readNote);
      setNotes(l);
      setSelected((s) => (s === 0 && l.length > 0 ? l[0].id : s));
    }, (e) => reportFailure(toast, e, '笔记加载失败')).finally(() => setLoading(false));
  }, [setNotes, toast]);

  const loadTrash = useCallback(() => {
    NotesApi.list(1).then((r) => setTrash((Array.isArray(r?.list) ? r.list : []).map(readNote)), (e) => reportFailure(toast, e, '回收站加载失败'));
  }, [toast]);

  // The editor shows the body of the shown note whenever that note (by id) or the view changes.
  const shownId = shown?.id ?? 0;
  const shownBody = shown?.body ?? '';
  const bodyRef = useRef(shownBody);
  bodyRef.current = shownBody;
  useEffect(() => {
    if (!editor) return;
    // A stored body is server HTML: cleaned before the editor parses it.
    editor.commands.setContent(sanitizeHtml(prepareBody(bodyRef.current)), false);
    setHtml(editor.getHTML());
  }, [editor, shownId, view]);

  const change = useCallback((patch: Partial<Pick<Note, 'title' | 'body' | 'tags'>>) => {
    if (!shown) return;
    if (view === 'trash') {
      // The trash is for reading: only the shown copy's tags change, nothing is sent.
      if (patch.tags) setTrash((l) => l.map((n) => (n.id === shown.id ? { ...n, tags: patch.tags! } : n)));
      return;
    }
    const current = notesRef.current.find((n) => n.id === shown.id);
    if (!current) return;
    const patched = { ...current, ...patch };
    setNotes((l) => l.map((n) => (n.id === patched.id ? patched : n)));
    saver.schedule(patched);
  }, [shown, view, saver, setNotes]);

  const onEditorChange = useCallback((h: string) => {
    setHtml(h);
    change({ body: h });
  }, [change]);

  const addTag = () => {
    const t = tagInput.trim();
    if (!t || !shown) { setTagInput(''); return; }
    setTagInput('');
    if (shown.tags.includes(t)) return;
    change({ tags: [...shown.tags, t] });
  };

  const newNote = async () => {
    setView('normal');
    setSearch('');
    try {
      const r = await NotesApi.save({ title: '无标题笔记', body: '', tags: [] });
      const t = Number(r?.update_time) || 0;
      const n: Note = { id: Number(r?.id) || 0, title: '无标题笔记', body: '', tags: [], create_time: t, update_time: t };
      setNotes((l) => [n, ...l]);
      setSelected(n.id);
    } catch (e) {
      reportFailure(toast, e, '新建失败');
    }
  };

  const trashNote = async (n: Note) => {
    try {
      await NotesApi.trash(n.id);
      const rest = notesRef.current.filter((x) => x.id !== n.id);
      setNotes(rest);
      if (shown?.id === n.id) setSelected(rest[0]?.id ?? 0);
      toast('已移入回收站', 'success');
    } catch (e) {
      reportFailure(toast, e, '操作失败');
    }
  };
  const restoreNote = async (n: Note) => {
    try {
      await NotesApi.restore(n.id);
      setTrash((l) => l.filter((x) => x.id !== n.id));
      NotesApi.list(0).then((r) => setNotes((Array.isArray(r?.list) ? r.list : []).map(readNote)), () => undefined);
      toast('已恢复', 'success');
    } catch (e) {
      reportFailure(toast, e, '恢复失败');
    }
  };
  const destroyNote = async (n: Note) => {
    try {
      await NotesApi.destroy(n.id);
      setTrash((l) => l.filter((x) => x.id !== n.id));
      toast('已彻底删除', 'success');
    } catch (e) {
      reportFailure(toast, e, '删除失败');
    }
  };

  const toggleView = () => {
    if (view === 'normal') { setView('trash'); loadTrash(); } else setView('normal');
  };

  const runAi = async (action: AiAction) => {
    const body = editor?.getHTML() ?? html;
    if (!shown || !hasText(body)) { toast('正文为空，无法处理', 'warning'); return; }
    setAi(action);
    try {
      const reply = await callAgentChat({ messages: [{ role: 'user', content: `${AI_INSTRUCTIONS[action]}\n\n${stripTags(body)}` }] });
      if (typeof reply.error === 'string' && reply.error) { reportFailure(toast, reply.error, 'AI 处理失败'); return; }
      const out = aiReplyToHtml(typeof reply.reply === 'string' ? reply.reply : '');
      if (!out || !editor) return;
      if (action === 'polish') editor.commands.setContent(sanitizeHtml(prepareBody(out)), false);
      else editor.chain().focus().insertContent(sanitizeHtml(`<h2>${action === 'summary' ? 'AI 总结' : 'AI 续写'}</h2>${out}`)).run();
      const next = editor.getHTML();
      setHtml(next);
      change({ body: next });
      toast('AI 已处理', 'success');
    } catch (e) {
      reportFailure(toast, e, 'AI 处理失败');
    } finally {
      setAi('');
    }
  };

  const toKb = async () => {
    if (!shown) return;
    try {
      const r = await NotesApi.toKb(shown.id);
      toast(r?.msg || r?.message || '已存入知识库', 'success');
    } catch (e) {
      reportFailure(toast, e, '存入失败');
    }
  };

  const exportAs = (kind: 'word' | 'pdf' | 'md') => {
    setExportOpen(false);
    const title = shown?.title ?? '';
    const content = editor?.getHTML() ?? html;
    if (kind === 'word') { const d = wordDocument(title, content); saveFile(d.text, d.name, d.type); return; }
    if (kind === 'md') { const d = markdownDocument(title, content); saveFile(d.text, d.name, d.type); return; }
    printInWindow(printDocument(title, content));
  };

  const applyTemplate = (body: string) => {
    if (!editor) return;
    editor.commands.setContent(sanitizeHtml(prepareBody(body)), false);
    const next = editor.getHTML();
    setHtml(next);
    change({ body: next });
  };

  const startDrag = (e: ReactMouseEvent) => {
    e.preventDefault();
    const x0 = e.clientX;
    const w0 = width;
    setDragging(true);
    const move = (ev: MouseEvent) => setWidth(Math.min(MAX_W, Math.max(MIN_W, w0 + ev.clientX - x0)));
    const up = () => { setDragging(false); window.removeEventListener('mousemove', move); window.removeEventListener('mouseup', up); };
    window.addEventListener('mousemove', move);
    window.addEventListener('mouseup', up);
  };

  return (
    <div className={`nt${dragging ? ' dragging' : ''}`}>
      <aside className="nt-side" style={{ width }}>
        {view === 'normal' && <input className="nt-search" placeholder="搜索标题 / 标签 / 正文" value={search} onChange={(e) => setSearch(e.target.value)} />}
        <div className="nt-side-head">
          <span>我的笔记</span>
          <button type="button" className="nt-link" onClick={toggleView}>{view === 'normal' ? `回收站${trash.length > 0 ? `(${trash.length})` : ''}` : '返回笔记'}</button>
          {view === 'normal' && <button type="button" className="nt-add" title="新建笔记" aria-label="新建笔记" onClick={() => void newNote()}>+</button>}
        </div>
        <div className="nt-list">
          {visible.map((n) => (
            <div key={n.id} className={`nt-row${shown?.id === n.id ? ' on' : ''}`} data-note={n.id} onClick={() => setSelected(n.id)}>
              <div className="nt-row-title">{n.title || '无标题笔记'}</div>
              <div className="nt-row-meta">{noteTime(n)} {n.tags.slice(0, 3).map((t) => `#${t}`).join(' ')}</div>
              <span className="nt-row-icons" onClick={(e) => e.stopPropagation()}>
                {view === 'normal'
                  ? <button type="button" title="移入回收站" aria-label="移入回收站" onClick={() => void trashNote(n)}>🗑</button>
                  : <>
                    <button type="button" title="恢复" aria-label="恢复" onClick={() => void restoreNote(n)}>↩</button>
                    <button type="button" title="彻底删除" aria-label="彻底删除" onClick={() => void destroyNote(n)}>✕</button>
                  </>}
              </span>
            </div>
          ))}
        </div>
      </aside>
      <div className="nt-resize" title="拖动调整宽度" onMouseDown={startDrag} />
      <main className="nt-main">
        {!shown && (
          <div className="nt-empty">
            {loading && <div>加载中…</div>}
            <div>还没有笔记</div>
            <div>点击左上角「+」新建第一篇笔记</div>
          </div>
        )}
        <div style={shown ? undefined : { display: 'none' }}>
          <div className="nt-head">
            <input ref={titleRef} className="nt-title" placeholder="请输入标题" value={shown?.title ?? ''}
              size={Math.max(5, [...(shown?.title ?? '')].length)}
              onFocus={() => setTitleFocus(true)} onBlur={() => setTitleFocus(false)} onChange={(e) => change({ title: e.target.value })} />
            {!titleFocus && <button type="button" className="nt-pencil" title="编辑标题" aria-label="编辑标题" onClick={() => titleRef.current?.focus()}>✎</button>}
            <div className="nt-head-actions">
              {(Object.keys(AI_LABELS) as AiAction[]).map((a) => (
                <button key={a} type="button" disabled={ai !== ''} onClick={() => void runAi(a)}>{ai === a ? '处理中…' : AI_LABELS[a]}</button>
              ))}
              <button type="button" title="存入知识库（供 AI 检索）" onClick={() => void toKb()}>存知识库</button>
              <span className="nt-export" onMouseLeave={() => setExportOpen(false)}>
                <button type="button" onClick={() => setExportOpen((o) => !o)}>导出</button>
                {exportOpen && (
                  <div className="nt-export-menu">
                    <button type="button" onClick={() => exportAs('word')}>Word 文档</button>
                    <button type="button" onClick={() => exportAs('pdf')}>PDF</button>
                    <button type="button" onClick={() => exportAs('md')}>Markdown</button>
                  </div>
                )}
              </span>
            </div>
          </div>
          <div className="nt-sub">{INDICATOR[indicator]} · 仅本人可见</div>
          <div className="nt-tags">
            {(shown?.tags ?? []).map((t) => (
              <span key={t} className="nt-tag">#{t}<button type="button" aria-label={`删除标签 ${t}`} onClick={() => change({ tags: shown!.tags.filter((x) => x !== t) })}>×</button></span>
            ))}
            <input className="nt-tag-input" placeholder="+ 标签" value={tagInput} onChange={(e) => setTagInput(e.target.value)}
              onKeyDown={(e) => { if (e.key === 'Enter') addTag(); }} onBlur={addTag} />
          </div>
          <NoteEditor onReady={setEditor} onChange={onEditorChange} upload={(f) => uploadImage(f)} toast={toast} />
          {shown && !hasText(html) && (
            <div className="nt-templates">
              <div>直接输入正文，也可以选择一个模板：</div>
              <div className="nt-template-grid">
                {TEMPLATES.map((t) => (
                  <button key={t.title} type="button" className="nt-template" onClick={() => applyTemplate(t.body)}>
                    <span>{t.icon}</span><b>{t.title}</b><small>来自衡岫推荐模板</small>
                  </button>
                ))}
                <div className="nt-template more"><b>更多模板</b><small>敬请期待</small></div>
              </div>
            </div>
          )}
        </div>
      </main>
    </div>
  );
}

// The PDF export: a window of the app's origin gets the document, then its print dialog.
function printInWindow(doc: string) {
  const w = openWindow(PRINT_PAGE);
  if (!w) return;
  try { w.resizeTo(820, 900); } catch { /* the shell sizes its windows itself */ }
  let done = false;
  const write = () => {
    if (done) return;
    done = true;
    w.document.open();
    w.document.write(doc); // sanitised: printDocument cleans the body
    w.document.close();
    setTimeout(() => w.print(), 300);
  };
  if (w.document.readyState === 'complete' && w.location.pathname === PRINT_PAGE) write();
  else w.addEventListener('load', write);
}
