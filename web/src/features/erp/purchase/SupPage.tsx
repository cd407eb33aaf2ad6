// Suppliers (module `sup`): the archive with pause / resume and the editor.
import { str } from '../../../list/erp/api';
import { defineErpList, type Rec } from '../../../list/erp/erpList';
import { ErpListPage } from '../../../list/erp/ErpListPage';
import { fmtMoney } from '../../../list/erp/format';
import { StatusChip } from '../../../list/erp/kit';

const FIELDS = ['name', 'contact', 'phone', 'category', 'settlement', 'level'] as const;
const pick = (s: Rec | null): Rec => Object.fromEntries(FIELDS.map((k) => [k, str(s?.[k])]));

export const supPage = defineErpList({
  key: 'sup',
  list: 'purchase/suppliers',
  filters: [{ key: 'keyword', search: '搜索供应商 / 联系人 / 分类', live: true }],
  loadFailure: '供应商列表加载失败',
  fixedFailure: true,
  tools: [{ text: '+ 新建供应商', run: (ctx) => ctx.edit(null) }],
  title: '供应商',
  sub: '',
  columns: [
    { title: '供应商', render: (s) => <b>{str(s.name)}</b> },
    { title: '联系人', render: (s) => `${str(s.contact)}${str(s.phone) ? ` · ${str(s.phone)}` : ''}` },
    { title: '分类', render: (s) => str(s.category) || '—' },
    { title: '合作SKU', render: (s) => str(s.sku_count) || '0' },
    { title: '已入库金额', render: (s) => fmtMoney(s.purchase_amount) },
    { title: '结算方式', render: (s) => str(s.settlement) || '—' },
    { title: '状态', render: (s) => (Number(s.status) === 1 ? <StatusChip tone="ok">合作中</StatusChip> : <StatusChip tone="off">已暂停</StatusChip>) },
    { title: '操作', render: (s, ctx) => (
      <span>
        <button type="button" className="erp-link" onClick={() => ctx.edit(s)}>编辑</button>
        <button type="button" className="erp-link" onClick={() => void ctx.post('purchase/supplier/toggle', { id: s.id }, '状态已更新', '操作失败')}>{Number(s.status) === 1 ? '暂停' : '启用'}</button>
      </span>
    ) },
  ],
  empty: '还没有供应商，点右上角「+ 新建供应商」录入',
  editor: {
    titles: ['供应商新建', '供应商编辑'],
    width: 640,
    okText: ['创建', '保存'],
    fields: [
      { key: 'name', label: '名称', placeholder: '供应商名称' },
      { key: 'contact', label: '联系人' },
      { key: 'phone', label: '电话' },
      { key: 'category', label: '分类', kind: 'dict', dict: { type: 'supplier_category', placeholder: '请选择分类' } },
      { key: 'settlement', label: '结算方式', kind: 'dict', dict: { type: 'settlement', placeholder: '请选择结算方式' } },
      { key: 'level', label: '等级', kind: 'dict', dict: { type: 'supplier_level', placeholder: '请选择等级' } },
    ],
    blank: () => pick(null),
    from: pick,
    checks: [(v) => (str(v.name).trim() ? null : '请填写供应商名称')],
    toBody: (v, row) => ({ ...(row ? { id: row.id } : {}), ...pick(v), name: str(v.name).trim() }),
    path: 'purchase/supplier/save',
    saved: '供应商已保存',
  },
});

export const SupPage = () => <ErpListPage def={supPage} />;
