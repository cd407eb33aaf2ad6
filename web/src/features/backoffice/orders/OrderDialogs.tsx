// The order list's own dialogs: deliver, remark, the code verification, the
// batch delivery and the import records. Each runs its request through the
// list core's `run` (busy flag, reload) and toasts the fixed texts.
import '../../../list/backoffice/backoffice.css';
import { useEffect, useState, type ReactNode } from 'react';
import { Dialog, Pager } from '../../../list/backoffice/basic';
import { call } from '../../../list/backoffice/api';
import { toListPage } from '../../../list/backoffice/format';
import type { DialogProps, PageApi, Row, RowId } from '../../../list/definePage';
import { pageCount } from '../../../list/read';
import { orderLines } from './orderValues';
import { reportFailure } from '../../../core/toast';

const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));
const idPath = (r: Row | null) => encodeURIComponent(text(r?.order_id));

export function Box({ title, busy, okText, busyText, onOk, close, children, width }: {
  title: ReactNode; busy: boolean; okText: string; busyText: string; onOk(): void; close(): void; children: ReactNode; width?: number;
}) {
  const footer = (
    <>
      <button type="button" className="bo-btn" onClick={close}>取消</button>
      <button type="button" className="bo-btn primary" disabled={busy} onClick={onOk}>{busy ? busyText : okText}</button>
    </>
  );
  return <Dialog title={title} width={width} onClose={close} footer={footer}>{children}</Dialog>;
}

/** Runs a request of a dialog: toasts `done` and closes, or toasts `failed`; the list reloads either way. */
export async function act(page: PageApi, close: () => void, send: () => Promise<unknown>, done: string, failed: string): Promise<void> {
  const ok = await page.store.getState().run(async () => {
    await send();
  }, { failure: failed });
  if (ok) {
    page.toast(done, 'success');
    close();
  }
}

// The deliver fields keep their text from one order to the next while the page lives.
const lastDelivery = new WeakMap<object, { name: string; no: string }>();

export function DeliverDialog({ row, page, busy, close }: DialogProps) {
  const kept = lastDelivery.get(page.store) ?? { name: '', no: '' };
  const [name, setName] = useState(kept.name);
  const [no, setNo] = useState(kept.no);
  useEffect(() => void lastDelivery.set(page.store, { name, no }), [page.store, name, no]);
  return (
    <Box title="订单发货" busy={busy} okText="发货" busyText="发货中…" close={close}
      onOk={() => void act(page, close, () => call('workbench', { method: 'post', path: `order/delivery/${idPath(row)}`, body: { delivery_name: name, delivery_id: no } }), '发货成功', '发货失败')}>
      <label className="bo-form-row">快递公司：<input name="delivery_name" value={name} placeholder="如 顺丰/圆通" onChange={(e) => setName(e.target.value)} /></label>
      <label className="bo-form-row">快递单号：<input name="delivery_id" value={no} placeholder="物流单号" onChange={(e) => setNo(e.target.value)} /></label>
    </Box>
  );
}

export function RemarkDialog({ row, page, busy, close }: DialogProps) {
  const [remark, setRemark] = useState(text(row?.remark));
  const ok = () => {
    if (!remark.trim()) return page.toast('请输入备注', 'warning');
    void act(page, close, () => call('workbench', { method: 'post', path: `order/remark/${idPath(row)}`, body: { remark } }), '备注已保存', '保存失败');
  };
  return (
    <Box title="订单备注" busy={busy} okText="确定" busyText="保存中…" close={close} onOk={ok}>
      <textarea name="remark" rows={4} style={{ width: '100%' }} value={remark} placeholder="请输入商家备注" onChange={(e) => setRemark(e.target.value)} />
    </Box>
  );
}

export function VerifyDialog({ page, busy, close, reloadCounts }: DialogProps & { reloadCounts(): void }) {
  const [code, setCode] = useState('');
  const [found, setFound] = useState<Row | null>(null);
  const [looking, setLooking] = useState(false);
  const look = async () => {
    const c = code.trim();
    if (!c) return page.toast('请输入核销码', 'warning');
    setLooking(true);
    try {
      const r = (await call('workbench', { method: 'get', path: `order/verify/${encodeURIComponent(c)}` })) as Row | null;
      if (r && typeof r === 'object') setFound(r);
      else page.toast('未查询到订单', 'warning');
    } catch {
      setFound(null);
      page.toast('未查询到订单', 'warning');
    } finally {
      setLooking(false);
    }
  };
  const verify = async () => {
    if (!found) return;
    await act(page, close, () => call('workbench', { method: 'post', path: `order/verify/${encodeURIComponent(text(found.order_id))}`, body: { verify_code: code.trim(), data: [] } }), '核销成功', '核销失败');
    reloadCounts();
  };
  return (
    <Box title="订单核销" busy={busy} okText="确认核销" busyText="核销中…" close={close} onOk={() => void verify()}>
      <div className="bo-form-row">
        <input name="verify_code" value={code} placeholder="请输入核销码" onChange={(e) => setCode(e.target.value)}
          onKeyDown={(e) => e.key === 'Enter' && !found && void look()} />
        <button type="button" className="bo-btn" disabled={looking} onClick={() => void look()}>{looking ? '查询中…' : '查询'}</button>
      </div>
      {found ? (
        <div className="bo-verify-found">
          <div>{text(found.order_sn)}</div>
          <div>收货人：{text(found.real_name)}</div>
          {orderLines(found).map((l, i) => <div key={i}>{l.name} × {l.num}</div>)}
        </div>
      ) : null}
    </Box>
  );
}

