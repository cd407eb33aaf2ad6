// The refund list's own dialogs: the detail, the audit, the returned-goods
// check and the merchant's remark. Requests run through the list core's `run`
// and toast the fixed texts.
import { useState } from 'react';
import { Dialog } from '../../../list/backoffice/basic';
import { call } from '../../../list/backoffice/api';
import type { DialogProps, Row } from '../../../list/definePage';
import { act, Box } from './OrderDialogs';
import { initiator, refundOrder, refundType, returnExpress } from './refundValues';

const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));
export const refundIdPath = (r: Row | null) => encodeURIComponent(text(r?.refund_order_id));

export function RefundDetailDialog({ row, page, close }: DialogProps) {
  if (!row) return null;
  const status = Number(row.status);
  const items: Array<[string, string]> = [
    ['退款单号', text(row.refund_order_sn)],
    ['关联订单', text(refundOrder(row).order_sn)],
    ['退款金额', text(row.refund_price)],
    ['退款类型', refundType(row)],
    ['退货人', text(refundOrder(row).real_name)],
    ['退款发起方', initiator(row)],
    ['退款原因', text(row.refund_message)],
    ...(status === -1 ? [['拒绝原因', text(row.fail_message)] as [string, string]] : []),
    ['状态变更时间', text(row.status_time)],
    ...(status === 2 ? [['退货快递', returnExpress(row)] as [string, string]] : []),
    ['申请时间', text(row.create_time)],
    ['用户备注', text(row.mark)],
    ['商家备注', text(row.mer_mark)],
  ];
  const footer = (
    <>
      {status === 0 ? <button type="button" className="bo-btn primary" onClick={() => page.store.getState().open('audit', row)}>审核</button> : null}
      <button type="button" className="bo-btn" onClick={close}>关闭</button>
    </>
  );
  return (
    <Dialog title="退款详情" width={560} onClose={close} footer={footer}>
      <dl className="bo-detail">
        {items.map(([k, v]) => <div key={k} className="bo-detail-row"><dt>{k}</dt><dd>{v}</dd></div>)}
      </dl>
    </Dialog>
  );
}

export function RefundAuditDialog({ row, page, busy, close }: DialogProps) {
  const [pass, setPass] = useState(true);
  const [message, setMessage] = useState('');
  const ok = () => void act(page, close,
    () => call('workbench', { method: 'post', path: `order/refundorder/status/${refundIdPath(row)}`, body: { status: pass ? 1 : -1, message } }),
    pass ? '审核通过' : '已拒绝', '审核失败');
  return (
    <Box title="退款审核" busy={busy} okText="确定" busyText="提交中…" close={close} onOk={ok}>
      <div className="bo-form-row">
        <label><input type="radio" name="audit" checked={pass} onChange={() => setPass(true)} />通过</label>
        <label><input type="radio" name="audit" checked={!pass} onChange={() => setPass(false)} />拒绝</label>
      </div>
      <textarea name="message" rows={4} style={{ width: '100%' }} value={message} placeholder={pass ? '审核备注' : '拒绝原因'} onChange={(e) => setMessage(e.target.value)} />
    </Box>
  );
}

export function ReturnGoodsDialog({ row, page, busy, close }: DialogProps) {
  const ok = () => void act(page, close,
    () => call('workbench', { method: 'post', path: `order/refundorder/refund/${refundIdPath(row)}`, body: { delivery_name: text(row?.delivery_type), delivery_id: text(row?.delivery_id) } }),
    '退货审核完成', '操作失败');
  return (
    <Box title="退货审核（确认收货）" busy={busy} okText="确认收货" busyText="提交中…" close={close} onOk={ok}>
      <div className="bo-form-row">退货物流公司：{text(row?.delivery_type) || '无'}</div>
      <div className="bo-form-row">退货快递单号：{text(row?.delivery_id) || '无'}</div>
      <div className="bo-table-note">确认收货后该退款单将进入退款流程</div>
    </Box>
  );
}

export function RefundRemarkDialog({ row, page, busy, close }: DialogProps) {
  const [mark, setMark] = useState(text(row?.mer_mark));
  const ok = () => {
    if (!mark.trim()) return page.toast('请输入备注', 'warning');
    void act(page, close, () => call('workbench', { method: 'post', path: `order/refundorder/mark/${refundIdPath(row)}`, body: { mer_mark: mark } }), '备注已保存', '保存失败');
  };
  return (
    <Box title="退款单备注" busy={busy} okText="确定" busyText="保存中…" close={close} onOk={ok}>
      <textarea name="mer_mark" rows={4} style={{ width: '100%' }} value={mark} placeholder="请输入商家备注" onChange={(e) => setMark(e.target.value)} />
    </Box>
  );
}
