// The documents tab: figures, the paged document table, the detail dialog with
// chunks and versions, the document dialog, reindex, enable/disable and delete.
import './kb.css';
import { Button, Modal, Tag } from 'antd';
import { useCallback, useEffect, useRef, useState } from 'react';
import { wasShown } from '../../core/http';
import { FieldFormDialog } from './FieldFormDialog';
import type { FieldDef, FormValues } from './fieldForm';
import { KbAgentApi, KbApi } from './kbApi';
import { saveDocument, toggleBody } from './docFlows';
import { canRollback, docFigures, docPage, revisionLabel, revisionNote, statusTone, type KbChunk, type KbDoc, type KbRevision } from './kbModel';
import { Figures } from './parts';
import type { ToastKind } from '../../core/toast';

const DOC_FIELDS: FieldDef[] = [
  { key: 'name', label: '文档标题', type: 'text', required: true, placeholder: '如：常见物流异常处理 SOP' },
  // Not checked by the form: an imported file stands in for it (saveDocument says what is missing).
  { key: 'content', label: '文档内容', type: 'textarea', rows: 6, placeholder: '输入文档正文，AI 将据此切分分片并参与检索' },
  { key: 'file', label: '或导入本地文件（.txt / .md / .csv）', type: 'file', accept: '.txt,.md,.text,.csv' },
  { key: 'tip', label: '', type: 'tip', hint: '保存后自动生成索引（按内容语义切分分片并参与检索）。关联店铺在右上角「管理」里配置。' },
];

const fail = (toast: (t: string, kind?: ToastKind) => void, e: unknown) => { if (!wasShown(e)) toast(e instanceof Error ? e.message : String(e), 'error'); };

export function StatusWord({ status }: { status: string }) {
  const tone = statusTone(status);
  return <span className={`kb-status ${tone}`} data-status={status}>{tone === 'ok' && <i className="kb-dot" />}{status}</span>;
}

interface Detail { doc: KbDoc; chunks: KbChunk[]; revisions: KbRevision[]; loading: boolean }