export function BatchDeliverDialog({ page, busy, close, ids }: DialogProps & { ids: RowId[] }) {
  const [type, setType] = useState(2);
  const [name, setName] = useState('');
  const [phone, setPhone] = useState('');
  const [remark, setRemark] = useState('');
  const ok = async () => {
    const body = { order_id: ids, delivery_type: type, delivery_name: type === 2 ? name : '', delivery_id: type === 2 ? phone : '', remark, select_type: 'select' };
    const done = await page.store.getState().run(() => call('workbench', { method: 'post', path: 'order/delivery_batch', body }), { failure: '批量发货失败' });
    if (done) {
      page.store.getState().clearChecked();
      page.toast('批量发货成功', 'success');
      close();
    }
  };
  return (
    <Box title={`批量发送货（已选 ${ids.length} 单）`} busy={busy} okText="确认发货" busyText="发货中…" close={close} onOk={() => void ok()}>
      <label className="bo-form-row">发货类型：
        <select name="delivery_type" value={type} onChange={(e) => setType(Number(e.target.value))}>
          <option value={2}>商家配送（送货上门）</option>
          <option value={3}>无需物流（虚拟发货）</option>
        </select>
      </label>
      {type === 2 ? (
        <>
          <label className="bo-form-row">送货人姓名：<input name="delivery_name" value={name} onChange={(e) => setName(e.target.value)} /></label>
          <label className="bo-form-row">送货人手机号：<input name="delivery_id" value={phone} onChange={(e) => setPhone(e.target.value)} /></label>
        </>
      ) : null}
      <label className="bo-form-row">备注：<input name="remark" value={remark} onChange={(e) => setRemark(e.target.value)} /></label>
    </Box>
  );
}

export function ImportRecordsDialog({ page, close }: DialogProps) {
  const [p, setP] = useState(1);
  const [list, setList] = useState<Row[]>([]);
  const [total, setTotal] = useState(0);
  const [lines, setLines] = useState<Row[] | null>(null);
  useEffect(() => {
    call('workbench', { method: 'get', path: 'order/import/lst', params: { page: p, limit: 10 } })
      .then((r) => {
        const got = toListPage<Row>(r);
        setList(got.list);
        setTotal(got.count);
      }, (e) => reportFailure(page.toast, e, '加载失败'));
  }, [p, page]);
  const open = (r: Row) => {
    call('workbench', { method: 'get', path: `order/import/detail/${encodeURIComponent(text(r.import_record_id ?? r.id))}` })
      .then((d) => setLines(toListPage<Row>(d, true).list), (e) => reportFailure(page.toast, e, '加载失败'));
  };
  return (
    <Dialog title="批量发货记录" width={640} onClose={close}>
      {lines ? (
        <>
          <button type="button" className="bo-link" onClick={() => setLines(null)}>← 返回列表</button>
          {lines.length === 0 ? <div className="bo-table-note">暂无明细</div> : (
            <table className="bo-table"><tbody>
              {lines.map((l, i) => (
                <tr key={i}><td>{text(l.order_sn)}</td><td>{text(l.delivery_name)}</td><td>{text(l.delivery_id)}</td>
                  <td>{Number(l.status) === 1 ? '成功' : text(l.status_text) || '处理中'}</td></tr>
              ))}
            </tbody></table>
          )}
        </>
      ) : (
        <>
          {list.length === 0 ? <div className="bo-table-note">暂无记录</div> : (
            <table className="bo-table"><tbody>
              {list.map((r, i) => (
                <tr key={i}><td>#{text(r.import_record_id ?? r.id)}</td><td>{text(r.name ?? r.filename)}</td><td>{text(r.create_time)}</td>
                  <td><button type="button" className="bo-link" onClick={() => open(r)}>详情</button></td></tr>
              ))}
            </tbody></table>
          )}
          <Pager total={total} page={p} pages={pageCount(total, 10)} onPrev={() => setP(p - 1)} onNext={() => setP(p + 1)} />
        </>
      )}
    </Dialog>
  );
}
