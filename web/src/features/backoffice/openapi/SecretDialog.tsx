// The open account's secret key: read on request ("查看") or made anew
// ("重置"). The key lives only in this dialog's state: it is dropped when the
// dialog closes and never logged or stored.
import { useEffect, useState } from 'react';
import { copyText } from '../../../desktop/browser';
import { call } from '../../../list/backoffice/api';
import { Dialog } from '../../../list/backoffice/basic';
import type { Row } from '../../../list/definePage';
import { reportFailure, type ToastKind } from '../../../core/toast';

const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));
const name = (row: Row) => text(row.title) || text(row.id);

/** The key of a secret reply: the text itself, or its `secret_key`. */
export function secretOf(reply: unknown): string {
  if (typeof reply === 'string') return reply;
  if (reply && typeof reply === 'object') return text((reply as Record<string, unknown>).secret_key);
  return '';
}

export const resetQuestion = (row: Row) => `重置「${name(row)}」的 secret_key？重置后旧密钥立即失效。`;

export function SecretDialog({ row, mode, toast, confirm, onClose }: {
  row: Row; mode: 'view' | 'reset'; toast(t: string, kind?: ToastKind): void; confirm(q: string): boolean | Promise<boolean>; onClose(): void;
}) {
  const [key, setKey] = useState<string | null>(null);
  useEffect(() => {
    let live = true;
    const path = `openapi/secret/${encodeURIComponent(text(row.id))}`;
    const run = async () => {
      if (mode === 'view') {
        try {
          const got = secretOf(await call('workbench', { method: 'get', path }));
          if (live) setKey(got);
        } catch (e) {
          if (!live) return;
          reportFailure(toast, e, '获取密钥失败');
          onClose();
        }
        return;
      }
      if (!(await confirm(resetQuestion(row)))) return onClose();
      try {
        const got = secretOf(await call('workbench', { method: 'post', path, body: {}, encoding: 'form' }));
        toast('重置成功', 'success');
        if (!live) return;
        if (got) setKey(got);
        else onClose();
      } catch (e) {
        if (live) {
          reportFailure(toast, e, '重置失败');
          onClose();
        }
      }
    };
    void run();
    return () => { live = false; };
    // Runs once per opened dialog.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);
  if (mode === 'reset' && key === null) return null;
  const copy = () => copyText(key ?? '').then(() => toast('复制成功', 'success'), (e) => reportFailure(toast, e, '复制失败'));
  return (
    <Dialog title={`查看 - ${name(row)}`} width={460} onClose={onClose}
      footer={<button type="button" className="bo-btn" onClick={onClose}>关闭</button>}>
      {key === null ? <div className="bo-table-note">加载中…</div> : (
        <div className="bo-secret">secretKey：<code>{key || '—'}</code> <button type="button" className="bo-link" disabled={!key} onClick={() => void copy()}>复制</button></div>
      )}
    </Dialog>
  );
}
