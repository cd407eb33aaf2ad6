// `OrderDetailDrawer`: an order's detail and log, loaded together (either may
// fail alone). Used by the order list, the reservation board and other pages;
// the remark dialog is the caller's.
import '../../../ui/media/media.css';
import '../../../list/backoffice/backoffice.css';
import { useEffect, useState } from 'react';
import { call } from '../../../list/backoffice/api';
import { money, orderLines, PAY_TYPES } from './orderValues';
import type { ToastKind } from '../../../core/toast';

type Row = Record<string, unknown>;
const rec = (v: unknown): Row => (v && typeof v === 'object' && !Array.isArray(v) ? (v as Row) : {});
const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));
const first = (...vs: unknown[]) => text(vs.find((v) => v !== undefined && v !== null && v !== ''));

export interface OrderDetailDrawerProps {
  orderId: unknown;
  onClose(): void;
  /** Shown as "备注" only when given: closes the drawer and opens the caller's remark dialog. */
  onRemark?(): void;
  toast(text: string, kind?: ToastKind): void;
}

export function OrderDetailDrawer({ orderId, onClose, onRemark, toast }: OrderDetailDrawerProps) {
  const [detail, setDetail] = useState<Row | null>(null);
  const [log, setLog] = useState<Row[]>([]);
  const [loading, setLoading] = useState(true);
  useEffect(() => {
    const id = encodeURIComponent(text(orderId));
    void Promise.allSettled([
      call('workbench', { method: 'get', path: `order/detail/${id}` }),
      call('workbench', { method: 'get', path: `order/log/${id}` }),
    ]).then(([d, l]) => {
      if (d.status === 'fulfilled') setDetail(rec(d.value));
      if (l.status === 'fulfilled') {
        const v = l.value as unknown;
        setLog(Array.isArray(v) ? (v as Row[]) : Array.isArray(rec(v).list) ? (rec(v).list as Row[]) : []);
      }
      setLoading(false);
    });
  }, [orderId]);
  const reply = detail ?? {};
  const order = Object.keys(rec(reply.order)).length > 0 ? rec(reply.order) : reply;
  const lines = orderLines({ orderProduct: order.orderProduct ?? reply.orderProduct });
  const user = rec(order.user ?? reply.user);
  const addr = rec(order.user_address ?? order.address ?? reply.user_address ?? reply.address);
  const paid = Number(order.paid ?? 0) !== 0;
  const item = (label: string, value: string) => <div className="bo-detail-row" key={label}><dt>{label}</dt><dd>{value}</dd></div>;
  return (
    <div className="bo-drawer-mask" onMouseDown={(e) => e.target === e.currentTarget && onClose()}>
      <div className="bo-drawer" role="dialog" aria-label="订单详情">
        <div className="bo-drawer-head"><span>订单详情</span><button type="button" className="bo-dialog-x" aria-label="close" onClick={onClose}>×</button></div>
        <div className="bo-drawer-body">
          {loading ? <div className="bo-table-note">加载中…</div> : (
            <>
              <dl className="bo-detail">
                {item('订单号', text(order.order_sn))}
                {item('下单时间', text(order.create_time))}
                {item('支付状态', paid ? `已支付（${PAY_TYPES[text(order.pay_type)] ?? text(order.pay_type)}）` : '未支付')}
                {item('订单状态', first(order.status_text, order.status))}
              </dl>
              <h4>用户信息</h4>
              <div>昵称：{text(user.nickname)}</div>
              <div>电话：{first(order.user_phone, order.phone, addr.phone)}</div>
              <div>收货人：{first(order.real_name, addr.real_name)} {first(order.user_phone, addr.phone)}</div>
              <div>地址：{[addr.province, addr.city, addr.district, addr.detail].map(text).join(' ').trim() || text(order.user_address)}</div>
              <div>用户备注：{first(order.mark) || '无'}</div>
              <div>商家备注：{first(order.remark) || '无'}</div>
              <h4>商品明细</h4>
              {lines.length === 0 ? <div>无商品</div> : lines.map((l, i) => (
                <div className="bo-order-goods" key={i}>
                  <span>{l.image ? <img src={l.image} alt="" /> : null}{l.name} {l.sku} ¥{l.price} x{l.num}</span>
                </div>
              ))}
              <dl className="bo-detail">
                {item('商品总价', text(order.total_price))}
                {item('运费', first(order.pay_postage, order.total_postage))}
                {item('优惠', first(order.coupon_price, order.deduction_price))}
                {item('实付金额', money(order.pay_price))}
              </dl>
              <h4>操作记录</h4>
              {log.length === 0 ? <div>暂无记录</div> : log.map((e, i) => <div key={i}>{first(e.change_message, e.change_type)} {text(e.change_time ?? e.create_time)}</div>)}
            </>
          )}
        </div>
        <div className="bo-drawer-foot">
          {onRemark ? <button type="button" className="bo-btn" onClick={() => (onClose(), onRemark())}>备注</button> : null}
          <button type="button" className="bo-btn primary" onClick={() => toast('发货/核销请在列表操作', 'info')}>关闭</button>
        </div>
      </div>
    </div>
  );
}
