// The goods editor: base data, channel display, archive and measures (with the
// brand, unit and tax-rate pickers), and the SKU lines (the document-lines
// component). Sale prices are not kept here.
import { useState } from 'react';
import { ErpApi, failureNotice, num, str } from '../../../list/erp/api';
import { DocLines, type LineColumn } from '../../../list/erp/DocLines';
import { ErpDialog, Field, FieldRow, Hint, Note } from '../../../list/erp/kit';
import { notice } from '../../../list/erp/notice';
import { ArchivePicker, BrandPicker } from '../../../list/erp/Pickers';
import { blankGoods, blankSku, saveBody, STATUSES, type GoodsOptions, type Sku } from './goods';

type Rec = Record<string, unknown>;

export function GoodsEditor({ goods, options, onClose, onSaved }: { goods: Rec | null; options: GoodsOptions; onClose(): void; onSaved(): void }) {
  const isNew = goods === null;
  const [g, setG] = useState<Rec>(() => (goods ? { ...blankGoods(), ...goods, is_new: 0 } : blankGoods()));
  const [skus, setSkus] = useState<Sku[]>(() => (goods && Array.isArray(goods.skus) && goods.skus.length > 0 ? (goods.skus as Sku[]).map((s) => ({ ...blankSku(), ...s })) : [blankSku()]));
  const [busy, setBusy] = useState(false);
  const set = (k: string, v: unknown) => setG((x) => ({ ...x, [k]: v }));
  const text = (k: string, label: string, placeholder?: string) => (
    <Field label={label}><input aria-label={label} value={str(g[k])} placeholder={placeholder} onChange={(e) => set(k, e.target.value)} /></Field>
  );
  const number = (k: string, label: string) => (
    <Field label={label}><input aria-label={label} type="number" value={str(g[k])} onChange={(e) => set(k, e.target.value === '' ? 0 : Number(e.target.value))} /></Field>
  );
  const catNames = options.categories.map((c) => str(c.cate_name));

  const save = async () => {
    const made = saveBody(g, skus, isNew);
    if ('warn' in made) return notice.warn(made.warn);
    setBusy(true);
    try {
      await ErpApi.post('goods/save', made.body);
      notice.ok('已保存');
      onSaved();
    } catch (e) {
      const t = failureNotice(e, '保存失败');
      if (t) notice.error(t);
    } finally {
      setBusy(false);
    }
  };

  const lineCols: LineColumn<Sku>[] = [
    { key: 'attr_value', title: '规格', placeholder: '如 500ml' },
    { key: 'sku', title: 'SKU码' },
    { key: 'bar_code', title: '条码' },
    { key: 'cost', title: '采购价', type: 'number' },
    { key: 'safe_stock', title: '安全线', type: 'number' },
    isNew ? { key: 'stock', title: '入仓数量', type: 'number' } : { key: 'stock', title: '库存', readOnly: true },
    {
      key: 'warehouse_id', title: '仓库', render: (line, change) => (
        <select className="erp-inp" aria-label="仓库" value={String(line.warehouse_id)} onChange={(e) => {
          const w = options.warehouses.find((x) => str(x.id) === e.target.value);
          change({ warehouse_id: num(e.target.value), warehouse_name: w ? str(w.name) : '' });
        }}>
          <option value="0">主仓</option>
          {options.warehouses.map((w) => <option key={str(w.id)} value={str(w.id)}>{str(w.name)}</option>)}
        </select>
      ),
    },
  ];

  return (
    <ErpDialog open width={960} title={isNew ? '新增商品 · 入仓' : `编辑商品 · ${str(goods?.name)}`} onClose={onClose} okText={isNew ? '保存入仓' : '保存'} onOk={() => void save()} busy={busy}>
      <div style={{ maxHeight: '66vh', overflowY: 'auto' }}>
        <div className="erp-section-title">基础信息</div>
        <FieldRow>
          {text('name', '商品名称')}
          <Field label="分类">
            <select aria-label="分类" value={String(num(g.cate_id))} onChange={(e) => {
              const c = options.categories.find((x) => str(x.id) === e.target.value);
              setG((x) => ({ ...x, cate_id: num(e.target.value), cate_name: c ? str(c.cate_name) : '' }));
            }}>
              <option value="0">未分类</option>
              {options.categories.map((c) => <option key={str(c.id)} value={str(c.id)}>{str(c.cate_name)}</option>)}
            </select>
          </Field>
          <Field label="供应商">
            <select aria-label="供应商" value={String(num(g.supplier_id))} onChange={(e) => {
              const s = options.suppliers.find((x) => str(x.id) === e.target.value);
              setG((x) => ({ ...x, supplier_id: num(e.target.value), supplier_name: s ? str(s.name) : '' }));
            }}>
              <option value="0">未指定</option>
              {options.suppliers.map((s) => <option key={str(s.id)} value={str(s.id)}>{str(s.name)}</option>)}
            </select>
          </Field>
          {number('safe_stock', '安全库存（商品级）')}
          {!isNew && (
            <Field label="状态">
              <select aria-label="状态" value={str(g.biz_status)} onChange={(e) => set('biz_status', e.target.value)}>
                {STATUSES.map((s) => <option key={s} value={s}>{s}</option>)}
              </select>
            </Field>
          )}
          {number('shelf_life', '保质期(天)')}
        </FieldRow>
        <div className="erp-section-title">渠道展示 <Hint>买家可见，铺货时按模板套用</Hint></div>
        <FieldRow>
          {text('title', '商品标题（渠道展示名）')}
          {text('selling_points', '卖点')}
          <Field label="渠道类目">
            <select aria-label="渠道类目" value={str(g.channel_cat)} onChange={(e) => set('channel_cat', e.target.value)}>
              <option value="">未分类</option>
              {catNames.map((n) => <option key={n} value={n}>{n}</option>)}
              {str(g.channel_cat) && !catNames.includes(str(g.channel_cat)) && <option value={str(g.channel_cat)}>{`${str(g.channel_cat)}（历史）`}</option>}
            </select>
          </Field>
          {text('description', '描述')}
        </FieldRow>
        <div className="erp-section-title">档案与计量 <Hint>批次效期 / 成本核算用</Hint></div>
        <FieldRow cols={3}>
          <Field label="品牌"><BrandPicker label="品牌" id={num(g.brand_id)} name={str(g.brand_name)} onChange={(id, name) => setG((x) => ({ ...x, brand_id: id, brand_name: name }))} /></Field>
          {text('origin', '产地')}
          {text('item_no', '货号')}
          <Field label="主单位"><ArchivePicker label="主单位" kind="units" placeholder="未设置" value={str(g.unit_name)} onChange={(v) => set('unit_name', v)} /></Field>
          <Field label="辅助单位"><ArchivePicker label="辅助单位" kind="units" placeholder="无" value={str(g.aux_unit)} onChange={(v) => set('aux_unit', v)} /></Field>
          {number('aux_rate', '换算率(1主=?)')}
          {number('weight', '重量(kg)')}
          {number('volume', '体积(m³)')}
          <Field label="税率(%)"><ArchivePicker label="税率(%)" kind="tax_rates" placeholder="免税 / 未设置" value={num(g.tax_rate) ? String(num(g.tax_rate)) : ''} onChange={(v) => set('tax_rate', Number(v) || 0)} /></Field>
          {text('spec_params', '规格参数')}
          {text('qualification', '资质证书')}
        </FieldRow>
        <DocLines
          title="规格 / SKU" hint={isNew ? '至少 1 个，可加多规格' : '条码须唯一，库存请在「盘点」里调整'} addText="+ 加规格"
          columns={lineCols} lines={skus} onChange={setSkus} blank={blankSku}
        />
        <Note>{isNew
          ? '仓库只维护采购价与库存，不出售价；售价在铺货时按「渠道价格策略」推导；同一商品多规格可各有采购价 / 条码 / 安全线。'
          : '改采购价会影响之后铺货时的渠道售价；改条码 / SKU 码需保证唯一；库存请在「盘点」里调整。'}</Note>
      </div>
    </ErpDialog>
  );
}