export function DocsTab({ kbId, toast }: { kbId: number; toast(t: string, kind?: ToastKind): void }) {
  const [docs, setDocs] = useState<KbDoc[]>([]);
  const [shops, setShops] = useState<Record<string, string[]>>({});
  const [page, setPage] = useState(1);
  const [form, setForm] = useState<{ editing: KbDoc | null; initial: FormValues } | null>(null);
  const [detail, setDetail] = useState<Detail | null>(null);
  const [version, setVersion] = useState<{ rev: KbRevision; label: string } | null>(null);
  const detailId = useRef(0);
  detailId.current = detail?.doc.id ?? 0;

  const reload = useCallback(async () => {
    if (!kbId) return;
    try {
      const [d, s] = await Promise.all([KbApi.docs(kbId), KbApi.shops(kbId)]);
      setDocs(d);
      setShops(s.map);
    } catch { /* the list stays as it was */ }
  }, [kbId]);
  useEffect(() => { void reload(); }, [reload]);

  const storesOf = (d: KbDoc) => shops[String(d.id)] ?? [];
  const loadDetail = async (d: KbDoc) => {
    const [det, revs] = await Promise.all([KbApi.detail(kbId, d.id).catch(() => null), KbAgentApi.revisions(d.id).catch(() => [])]);
    if (detailId.current !== d.id) return;
    setDetail({ doc: det ? { ...d, ...det.doc, id: d.id } : d, chunks: det?.chunks ?? [], revisions: revs, loading: false });
  };
  const view = (d: KbDoc) => {
    detailId.current = d.id;
    setDetail({ doc: d, chunks: [], revisions: [], loading: true });
    void loadDetail(d);
  };
  const reindex = async (d: KbDoc) => {
    try {
      const det = await KbApi.detail(kbId, d.id);
      if (!det.doc.content.trim()) { toast('该文档暂无正文，请先导入内容', 'warning'); return; }
      await KbAgentApi.reindex(d.id, d.name, det.doc.content);
      await reload();
      toast(`「${d.name}」已按语义重新切片`, 'success');
    } catch (e) { fail(toast, e); }
  };
  const toggle = async (d: KbDoc) => {
    const { body, done } = toggleBody(kbId, d);
    try {
      await KbApi.saveDoc(body);
      await reload();
      if (detailId.current === d.id) void loadDetail({ ...d, status: String(body.status) });
      toast(done, 'success');
    } catch (e) { fail(toast, e); }
  };
  const remove = (d: KbDoc) => {
    Modal.confirm({
      title: `删除「${d.name}」？`, content: '删除后该文档不再参与 AI 检索，不可恢复。', okText: '删除', okButtonProps: { danger: true }, cancelText: '取消',
      onOk: async () => {
        try { await KbApi.deleteDoc(kbId, d.id); await reload(); toast('已删除', 'success'); } catch (e) { fail(toast, e); }
      },
    });
  };
  const edit = async (d: KbDoc) => {
    const content = await KbApi.detail(kbId, d.id).then((r) => r.doc.content, () => d.content);
    setForm({ editing: { ...d, content }, initial: { name: d.name, content } });
  };
  const save = async (values: FormValues) => {
    if (!form) return;
    const out = await saveDocument({ saveDoc: KbApi.saveDoc, ingest: KbAgentApi.ingest }, kbId, form.editing, values);
    if (!out.ok) { if (out.text) toast(out.text, out.kind); return; }
    await reload();
    setForm(null);
    if (out.text) toast(out.text, out.kind);
  };
  const rollback = async (rev: KbRevision, label: string) => {
    if (!detail) return;
    try {
      await KbAgentApi.rollback(rev.id);
      await reload();
      await loadDetail(detail.doc);
      toast(`已回滚到 ${label}`, 'success');
    } catch (e) { fail(toast, e); }
  };

  const fig = docFigures(docs, shops);
  const p = docPage(docs, page);
  const d = detail?.doc;
  return (
    <div>
      <Figures items={[
        ['知识文档', fig.total, `启用 ${fig.enabled} · 停用 ${fig.disabled}`],
        ['已索引', fig.indexed, `待审核 ${fig.pending} 篇`],
        ['总分片', fig.chunks, '被客服 / 培训 / 售后检索'],
        ['关联小店', fig.stores, '勾选了本库文档的店铺'],
      ]} />
      <div className="kb-panel">
        <div className="kb-panel-head">
          <div><div className="kb-panel-title">知识文档</div>
            <div className="kb-muted">客服 / 培训 / 售后的 LLM 知识库，支持关联店铺 / 停用 / 重新索引 / 版本留痕 / 分片查看</div></div>
          <Button type="primary" onClick={() => setForm({ editing: null, initial: { name: '', content: '', source: '手册上传', status: '已索引' } })}>添加文档</Button>
        </div>
        <table className="kb-table" data-table="docs">
          <thead><tr><th>文档</th><th>关联小店</th><th>分片</th><th>状态</th><th>更新</th><th>操作</th></tr></thead>
          <tbody>
            {p.rows.length === 0 && <tr><td colSpan={6} className="kb-empty">没有匹配的文档</td></tr>}
            {p.rows.map((x) => (
              <tr key={x.id} data-doc={x.id}>
                <td><div className="kb-name">{x.name}</div><div className="kb-muted">{`${x.source}·更新 ${x.update}`}</div></td>
                <td>{storesOf(x).length ? storesOf(x).map((n) => <Tag key={n}>{n}</Tag>) : <span className="kb-muted">未关联店铺</span>}</td>
                <td>{x.chunks}</td>
                <td><StatusWord status={x.status} /></td>
                <td>{x.update}</td>
                <td className="kb-ops">
                  <a onClick={() => view(x)}>查看切片</a><a onClick={() => void edit(x)}>编辑</a><a onClick={() => void reindex(x)}>重新索引</a>
                  <a onClick={() => void toggle(x)}>{x.status === '已停用' ? '启用' : '停用'}</a><a className="danger" onClick={() => remove(x)}>删除</a>
                </td>
              </tr>
            ))}
          </tbody>
        </table>
        <div className="kb-footer">
          <span data-footer="docs">{p.footer}</span>
          <span className="kb-pager">
            <Button size="small" disabled={p.page <= 1} onClick={() => setPage(p.page - 1)}>上一页</Button>
            {Array.from({ length: p.pages }, (_, i) => (
              <Button key={i} size="small" type={i + 1 === p.page ? 'primary' : 'default'} onClick={() => setPage(i + 1)}>{i + 1}</Button>
            ))}
            <Button size="small" disabled={p.page >= p.pages} onClick={() => setPage(p.page + 1)}>下一页</Button>
          </span>
        </div>
      </div>
      <FieldFormDialog open={!!form} title={form?.editing ? `编辑文档·${form.editing.name}` : '新增文档'} fields={DOC_FIELDS}
        initial={form?.initial ?? {}} onSave={save} onCancel={() => setForm(null)} />
      <Modal open={!!detail} width={940} title={d ? `文档详情·${d.name}` : ''} onCancel={() => setDetail(null)}
        styles={{ body: { maxHeight: 'calc(100vh - 220px)', overflowY: 'auto' } }}
        footer={d && [
          <Button key="del" danger onClick={() => { setDetail(null); remove(d); }}>删除</Button>,
          <Button key="tog" onClick={() => { setDetail({ ...detail!, doc: { ...d, status: d.status === '已停用' ? '已索引' : '已停用' } }); void toggle(d); }}>
            {d.status === '已停用' ? '启用' : '停用'}</Button>,
          <Button key="close" onClick={() => setDetail(null)}>关闭</Button>,
          <Button key="edit" type="primary" onClick={() => { setDetail(null); void edit(d); }}>编辑</Button>,
        ]}>
        {d && detail && (
          <div className="kb-detail">
            <div className="kb-section">基本信息</div>
            <div className="kb-kv"><span>状态</span><span><StatusWord status={d.status} />{d.status === '已索引' && '（可被检索）'}</span></div>
            <div className="kb-kv"><span>关联小店</span><span>{storesOf(d).length ? storesOf(d).join('、') : '未关联店铺'}</span></div>
            <div className="kb-kv"><span>分片 / 更新</span><span>{`${d.chunks} 片 · ${d.update}`}</span></div>
            <div className="kb-section">{`检索分片（${detail.chunks.length} 片）`}</div>
            {detail.chunks.length === 0 ? <div className="kb-muted">该文档暂无已索引分片，保存内容后自动生成</div>
              : detail.chunks.map((c, i) => (
                <div key={c.id} className="kb-chunk" data-chunk={c.id}>
                  <div><b>{`#${i + 1}`}</b> {c.title || '正文分片'} <span className="kb-muted">{c.status === 1 ? '已启用' : '已停用'}</span></div>
                  <div className="kb-text">{c.content}</div>
                </div>
              ))}
            <div className="kb-section">{`版本历史（${detail.revisions.length}）`}</div>
            {detail.revisions.length === 0 ? <div className="kb-muted">暂无版本记录，编辑正文后自动生成</div>
              : detail.revisions.map((r, i) => {
                const label = revisionLabel(detail.revisions.length, i);
                return (
                  <div key={r.id} className="kb-rev" data-revision={r.id}>
                    <b>{label}</b> <span>{revisionNote(r)}</span> <span className="kb-muted">{`${r.who} · ${r.time}`}</span>
                    <a onClick={() => setVersion({ rev: r, label })}>查看</a>
                    {canRollback(i) && <a onClick={() => void rollback(r, label)}>回滚到此版</a>}
                  </div>
                );
              })}
            <div className="kb-section">文档内容（完整）</div>
            <pre className="kb-pre">{d.content}</pre>
          </div>
        )}
      </Modal>
      <Modal open={!!version} width={720} title={version ? `版本内容·${version.label}` : ''} onCancel={() => setVersion(null)} footer={null}>
        {version && (
          <div className="kb-detail">
            <div className="kb-kv"><span>维护人</span><span>{version.rev.who}</span></div>
            <div className="kb-kv"><span>时间</span><span>{version.rev.time}</span></div>
            <div className="kb-kv"><span>说明</span><span>{revisionNote(version.rev)}</span></div>
            {version.rev.title && <div className="kb-kv"><span>文档标题</span><span>{version.rev.title}</span></div>}
            <div className="kb-section">正文快照</div>
            <pre className="kb-pre">{version.rev.content || '（该版本无正文）'}</pre>
          </div>
        )}
      </Modal>
    </div>
  );
}
