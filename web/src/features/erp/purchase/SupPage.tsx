// Suppliers (module `sup`): the archive with pause / resume and the editor.
import { useState } from 'react';
import { ErpApi, listOf, str, unwrap } from '../../../list/erp/api';
import { fmtMoney } from '../../../list/erp/format';
import { Card, ErpDialog, ErpTable, Field, FieldRow, SearchField, StatusChip } from '../../../list/erp/kit';
import { notice } from '../../../list/erp/notice';
import { DictPicker } from '../../../list/erp/Pickers';
import { failWith, useBusy, useLoad } from '../stock/useLoad';

type Rec = Record<string, unknown>;
const FIELDS = ['name', 'contact', 'phone', 'category', 'settlement', 'level'] as const;

function SupplierDialog({ s, onClose, onSaved }: { s: Rec | null; onClose(): void; onSaved(): void }) {
  const [f, setF] = useState<Record<string, string>>(() => Object.fromEntries(FIELDS.map((k) => [k, str(s?.[k])])));
  const { busy, run } = useBusy();
  const set = (k: string) => (v: string) => setF((x) => ({ ...x, [k]: v }));
  const save = () => run(async () => {
    if (!f.name.trim()) return notice.warn('请填写供应商名称');
    try {
      const r = await ErpApi.post('purchase/supplier/save', { ...(s ? { id: s.id } : {}), ...f, name: f.name.trim() });
      notice.ok(str(unwrap(r).message) || '供应商已保存');
      onSaved();
    } catch (e) {
      failWith(e, '保存失败');
    }
  });
  return (
    <ErpDialog open title={s ? '供应商编辑' : '供应商新建'} width={640} onClose={onClose} okText={s ? '保存' : '创建'} onOk={() => void save()} busy={busy}>
      <FieldRow>
        <Field label="名称"><input value={f.name} placeholder="供应商名称" onChange={(e) => set('name')(e.target.value)} /></Field>
        <Field label="联系人"><input value={f.contact} onChange={(e) => set('contact')(e.target.value)} /></Field>
        <Field label="电话"><input value={f.phone} onChange={(e) => set('phone')(e.target.value)} /></Field>
        <Field label="分类"><DictPicker type="supplier_category" label="分类" value={f.category} onChange={set('category')} placeholder="请选择分类" /></Field>
        <Field label="结算方式"><DictPicker type="settlement" label="结算方式" value={f.settlement} onChange={set('settlement')} placeholder="请选择结算方式" /></Field>
        <Field label="等级"><DictPicker type="supplier_level" label="等级" value={f.level} onChange={set('level')} placeholder="请选择等级" /></Field>
      </FieldRow>
    </ErpDialog>
  );
}

export function SupPage() {
  const [keyword, setKeyword] = useState('');
  const { data, reload } = useLoad('purchase/suppliers', { keyword }, '供应商列表加载失败');
  const [editing, setEditing] = useState<Rec | 'new' | null>(null);
  const toggle = async (s: Rec) => {
    try {
      notice.ok(str(unwrap(await ErpApi.post('purchase/supplier/toggle', { id: s.id })).message) || '状态已更新');
      await reload();
    } catch (e) {
      failWith(e, '操作失败');
    }
  };
  return (
    <div>
      <div className="erp-toolbar">
        <SearchField value={keyword} placeholder="搜索供应商 / 联系人 / 分类" onChange={setKeyword} />
        <button type="button" className="erp-btn erp-primary" onClick={() => setEditing('new')}>+ 新建供应商</button>
      </div>
      <Card title="供应商">
        <ErpTable rows={listOf(data)} rowKey={(s) => str(s.id)} empty="还没有供应商，点右上角「+ 新建供应商」录入" columns={[
          { title: '供应商', render: (s) => <b>{str(s.name)}</b> },
          { title: '联系人', render: (s) => `${str(s.contact)}${str(s.phone) ? ` · ${str(s.phone)}` : ''}` },
          { title: '分类', render: (s) => str(s.category) || '—' },
          { title: '合作SKU', render: (s) => str(s.sku_count) || '0' },
          { title: '已入库金额', render: (s) => fmtMoney(s.purchase_amount) },
          { title: '结算方式', render: (s) => str(s.settlement) || '—' },
          { title: '状态', render: (s) => (Number(s.status) === 1 ? <StatusChip tone="ok">合作中</StatusChip> : <StatusChip tone="off">已暂停</StatusChip>) },
          { title: '操作', render: (s) => (
            <span>
              <button type="button" className="erp-link" onClick={() => setEditing(s)}>编辑</button>
              <button type="button" className="erp-link" onClick={() => void toggle(s)}>{Number(s.status) === 1 ? '暂停' : '启用'}</button>
            </span>
          ) },
        ]} />
      </Card>
      {editing && <SupplierDialog s={editing === 'new' ? null : editing} onClose={() => setEditing(null)} onSaved={() => { setEditing(null); void reload(); }} />}
    </div>
  );
}
