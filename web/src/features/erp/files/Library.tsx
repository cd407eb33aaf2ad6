// "网盘资料" (the frame's auxiliary page `netdisk`): the merchant's files in
// four categories with upload, preview, rename, move, share, delete, notes and
// the exported list. Its messages go through the workbench toast.
import { useCallback, useEffect, useRef, useState } from 'react';
import { openWindow, saveFile } from '../../../desktop/browser';
import { CSV_TYPE } from '../../../list/csv';
import { ErpApi, failureNotice, listOf, num, str, unwrap } from '../../../list/erp/api';
import { fmtSize } from '../../../list/erp/format';
import { Card, ErpDialog, ErpTable, Field, KV, SearchField, StatGrid } from '../../../list/erp/kit';
import { ALL, catParam, CATS, exportName, exportText, extLabel, fileTime, kindOf, MAX_BYTES, openable, uploadTarget } from './library';
import { ask } from '../../../list/erp/ask';
import { reportFailure, type ToastKind } from '../../../core/toast';

type Rec = Record<string, unknown>;
type Open = { kind: 'rename' | 'move' | 'preview'; file: Rec } | { kind: 'note' } | null;

const ICON = { image: '🖼', media: '🎬', doc: '📄' } as const;
const SORTS = [['time', '按更新时间'], ['name', '按名称'], ['size', '按大小']] as const;

