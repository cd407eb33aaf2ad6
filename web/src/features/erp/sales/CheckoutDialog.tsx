// The retail checkout: search the ERP's own goods, add lines, take the payment
// and book the receipt (the server lowers the stock). The confirm button stays
// disabled while the checkout runs, so a double click cannot book twice.
import { useEffect, useState } from 'react';
import { ErpApi, listOf, num, str, unwrap } from '../../../list/erp/api';
import { fmtMoney, fromCents } from '../../../list/erp/format';
import { ErpDialog, ErpTable, Field, FieldRow, Note } from '../../../list/erp/kit';
import { notice } from '../../../list/erp/notice';
import { ArchivePicker } from '../../../list/erp/Pickers';
import { failWith, useBusy } from '../../../list/erp/useLoad';
import { addLine, candidates, changeCents, checkoutBody, dueCents, withNum, type RetailLine } from './checkout';

export function CheckoutDialog({ onClose, onDone }: { onClose(): void; onDone(): void }) {
  const [keyword, setKeyword] = useState('');
  const [found, setFound] = useState<RetailLine[]>([]);
  const [lines, setLines] = useState<RetailLine[]>([]);
  const [pay, setPay] = useState('现金');
  const [paid, setPaid] = useState('');
  const [uid, setUid] = useState('');
  const [remark, setRemark] = useState('');
  const { busy, run } = useBusy();

  const search = async (kw: string) => {
    try {
      setFound(candidates(listOf(await ErpApi.get('product/list', { page: 1, limit: 20, keyword: kw, status: 1 }))));
    } catch {
      setFound([]);
    }
  };
  useEffect(() => void search(''), []);

  const change = changeCents(lines, paid);
  const confirm = () => run(async () => {
    const made = checkoutBody(lines, { pay_type: pay, paid, uid, remark });
    if ('warn' in made) return notice.warn(made.warn);
    try {
      const r = unwrap(await ErpApi.post('retail/create', made.body));
      notice.ok(`收银开单成功 ${str(r.order_no)} · 找零 ${fmtMoney(r.change_amount)} · 库存流水 ${num(r.stock_logs)} 条`);
      onDone();
    } catch (e) {
      failWith(e, '收银开单失败');
    }
  });

  return (
    <ErpDialog open title="收银开单" width={880} onClose={onClose} okText="确认收款" onOk={() => void confirm()} busy={busy}>
      <div className="erp-toolbar">
        <input className="erp-inp" aria-label="商品名 / 条码" placeholder="商品名 / 条码" value={keyword} onChange={(e) => setKeyword(e.target.value)} onKeyDown={(e) => e.key === 'Enter' && void search(keyword)} />
        <button type="button" className="erp-btn" onClick={() => void search(keyword)}>搜索商品</button>
      </div>
      <ErpTable minWidth={600} rows={found} rowKey={(c) => c.unique_key} empty="搜索并加入 ERP 自有商品" columns={[
        { title: '商品', render: (c) => c.product_name },
        { title: '单价', render: (c) => fmtMoney(c.price) },
        { title: '', render: (c) => <button type="button" className="erp-link" aria-label={`加入 ${c.product_name}`} onClick={() => setLines((ls) => addLine(ls, c))}>加入</button> },
      ]} />
      <ErpTable minWidth={600} rows={lines} rowKey={(l) => l.unique_key} columns={[
        { title: '商品', render: (l) => l.product_name },
        { title: '数量', render: (l) => <input className="erp-inp" type="number" min={1} aria-label={`数量 ${l.product_name}`} value={l.num} onChange={(e) => setLines((ls) => ls.map((x) => (x.unique_key === l.unique_key ? withNum(x, e.target.value) : x)))} /> },
        { title: '单价', render: (l) => fmtMoney(l.price) },
        { title: '小计', render: (l) => fmtMoney(l.subtotal) },
        { title: '移除', render: (l) => <button type="button" className="erp-link" aria-label={`移除 ${l.product_name}`} onClick={() => setLines((ls) => ls.filter((x) => x.unique_key !== l.unique_key))}>×</button> },
      ]} />
      <FieldRow cols={4}>
        <Field label="收款方式"><ArchivePicker kind="pay_methods" label="收款方式" value={pay} onChange={setPay} /></Field>
        <Field label="实收金额"><input type="number" step={0.01} aria-label="实收金额" value={paid} onChange={(e) => setPaid(e.target.value)} /></Field>
        <Field label="客户 UID"><input value={uid} onChange={(e) => setUid(e.target.value)} /></Field>
        <Field label="备注"><input value={remark} placeholder="可选" onChange={(e) => setRemark(e.target.value)} /></Field>
      </FieldRow>
      <div className="erp-doc-totals">
        <span>{`应付 ${fmtMoney(fromCents(dueCents(lines)))}`}</span>{' '}
        <span style={change < 0 ? { color: '#e5484d' } : undefined}>{`找零 ${fmtMoney(fromCents(change))}`}</span>
      </div>
      <Note>仅写 ERP 自有零售单与库存流水</Note>
    </ErpDialog>
  );
}
