// The ERP's pickers with inline creation: ArchivePicker over one list of the
// settings object, DictPicker over one dictionary type, BrandPicker over the
// brands. "＋ 新建…" opens a small dialog; what the server returns is selected.
import { useCallback, useEffect, useState } from 'react';
import { ErpApi, failureNotice, listOf, num, str, unwrap } from './api';
import { ErpDialog, Field, Hint } from './kit';
import { notice } from './notice';
import { archiveChoices, archiveValue, brandChoices, createTitle, dictChoices, NEW_CHOICE, type Brand, type Choice, type DictOption } from './pickerOptions';
import { loadSettings, type ArchiveEntry, type ArchiveKind } from './settings';

const NAME_EXAMPLE: Partial<Record<ArchiveKind, string>> = { warehouses: '如 主仓库', units: '如 箱' };

function Select({ choices, value, onChange, label }: { choices: Choice[]; value: string; onChange(v: string): void; label?: string }) {
  return (
    <select className="erp-inp" aria-label={label} value={value} onChange={(e) => onChange(e.target.value)}>
      {choices.map((c) => <option key={c.value} value={c.value}>{c.label}</option>)}
    </select>
  );
}

function useFailure() {
  return (e: unknown, fallback: string) => {
    const t = failureNotice(e, fallback);
    if (t) notice.error(t);
  };
}

export function ArchivePicker({ kind, value, onChange, placeholder, fixed, label }: {
  kind: ArchiveKind; value: string; onChange(v: string): void; placeholder?: string; fixed?: Choice[]; label?: string;
}) {
  const [entries, setEntries] = useState<ArchiveEntry[]>([]);
  const [creating, setCreating] = useState(false);
  const [name, setName] = useState('');
  const [rate, setRate] = useState('13');
  const [busy, setBusy] = useState(false);
  const failed = useFailure();
  const load = useCallback(() => loadSettings().then((s) => setEntries(s[kind]), () => setEntries([])), [kind]);
  useEffect(() => void load(), [load]);

  const submit = async () => {
    const n = name.trim();
    if (!n) return notice.warn('请输入名称');
    const body: Record<string, unknown> = { kind, name: n };
    if (kind === 'tax_rates') body.rate = Number(rate) || 0;
    if (kind === 'pay_methods') body.type = '现金';
    setBusy(true);
    try {
      const item = unwrap(await ErpApi.post('archive/add', body)).item as ArchiveEntry | undefined;
      notice.ok(`已新增「${n}」`);
      await load();
      onChange(item ? archiveValue(kind, item) : kind === 'tax_rates' ? String(Number(rate) || 0) : n);
      setCreating(false);
    } catch (e) {
      failed(e, '新增失败');
    } finally {
      setBusy(false);
    }
  };

  return (
    <>
      <Select
        label={label} value={value} choices={archiveChoices(kind, entries, value, { placeholder, fixed })}
        onChange={(v) => (v === NEW_CHOICE ? (setName(''), setRate('13'), setCreating(true)) : onChange(v))}
      />
      <ErpDialog open={creating} title={createTitle(placeholder, '档案')} onClose={() => setCreating(false)} footer={null} width={420}>
        <Field label="名称">
          <input autoFocus value={name} placeholder={NAME_EXAMPLE[kind] ?? '如 现金'} onChange={(e) => setName(e.target.value)} onKeyDown={(e) => e.key === 'Enter' && void submit()} />
        </Field>
        {kind === 'tax_rates' && <Field label="税率（%）"><input type="number" value={rate} onChange={(e) => setRate(e.target.value)} /></Field>}
        <Hint>保存后会自动选中，并供以后所有表单复用。</Hint>
        <button type="button" className="erp-btn erp-primary" disabled={busy} onClick={() => void submit()}>新增</button>
      </ErpDialog>
    </>
  );
}

export function DictPicker({ type, value, onChange, placeholder, fixed, label }: {
  type: string; value: string; onChange(v: string): void; placeholder?: string; fixed?: Choice[]; label?: string;
}) {
  const [list, setList] = useState<DictOption[]>([]);
  const [creating, setCreating] = useState(false);
  const [name, setName] = useState('');
  const failed = useFailure();
  const load = useCallback(() => ErpApi.get('dict/options', { type }).then((r) => setList(listOf(r) as unknown as DictOption[]), () => setList([])), [type]);
  useEffect(() => void load(), [load]);
  const submit = async () => {
    const n = name.trim();
    if (!n) return notice.warn('请输入名称');
    try {
      await ErpApi.post('dict/save', { type, name: n });
      notice.ok(`已新增「${n}」`);
      await load();
      onChange(n);
      setCreating(false);
    } catch (e) {
      failed(e, '新增失败');
    }
  };
  return (
    <>
      <Select label={label} value={value} choices={dictChoices(list, value, { placeholder, fixed })} onChange={(v) => (v === NEW_CHOICE ? (setName(''), setCreating(true)) : onChange(v))} />
      <ErpDialog open={creating} title={createTitle(placeholder, '字典项')} onClose={() => setCreating(false)} onOk={() => void submit()} okText="新增" width={420}>
        <Hint>输入新选项名称，保存后会自动选中并供以后复用。</Hint>
        <input className="erp-inp" autoFocus value={name} placeholder="如 生鲜水果" onChange={(e) => setName(e.target.value)} onKeyDown={(e) => e.key === 'Enter' && void submit()} />
      </ErpDialog>
    </>
  );
}

export function BrandPicker({ id, name, onChange, placeholder, label }: {
  id: number; name: string; onChange(id: number, name: string): void; placeholder?: string; label?: string;
}) {
  const [brands, setBrands] = useState<Brand[]>([]);
  const [creating, setCreating] = useState(false);
  const [typed, setTyped] = useState('');
  const failed = useFailure();
  const load = useCallback(() => ErpApi.get('brand/list').then(
    (r) => setBrands(listOf(r).map((b) => ({ id: num(b.id), brand_name: str(b.brand_name) }))),
    () => setBrands([]),
  ), []);
  useEffect(() => void load(), [load]);
  const pick = (v: string) => {
    if (v === NEW_CHOICE) return void (setTyped(''), setCreating(true));
    const b = brands.find((x) => String(x.id) === v);
    if (b) onChange(b.id, b.brand_name);
    else if (v === '0') onChange(0, '');
  };
  const submit = async () => {
    const n = typed.trim();
    if (!n) return notice.warn('请输入品牌名称');
    try {
      const got = num(unwrap(await ErpApi.post('brand/save', { brand_name: n })).id);
      notice.ok(`已新增品牌「${n}」`);
      await load();
      onChange(got, n);
      setCreating(false);
    } catch (e) {
      failed(e, '新增失败');
    }
  };
  return (
    <>
      <Select label={label} value={String(id || 0)} choices={brandChoices(brands, { id, name }, placeholder)} onChange={pick} />
      <ErpDialog open={creating} title="新建品牌" onClose={() => setCreating(false)} footer={null} width={420}>
        <Field label="品牌名称">
          <input autoFocus value={typed} placeholder="如 金龙鱼" onChange={(e) => setTyped(e.target.value)} onKeyDown={(e) => e.key === 'Enter' && void submit()} />
        </Field>
        <Hint>保存后自动选中，并供以后所有商品复用。</Hint>
        <button type="button" className="erp-btn erp-primary" onClick={() => void submit()}>新增</button>
      </ErpDialog>
    </>
  );
}
