// The finance overview (module `fin`): figures, receivables and payables, and
// the invoice register, which reloads the figures after every change.
import { useCallback, useEffect, useState } from 'react';
import { ErpApi, failureNotice, listOf, num, str, unwrap } from '../../../list/erp/api';
import { ErpListPage } from '../../../list/erp/ErpListPage';
import { fmtMoney } from '../../../list/erp/format';
import { Card, ErpTable, Note, StatGrid } from '../../../list/erp/kit';
import { notice } from '../../../list/erp/notice';
import { invoicePage } from './pages';

type Rec = Record<string, unknown>;

export function FinPage() {
  const [sum, setSum] = useState<Rec>({});
  const [ar, setAr] = useState<Rec[]>([]);
  const [ap, setAp] = useState<Rec[]>([]);
  const load = useCallback(async () => {
    try {
      const [s, a, p] = await Promise.all([ErpApi.get('fin/summary'), ErpApi.get('fin/ar'), ErpApi.get('fin/ap')]);
      setSum(unwrap(s));
      setAr(listOf(a));
      setAp(listOf(p));
    } catch (e) {
      const t = failureNotice(e, '财务数据加载失败', true);
      if (t) notice.error(t);
    }
  }, []);
  useEffect(() => void load(), [load]);
  return (
    <div className="erp-page" data-page="fin-overview">
      <StatGrid stats={[
        { label: '应收总额', value: fmtMoney(sum.ar), note: '已发货未结清' },
        { label: '应付总额', value: fmtMoney(sum.ap), note: '已入库未付' },
        { label: '库存成本', value: fmtMoney(sum.stock_cost), note: '成本口径' },
        { label: '应交增值税', value: fmtMoney(sum.vat), note: `销项 ${fmtMoney(sum.tax_out)}` },
      ]} />
      <Card title="应收 / 应付总览" sub="订单已发货计应收；采购已入库计应付">
        <Note>发票税额按「销售销项 - 采购进项」汇总应交增值税；毛利按已售口径（销售额 - 发出成本）计算。</Note>
      </Card>
      <Card title="应收账款明细" sub="按客户汇总已发货未结清">
        <ErpTable rows={ar} rowKey={(r, i) => str(r.uid) || i} empty="暂无应收账款" minWidth={600} columns={[
          { title: '客户', render: (r) => <b>{str(r.customer)}</b> },
          { title: '应收余额', render: (r) => fmtMoney(r.ar) },
          { title: '关联订单数', render: (r) => num(r.orders) },
          { title: '账期', render: (r) => str(r.term) },
        ]} />
      </Card>
      <Card title="应付账款明细" sub="按供应商汇总已入库未付">
        <ErpTable rows={ap} rowKey={(r, i) => `${str(r.supplier)}${i}`} empty="暂无应付账款" minWidth={600} columns={[
          { title: '供应商', render: (r) => str(r.supplier) },
          { title: '应付余额', render: (r) => fmtMoney(r.ap) },
          { title: '已入库金额', render: (r) => fmtMoney(r.in_amount) },
          { title: '结算方式', render: (r) => str(r.settle) },
        ]} />
      </Card>
      <ErpListPage def={invoicePage} onReload={() => void load()} />
    </div>
  );
}
