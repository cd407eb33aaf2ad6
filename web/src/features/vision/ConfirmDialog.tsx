// The confirmation dialog of one intent: receiver, phone, address, warehouse,
// prices and quantities, then the confirm flow of the store (visionStore).
import { Button, Input, Modal, Select } from 'antd';
import { useState } from 'react';
import { customerOf, entryPrice, entryQty, money, warehouseOptions, type Extract } from './visionModel';
import { currentStore, VisionStore } from './visionStore';
import type { ToastKind } from '../../core/toast';

interface Row {
  name: string;
  spec: string;
  price: string;
  qty: string;
}

export interface ConfirmDialogProps {
  x: Extract;
  toast(text: string, kind?: ToastKind): void;
  onClose(): void;
}

export function ConfirmDialog({ x, toast, onClose }: ConfirmDialogProps) {
  const busy = VisionStore((s) => s.busyId === x.id);
  const [receiver, setReceiver] = useState(customerOf(x));
  const [phone, setPhone] = useState(x.extract.phone);
  const [address, setAddress] = useState(x.extract.address);
  const options = warehouseOptions(x);
  const [warehouse, setWarehouse] = useState(options[0]);
  const [rows, setRows] = useState<Row[]>(() =>
    x.extract.items.map((i) => ({ name: i.name, spec: i.spec, price: String(i.price), qty: String(i.qty) })));
  const storeName = currentStore().name || '当前店铺';

  const setRow = (n: number, patch: Partial<Row>) => setRows((all) => all.map((r, i) => (i === n ? { ...r, ...patch } : r)));
  const subtotal = (r: Row) => entryPrice(r.price) * entryQty(r.qty);
  const total = rows.reduce((s, r) => s + subtotal(r), 0);

  const submit = async () => {
    if (!phone.trim()) {
      toast('请填写收货手机号', 'warning');
      return;
    }
    if (!address.trim()) {
      toast('请填写收货地址（发货必需）', 'warning');
      return;
    }
    const ok = await VisionStore.getState().confirm(x, {
      customer: receiver.trim(), phone: phone.trim(), address: address.trim(), warehouse,
      items: rows.map((r) => ({ name: r.name, spec: r.spec, price: entryPrice(r.price), qty: entryQty(r.qty) })),
    }, toast);
    if (ok) onClose();
  };

  return (
    <Modal open width={700} title={`确认开单 · ${receiver || '客户'}`} onCancel={onClose} maskClosable={false}
      className="vo-confirm" footer={[
        <Button key="back" onClick={onClose}>返回</Button>,
        <Button key="ok" type="primary" className="vo-confirm-ok" disabled={busy || rows.length === 0} onClick={() => void submit()}>
          {busy ? '开单中…' : '确认开单'}
        </Button>,
      ]}>
      <div className="vo-form">
        <label>下单店铺<Input value={storeName} readOnly /></label>
        <label>发货仓库
          <Select className="vo-warehouse" value={warehouse} onChange={setWarehouse} options={options.map((w) => ({ value: w, label: w }))} />
        </label>
        <label>收货人<Input className="vo-receiver" value={receiver} onChange={(e) => setReceiver(e.target.value)} /></label>
        <label>手机号<Input className="vo-phone" placeholder="手机号（发货必需）" value={phone} onChange={(e) => setPhone(e.target.value)} /></label>
        <label className="vo-wide">收货地址（必填）
          <Input.TextArea className="vo-address" rows={2} placeholder="会话里没留地址时必须补全，否则无法发货" value={address} onChange={(e) => setAddress(e.target.value)} />
        </label>
      </div>
      {rows.length === 0 ? (
        <div className="vo-empty">未抽取到商品，请先在「编辑」里补上</div>
      ) : (
        <table className="vo-table vo-confirm-items">
          <thead><tr><th>商品 / 规格</th><th>单价</th><th>数量</th><th>小计</th></tr></thead>
          <tbody>
            {rows.map((r, n) => (
              <tr key={n} data-row={n}>
                <td>{r.name || '商品'} <span className="vo-muted">{r.spec}</span></td>
                <td><input className="vo-price" type="number" min={0} step={0.01} value={r.price} onChange={(e) => setRow(n, { price: e.target.value })} /></td>
                <td><input className="vo-qty" type="number" min={1} step={1} value={r.qty} onChange={(e) => setRow(n, { qty: e.target.value })} /></td>
                <td>{money(subtotal(r))}</td>
              </tr>
            ))}
          </tbody>
        </table>
      )}
      <div className="vo-totals">
        <span>商品合计 <b className="vo-goods-total">{money(total)}</b></span>
        <span>运费 <b>包邮</b></span>
        <span>应付合计 <b className="vo-pay-total">{money(total)}</b></span>
      </div>
      <div className="vo-note">确认后生成正式订单（待拣货），会校验所选仓库可用库存；库存不足将阻止开单。</div>
    </Modal>
  );
}
