// The product editor: a full-page form in tabs over the list, publishing,
// editing or copying a product of one of the nine types. Its form lives in
// memory only; 返回 and 取消 drop unsaved changes. The form's rules (defaults,
// edit data, checks, body) are in form.ts, the combinations in sku.ts.
import './product.css';
import '../../../list/backoffice/backoffice.css';
import { useEffect, useMemo, useState, type ReactNode } from 'react';
import { CheckBox, ImageSlot, OnOffSwitch, RadioDot } from '../../../list/backoffice/basic';
import { DropdownSelect } from '../../../list/backoffice/DropdownSelect';
import type { TreeNode } from '../../../list/backoffice/format';
import { TreeMultiSelect } from '../../../list/backoffice/TreeMultiSelect';
import type { DialogProps, Row } from '../../../list/definePage';
import { MediaLibrary } from '../../../ui/media/MediaLibrary';
import { PictureField } from '../../../ui/media/PictureField';
import { report } from './actions';
import { labelOption, productApi } from './api';
import { addSlides, checkForm, formFromEdit, joinValues, newForm, paramsFromTemplate, productBody, splitValues, type Mode, type ProductForm } from './form';
import { RichTextEditor } from './RichTextEditor';
import { buildCombos, num, type Spec } from './sku';
import { SkuTable } from './SkuTable';
import { SpecEditor } from './AttrGroupsEditor';
import { DELIVERY_WAYS, PAY_LIMITS, SHELF_MODES, tabsFor, typeOf } from './types';
import { reportFailure } from '../../../core/toast';

const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));
const TITLES: Record<Mode, string> = { add: '发布商品', edit: '编辑商品', copy: '复制商品' };

interface Refs {
  tree: TreeNode[];
  brands: Row[];
  units: string[];
  labels: Array<{ value: number; label: string }>;
  guarantees: Row[];
  shipping: Row[];
  templates: Row[];
}

const NO_REFS: Refs = { tree: [], brands: [], units: [], labels: [], guarantees: [], shipping: [], templates: [] };
const orEmpty = <T,>(p: Promise<T[]>) => p.catch(() => [] as T[]);

async function loadRefs(): Promise<Refs> {
  const [tree, brands, units, labels, guarantees, shipping, templates] = await Promise.all([
    productApi.categoryTree().catch(() => [] as TreeNode[]), orEmpty(productApi.brands()), orEmpty(productApi.units()), orEmpty(productApi.labels()),
    orEmpty(productApi.guarantees()), orEmpty(productApi.shipping()), orEmpty(productApi.paramTemplates()),
  ]);
  return {
    tree: Array.isArray(tree) ? tree : [], brands, units: units.map((u) => text(u.value ?? u.name)).filter(Boolean),
    labels: labels.map(labelOption), guarantees, shipping, templates,
  };
}

function Field({ label, required, aside, children }: { label: string; required?: boolean; aside?: ReactNode; children?: ReactNode }) {
  return (
    <div className="pe-field">
      <span className="pe-field-label">{required ? <i className="pe-req">*</i> : null}{label}：</span>
      <span className="pe-field-body">{children}{aside ? <span className="pe-aside">{aside}</span> : null}</span>
    </div>
  );
}

function Radios<T extends string | number>({ value, options, onChange }: { value: T; options: Array<{ label: ReactNode; value: T }>; onChange(v: T): void }) {
  return <span className="pe-radios">{options.map((o) => <RadioDot key={String(o.value)} checked={o.value === value} onChange={() => onChange(o.value)}>{o.label}</RadioDot>)}</span>;
}

function Select({ name, value, onChange, prompt, options }: { name: string; value: unknown; onChange(v: string): void; prompt: string; options: Array<{ label: string; value: unknown }> }) {
  return (
    <DropdownSelect name={name} value={text(value) === '0' ? '' : text(value)} onChange={(e) => onChange(e.target.value)}>
      <option value="">{prompt}</option>
      {options.map((o) => <option key={text(o.value)} value={text(o.value)}>{o.label}</option>)}
    </DropdownSelect>
  );
}

