// The goods field options: brands (their own calls), units and tax rates (lists
// of the settings object, written through `updateSettings`, which re-reads the
// object first so the other lists are never undone).
import { useCallback, useEffect, useState } from 'react';
import { ErpApi, failureNotice, listOf, num, str } from '../../../list/erp/api';
import { Card, ErpDialog, ErpTable, Field, Hint } from '../../../list/erp/kit';
import { notice } from '../../../list/erp/notice';
import { clampRate, loadSettings, putEntry, updateSettings, type ArchiveEntry, type ErpSettings } from '../../../list/erp/settings';
import { CategoryPage } from '../catalogue/CategoryPage';
import { ask } from '../../../list/erp/ask';

type Tab = 'brand' | 'unit' | 'tax' | 'cat';
const TABS: Array<[Tab, string]> = [['brand', '品牌'], ['unit', '计量单位'], ['tax', '税率'], ['cat', '分类管理']];
const HINTS: Record<Exclude<Tab, 'cat'>, string> = {
  brand: '商品档案「品牌」下拉的选项；支持就地新建，这里统一管理',
  unit: '商品档案「主单位 / 辅助单位」下拉的选项',
  tax: '商品档案「税率(%)」下拉的选项，新增后按百分比参与成本核算',
};
interface Entry { id: number; name: string; symbol?: string; rate?: number; raw: ArchiveEntry | null }

const fail = (e: unknown, fallback: string, fixed = false) => {
  const t = failureNotice(e, fallback, fixed);
  if (t) notice.error(t);
};

/** A unit or tax-rate entry as saved: its other fields kept, the name trimmed, enabled, the rate in 0…100. */
export function savedEntry(tab: 'unit' | 'tax', e: Entry, now = Date.now()): ArchiveEntry {
  const base: ArchiveEntry = { ...(e.raw ?? {}), id: e.id || now, name: e.name.trim(), status: 1 };
  return tab === 'unit' ? { ...base, symbol: str(e.symbol).trim() } : { ...base, rate: clampRate(e.rate) };
}

export function FieldOptions({ initial, onJump }: { initial: Tab; onJump(name: string): void }) {
  const [tab, setTab] = useState<Tab>(initial);
  const [brands, setBrands] = useState<Entry[]>([]);
  const [settings, setSettings] = useState<ErpSettings | null>(null);
  const [editing, setEditing] = useState<Entry | null>(null);
  const load = useCallback(async () => {
    await Promise.all([
      ErpApi.get('brand/list').then((r) => setBrands(listOf(r).map((b) => ({ id: num(b.id), name: str(b.brand_name), raw: null }))), () => setBrands([])),
      loadSettings().then(setSettings, (e) => fail(e, '配置加载失败', true)),
    ]);
  }, []);
  useEffect(() => void load(), [load]);

  if (tab === 'cat') return (<><Tabs tab={tab} setTab={setTab} /><CategoryPage onJump={onJump} /></>);
  const label = TABS.find((t) => t[0] === tab)![1];
  const listKey = tab === 'unit' ? 'units' : 'tax_rates';
  const rows: Entry[] = tab === 'brand' ? brands : (settings?.[listKey] ?? []).map((e) => ({ id: num(e.id), name: str(e.name), symbol: str(e.symbol), rate: num(e.rate), raw: e }));

  const save = async (e: Entry) => {
    if (!e.name.trim()) return notice.warn('请填写名称');
    if (tab !== 'brand' && !settings) return notice.warn('配置尚未加载完成');
    try {
      if (tab === 'brand') await ErpApi.post('brand/save', e.id ? { id: e.id, brand_name: e.name.trim() } : { brand_name: e.name.trim() });
      else {
        const entry = savedEntry(tab, e);
        await updateSettings((fresh) => ({ ...fresh, [listKey]: putEntry(fresh[listKey], entry) }));
      }
      notice.ok('已保存');
      setEditing(null);
      await load();
    } catch (err) {
      fail(err, '保存失败');
    }
  };
  const remove = async (e: Entry) => {
    if (!(await ask(`删除${label}`, `确认删除「${e.name}」？已引用它的历史商品不受影响。`, { ok: '删除', danger: true }))) return;
    try {
      if (tab === 'brand') await ErpApi.post('brand/delete', { id: e.id });
      else await updateSettings((fresh) => ({ ...fresh, [listKey]: fresh[listKey].filter((x) => num(x.id) !== e.id) }));
      notice.ok('已删除');
      await load();
    } catch (err) {
      fail(err, '删除失败', true);
    }
  };
  return (
    <div>
      <Tabs tab={tab} setTab={setTab} />
      <Card title="商品字段选项" sub="商品档案用到的品牌 / 计量单位 / 税率在此统一维护，新增后表单即时可选" actions={
        <button type="button" className="erp-link" onClick={() => setEditing({ id: 0, name: '', symbol: '', rate: 13, raw: null })}>{`＋ 新增${label}`}</button>
      }>
        <Hint>{HINTS[tab]}</Hint>
        <ErpTable
          rows={rows} rowKey={(r) => r.id} minWidth={600} empty={`暂无${label}，点右上角「新增」开始配置`}
          columns={[
            { title: '名称', render: (r) => r.name },
            ...(tab === 'unit' ? [{ title: '符号', render: (r: Entry) => r.symbol || '—' }] : []),
            ...(tab === 'tax' ? [{ title: '税率', render: (r: Entry) => `${num(r.rate)}%` }] : []),
            { title: '状态', render: () => '启用' },
            { title: '操作', render: (r) => (<><button type="button" className="erp-link" onClick={() => setEditing(r)}>编辑</button><button type="button" className="erp-link" onClick={() => void remove(r)}>删除</button></>) },
          ]}
        />
      </Card>
      {editing && (
        <ErpDialog open width={440} title={`${editing.id ? '编辑' : '新增'}${label}`} okText="保存" onClose={() => setEditing(null)} onOk={() => void save(editing)}>
          <Field label="名称"><input aria-label="名称" value={editing.name} onChange={(e) => setEditing({ ...editing, name: e.target.value })} /></Field>
          {tab === 'unit' && <Field label="符号"><input aria-label="符号" value={editing.symbol ?? ''} onChange={(e) => setEditing({ ...editing, symbol: e.target.value })} /></Field>}
          {tab === 'tax' && <Field label="税率（%）"><input aria-label="税率（%）" type="number" value={editing.rate ?? 13} onChange={(e) => setEditing({ ...editing, rate: Number(e.target.value) })} /></Field>}
        </ErpDialog>
      )}
    </div>
  );
}

function Tabs({ tab, setTab }: { tab: Tab; setTab(t: Tab): void }) {
  return (
    <div className="erp-tabs" role="tablist">
      {TABS.map(([k, l]) => <button type="button" role="tab" key={k} aria-selected={tab === k} className={tab === k ? 'on' : ''} onClick={() => setTab(k)}>{l}</button>)}
    </div>
  );
}
