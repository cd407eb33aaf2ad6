// Sales returns: goods the customer sent back (receivables and stock).
import { useState } from 'react';
import { ErpApi, listOf, num, str } from '../../../list/erp/api';
import { Card, ErpDialog, ErpTable, Field, FieldRow, SearchField, StatusChip } from '../../../list/erp/kit';
import { notice } from '../../../list/erp/notice';
import { failWith, useBusy, useLoad } from '../stock/useLoad';

type Rec = Record<string, unknown>;
const FIELDS: Array<[string, string]> = [['cust', '客户'], ['product_name', '商品'], ['qty', '数量'], ['amount', '金额'], ['reason', '原因'], ['order_no', '关联订单']];

export function SalesReturns() {
  const [keyword, setKeyword] = useState('');
  const { data, reload } = useLoad('sales_return/list', { keyword }, '销售退货单加载失败');
  const [form, setForm] = useState<Record<string, string> | null>(null);
  const { busy, run } = useBusy();
  const save = () => run(async () => {
    if (!form) return;
    if (!form.cust?.trim()) return notice.warn('请填写客户');
    try {
      await ErpApi.post('sales_return/save', { status: 0, ...form, cust: form.cust.trim(), qty: num(form.qty), amount: num(form.amount) });
      notice.ok('已保存');
      setForm(null);
      await reload();
    } catch (e) {
      failWith(e, '保存失败');
    }
  });
  const remove = async (r: Rec) => {
    try {
      await ErpApi.post('sales_return/delete', { id: r.id });
      notice.ok('已删除');
      await reload();
    } catch (e) {
      failWith(e, '删除失败');
    }
  };
  return (
    <Card title="销售退货单" sub="客户退回，影响应收与库存" actions={(
      <>
        <SearchField value={keyword} placeholder="搜索退货单 / 客户 / 商品" onChange={setKeyword} />
        <button type="button" className="erp-btn erp-primary" onClick={() => setForm({})}>＋ 新增退货</button>
      </>
    )}>
      <ErpTable rows={listOf(data)} rowKey={(r) => str(r.id)} empty="暂无销售退货单" columns={[
        { title: '退货单号', render: (r) => <b>{str(r.no)}</b> },
        { title: '客户', render: (r) => str(r.cust) },
        { title: '商品', render: (r) => str(r.product_name) },
        { title: '数量', render: (r) => num(r.qty) },
        { title: '金额', render: (r) => `¥${num(r.amount).toFixed(2)}` },
        { title: '原因', render: (r) => str(r.reason) },
        { title: '状态', render: (r) => (num(r.status) === 1 ? <StatusChip tone="ok">已完成</StatusChip> : <StatusChip tone="off">待处理</StatusChip>) },
        { title: '操作', render: (r) => <button type="button" className="erp-link" onClick={() => void remove(r)}>删除</button> },
      ]} />
      {form && (
        <ErpDialog open title="新增销售退货单" onClose={() => setForm(null)} okText="保存" onOk={() => void save()} busy={busy}>
          <FieldRow>
            {FIELDS.map(([k, label]) => (
              <Field key={k} label={label}><input type={k === 'qty' || k === 'amount' ? 'number' : 'text'} value={form[k] ?? ''} onChange={(e) => setForm({ ...form, [k]: e.target.value })} /></Field>
            ))}
          </FieldRow>
        </ErpDialog>
      )}
    </Card>
  );
}