function UnitField({ value, units, onChange }: { value: string; units: string[]; onChange(v: string): void }) {
  const [extra, setExtra] = useState<string[]>([]);
  const [adding, setAdding] = useState(false);
  const [typed, setTyped] = useState('');
  const all = [...units, ...extra.filter((u) => !units.includes(u))];
  if (value && !all.includes(value)) all.push(value);
  const add = () => {
    const t = typed.trim();
    if (t) {
      setExtra((e) => (e.includes(t) ? e : [...e, t]));
      onChange(t);
    }
    setTyped('');
    setAdding(false);
  };
  return (
    <span className="pe-unit">
      <Select name="unit_name" value={value} onChange={onChange} prompt="请选择" options={all.map((u) => ({ label: u, value: u }))} />
      {adding ? (
        <>
          <input autoFocus name="new_unit" placeholder="输入新单位，如：箱" value={typed} onChange={(e) => setTyped(e.target.value)} onKeyDown={(e) => e.key === 'Enter' && add()} />
          <button type="button" className="bo-btn" onClick={add}>确定</button>
        </>
      ) : <button type="button" className="bo-btn" onClick={() => setAdding(true)}>添加单位</button>}
    </span>
  );
}

function Slides({ value, onChange }: { value: string[]; onChange(v: string[]): void }) {
  const [open, setOpen] = useState(false);
  return (
    <span className="pe-slides">
      {value.map((src, i) => (
        <span className="pe-slide" key={`${i}:${src}`} onClick={() => onChange(value.filter((_, j) => j !== i))}>
          <img src={src} alt="" /><button type="button" className="pe-x">×</button>
        </span>
      ))}
      {value.length < 10 ? <ImageSlot onClick={() => setOpen(true)} /> : null}
      <MediaLibrary open={open} multi onClose={() => setOpen(false)} onConfirm={(urls) => (setOpen(false), onChange(addSlides(value, urls)))} />
    </span>
  );
}

function VideoField({ value, onChange }: { value: string; onChange(v: string): void }) {
  const [open, setOpen] = useState(false);
  return (
    <span className="pe-video">
      <input name="video_link" className="pe-wide" placeholder="请输入MP4格式的视频链接" value={value} onChange={(e) => onChange(e.target.value)} />
      <button type="button" className="bo-btn" onClick={() => setOpen(true)}>上传视频</button>
      <MediaLibrary open={open} onClose={() => setOpen(false)} onConfirm={(urls) => (setOpen(false), urls[0] && onChange(urls[0]))} />
    </span>
  );
}

export interface ProductEditorProps extends DialogProps {
  mode: Mode;
  type: number;
  id?: number;
}

