// The product editor: single price or specification groups with their SKU table.
import './warehouse.css';
import { Button, Input, Modal, Radio, Select, Switch } from 'antd';
import { useState } from 'react';
import { fillAll, recombine, type EditorForm } from './productModel';
import type { SpecGroup } from './skuCombos';
import type { Brand, Category } from './warehouseApi';

interface Props {
  title: string;
  initial: EditorForm;
  cats: Category[];
  brands: Brand[];
  saving: boolean;
  onCancel(): void;
  onSave(f: EditorForm): void;
}

export function ProductEditor(p: Props) {
  const [f, setF] = useState<EditorForm>(p.initial);
  const [fill, setFill] = useState({ price: '', cost: '', stock: '' });
  const set = (over: Partial<EditorForm>) => setF((x) => ({ ...x, ...over }));
  const setGroups = (groups: SpecGroup[]) => setF((x) => ({ ...x, groups, skus: recombine(groups, x.skus) }));
  const editGroup = (i: number, g: SpecGroup) => setGroups(f.groups.map((x, j) => (j === i ? g : x)));
  const setSku = (i: number, k: 'price' | 'cost' | 'stock' | 'barcode', v: string) => set({ skus: f.skus.map((s, j) => (j === i ? { ...s, [k]: v } : s)) });
  const names = f.groups.map((g) => g.name.trim()).filter((n) => n);

  return (
    <Modal open width={760} title={p.title} okText="保存" cancelText="取消" confirmLoading={p.saving} onCancel={p.onCancel} onOk={() => p.onSave(f)} destroyOnClose>
      <div className="wh-form">
        <label>商品名称<span className="wh-req">*</span></label>
        <Input value={f.name} placeholder="如：清远鸡（活禽现杀）1.5kg/只" onChange={(e) => set({ name: e.target.value })} />
        <label>商品编码/条码</label>
        <Input value={f.barcode} placeholder="如 P10028 / 条码" onChange={(e) => set({ barcode: e.target.value })} />
        <label>分类</label>
        <Select showSearch allowClear optionFilterProp="label" placeholder="选择分类" value={f.cate_id ?? undefined}
          options={p.cats.map((c) => ({ value: c.id, label: c.cate_name }))} onChange={(v) => set({ cate_id: v ?? null })} />
        <label>品牌</label>
        <Select showSearch allowClear optionFilterProp="label" placeholder="选择品牌" value={f.brand_id ?? undefined}
          options={p.brands.map((b) => ({ value: b.id, label: b.brand_name }))} onChange={(v) => set({ brand_id: v ?? null })} />
        <label>规格类型</label>
        <Radio.Group value={f.multi ? 1 : 0} onChange={(e) => setF((x) => ({ ...x, multi: e.target.value === 1, skus: recombine(x.groups, x.skus) }))}>
          <Radio value={0}>单规格</Radio>
          <Radio value={1}>多规格</Radio>
        </Radio.Group>
        {!f.multi && (
          <>
            <label>标准售价（元）</label>
            <Input value={f.price} inputMode="decimal" onChange={(e) => set({ price: e.target.value })} />
            <label>进货价（元）</label>
            <Input value={f.cost} inputMode="decimal" onChange={(e) => set({ cost: e.target.value })} />
            <label>库存</label>
            <Input value={f.stock} inputMode="numeric" onChange={(e) => set({ stock: e.target.value })} />
          </>
        )}
        <label>在售</label>
        <span><Switch checked={f.on} onChange={(on) => set({ on })} /> {f.on ? '已上架' : '已下架'}</span>
      </div>
      {f.multi && (
        <div className="wh-specs">
          {f.groups.map((g, i) => (
            <div key={i} className="wh-group" data-group={i}>
              <div className="wh-group-head">
                <Input className="wh-group-name" value={g.name} placeholder="规格名，如 颜色" onChange={(e) => editGroup(i, { ...g, name: e.target.value })} />
                <button type="button" className="wh-icon" title="删除规格组" onClick={() => setGroups(f.groups.filter((_x, j) => j !== i))}>✕</button>
              </div>
              <div className="wh-values">
                {g.values.map((v, k) => (
                  <span key={k} className="wh-chip">
                    <Input size="small" value={v} placeholder="规格值" onChange={(e) => editGroup(i, { ...g, values: g.values.map((x, j) => (j === k ? e.target.value : x)) })} />
                    <button type="button" className="wh-icon" onClick={() => editGroup(i, { ...g, values: g.values.filter((_x, j) => j !== k) })}>✕</button>
                  </span>
                ))}
                <Button size="small" type="dashed" onClick={() => editGroup(i, { ...g, values: [...g.values, ''] })}>+ 添加值</Button>
              </div>
            </div>
          ))}
          <Button type="dashed" onClick={() => setGroups([...f.groups, { name: '', values: [''] }])}>+ 添加规格组</Button>
          <div className="wh-fill">
            <span>批量填充：</span>
            <Input size="small" placeholder="售价" value={fill.price} onChange={(e) => setFill({ ...fill, price: e.target.value })} />
            <Input size="small" placeholder="进货价" value={fill.cost} onChange={(e) => setFill({ ...fill, cost: e.target.value })} />
            <Input size="small" placeholder="库存" value={fill.stock} onChange={(e) => setFill({ ...fill, stock: e.target.value })} />
            <Button size="small" onClick={() => set({ skus: fillAll(f.skus, fill) })}>应用到全部</Button>
          </div>
          <table className="wh-table wh-skus">
            <thead><tr>{names.map((n) => <th key={n}>{n}</th>)}<th>售价</th><th>进货价</th><th>库存</th><th>条码</th></tr></thead>
            <tbody>
              {f.skus.map((s, i) => (
                <tr key={JSON.stringify(s.attr)} data-sku={i}>
                  {names.map((n) => <td key={n}>{s.attr[n]}</td>)}
                  <td><Input size="small" aria-label="售价" value={s.price} onChange={(e) => setSku(i, 'price', e.target.value)} /></td>
                  <td><Input size="small" aria-label="进货价" value={s.cost} onChange={(e) => setSku(i, 'cost', e.target.value)} /></td>
                  <td><Input size="small" aria-label="库存" value={s.stock} onChange={(e) => setSku(i, 'stock', e.target.value)} /></td>
                  <td><Input size="small" aria-label="条码" value={s.barcode} onChange={(e) => setSku(i, 'barcode', e.target.value)} /></td>
                </tr>
              ))}
            </tbody>
          </table>
          <div className="wh-muted">共 {f.skus.length} 个 SKU 组合</div>
        </div>
      )}
    </Modal>
  );
}
