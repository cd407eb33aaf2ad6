// A notice's detail: an unread one is marked read first; the content is shown
// as text (never as HTML), keeping its line breaks.
import { useEffect, useState } from 'react';
import { call } from '../../../list/backoffice/api';
import { Dialog } from '../../../list/backoffice/basic';
import type { Row } from '../../../list/definePage';
import { reportFailure, type ToastKind } from '../../../core/toast';

type Rec = Record<string, unknown>;
const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));

/** Marks an unread notice read (only then), then loads its detail. */
export async function openNotice(row: Row): Promise<Rec> {
  const id = encodeURIComponent(text(row.notice_log_id));
  if (Number(row.is_read) === 0) await call('workbench', { method: 'post', path: `notice/read/${id}` });
  const d = await call('workbench', { method: 'get', path: `notice/detail/${id}` });
  return d && typeof d === 'object' ? (d as Rec) : {};
}

export function NoticeDialog({ row, toast, onRead, onClose }: { row: Row; toast(t: string, kind?: ToastKind): void; onRead(): void; onClose(): void }) {
  const [d, setD] = useState<Rec | null>(null);
  useEffect(() => {
    let live = true;
    openNotice(row).then((r) => {
      if (!live) return;
      setD({ ...row, ...r });
      onRead();
    }, (e) => {
      if (!live) return;
      reportFailure(toast, e, '查看失败');
      onClose();
    });
    return () => { live = false; };
    // Loaded once per opened dialog.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);
  const content = text(d?.notice_content);
  return (
    <Dialog title={text(d?.notice_title ?? row.notice_title) || '公告详情'} width={640} onClose={onClose}>
      {d ? (
        <>
          <div className="bo-note">{text(d.create_time)} {text(d.type_str)}</div>
          <div className="bo-notice-content" style={{ whiteSpace: 'pre-wrap' }}>{content || '（无内容）'}</div>
        </>
      ) : <div className="bo-table-note">加载中…</div>}
    </Dialog>
  );
}