export function ProductEditor({ mode, type, id, page, close }: ProductEditorProps) {
  const [form, setForm] = useState<ProductForm>(() => newForm(type));
  const [refs, setRefs] = useState<Refs>(NO_REFS);
  const [svipRate, setSvipRate] = useState(9);
  const [loading, setLoading] = useState(mode !== 'add');
  const [saving, setSaving] = useState(false);
  const [at, setAt] = useState(0);
  const toast = page.toast;

  useEffect(() => {
    let live = true;
    void loadRefs().then((r) => live && setRefs(r));
    if (mode !== 'add' && id !== undefined) {
      productApi.edit(id).then((data) => {
        if (!live) return;
        const d = (data ?? {}) as Row;
        setForm(formFromEdit(d, mode));
        setSvipRate(d.svip_store_rate === undefined || d.svip_store_rate === null ? 9 : num(d.svip_store_rate));
        setLoading(false);
      }, (e) => {
        if (!live) return;
        reportFailure(toast, e, '加载商品数据失败');
        setLoading(false);
      });
    }
    return () => { live = false; };
  }, [mode, id, toast]);

  const f = form;
  const set = <K extends keyof ProductForm>(k: K, v: ProductForm[K]) => setForm((x) => ({ ...x, [k]: v }));
  const setSpecs = (specs: Spec[]) => setForm((x) => ({ ...x, specs, attrValue: buildCombos(specs, x.attrValue) }));
  const tabs = tabsFor(f.type);
  const tab = tabs[Math.min(at, tabs.length - 1)];
  const last = at >= tabs.length - 1;
  const kind = typeOf(f.type);
  const columns = useMemo(() => ({ member: f.svip_price_type !== 0, commission: f.extension_type === 1 }), [f.svip_price_type, f.extension_type]);

  const save = async () => {
    const failed = checkForm(f);
    if (failed) return toast(failed, 'warning');
    setSaving(true);
    try {
      const body = productBody(f, mode);
      if (mode === 'edit' && id !== undefined) await productApi.update(id, body);
      else await productApi.create(body);
      toast(mode === 'edit' ? '保存成功' : '添加成功', 'success');
      void page.reload();
      close();
    } catch (e) {
      report(e, '保存失败', toast);
    } finally {
      setSaving(false);
    }
  };
  const preview = async () => {
    try {
      await productApi.preview(productBody(f, mode));
      toast('预览已生成，请在手机端/预览链接查看', 'success');
    } catch (e) {
      report(e, '预览失败', toast);
    }
  };

  const skuRows = f.spec_type === 1 ? f.attrValue : [f.single];
  const skuTable = (
    <SkuTable rows={skuRows} single={f.spec_type === 0} columns={columns}
      onChange={(rows) => (f.spec_type === 1 ? set('attrValue', rows) : set('single', rows[0]))} />
  );
  const yesNo = (k: 'is_gift_bag' | 'delivery_free') => <Radios value={f[k]} options={[{ label: '否', value: 0 }, { label: '是', value: 1 }]} onChange={(v) => set(k, v)} />;
  const contactSwitches = (
    <>
      <Field label="是否需要实名"><OnOffSwitch checked={f.need_realname === 1} onChange={(on) => set('need_realname', on ? 1 : 0)} /></Field>
      <Field label="填写联系人"><OnOffSwitch checked={f.need_contact === 1} onChange={(on) => set('need_contact', on ? 1 : 0)} /></Field>
    </>
  );
  const shipping = f.type === 0 || f.type === 8;
  const shipped = shipping && (f.delivery_way.includes(2) || f.delivery_way.includes(3));

  const body: Record<string, ReactNode> = {
    info: (
      <>
        <Field label="商品类型"><span>{kind?.label}</span><div className="pe-aside">{kind?.tip}</div></Field>
        <Field label="商品名称" required><input className="pe-wide" name="store_name" value={f.store_name} onChange={(e) => set('store_name', e.target.value)} /></Field>
        <Field label="商户商品分类" required>
          {refs.tree.length === 0 ? <span className="pe-aside">暂无分类，请先在「商品分类」中添加</span> : <TreeMultiSelect tree={refs.tree} value={f.mer_cate_id} onChange={(v) => set('mer_cate_id', v)} />}
        </Field>
        <Field label="单位" required><UnitField value={f.unit_name} units={refs.units} onChange={(v) => set('unit_name', v)} /></Field>
        <Field label="品牌"><Select name="brand_id" value={f.brand_id} onChange={(v) => set('brand_id', num(v))} prompt="请选择" options={refs.brands.map((b) => ({ label: text(b.brand_name), value: b.brand_id }))} /></Field>
        <Field label="商品封面图" required><PictureField value={f.image} onChange={(v) => set('image', String(v))} /></Field>
        <Field label="商品轮播图" required><Slides value={f.slider_image} onChange={(v) => set('slider_image', v)} /></Field>
        <Field label="主图视频"><VideoField value={f.video_link} onChange={(v) => set('video_link', v)} /></Field>
        <Field label="商品标签">
          <span className="pe-chips">
            {refs.labels.map((l) => (
              <button type="button" key={l.value} className={`bo-chip${f.mer_labels.includes(l.value) ? ' on' : ''}`}
                onClick={() => set('mer_labels', f.mer_labels.includes(l.value) ? f.mer_labels.filter((v) => v !== l.value) : [...f.mer_labels, l.value])}>{l.label}</button>
            ))}
          </span>
        </Field>
        <Field label="商品关键字"><input className="pe-wide" name="keyword" value={f.keyword} onChange={(e) => set('keyword', e.target.value)} /></Field>
        <Field label="商品简介"><textarea className="pe-wide" name="store_info" value={f.store_info} onChange={(e) => set('store_info', e.target.value)} /></Field>
        <Field label="上架时间">
          <Radios value={f.is_show} options={SHELF_MODES.map((o) => ({ label: o.label, value: Number(o.value) }))} onChange={(v) => set('is_show', v)} />
          {f.is_show === 2 ? <input type="datetime-local" name="auto_on_time" value={f.auto_on_time} onChange={(e) => set('auto_on_time', e.target.value)} /> : null}
        </Field>
        <Field label="参与分销"><OnOffSwitch checked={f.is_brokerage === 1} onChange={(on) => set('is_brokerage', on ? 1 : 0)} /></Field>
      </>
    ),
    spec: (
      <>
        <Field label="规格类型"><Radios value={f.spec_type} options={[{ label: '单规格', value: 0 }, { label: '多规格', value: 1 }]} onChange={(v) => set('spec_type', v)} /></Field>
        {f.spec_type === 1 ? <SpecEditor specs={f.specs} onChange={setSpecs} toast={toast} /> : null}
        {skuTable}
      </>
    ),
    content: <Field label="商品详情"><RichTextEditor value={f.content} onChange={(html) => set('content', html)} /></Field>,
    reserve: (
      <>
        <Field label="预约说明"><textarea className="pe-wide" name="reservation_note" value={f.reservation_note} onChange={(e) => set('reservation_note', e.target.value)} /></Field>
        {contactSwitches}
      </>
    ),
    rent: (
      <>
        <Field label="租期单位" required><Radios value={f.rent_unit} options={[{ label: '按天', value: 1 }, { label: '按时', value: 2 }]} onChange={(v) => set('rent_unit', v)} /></Field>
        {contactSwitches}
      </>
    ),
    market: (
      <>
        <Field label="商品推荐"><CheckBox checked={f.is_good === 1} onChange={(on) => set('is_good', on ? 1 : 0)}>店铺推荐</CheckBox></Field>
        <Field label="活动标签"><button type="button" className="bo-link" onClick={() => toast('请前往「营销」设置活动标签', 'info')}>设置活动标签</button></Field>
        <Field label="关联推荐">
          <PictureField value={f.recommend_image} onChange={(v) => set('recommend_image', String(v))} />
          <button type="button" className="bo-link" onClick={() => toast('查看示例：商品详情页底部店铺推荐位', 'info')}>查看示例</button>
        </Field>
        <Field label="商品赠券"><button type="button" className="bo-btn" onClick={() => toast('请先在「营销-优惠券」创建优惠券', 'warning')}>选择优惠券</button></Field>
        <Field label="开启礼包">{yesNo('is_gift_bag')}</Field>
        <Field label="付费会员价">
          <Radios value={f.svip_price_type} onChange={(v) => set('svip_price_type', v)}
            options={[{ label: '不设置', value: 0 }, { label: '自定义设置', value: 2 }, { label: `默认设置（店铺统一设置，${svipRate}折）`, value: 1 }]} />
        </Field>
        <Field label="分销返佣"><Radios value={f.extension_type} options={[{ label: '默认', value: 0 }, { label: '单独设置', value: 1 }]} onChange={(v) => set('extension_type', v)} /></Field>
        {f.svip_price_type !== 0 || f.extension_type === 1 ? skuTable : null}
        <Field label="积分抵扣">
          <Radios value={num(f.integral_rate) === -1 ? -1 : 0} onChange={(v) => set('integral_rate', v === -1 ? -1 : num(f.integral_rate) === -1 ? 0 : f.integral_rate)}
            options={[{ label: '默认设置', value: -1 }, { label: '单独设置', value: 0 }]} />
          {num(f.integral_rate) === -1 ? <span className="pe-aside">（店铺统一设置，抵扣比例 100%）</span> : (
            <span><input type="number" name="integral_rate" placeholder="请输入抵扣比例" value={text(f.integral_rate)} onChange={(e) => set('integral_rate', e.target.value)} />%</span>
          )}
        </Field>
      </>
    ),
    params: (
      <>
        <Field label="平台商品参数">
          <Select name="param_temp_id" value={f.param_temp_id} prompt="请选择" options={refs.templates.map((t) => ({ label: text(t.template_name), value: t.template_id }))}
            onChange={(v) => setForm((x) => ({ ...x, param_temp_id: v === '' ? '' : num(v), params: paramsFromTemplate(x.params, refs.templates.find((t) => text(t.template_id) === v) as Row | undefined) }))} />
        </Field>
        <Field label="自定义参数模板">
          <DropdownSelect name="custom_temp_id" value="" onChange={() => undefined}><option value="">请选择自定义参数模板</option></DropdownSelect>
          <button type="button" className="bo-btn" onClick={() => set('params', [...f.params, { name: '', values: [], sort: f.params.length }])}>添加参数</button>
        </Field>
        <table className="bo-table pe-params">
          <thead><tr><th>参数名称</th><th>参数值</th><th>操作</th></tr></thead>
          <tbody>
            {f.params.length === 0 ? <tr><td className="bo-table-note" colSpan={3}>暂无数据</td></tr> : f.params.map((p, i) => (
              <tr key={i}>
                <td><input name="param_name" value={p.name} onChange={(e) => set('params', f.params.map((x, j) => (j === i ? { ...x, name: e.target.value } : x)))} /></td>
                <td><ParamValues value={p.values} onChange={(values) => set('params', f.params.map((x, j) => (j === i ? { ...x, values } : x)))} /></td>
                <td><button type="button" className="bo-link danger" onClick={() => set('params', f.params.filter((_, j) => j !== i))}>删除</button></td>
              </tr>
            ))}
          </tbody>
        </table>
      </>
    ),
    other: (
      <>
        <Field label="支持退款"><OnOffSwitch checked={f.refund_switch === 1} onChange={(on) => set('refund_switch', on ? 1 : 0)} /></Field>
        {f.type === 0 ? <Field label="会员专属"><OnOffSwitch checked={f.member_exclusive === 1} onChange={(on) => set('member_exclusive', on ? 1 : 0)} /></Field> : null}
        <Field label="送货方式" required>
          {DELIVERY_WAYS.map((w) => {
            const v = Number(w.value);
            return <CheckBox key={v} checked={f.delivery_way.includes(v)} onChange={(on) => set('delivery_way', on ? [...f.delivery_way, v].sort() : f.delivery_way.filter((x) => x !== v))}>{w.label}</CheckBox>;
          })}
        </Field>
        {shipped ? (
          <>
            <Field label="是否包邮">{yesNo('delivery_free')}</Field>
            {f.delivery_free === 0 ? (
              <Field label="运费模板" required>
                <Select name="temp_id" value={f.temp_id} prompt="请选择" onChange={(v) => set('temp_id', num(v))} options={refs.shipping.map((t) => ({ label: text(t.name), value: t.shipping_template_id ?? t.id }))} />
                <button type="button" className="bo-btn" onClick={() => toast('请前往「设置-运费模板」添加', 'info')}>添加运费模板</button>
              </Field>
            ) : null}
          </>
        ) : null}
        <Field label="最少购买件数" aside="默认为0，则不限制购买件数"><input type="number" name="once_min_count" value={text(f.once_min_count)} onChange={(e) => set('once_min_count', e.target.value)} /></Field>
        <Field label="限购类型"><Radios value={f.pay_limit} options={PAY_LIMITS.map((o) => ({ label: o.label, value: Number(o.value) }))} onChange={(v) => set('pay_limit', v)} /></Field>
        {f.pay_limit !== 0 ? (
          <Field label="限购数量" aside={f.pay_limit === 1 ? '单次购买最大数量' : '长期累计限购数量'}>
            <input type="number" name="once_max_count" value={text(f.once_max_count)} onChange={(e) => set('once_max_count', e.target.value)} />
          </Field>
        ) : null}
        <Field label="排序" aside="请输入0～999999的正整数，数字越大越靠前"><input type="number" name="sort" value={text(f.sort)} onChange={(e) => set('sort', e.target.value)} /></Field>
        <Field label="平台保障服务">
          <Select name="guarantee_template_id" value={f.guarantee_template_id} prompt="请选择" onChange={(v) => set('guarantee_template_id', num(v))}
            options={refs.guarantees.map((g) => ({ label: text(g.template_name), value: g.guarantee_template_id }))} />
          <button type="button" className="bo-btn" onClick={() => toast('请前往「设置-保障服务」添加服务说明模板', 'info')}>添加服务说明模板</button>
        </Field>
      </>
    ),
    booking: <div className="pe-hint">预定概览（排场看板）需保存商品后使用，请在编辑状态下管理场地排期</div>,
  };

  return (
    <div className="pe-editor" role="region" aria-label={TITLES[mode]}>
      <div className="pe-head">
        <button type="button" className="bo-link" onClick={close}>← 返回</button>
        <span className="pe-title">{TITLES[mode]}</span>
        <span className="pe-type">{kind?.label}</span>
      </div>
      <div className="bo-tabs pe-tabs">
        {tabs.map((t, i) => <button type="button" key={t.key} className={`bo-tab${i === at ? ' on' : ''}`} onClick={() => setAt(i)}>{t.label}</button>)}
      </div>
      <div className="pe-body" data-tab={tab.key}>{body[tab.key]}</div>
      <div className="pe-foot">
        <button type="button" className="bo-btn" disabled={saving} onClick={close}>取消</button>
        {at > 0 ? <button type="button" className="bo-btn" disabled={saving} onClick={() => setAt(at - 1)}>上一步</button> : null}
        {last ? (
          <button type="button" className="bo-btn primary" disabled={saving || loading} onClick={() => void save()}>{saving ? '保存中…' : '保存'}</button>
        ) : <button type="button" className="bo-btn primary" disabled={saving} onClick={() => setAt(at + 1)}>下一步</button>}
        <button type="button" className="bo-btn" disabled={saving} onClick={() => void preview()}>预览</button>
      </div>
    </div>
  );
}

/** The values of a parameter as one text joined by "、"; split on leaving the field. */
function ParamValues({ value, onChange }: { value: string[]; onChange(v: string[]): void }) {
  const [typed, setTyped] = useState<string | null>(null);
  return (
    <input name="param_values" value={typed ?? joinValues(value)} onChange={(e) => setTyped(e.target.value)}
      onBlur={() => { if (typed !== null) onChange(splitValues(typed)); setTyped(null); }} />
  );
}
