// Sales returns: goods the customer sent back (receivables and stock).
import { num, str } from '../../../list/erp/api';
import { defineErpList, erpFields } from '../../../list/erp/erpList';
import { ErpListPage } from '../../../list/erp/ErpListPage';
import { StatusChip } from '../../../list/erp/kit';

const RETURN = erpFields([
  { key: 'no', label: '退货单号', render: (r) => <b>{str(r.no)}</b> },
  { key: 'cust', label: '客户', form: true },
  { key: 'product_name', label: '商品', form: true },
  { key: 'qty', label: '数量', render: (r) => num(r.qty), form: { kind: 'number' } },
  { key: 'amount', label: '金额', render: (r) => `¥${num(r.amount).toFixed(2)}`, form: { kind: 'number' } },
  { key: 'reason', label: '原因', form: true },
  { key: 'order_no', label: '关联订单', inTable: false, form: true },
]);

export const salesReturnsPage = defineErpList({
  key: 'sales-returns',
  list: 'sales_return/list',
  filters: [{ key: 'keyword', search: '搜索退货单 / 客户 / 商品', live: true }],
  loadFailure: '销售退货单加载失败',
  fixedFailure: true,
  tools: [{ text: '＋ 新增退货', run: (ctx) => ctx.edit(null) }],
  title: '销售退货单',
  sub: '客户退回，影响应收与库存',
  columns: [
    ...RETURN.columns,
    { title: '状态', render: (r) => (num(r.status) === 1 ? <StatusChip tone="ok">已完成</StatusChip> : <StatusChip tone="off">待处理</StatusChip>) },
    { title: '操作', render: (r, ctx) => <button type="button" className="erp-link" onClick={() => void ctx.post('sales_return/delete', { id: r.id }, '已删除', '删除失败')}>删除</button> },
  ],
  empty: '暂无销售退货单',
  editor: {
    titles: ['新增销售退货单', '新增销售退货单'],
    fields: RETURN.form,
    blank: () => ({}),
    checks: [(v) => (str(v.cust).trim() ? null : '请填写客户')],
    toBody: (v) => ({ status: 0, ...v, cust: str(v.cust).trim(), qty: num(v.qty), amount: num(v.amount) }),
    path: 'sales_return/save',
    saved: '已保存',
  },
});

export const SalesReturns = () => <ErpListPage def={salesReturnsPage} />;