export function Library({ toast, cat: initial, onBack }: { toast(text: string, kind?: ToastKind): void; cat: string; onBack(): void }) {
  const [cat, setCat] = useState(initial === ALL || (CATS as readonly string[]).includes(initial) ? initial : ALL);
  const [q, setQ] = useState('');
  const [src, setSrc] = useState('');
  const [sort, setSort] = useState('time');
  const [reply, setReply] = useState<Rec>({});
  const [loading, setLoading] = useState(false);
  const [loaded, setLoaded] = useState(false);
  const [open, setOpen] = useState<Open>(null);
  const chooser = useRef<HTMLInputElement>(null);

  // A failure's text, unless the request wrapper has just shown that very text.
  const fail = useCallback((e: unknown, fallback: string) => {
    const t = failureNotice(e, fallback);
    if (t) toast(t, 'error');
  }, [toast]);
  const load = useCallback(async () => {
    setLoading(true);
    try {
      setReply(unwrap(await ErpApi.get('lib/list', { cat: catParam(cat), q: q.trim(), src, sort })));
      setLoaded(true);
    } catch (e) {
      fail(e, '资料加载失败');
    } finally {
      setLoading(false);
    }
  }, [cat, q, src, sort, fail]);
  useEffect(() => void load(), [load]);

  const rows = listOf(reply);
  const kpi = unwrap(reply.kpi);
  const sources = Array.isArray(reply.sources) ? reply.sources.map(str) : [];
  const act = async (run: () => Promise<unknown>, done: string) => {
    try {
      await run();
      toast(done, 'success');
      setOpen(null);
      await load();
    } catch (e) {
      fail(e, '操作失败');
    }
  };

  const upload = async (files: FileList | null) => {
    const target = uploadTarget(cat);
    let n = 0;
    for (const f of Array.from(files ?? [])) {
      if (f.size > MAX_BYTES) {
        toast(`${f.name}：单文件上限 200 MB`, 'success');
        continue;
      }
      const form = new FormData();
      form.append('cat', target);
      form.append('file', f, f.name);
      try {
        await ErpApi.post('lib/upload', form);
        n++;
      } catch (e) {
        reportFailure(toast, e, `${f.name}：上传失败`);
      }
    }
    if (n > 0) toast(`已上传 ${n} 个文件到「${target}」`, 'success');
    if (chooser.current) chooser.current.value = '';
    await load();
  };
  const remove = async (f: Rec) => {
    if (!(await ask('删除资料', `确定删除「${str(f.name)}」？删除后不再出现在列表中。`, { ok: '删除', danger: true }))) return;
    await act(() => ErpApi.post('lib/delete', { id: num(f.id) }), '已删除');
  };
  const exportList = () => {
    saveFile(exportText(rows), exportName(cat), CSV_TYPE);
    toast(`已导出 ${rows.length} 条清单`, 'success');
  };

  return (
    <div className="erp-lib">
      <nav className="erp-mods" aria-label="网盘资料">
        <button type="button" className="erp-link" onClick={onBack}>‹ 返回概览</button>
        {[ALL, ...CATS].map((c) => <button type="button" key={c} className={c === cat ? 'on' : ''} onClick={() => setCat(c)}>{c}</button>)}
      </nav>
      <StatGrid stats={[
        { label: '全部文件', value: num(kpi.files), note: `${fmtSize(kpi.size)} · ${kpi.cats === undefined ? 4 : num(kpi.cats)} 个分类` },
        { label: '存储占用', value: fmtSize(kpi.size), note: '单文件上限 200 MB' },
        { label: '本周新增', value: num(kpi.week), note: '近 7 天内上传或更新' },
        { label: '已共享', value: num(kpi.shared), note: '共享给团队成员的文件' },
      ]} />
      <Card
        title={cat}
        sub={cat === ALL ? '网盘资料统一管理图片 / 笔记 / 文档类素材，支持上传、分发与共享' : `「${cat}」分类下的文件，可预览、重命名、移动或删除`}
        actions={(
          <>
            <button type="button" className="erp-link" onClick={() => setOpen({ kind: 'note' })}>+ 新建笔记</button>
            <button type="button" className="erp-btn erp-primary" onClick={() => chooser.current?.click()}>上传文件</button>
            <button type="button" className="erp-btn" disabled={rows.length === 0} onClick={exportList}>导出清单</button>
            <input ref={chooser} type="file" multiple hidden aria-label="选择文件" onChange={(e) => void upload(e.target.files)} />
          </>
        )}
      >
        <div className="erp-toolbar">
          <SearchField value={q} onChange={setQ} placeholder="搜索文件名 / 上传人 / 来源" />
          <select className="erp-inp" aria-label="来源" value={src} onChange={(e) => setSrc(e.target.value)}>
            <option value="">全部来源</option>
            {sources.map((s) => <option key={s} value={s}>{s}</option>)}
          </select>
          <select className="erp-inp" aria-label="排序" value={sort} onChange={(e) => setSort(e.target.value)}>
            {SORTS.map(([k, label]) => <option key={k} value={k}>{label}</option>)}
          </select>
        </div>
        <ErpTable rows={rows} rowKey={(f) => num(f.id)} empty={loaded ? '该分类下暂无文件，点上方「上传文件」添加' : ''} columns={[
          {
            title: '文件名', render: (f) => (
              <div className="erp-goods-cell">
                <span aria-hidden>{ICON[kindOf(f)]}</span>
                <div><div>{str(f.name)}</div><div className="erp-card-sub">{`${extLabel(f)}${num(f.shared) === 1 ? ' · 已共享' : ''}`}</div></div>
              </div>
            ),
          },
          { title: '分类', render: (f) => str(f.cat) },
          { title: '大小', render: (f) => fmtSize(f.size) },
          { title: '上传人', render: (f) => str(f.uploader) || '—' },
          { title: '来源', render: (f) => str(f.src) || '—' },
          { title: '更新时间', render: (f) => fileTime(f.updated_at) },
          {
            title: '操作', render: (f) => (
              <span>
                <button type="button" className="erp-link" onClick={() => setOpen({ kind: 'preview', file: f })}>预览</button>
                <button type="button" className="erp-link" onClick={() => setOpen({ kind: 'rename', file: f })}>重命名</button>
                <button type="button" className="erp-link" onClick={() => setOpen({ kind: 'move', file: f })}>移动</button>
                <button type="button" className="erp-link" onClick={() => void remove(f)}>删除</button>
              </span>
            ),
          },
        ]} />
        <footer className="erp-foot">
          <span>{`共 ${rows.length} 个文件 · 合计 ${fmtSize(reply.list_size)}`}</span>
          <span>{loading && '加载中…'} <button type="button" className="erp-link" onClick={onBack}>返回概览</button></span>
        </footer>
      </Card>
      {open?.kind === 'rename' && <RenameDialog file={open.file} toast={toast} onClose={() => setOpen(null)} onSave={(name) => act(() => ErpApi.post('lib/rename', { id: num(open.file.id), name }), '已重命名')} />}
      {open?.kind === 'move' && (
        <MoveDialog file={open.file} onClose={() => setOpen(null)} onSave={(to) => (to === str(open.file.cat) ? setOpen(null) : act(() => ErpApi.post('lib/move', { id: num(open.file.id), cat: to }), `已移动到「${to}」`))} />
      )}
      {open?.kind === 'preview' && (
        <Preview file={open.file} onClose={() => setOpen(null)} onShare={() => {
          const on = num(open.file.shared) === 1 ? 0 : 1;
          return act(() => ErpApi.post('lib/share', { id: num(open.file.id), on }), on ? '已共享给团队' : '已取消共享');
        }} />
      )}
      {open?.kind === 'note' && (
        <NoteDialog toast={toast} onClose={() => setOpen(null)} onSave={async (name, content) => {
          try {
            await ErpApi.post('lib/note/save', { name, content });
            toast('笔记已创建', 'success');
            setOpen(null);
            if (cat === ALL || cat === '笔记') await load();
            else setCat('笔记');
          } catch (e) {
            fail(e, '保存失败');
          }
        }} />
      )}
    </div>
  );
}

