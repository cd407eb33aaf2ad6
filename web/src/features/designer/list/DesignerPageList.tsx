// 装修: the store's pages with a phone preview of the home page (or of a chosen
// page), the row actions, the platform's template library and the editor opener.
import '../../../list/backoffice/backoffice.css';
import { message, Modal } from 'antd';
import { QRCodeCanvas } from 'qrcode.react';
import { useCallback, useEffect, useState } from 'react';
import { isRecord } from '../../../core/json';
import { shopBase } from '../../../core/serverBases';
import { SiteStore } from '../../../core/stores/siteStore';
import { isDesktopShell, openDiyEditorWindow } from '../../../desktop/bridge';
import { formatTime } from '../../../list/backoffice/format';
import { storeId } from '../../../list/backoffice/store';
import { diyApi, replyMessage, SAVED_CHANNEL, SAVED_SIGNAL, type DiyApi } from '../api';
import { PageDesigner } from '../editor/PageDesigner';
import { dataOf, normalisePage } from '../model/normalise';
import type { DiyComponent, DiyRow } from '../model/types';
import { backgroundColour, PhoneComponents } from './PhonePreview';
import { rowActions, type RowAction } from './rowActions';
import '../editor/designer.css';

const PAGE_SIZE = 10;

function rowsOf(reply: unknown): { list: DiyRow[]; count: number } {
  const d = dataOf(reply);
  const r = isRecord(d) ? d : {};
  const list = Array.isArray(r.list) ? (r.list as DiyRow[]) : Array.isArray(d) ? (d as DiyRow[]) : [];
  return { list, count: Number(r.count ?? list.length) || 0 };
}

/** The storefront address of a template's preview. */
/** A time as day and clock, each kept whole: a narrow column breaks only between them. */
const timeCell = (s: string) => s.split(' ').map((part, i) => <span key={i}>{i > 0 ? ' ' : ''}{part}</span>);

export function storefrontUrl(merId: number, diyId: number, now = Date.now()): string {
  return `${shopBase()}/pages/admin/storeDiy/index?id=${merId}&diy_id=${diyId}&inner_frame=1&time=${now}`;
}

/** Listens for the editor window's saved signal, on the channel and as a window message. */
export function useSavedSignal(onSaved: () => void): void {
  useEffect(() => {
    const ch = typeof BroadcastChannel === 'undefined' ? null : new BroadcastChannel(SAVED_CHANNEL);
    const hit = (e: MessageEvent) => e.data === SAVED_SIGNAL && onSaved();
    ch?.addEventListener('message', hit);
    window.addEventListener('message', hit);
    return () => {
      ch?.close();
      window.removeEventListener('message', hit);
    };
  }, [onSaved]);
}

const confirm = (title: string, danger: boolean) =>
  new Promise<boolean>((resolve) => {
    Modal.confirm({ title, okText: '确定', cancelText: '取消', okButtonProps: { danger }, onOk: () => resolve(true), onCancel: () => resolve(false) });
  });

interface Editing { mode: 'add' | 'edit'; id: number; name: string; opened: number }

