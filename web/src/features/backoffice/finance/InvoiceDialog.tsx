// The issue ("开票") and edit ("编辑发票") dialog of invoice requests: it loads
// the invoice data of the ids (or of the one issued request), shows what the
// customer asked for and takes the invoice number and remark.
import { useEffect, useState } from 'react';
import { call } from '../../../list/backoffice/api';
import { Dialog } from '../../../list/backoffice/basic';
import type { Row } from '../../../list/definePage';
import { FormRow } from './parts';
import { reportFailure, type ToastKind } from '../../../core/toast';

type Rec = Record<string, unknown>;
const rec = (v: unknown): Rec => (v && typeof v === 'object' && !Array.isArray(v) ? (v as Rec) : {});
const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));

export type InvoiceTarget = { mode: 'issue'; ids: string } | { mode: 'edit'; id: string };

export function InvoiceDialog({ target, toast, onDone, onClose }: {
  target: InvoiceTarget; toast(t: string, kind?: ToastKind): void; onDone(): void; onClose(): void;
}) {
  const [data, setData] = useState<Rec | null>(null);
  const [no, setNo] = useState('');
  const [mark, setMark] = useState('');
  const [busy, setBusy] = useState(false);
  useEffect(() => {
    let live = true;
    const load = target.mode === 'issue'
      ? call('workbench', { method: 'get', path: 'store/receipt/set_recipt', params: { ids: target.ids } })
      : call('workbench', { method: 'get', path: `store/receipt/detail/${encodeURIComponent(target.id)}` });
    load.then((r) => {
      if (!live) return;
      const d = rec(r);
      setData(d);
      if (target.mode === 'edit') {
        setNo(text(d.receipt_no));
        setMark(text(d.mer_mark));
      }
    }, (e) => {
      if (!live) return;
      reportFailure(toast, e, '获取发票信息失败');
      onClose();
    });
    return () => { live = false; };
    // Loaded once per opened dialog.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);
  const info = rec(data?.receipt_info);
  const submit = async () => {
    if (busy || !data) return;
    setBusy(true);
    try {
      if (target.mode === 'issue') {
        await call('workbench', {
          method: 'post', path: 'store/receipt/save_recipt', encoding: 'flat',
          body: { ids: target.ids, receipt_sn: text(data.receipt_sn), receipt_price: text(data.receipt_price), receipt_no: no, mer_mark: mark, pic: '' },
        });
      } else {
        await call('workbench', { method: 'post', path: `store/receipt/update/${encodeURIComponent(target.id)}`, encoding: 'flat', body: { receipt_no: no, mer_mark: mark } });
      }
      toast('操作成功', 'success');
      onDone();
    } catch (e) {
      reportFailure(toast, e, target.mode === 'issue' ? '开票失败' : '保存失败');
    } finally {
      setBusy(false);
    }
  };
  const footer = (
    <>
      <button type="button" className="bo-btn" onClick={onClose}>取消</button>
      <button type="button" className="bo-btn primary" disabled={busy || !data} onClick={() => void submit()}>确定</button>
    </>
  );
  return (
    <Dialog title={target.mode === 'issue' ? '开票' : '编辑发票'} width={520} onClose={onClose} footer={footer}>
      <dl className="bo-detail">
        <div className="bo-detail-row"><dt>发票申请单号</dt><dd>{text(data?.receipt_sn)}</dd></div>
        <div className="bo-detail-row"><dt>发票抬头</dt><dd>{text(info.receipt_title)}</dd></div>
        <div className="bo-detail-row"><dt>发票类型</dt><dd>{data ? (Number(info.receipt_type) === 1 ? '普通发票' : '专用发票') : ''}</dd></div>
        <div className="bo-detail-row"><dt>发票金额</dt><dd>{text(data?.receipt_price)}</dd></div>
      </dl>
      <div className="bo-form">
        <FormRow label="发票号码："><input name="receipt_no" value={no} onChange={(e) => setNo(e.target.value)} /></FormRow>
        <FormRow label="发票备注："><textarea name="mer_mark" value={mark} onChange={(e) => setMark(e.target.value)} /></FormRow>
      </div>
    </Dialog>
  );
}

export const invoiceIds = (rows: Row[], idOf: (r: Row) => unknown) => rows.map(idOf).filter((x) => x !== undefined).join(',');
