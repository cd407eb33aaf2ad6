// 核销记录: the verified orders with their statistics cards (reloaded with
// every load of the list) and an expandable row of the order's totals.
import '../../../list/backoffice/backoffice.css';
import { call } from '../../../list/backoffice/api';
import { defineListPage, type Row } from '../../../list/definePage';
import { definePage } from '../page';
import { money, orderLines, PAY_FILTER, payName } from './orderValues';
import { ICON_GLYPHS, statCards, verifier, verifyOrderType, verifyState } from './verifyRecords';
import { tagStyle } from '../../../list/backoffice/tag';
import { readableOn } from '../../../list/backoffice/tag';

const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));

const cards = (reply: unknown) => (
  <div className="bo-summary">
    {statCards(reply).map((c, i) => (
      <div className="bo-summary-card bo-summary-iconed" key={i} style={{ background: c.color[1] }}>
        <span className="bo-stat-icon" style={{ color: c.color[0] }}>{ICON_GLYPHS[c.icon]}</span>
        <div className="bo-summary-value" style={{ color: readableOn(c.color[0], c.color[1], 3) }}>{c.count}{c.unit}</div>
        <div className="bo-summary-label">{c.name}</div>
      </div>
    ))}
  </div>
);

const goods = (r: Row) => (
  <div className="bo-order-goods">
    {orderLines(r).map((l, i) => <span key={i}>{l.name} ¥{l.price} x{l.num}</span>)}
  </div>
);

export const verifyRecordsDef = defineListPage({
  key: 'orderCancellation',
  list: { path: 'order/takelst' },
  idKeys: ['order_id'],
  pageSize: 20,
  filters: [
    { kind: 'dateRange', key: 'date', label: '核销时间', encode: 'slash' },
    { kind: 'text', key: 'keywords', label: '订单号', placeholder: '请输入订单号/收货人/联系方式' },
    { kind: 'text', key: 'username', label: '用户信息', placeholder: '请输入用户信息/联系电话' },
    { kind: 'select', key: 'pay_type', label: '支付方式', options: PAY_FILTER },
  ],
  summary: { load: () => call('workbench', { method: 'get', path: 'order/take_title' }), items: [], render: cards, withList: true },
  columns: [
    {
      title: '订单编号',
      render: (r) => <>{text(r.order_sn)}{Number(r.is_del ?? 0) > 0 ? <span className="bo-tag" style={{ ...tagStyle('#f56c6c'), marginLeft: 4 }}>用户已删除</span> : null}</>,
    },
    { title: '订单类型', render: verifyOrderType },
    { title: '收货人', key: 'real_name' },
    { title: '商品信息', render: goods },
    { title: '实际支付', render: (r) => `¥${money(r.pay_price)}` },
    { title: '支付方式', render: payName },
    { title: '核销员', render: verifier },
    { title: '核销状态', render: verifyState },
    { title: '核销时间', key: 'verify_time' },
  ],
  expand: (r) => (
    <div className="bo-expand-lines">
      <span>商品总价：{text(r.total_price)}</span>
      <span>下单时间：{text(r.create_time)}</span>
      <span>用户备注：{text(r.mark)}</span>
      <span>商家备注：{text(r.remark)}</span>
    </div>
  ),
  empty: '暂无核销记录',
});

export const verifyRecordsPage = definePage({ key: 'orderCancellation', label: '核销记录', routes: ['/order/cancellation'], list: verifyRecordsDef });
