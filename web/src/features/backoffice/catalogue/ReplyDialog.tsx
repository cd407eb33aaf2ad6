// 回复评价: the store's reply to a review, prefilled with its earlier reply.
import { useState } from 'react';
import { Dialog } from '../../../list/backoffice/basic';
import { call } from '../../../list/backoffice/api';
import type { DialogProps } from '../../../list/definePage';
import { reportFailure } from '../../../core/toast';

export function ReplyDialog({ row, page, close }: DialogProps) {
  const [text, setText] = useState(String(row?.merchant_reply_content ?? ''));
  const [busy, setBusy] = useState(false);
  const submit = async () => {
    const content = text.trim();
    if (!content) return page.toast('请输入回复内容', 'warning');
    setBusy(true);
    try {
      await call('workbench', { method: 'post', path: `product/reply/reply/${encodeURIComponent(String(row?.reply_id ?? ''))}`, body: { content } });
      page.toast('回复成功', 'success');
      close();
      void page.reload();
    } catch (e) {
      reportFailure(page.toast, e, '回复失败');
    } finally {
      setBusy(false);
    }
  };
  const footer = (
    <>
      <button type="button" className="bo-btn" disabled={busy} onClick={close}>取消</button>
      <button type="button" className="bo-btn primary" disabled={busy} onClick={() => void submit()}>{busy ? '提交中…' : '回复'}</button>
    </>
  );
  return (
    <Dialog title="回复评价" onClose={close} footer={footer}>
      <textarea name="content" className="bo-reply-text" rows={5} value={text} placeholder="输入商家回复内容" onChange={(e) => setText(e.target.value)} />
    </Dialog>
  );
}
