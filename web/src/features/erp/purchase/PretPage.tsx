// Purchase returns (module `pret`): back to the supplier or written off.
import { useEffect, useState } from 'react';
import { ErpApi, listOf, num, str, unwrap } from '../../../list/erp/api';
import { defineErpList, type Rec } from '../../../list/erp/erpList';
import { ErpListPage } from '../../../list/erp/ErpListPage';
import { ErpDialog, Field, FieldRow, Hint, StatusChip } from '../../../list/erp/kit';
import { notice } from '../../../list/erp/notice';
import { failWith, useBusy } from '../../../list/erp/useLoad';
import { returnBody } from './po';

// The return's choices: the suppliers and the ERP's own SKUs.
function useReturnChoices() {
  const [suppliers, setSuppliers] = useState<Rec[]>([]);
  const [skus, setSkus] = useState<Rec[]>([]);
  useEffect(() => {
    void ErpApi.get('purchase/suppliers').then((r) => setSuppliers(listOf(r)), () => undefined);
    void ErpApi.get('stock/qty').then((r) => setSkus(listOf(r).filter((s) => str(s.unique_key).startsWith('goods:'))), () => undefined);
  }, []);
  return { suppliers, skus };
}

function ReturnDialog({ onClose, onSaved }: { onClose(): void; onSaved(): void }) {
  const { suppliers, skus } = useReturnChoices();
  // Until picked, the first supplier and the first SKU.
  const [supplierPick, setSupplier] = useState<string | null>(null);
  const [keyPick, setKey] = useState<string | null>(null);
  const supplier = supplierPick ?? str(suppliers[0]?.name);
  const key = keyPick ?? str(skus[0]?.unique_key);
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

export const pretPage = defineErpList({
  key: 'pret',
  list: 'purchase/returns',
  filters: [{ key: 'keyword', search: '搜索退货单 / 供应商 / 商品', live: true }],
  loadFailure: '采购退货列表加载失败',
  fixedFailure: true,
  tools: [{ text: '+ 采购退货', run: (ctx) => ctx.open('create', {}) }],
  title: '采购退货',
  sub: '',
  columns: [
    { title: '退货单', key: 'no' },
    { title: '供应商', render: (r) => str(r.supplier_name) || '—' },
    { title: '商品', render: (r) => `${str(r.product_name)}${str(r.spec) ? ` · ${str(r.spec)}` : ''}` },
    { title: '数量', render: (r) => num(r.qty) },
    { title: '金额', key: 'amount', type: 'yuan' },
    { title: '日期', key: 'day' },
    { title: '状态', render: (r) => <StatusChip tone={str(r.status) === '已退货' ? 'ok' : 'warn'}>{str(r.status)}</StatusChip> },
    { title: '操作', render: (r, ctx) => <button type="button" className="erp-link" onClick={() => ctx.open('delete', r)}>删除</button> },
  ],
  empty: '暂无采购退货单',
  dialogs: {
    delete: (r, ctx) => ({
      title: `删除退货单 · ${str(r.no)}`,
      body: <p>仅删除该退货单记录，<b>不会回滚</b>已扣减的库存与「采购退货」流水。如确要撤销，请到「出入库流水」核对对应记录。</p>,
      ok: { text: '确认删除', run: () => ctx.post('purchase/return/delete', { id: r.id }, '采购退货单已删除', '删除失败') },
    }),
  },
  panels: {
    create: (_, ctx) => <ReturnDialog onClose={ctx.close} onSaved={() => { ctx.close(); ctx.reload(); }} />,
  },
});

export const PretPage = () => <ErpListPage def={pretPage} />;