function Table({ rows, loading, empty, actions }: { rows: DiyRow[]; loading: boolean; empty: string; actions(r: DiyRow): JSX.Element }) {
  return (
    <div className="dz-table-wrap">
      <table className="dz-table">
        <thead>
          <tr><th>页面ID</th><th>模板名称</th><th>添加时间</th><th>更新时间</th><th className="dz-sticky">操作</th></tr>
        </thead>
        <tbody>
          {loading ? (
            <tr><td colSpan={5} className="dz-cell-note">加载中…</td></tr>
          ) : rows.length === 0 ? (
            <tr><td colSpan={5} className="dz-cell-note">{empty}</td></tr>
          ) : rows.map((r) => (
            <tr key={r.id} data-id={r.id}>
              <td>{r.id}</td>
              <td>{r.name}</td>
              <td className="dz-time">{timeCell(formatTime(r.add_time))}</td>
              <td className="dz-time">{timeCell(formatTime(r.update_time))}</td>
              <td className="dz-sticky">{actions(r)}</td>
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}

function PreviewDialog({ api, tpl, onClose }: { api: DiyApi; tpl: DiyRow; onClose(): void }) {
  const [code, setCode] = useState('');
  const [url] = useState(() => storefrontUrl(storeId(), tpl.id));
  useEffect(() => {
    let live = true;
    api.review(tpl.id).then((r) => {
      const d = dataOf(r);
      const img = isRecord(d) ? d.image : undefined;
      if (live && typeof img === 'string' && /^(https?:|data:image\/)/.test(img)) setCode(img);
    }, () => undefined);
    return () => {
      live = false;
    };
  }, [api, tpl.id]);
  return (
    <Modal open title="预览" width={520} footer={null} onCancel={onClose}>
      <div className="dz-codes">
        <figure>
          <QRCodeCanvas value={url} size={320} marginSize={1} style={{ width: 160, height: 160 }} />
          <figcaption>{`公众号二维码（${tpl.name ?? ''}）`}</figcaption>
        </figure>
        <figure>
          {code ? <img src={code} alt="" width={160} height={160} /> : <div className="dz-code-wait">生成中…</div>}
          <figcaption>小程序二维码</figcaption>
        </figure>
      </div>
    </Modal>
  );
}

function Library({ api, onClose, onChosen, onPreview }: { api: DiyApi; onClose(): void; onChosen(): void; onPreview(r: DiyRow): void }) {
  const [rows, setRows] = useState<DiyRow[]>([]);
  const [count, setCount] = useState(0);
  const [loading, setLoading] = useState(true);
  useEffect(() => {
    let live = true;
    api.library({ page: 1, limit: PAGE_SIZE }).then((r) => {
      if (!live) return;
      const { list, count: n } = rowsOf(r);
      setRows(list);
      setCount(n);
    }, () => undefined).finally(() => live && setLoading(false));
    return () => {
      live = false;
    };
  }, [api]);
  const choose = async (r: DiyRow) => {
    try {
      const reply = await api.copy(r.id);
      void message.success(replyMessage(reply, '复制成功'));
      onChosen();
    } catch {
      // the request has said why
    }
  };
  return (
    <Modal open title="店铺装修模板(平台创建)" width={720} footer={null} onCancel={onClose}>
      <Table
        rows={rows}
        loading={loading}
        empty="暂无模板"
        actions={(r) => (
          <span className="dz-actions">
            <button type="button" className="dz-link" onClick={() => void choose(r)}>选择模板</button>
            <button type="button" className="dz-link" onClick={() => onPreview(r)}>预览</button>
          </span>
        )}
      />
      <div className="dz-total">{`共 ${count} 条`}</div>
    </Modal>
  );
}

/** The back office mounts it as a page; of the page's context it needs nothing. */
export function DesignerPageList({ api = diyApi }: { api?: DiyApi; [context: string]: unknown }) {
  const current = SiteStore((s) => s.current);
  const [page, setPage] = useState(1);
  const [name, setName] = useState('');
  const [rows, setRows] = useState<DiyRow[]>([]);
  const [count, setCount] = useState(0);
  const [loading, setLoading] = useState(false);
  const [previewId, setPreviewId] = useState<number | null>(null);
  const [preview, setPreview] = useState<{ components: DiyComponent[]; bg: string }>({ components: [], bg: '#f5f5f5' });
  const [refresh, setRefresh] = useState(0);
  const [library, setLibrary] = useState(false);
  const [qr, setQr] = useState<DiyRow | null>(null);
  const [editing, setEditing] = useState<Editing | null>(null);

  const reload = useCallback(() => setRefresh((n) => n + 1), []);
  useSavedSignal(reload);

  useEffect(() => {
    let live = true;
    setLoading(true);
    api.list({ page, limit: PAGE_SIZE, name: name || undefined }).then((r) => {
      if (!live) return;
      const { list, count: n } = rowsOf(r);
      setRows(list);
      setCount(n);
    }, () => undefined).finally(() => live && setLoading(false));
    return () => {
      live = false;
    };
  }, [api, page, name, refresh, current]);

  useEffect(() => {
    let live = true;
    (previewId === null ? api.home() : api.detail(previewId)).then((r) => {
      if (!live) return;
      const p = normalisePage(r);
      setPreview({ components: p.components, bg: backgroundColour(p.background) });
    }, () => live && setPreview({ components: [], bg: '#f5f5f5' }));
    return () => {
      live = false;
    };
  }, [api, previewId, refresh, current]);

  const openEditor = (mode: 'add' | 'edit', id: number, pageName: string) => {
    if (!storeId()) return void message.warning('请先选择店铺');
    if (isDesktopShell()) void openDiyEditorWindow(mode, id, pageName);
    else setEditing({ mode, id, name: pageName, opened: Date.now() });
  };

  const act = async (a: RowAction, r: DiyRow) => {
    try {
      if (a === '编辑') return openEditor('edit', r.id, r.name || '商户首页');
      if (a === '预览') return setPreviewId(r.id);
      if (a === '设为首页') {
        if (!(await confirm('把该模板设为首页', false))) return;
        void message.success(replyMessage(await api.setHome(r.id), '已设为首页'));
        setPreviewId(r.id);
        reload();
      } else if (a === '删除') {
        if (!(await confirm('删除模板吗', true))) return;
        void message.success(replyMessage(await api.remove(r.id), '删除成功'));
        reload();
      } else if (a === '恢复初始设置') {
        void message.success(replyMessage(await api.recover(r.id), '已恢复初始设置'));
        reload();
      } else if (a === '复制') {
        void message.success(replyMessage(await api.copy(r.id), '复制成功'));
        reload();
      }
    } catch {
      // the request has shown its failure; nothing changes
    }
  };

  if (editing) {
    return (
      <div className="dz-inplace" data-page="designerPages">
        <PageDesigner
          key={editing.opened}
          mode={editing.mode}
          pageId={editing.id}
          name={editing.name}
          api={api}
          onBack={() => { setEditing(null); reload(); }}
          onSaved={reload}
          onIdChanged={(id) => setEditing((e) => (e ? { ...e, mode: 'edit', id } : e))}
        />
      </div>
    );
  }

  const pages = Math.max(1, Math.ceil(count / PAGE_SIZE));
  return (
    <div className="bo-page dz-list" data-page="designerPages">
      <div className="dz-list-head">
        <h3>装修</h3>
        <input className="dz-input dz-search" placeholder="请输入模板名称" value={name} onChange={(e) => { setName(e.target.value); setPage(1); }} />
      </div>
      <div className="dz-list-main">
        <div className="dz-list-left">
          <div className="dz-mini-phone">
            <div className="dz-mini-page" style={{ background: preview.bg }}>
              <PhoneComponents components={preview.components} empty="暂无装修内容" />
            </div>
          </div>
          <div className="dz-mini-caption">
            {previewId === null ? '当前店铺首页' : (
              <>
                {`模板预览 #${previewId}`}
                <button type="button" className="dz-link" onClick={() => setPreviewId(null)}>返回首页预览</button>
              </>
            )}
          </div>
        </div>
        <div className="dz-list-right">
          <div className="dz-list-bar">
            <button type="button" className="bo-btn primary" onClick={() => openEditor('add', 0, '商户首页')}>＋ 添加</button>
            <button type="button" className="bo-btn" onClick={() => setLibrary(true)}>模板库</button>
          </div>
          <p className="dz-note">注：初次进入该页面，可点击[添加]创建店铺首页模板，也可点击[模板库]，选择使用平台创建的店铺模板。</p>
          <Table
            rows={rows}
            loading={loading}
            empty="暂无装修模板"
            actions={(r) => (
              <span className="dz-actions">
                {rowActions(r).map((a, i) => <button type="button" key={`${a}${i}`} className="dz-link" onClick={() => void act(a, r)}>{a}</button>)}
              </span>
            )}
          />
          <div className="dz-pager">
            <span>{`共 ${count} 条`}</span>
            <button type="button" disabled={page <= 1} onClick={() => setPage(page - 1)}>上一页</button>
            <span>{page}</span>
            <span>{' / '}</span>
            <span>{pages}</span>
            <button type="button" disabled={page >= pages} onClick={() => setPage(page + 1)}>下一页</button>
          </div>
        </div>
      </div>
      {library && (
        <Library
          api={api}
          onClose={() => setLibrary(false)}
          onChosen={() => { setLibrary(false); reload(); }}
          onPreview={(r) => { setLibrary(false); setQr(r); }}
        />
      )}
      {qr && <PreviewDialog api={api} tpl={qr} onClose={() => setQr(null)} />}
    </div>
  );
}
