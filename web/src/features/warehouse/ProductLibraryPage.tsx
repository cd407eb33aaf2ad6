// The product library (knowledge module "kb_product"): the merchant's products on
// a shelf board, pushed to stores and channel accounts, with CSV in and out.
import { Button, message, Select } from 'antd';
import { useCallback, useEffect, useRef, useState } from 'react';
import { globalToast, reportFailure } from '../../core/toast';
import { confirmBox, saveFile } from '../../desktop/browser';
import type { ViewProps } from '../../core/workbench/views';
import { ConfigureDrawer, type ConfigureChoice, type Pricing } from './ConfigureDrawer';
import { ProductEditor } from './ProductEditor';
import {
  CSV_TYPE, emptyForm, exportName, formOf, importNotice, pushNotice, pushPlan, PUSH_TEXTS, saveBody, TEMPLATE_NAME, TEMPLATE_TEXT,
  toRow, withBom, ZERO_PRICE_QUESTION, type EditorForm, type ProductRow,
} from './productModel';
import { ShelfBoard } from './ShelfBoard';
import { PushLogDialog } from './PushLogDialog';
import { WarehouseApi, type Brand, type Category, type Channel, type SharedWarehouse, type Store } from './warehouseApi';
import './warehouse.css';

const fail = (e: unknown, text: string) => reportFailure(globalToast, e, text);