function RenameDialog({ file, toast, onClose, onSave }: { file: Rec; toast(t: string, kind?: ToastKind): void; onClose(): void; onSave(name: string): void }) {
  const [name, setName] = useState(str(file.name));
  return (
    <ErpDialog open title="重命名" onClose={onClose} okText="保存" onOk={() => (name.trim() ? onSave(name.trim()) : toast('名称不能为空', 'warning'))}>
      <input className="erp-inp" style={{ width: '100%' }} aria-label="名称" value={name} onChange={(e) => setName(e.target.value)} />
    </ErpDialog>
  );
}

function MoveDialog({ file, onClose, onSave }: { file: Rec; onClose(): void; onSave(cat: string): void }) {
  const [to, setTo] = useState((CATS as readonly string[]).includes(str(file.cat)) ? str(file.cat) : CATS[0]);
  return (
    <ErpDialog open title={`移动「${str(file.name)}」`} onClose={onClose} okText="移动" onOk={() => onSave(to)}>
      <select className="erp-inp" aria-label="分类" value={to} onChange={(e) => setTo(e.target.value)}>{CATS.map((c) => <option key={c}>{c}</option>)}</select>
    </ErpDialog>
  );
}

function Preview({ file, onClose, onShare }: { file: Rec; onClose(): void; onShare(): void }) {
  const shared = num(file.shared) === 1;
  const url = openable(file.url);
  const footer = [
    <button key="c" type="button" className="erp-btn" onClick={onClose}>关闭</button>,
    <button key="s" type="button" className="erp-btn erp-primary" onClick={onShare}>{shared ? '取消共享' : '共享给团队'}</button>,
  ];
  return (
    <ErpDialog open title={str(file.name)} width={560} onClose={onClose} footer={footer}>
      <KV items={[
        ['分类', str(file.cat)],
        ['格式 / 大小', `${extLabel(file)} · ${fmtSize(file.size)}`],
        ['上传人', str(file.uploader)],
        ['来源', str(file.src)],
        ['更新时间', fileTime(file.updated_at)],
        ['共享状态', shared ? '已共享给团队' : '仅自己可见'],
      ]} />
      {str(file.cat) === '笔记' && str(file.content) && (
        <Field label="笔记正文"><div style={{ maxHeight: 240, overflow: 'auto', whiteSpace: 'pre-wrap' }}>{str(file.content)}</div></Field>
      )}
      {url && <button type="button" className="erp-link" onClick={() => openWindow(url)}>打开文件 ›</button>}
    </ErpDialog>
  );
}

function NoteDialog({ toast, onClose, onSave }: { toast(t: string, kind?: ToastKind): void; onClose(): void; onSave(name: string, content: string): void }) {
  const [name, setName] = useState('');
  const [content, setContent] = useState('');
  return (
    <ErpDialog open title="新建笔记" width={620} onClose={onClose} okText="保存" onOk={() => (name.trim() ? onSave(name.trim(), content) : toast('请填写笔记标题', 'warning'))}>
      <Field label="标题"><input value={name} placeholder="笔记标题，如：客服话术-退款场景" onChange={(e) => setName(e.target.value)} /></Field>
      <Field label="正文"><textarea rows={8} value={content} placeholder="笔记正文…" onChange={(e) => setContent(e.target.value)} /></Field>
    </ErpDialog>
  );
}
