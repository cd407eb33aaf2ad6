// Purchase returns (module `pret`): back to the supplier or written off.
import { useEffect, useState } from 'react';
import { ErpApi, listOf, num, str, unwrap } from '../../../list/erp/api';
import { fmtMoney } from '../../../list/erp/format';
import { Card, ErpDialog, ErpTable, Field, FieldRow, Hint, SearchField, StatusChip } from '../../../list/erp/kit';
import { notice } from '../../../list/erp/notice';
import { failWith, useBusy, useLoad } from '../stock/useLoad';
import { returnBody } from './po';

type Rec = Record<string, unknown>;

function ReturnDialog({ suppliers, skus, onClose, onSaved }: { suppliers: Rec[]; skus: Rec[]; onClose(): void; onSaved(): void }) {
  const [supplier, setSupplier] = useState(str(suppliers[0]?.name));
  const [key, setKey] = useState(str(skus[0]?.unique_key));
  const [qty, setQty] = useState('1');
  const [to, setTo] = useState('供应商退');
  const { busy, run } = useBusy();
  const save = () => run(async () => {
    const made = returnBody({ supplier_name: supplier, unique_key: key, qty, to_type: to });
    if ('warn' in made) return notice.warn(made.warn);
    try {
      notice.ok(str(unwrap(await ErpApi.post('purchase/return/create', made.body)).message) || '采购退货已登记');
      onSaved();
    } catch (e) {
      failWith(e, '采购退货登记失败');
    }
  });
  return (
    <ErpDialog open title="采购退货" width={640} onClose={onClose} okText="确认退货" onOk={() => void save()} busy={busy}>
      <FieldRow>
        <Field label="供应商">
          <select value={supplier} onChange={(e) => setSupplier(e.target.value)}>
            <option value="">请选择供应商</option>
            {suppliers.map((s) => <option key={str(s.id)} value={str(s.name)}>{str(s.name)}</option>)}
          </select>
        </Field>
        <Field label="商品 / SKU">
          <select value={key} onChange={(e) => setKey(e.target.value)}>
            <option value="">{skus.length ? '请选择商品 / SKU' : '暂无 ERP 自有 SKU（采购退货仅支持自有商品）'}</option>
            {skus.map((s) => <option key={str(s.unique_key)} value={str(s.unique_key)}>{`${str(s.name)} ${str(s.spec)}`.trim()}</option>)}
          </select>
        </Field>
        <Field label="数量"><input type="number" min={1} value={qty} onChange={(e) => setQty(e.target.value)} /></Field>
        <Field label="退给"><select value={to} onChange={(e) => setTo(e.target.value)}><option>供应商退</option><option>报废</option></select></Field>
      </FieldRow>
      <Hint>采购退货回冲应付、按效期先进先出减少库存；选择「报废」则不关联供应商，直接损耗出库。</Hint>
    </ErpDialog>
  );
}

export function PretPage() {
  const [keyword, setKeyword] = useState('');
  const { data, reload } = useLoad('purchase/returns', { keyword }, '采购退货列表加载失败');
  const [suppliers, setSuppliers] = useState<Rec[]>([]);
  const [skus, setSkus] = useState<Rec[]>([]);
  const [creating, setCreating] = useState(false);
  const [deleting, setDeleting] = useState<Rec | null>(null);
  const { busy, run } = useBusy();
  useEffect(() => {
    void ErpApi.get('purchase/suppliers').then((r) => setSuppliers(listOf(r)), () => undefined);
    void ErpApi.get('stock/qty').then((r) => setSkus(listOf(r).filter((s) => str(s.unique_key).startsWith('goods:'))), () => undefined);
  }, []);
  const remove = (r: Rec) => run(async () => {
    try {
      notice.ok(str(unwrap(await ErpApi.post('purchase/return/delete', { id: r.id })).message) || '采购退货单已删除');
      setDeleting(null);
      await reload();
    } catch (e) {
      failWith(e, '删除失败');
    }
  });
  return (
    <div>
      <div className="erp-toolbar">
        <SearchField value={keyword} placeholder="搜索退货单 / 供应商 / 商品" onChange={setKeyword} />
        <button type="button" className="erp-btn erp-primary" onClick={() => setCreating(true)}>+ 采购退货</button>
      </div>
      <Card title="采购退货">
        <ErpTable rows={listOf(data)} rowKey={(r) => str(r.id)} empty="暂无采购退货单" columns={[
          { title: '退货单', render: (r) => str(r.no) },
          { title: '供应商', render: (r) => str(r.supplier_name) || '—' },
          { title: '商品', render: (r) => `${str(r.product_name)}${str(r.spec) ? ` · ${str(r.spec)}` : ''}` },
          { title: '数量', render: (r) => num(r.qty) },
          { title: '金额', render: (r) => fmtMoney(r.amount) },
          { title: '日期', render: (r) => str(r.day) },
          { title: '状态', render: (r) => <StatusChip tone={str(r.status) === '已退货' ? 'ok' : 'warn'}>{str(r.status)}</StatusChip> },
          { title: '操作', render: (r) => <button type="button" className="erp-link" onClick={() => setDeleting(r)}>删除</button> },
        ]} />
      </Card>
      {creating && <ReturnDialog suppliers={suppliers} skus={skus} onClose={() => setCreating(false)} onSaved={() => { setCreating(false); void reload(); }} />}
      {deleting && (
        <ErpDialog open title={`删除退货单 · ${str(deleting.no)}`} onClose={() => setDeleting(null)} okText="确认删除" onOk={() => void remove(deleting)} busy={busy}>
          <p>仅删除该退货单记录，<b>不会回滚</b>已扣减的库存与「采购退货」流水。如确要撤销，请到「出入库流水」核对对应记录。</p>
        </ErpDialog>
      )}
    </div>
  );
}