export function ProductLibraryPage(props: Pick<ViewProps<'kb'>, 'toast' | 'nav'>) {
  const { toast } = props;
  const [stores, setStores] = useState<Store[]>([]);
  const [pricing, setPricing] = useState<Pricing>({ markup: false, rate: 0 });
  const [shared, setShared] = useState<SharedWarehouse[]>([]);
  const [owner, setOwner] = useState(0);
  const [rows, setRows] = useState<ProductRow[]>([]);
  const [cats, setCats] = useState<Category[]>([]);
  const [brands, setBrands] = useState<Brand[]>([]);
  const [channels, setChannels] = useState<Channel[]>([]);
  const [loading, setLoading] = useState(true);
  const [selected, setSelected] = useState<number[]>([]);
  const [editor, setEditor] = useState<{ title: string; form: EditorForm } | null>(null);
  const [drawer, setDrawer] = useState<{ rows: ProductRow[]; batch: boolean } | null>(null);
  const [saving, setSaving] = useState(false);
  const [log, setLog] = useState(false);
  const fileRef = useRef<HTMLInputElement>(null);

  useEffect(() => {
    WarehouseApi.stores().then(setStores, () => undefined);
    WarehouseApi.priceRate().then((r) => setPricing(r > 0 ? { markup: true, rate: r } : { markup: false, rate: 0 }), () => undefined);
    WarehouseApi.shared().then(setShared, () => undefined);
  }, []);

  const reload = useCallback(async () => {
    try {
      const [ps, cs, bs] = await Promise.all([WarehouseApi.products(owner), WarehouseApi.categories(), WarehouseApi.brands()]);
      setCats(cs);
      setBrands(bs);
      setRows(ps.map((p) => toRow(p, cs, bs)));
    } catch (e) {
      fail(e, '加载商品资料库失败');
    } finally {
      setLoading(false);
    }
    if (owner === 0) WarehouseApi.channels().then(setChannels, () => undefined);
    else setChannels([]);
  }, [owner]);
  useEffect(() => { void reload(); }, [reload]);

  const reloadCats = () => WarehouseApi.categories().then((cs) => { setCats(cs); setRows((rs) => rs.map((r) => toRow(r, cs, brands))); }, () => undefined);
  const onCategory = {
    add: (name: string) => void WarehouseApi.saveCategory({ cate_name: name, pid: 0 }).then(reloadCats, () => undefined),
    rename: (id: number, name: string) => void WarehouseApi.saveCategory({ id, cate_name: name }).then(reloadCats, () => undefined),
    remove: (id: number) => void WarehouseApi.deleteCategory(id).then(() => reloadCats().then(() => reload()), () => undefined),
  };

  const openEditor = async (r: ProductRow | null) => {
    if (!r) return setEditor({ title: '新增商品资料', form: emptyForm() });
    const p = await WarehouseApi.detail(r.id).catch(() => r);
    setEditor({ title: '编辑商品资料', form: formOf(p) });
  };
  const save = async (f: EditorForm) => {
    const check = saveBody(f);
    if ('error' in check) return void message.warning(check.error);
    if (check.zeroPrice && !confirmBox(ZERO_PRICE_QUESTION)) return;
    setSaving(true);
    try {
      await WarehouseApi.save(check.body);
      toast(f.id ? '已保存商品资料' : '已新增商品资料', 'success');
      setEditor(null);
      void reload();
    } catch (e) {
      fail(e, '保存失败');
    } finally {
      setSaving(false);
    }
  };
  const remove = async (r: ProductRow) => {
    try {
      await WarehouseApi.status([r.id], -1);
      toast('已删除商品资料', 'success');
      void reload();
    } catch (e) {
      fail(e, '删除失败');
    }
  };

  /** The store tab of one row: only stores ticked now and not yet holding a copy. */
  const pushStores = async (r: ProductRow, chosen: number[], rate: number): Promise<boolean> => {
    const plan = pushPlan(r.assigned, chosen);
    if (plan.kind === 'none') { void message.warning(PUSH_TEXTS.none); return false; }
    if (plan.kind === 'nothing-new') { void message.info(PUSH_TEXTS.nothingNew); return true; }
    try {
      const res = await WarehouseApi.push([r.id], plan.ids, rate, owner);
      const n = pushNotice(res, plan.ids.length);
      if (n.kind === 'error') void message.error(n.text);
      else toast(n.text, 'success');
    } catch (e) {
      fail(e, '推送失败');
    }
    return true;
  };
  const pushChannels = async (r: ProductRow, chosen: number[]) => {
    const fresh = chosen.filter((id) => !r.chan.includes(id));
    if (fresh.length === 0) return;
    try {
      const res = await WarehouseApi.channelPush([r.id], fresh, owner);
      if (res.success > 0) toast(res.message || '已记录渠道分发意向（待同步）', 'success');
      else void message.info(res.message || '未分发');
    } catch (e) {
      fail(e, '渠道分发失败');
    }
  };
  const configure = async (c: ConfigureChoice) => {
    if (!drawer) return;
    // The store choice is saved first; without a store nothing is pushed, channels included.
    if (c.stores.length === 0) return void message.warning(PUSH_TEXTS.none);
    setSaving(true);
    const rate = c.pricing.markup ? c.pricing.rate : 0;
    for (const r of drawer.rows) {
      await pushStores(r, c.stores, rate);
      if (channels.length > 0) await pushChannels(r, c.channels);
    }
    setSaving(false);
    setPricing(c.pricing);
    if (drawer.batch) setSelected([]);
    setDrawer(null);
    void reload();
  };

  const exportAll = async () => {
    try {
      const csv = await WarehouseApi.exportCsv();
      saveFile(withBom(csv), exportName(new Date()), CSV_TYPE);
      toast('已导出商品资料', 'success');
    } catch (e) {
      fail(e, '导出失败');
    }
  };
  const importFile = async (file: File | undefined) => {
    if (fileRef.current) fileRef.current.value = '';
    if (!file) return;
    try {
      const n = importNotice(await WarehouseApi.importCsv(file));
      if (n.kind === 'warning') void message.warning(n.text);
      else toast(n.text, 'success');
      void reload();
    } catch (e) {
      fail(e, '导入失败');
    }
  };

  const tools = (
    <>
      {shared.length > 0 && (
        <span title="切换协作仓库">
          <Select className="wh-owner" value={owner} onChange={(v) => { setOwner(v); setSelected([]); }}
            options={[{ value: 0, label: '我的仓库' }, ...shared.map((s) => ({ value: s.owner_uid, label: `${s.owner_name || `uid:${s.owner_uid}`}（${s.role_text}）` }))]} />
        </span>
      )}
      <Button onClick={() => void exportAll()}>导出 CSV</Button>
      <Button onClick={() => fileRef.current?.click()}>导入 CSV</Button>
      <input ref={fileRef} type="file" accept=".csv" hidden data-import onChange={(e) => void importFile(e.target.files?.[0])} />
      <Button onClick={() => saveFile(TEMPLATE_TEXT, TEMPLATE_NAME, CSV_TYPE)}>下载模板</Button>
      <Button onClick={() => setLog(true)}>推送记录</Button>
      <Button className={selected.length ? '' : 'wh-dim'} title="用商品资料库快速开单" onClick={() => props.nav.setView({ type: 'kb', key: 'kb_quickorder' })}>开单</Button>
    </>
  );

  return (
    <div className="wh-page">
      <ShelfBoard rows={rows} loading={loading} cats={cats} stores={stores} selected={selected} setSelected={setSelected} tools={tools}
        onAdd={() => void openEditor(null)} onEdit={(r) => void openEditor(r)} onDelete={(r) => void remove(r)}
        onConfigure={(rs, batch) => setDrawer({ rows: rs, batch })} onCategory={onCategory} />
      {editor && <ProductEditor title={editor.title} initial={editor.form} cats={cats} brands={brands} saving={saving} onCancel={() => setEditor(null)} onSave={(f) => void save(f)} />}
      {drawer && (
        <ConfigureDrawer rows={drawer.rows} batch={drawer.batch} stores={stores} channels={channels} pricing={pricing} saving={saving}
          onClose={() => { if (drawer.batch) setSelected([]); setDrawer(null); }} onSave={(c) => void configure(c)} />
      )}
      {log && <PushLogDialog onClose={() => setLog(false)} onChanged={() => void reload()} />}
    </div>
  );
}
