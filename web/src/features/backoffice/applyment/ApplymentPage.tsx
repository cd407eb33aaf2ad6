// 申请分账商户: the sub-merchant application as one long form, driven by the
// field lists of schema.ts, with the beneficial owners, the bank account and
// its pickers made by hand. Personal data (ID numbers, bank accounts, photos)
// lives only in this page's state.
import { useEffect, useRef, useState, type ReactNode } from 'react';
import { call } from '../../../list/backoffice/api';
import { CheckBox, Dialog, RadioDot } from '../../../list/backoffice/basic';
import { DatePicker } from '../../../list/backoffice/DatePicker';
import { DropdownSelect } from '../../../list/backoffice/DropdownSelect';
import type { PageProps } from '../types';
import { addUbo, blankApplication, buildPayload, isRec, LONG_TERM, mergeInto, withContactType, withSubjectType, type Rec } from './payload';
import { ACCOUNT_TYPES, ADDITION, getPath, ID_TYPES, missingText, optionsOf, SECTIONS, setPath, type Field } from './schema';

const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));
const FAMILY = { admin: 'applyments' };

function Row({ label, required, tips, children }: { label: string; required?: boolean; tips?: string[]; children?: ReactNode }) {
  return (
    <div className="bo-form-row bo-apply-row">
      <span className="bo-form-label" style={{ width: 190 }}>{required ? <span style={{ color: 'red' }}>*</span> : null}{label}：</span>
      <span className="bo-form-field">
        {children}
        {tips?.map((t) => <div className="bo-note" key={t}>{t}</div>)}
      </span>
    </div>
  );
}

/** Uploads one file; the reply is a list whose first element is the stored file. */
async function uploadOne(file: File, video: boolean): Promise<Rec> {
  const body = new FormData();
  body.append('file', file);
  const reply = await call(FAMILY, { method: 'post', path: video ? '/upload/video/file' : '/upload/file', body });
  const list = Array.isArray(reply) ? reply : isRec(reply) && Array.isArray(reply.data) ? reply.data : [];
  if (!isRec(list[0])) throw new Error('上传返回异常');
  return list[0];
}

function Upload({ value, set, max = 1, video }: { value: unknown; set(v: unknown): void; max?: number; video?: boolean }) {
  const input = useRef<HTMLInputElement>(null);
  const [busy, setBusy] = useState(false);
  const many = max > 1;
  const files = (Array.isArray(value) ? value : isRec(value) ? [value] : []) as Rec[];
  const choose = async () => {
    const chosen = Array.from(input.current?.files ?? []);
    if (input.current) input.current.value = '';
    if (busy || chosen.length === 0) return;
    setBusy(true);
    let list = [...files];
    try {
      for (const f of chosen) {
        if (many && list.length >= max) break;
        const got = await uploadOne(f, !!video);
        list = many ? [...list, got] : [got];
        set(many ? list : got);
      }
    } catch {
      // The request function has shown the failure; what was stored stays.
    } finally {
      setBusy(false);
    }
  };
  const remove = (i: number) => set(many ? files.filter((_, k) => k !== i) : null);
  return (
    <span className="bo-upload">
      {files.map((f, i) => (
        <span className="bo-upload-tile" key={i} style={{ width: 78, height: 78 }}>
          {video ? <video src={text(f.dir)} width={78} height={78} /> : <img src={text(f.dir)} alt="" width={78} height={78} />}
          <button type="button" className="bo-upload-x" onClick={() => remove(i)}>×</button>
        </span>
      ))}
      {files.length < max ? (
        <span className="bo-upload-tile" style={{ width: 78, height: 78 }} onClick={() => !busy && input.current?.click()}>{busy ? '…' : '＋'}</span>
      ) : null}
      <input ref={input} type="file" hidden multiple={many} accept={video ? 'video/*' : 'image/*'} onChange={() => void choose()} />
    </span>
  );
}

const DateInput = ({ value, set }: { value: unknown; set(v: string): void }) => (
  <DatePicker value={text(value) === LONG_TERM ? '' : text(value)} onChange={set} />
);

function Editor({ f, form, set }: { f: Field; form: Rec; set(path: string, v: unknown): void }) {
  const v = getPath(form, f.path);
  switch (f.kind) {
    case 'text':
      return <input name={f.path} value={text(v)} maxLength={f.max} placeholder={f.placeholder ?? `请输入${f.label}`} onChange={(e) => set(f.path, e.target.value)} />;
    case 'select':
      return (
        <DropdownSelect name={f.path} value={text(v)} onChange={(e) => set(f.path, e.target.value)}>
          <option value="">{f.placeholder ?? `请选择${f.label}`}</option>
          {optionsOf(f, form).map((o) => <option key={o.value} value={o.value}>{o.label}</option>)}
        </DropdownSelect>
      );
    case 'radio':
      return <span className="bo-radios">{optionsOf(f, form).map((o) => <RadioDot key={o.value} checked={v === o.value} onChange={() => set(f.path, o.value)}>{o.label}</RadioDot>)}</span>;
    case 'yesno':
      return <span className="bo-radios"><RadioDot checked={v === true} onChange={() => set(f.path, true)}>是</RadioDot><RadioDot checked={v !== true} onChange={() => set(f.path, false)}>否</RadioDot></span>;
    case 'check': {
      const list = (Array.isArray(v) ? v : []).map(String);
      return (
        <span className="bo-checks">
          {optionsOf(f, form).map((o) => <CheckBox key={o.value} checked={list.includes(o.value)} onChange={() => set(f.path, list.includes(o.value) ? list.filter((x) => x !== o.value) : [...list, o.value])}>{o.label}</CheckBox>)}
        </span>
      );
    }
    case 'upload':
    case 'video':
      return <Upload value={v} max={f.max} video={f.kind === 'video'} set={(x) => set(f.path, x)} />;
    case 'date':
      return <DateInput value={v} set={(x) => set(f.path, x)} />;
    default:
      return null;
  }
}

function Period({ prefix, labels, form, set }: { prefix: string; labels?: [string, string, string]; form: Rec; set(path: string, v: unknown): void }) {
  const [b, l, e] = labels ?? ['有效期开始时间', '是否长期有效', '有效期结束时间'];
  const long = getPath(form, `${prefix}_longterm`) === true;
  const setLong = (yes: boolean) => { set(`${prefix}_longterm`, yes); set(`${prefix}_end`, yes ? LONG_TERM : ''); };
  return (
    <>
      <Row label={b}><DateInput value={getPath(form, `${prefix}_begin`)} set={(x) => set(`${prefix}_begin`, x)} /></Row>
      <Row label={l}><span className="bo-radios"><RadioDot checked={long} onChange={() => setLong(true)}>是</RadioDot><RadioDot checked={!long} onChange={() => setLong(false)}>否</RadioDot></span></Row>
      {long ? null : <Row label={e}><DateInput value={getPath(form, `${prefix}_end`)} set={(x) => set(`${prefix}_end`, x)} /></Row>}
    </>
  );
}

function FieldRows({ fields, form, set }: { fields: Field[]; form: Rec; set(path: string, v: unknown): void }) {
  return (
    <>
      {fields.filter((f) => !f.show || f.show(form)).map((f) => (f.kind === 'period'
        ? <Period key={f.path} prefix={f.path} labels={f.periodLabels} form={form} set={set} />
        : <Row key={f.path} label={f.label} required={f.required} tips={f.tips}><Editor f={f} form={form} set={set} /></Row>))}
    </>
  );
}

const UBO_TIPS = [
  '1）若经营者/法定代表人不是最终受益所有人，则需填写受益所有人信息，最多上传4个。',
  '2）若经营者/法定代表人是最终受益所有人之一，可在此填写其他受益所有人信息，最多上传3个。',
  '3）受益所有人需符合至少以下条件之一：直接或者间接拥有超过25%公司股权或者表决权的自然人；通过人事、财务等其他方式对公司进行控制的自然人；公司的高级管理人员。',
];

function uboFields(i: number): Field[] {
  const p = `subject_info.ubo_info_list.${i}`;
  return [
    { kind: 'select', path: `${p}.ubo_id_doc_type`, label: '证件类型', options: Object.entries(ID_TYPES).map(([value, label]) => ({ value, label })) },
    { kind: 'upload', path: `${p}.ubo_id_doc_copy`, label: '证件正面照片' },
    { kind: 'upload', path: `${p}.ubo_id_doc_copy_back`, label: '证件背面照片' },
    { kind: 'text', path: `${p}.ubo_id_doc_name`, label: '证件姓名' },
    { kind: 'text', path: `${p}.ubo_id_doc_number`, label: '证件号码' },
    { kind: 'text', path: `${p}.ubo_id_doc_address`, label: '证件地址' },
    { kind: 'period', path: `${p}.ubo_period`, label: '', periodLabels: ['证件有效期开始时间', '证件是否长期有效', '证件有效期结束时间'] },
  ];
}

/** A paged picker of the bank account section (banks, branches): ten rows, a click picks. */
function PagedPicker({ title, columns, load, onPick, onClose }: {
  title: string; columns: Array<[string, string]>; load(offset: number): Promise<unknown>; onPick(r: Rec): void; onClose(): void;
}) {
  const [page, setPage] = useState(1);
  const [rows, setRows] = useState<Rec[]>([]);
  const [total, setTotal] = useState(0);
  useEffect(() => {
    let live = true;
    load((page - 1) * 10).then((r) => {
      if (!live) return;
      setRows(isRec(r) && Array.isArray(r.data) ? (r.data.filter(isRec) as Rec[]) : []);
      setTotal(isRec(r) ? Number(r.total_count) || 0 : 0);
    }, () => live && setRows([]));
    return () => { live = false; };
    // The loader is fixed for the picker's life.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [page]);
  const pages = Math.max(1, Math.ceil(total / 10));
  return (
    <Dialog title={title} width={560} onClose={onClose}>
      <table className="bo-table">
        <thead><tr>{columns.map(([t]) => <th key={t}>{t}</th>)}</tr></thead>
        <tbody>{rows.map((r, i) => <tr key={i} className="bo-row-click" onClick={() => onPick(r)}>{columns.map(([t, k]) => <td key={t}>{text(r[k])}</td>)}</tr>)}</tbody>
      </table>
      <div className="bo-pager">
        <button type="button" disabled={page <= 1} onClick={() => setPage(page - 1)}>上一页</button>
        <span>{page} / {pages} 共 {total} 条</span>
        <button type="button" disabled={page >= pages} onClick={() => setPage(page + 1)}>下一页</button>
      </div>
    </Dialog>
  );
}

const BANK_TEXTS: Field[] = [
  { kind: 'text', path: 'bank_account_info.account_name', label: '开户名称', required: true, placeholder: '请输入开户名称' },
  { kind: 'text', path: 'bank_account_info.account_number', label: '银行账号', required: true, placeholder: '请输入银行账号' },
];

function BankSection({ form, set, replace }: { form: Rec; set(path: string, v: unknown): void; replace(f: (s: Rec) => Rec): void }) {
  const bank = (isRec(form.bank_account_info) ? form.bank_account_info : {}) as Rec;
  const [picker, setPicker] = useState<'bank' | 'branch' | null>(null);
  const [provinces, setProvinces] = useState<Rec[]>([]);
  const [cities, setCities] = useState<Rec[]>([]);
  const full = (Array.isArray(bank.bank_address_code_full) ? bank.bank_address_code_full : []).map(text);
  const list = (r: unknown) => (Array.isArray(r) ? r : isRec(r) && Array.isArray(r.data) ? r.data : []).filter(isRec) as Rec[];
  useEffect(() => {
    if (bank.need_bank_branch !== true) return;
    call(FAMILY, { method: 'get', path: '/areas' }).then((r) => setProvinces(list(r)), () => setProvinces([]));
  }, [bank.need_bank_branch]);
  const B = 'bank_account_info';
  const patch = (p: Rec) => replace((s) => ({ ...s, bank_account_info: { ...(s.bank_account_info as Rec), ...p } }));
  const chooseProvince = (code: string) => {
    patch({ bank_address_code_full: code ? [code] : [], bank_address_code: code, bank_branch_id: '', bank_name: '' });
    setCities([]);
    if (code) call(FAMILY, { method: 'get', path: '/areas', params: { province_code: code } }).then((r) => setCities(list(r)), () => setCities([]));
  };
  const chooseCity = (code: string) => patch({ bank_address_code_full: [full[0] ?? '', code], bank_address_code: code || full[0] || '', bank_branch_id: '', bank_name: '' });
  return (
    <>
      <Row label="账户类型" required>
        <span className="bo-radios">
          {Object.entries(ACCOUNT_TYPES).map(([value, label]) => (
            <RadioDot key={value} checked={bank.bank_account_type === value}
              onChange={() => replace((s) => ({ ...s, bank_account_info: { ...(blankApplication().bank_account_info as Rec), bank_account_type: value } }))}>{label}</RadioDot>
          ))}
        </span>
      </Row>
      <Row label="开户名称" required><input name={`${B}.account_name`} placeholder="请输入开户名称" value={text(bank.account_name)} onChange={(e) => set(`${B}.account_name`, e.target.value)} /></Row>
      <Row label="开户银行" required><span>{text(bank.bank_alias)}</span> <button type="button" className="bo-link" onClick={() => setPicker('bank')}>请选择</button></Row>
      {bank.need_bank_branch === true ? (
        <>
          <Row label="开户银行省市编码" required>
            <DropdownSelect value={full[0] ?? ''} onChange={(e) => chooseProvince(e.target.value)}>
              <option value="">请选择省份</option>
              {provinces.map((p) => <option key={text(p.province_code)} value={text(p.province_code)}>{text(p.province_name)}</option>)}
            </DropdownSelect>
            <DropdownSelect value={full[1] ?? ''} onChange={(e) => chooseCity(e.target.value)}>
              <option value="">请选择城市</option>
              {cities.map((c) => <option key={text(c.city_code)} value={text(c.city_code)}>{text(c.city_name)}</option>)}
            </DropdownSelect>
          </Row>
          {text(bank.bank_address_code) && text(bank.bank_alias_code) ? (
            <Row label="开户银行支行" required><span>{text(bank.bank_name)}</span> <button type="button" className="bo-link" onClick={() => setPicker('branch')}>请选择</button></Row>
          ) : null}
        </>
      ) : null}
      <Row label="银行账号" required><input name={`${B}.account_number`} placeholder="请输入银行账号" value={text(bank.account_number)} onChange={(e) => set(`${B}.account_number`, e.target.value)} /></Row>
      {picker === 'bank' ? (
        <PagedPicker title="选择开户银行" columns={[['银行别名', 'bank_alias'], ['银行别名编码', 'bank_alias_code']]} onClose={() => setPicker(null)}
          load={(offset) => call(FAMILY, { method: 'get', path: '/banks', params: { type: bank.bank_account_type === 'BANK_ACCOUNT_TYPE_PERSONAL' ? 0 : 1, offset, limit: 10 } })}
          onPick={(r) => {
            setPicker(null);
            patch({ account_bank: text(r.account_bank), bank_alias: text(r.bank_alias), bank_alias_code: text(r.bank_alias_code), need_bank_branch: r.need_bank_branch === true, bank_address_code_full: [], bank_address_code: '', bank_branch_id: '', bank_name: '' });
          }} />
      ) : null}
      {picker === 'branch' ? (
        <PagedPicker title="选择开户银行支行" columns={[['支行名称', 'bank_branch_name'], ['支行编码', 'bank_branch_id']]} onClose={() => setPicker(null)}
          load={(offset) => call(FAMILY, { method: 'get', path: '/banks/branches', params: { city_code: text(bank.bank_address_code), bank_alias_code: text(bank.bank_alias_code), offset, limit: 10 } })}
          onPick={(r) => { setPicker(null); patch({ bank_branch_id: text(r.bank_branch_id), bank_name: text(r.bank_branch_name) }); }} />
      ) : null}
    </>
  );
}

export function ApplymentPage({ toast = () => undefined }: PageProps) {
  const [form, setForm] = useState<Rec>(blankApplication);
  const [appId, setAppId] = useState<unknown>(null);
  const [status, setStatus] = useState<unknown>(undefined);
  const [loading, setLoading] = useState(true);
  const [submitting, setSubmitting] = useState(false);
  useEffect(() => {
    let live = true;
    call(FAMILY, { method: 'get', path: '/detail' }).then((r) => {
      if (!live || !isRec(r)) return;
      if (r.info && r.mer_applyments_id) {
        setForm(mergeInto(blankApplication(), r.info));
        setAppId(r.mer_applyments_id);
      }
      setStatus(r.status);
    }, () => undefined).finally(() => live && setLoading(false));
    return () => { live = false; };
  }, []);
  const set = (path: string, v: unknown) => {
    if (path === 'subject_info.subject_type') return setForm((s) => withSubjectType(s, String(v)));
    if (path === 'contact_info.contact_type') return setForm((s) => withContactType(s, String(v)));
    setForm((s) => setPath(s, path, v));
  };
  const submit = async () => {
    if (submitting) return;
    const missing = missingText(form, SECTIONS, BANK_TEXTS);
    if (missing) return toast(missing, 'warning');
    setSubmitting(true);
    try {
      const body = { ...buildPayload(form), type: 1 };
      if (appId) await call(FAMILY, { method: 'post', path: `/update/${encodeURIComponent(text(appId))}`, body, encoding: 'flat' });
      else await call(FAMILY, { method: 'post', path: '/create', body, encoding: 'flat' });
      toast(appId ? '更新申请成功' : '提交申请成功', 'success');
    } catch {
      // The request function has shown the failure.
    } finally {
      setSubmitting(false);
    }
  };
  if (loading) return <div className="bo-page bo-table-note">加载中…</div>;
  const enterprise = getPath(form, 'subject_info.subject_type') === 'SUBJECT_TYPE_ENTERPRISE';
  const ubos = (getPath(form, 'subject_info.ubo_info_list') as unknown[] | undefined) ?? [];
  const [before, after] = [SECTIONS.slice(0, 5), SECTIONS.slice(5)];
  const section = (s: (typeof SECTIONS)[number]) => (!s.show || s.show(form) ? (
    <div className="bo-apply-section" key={s.title}><div className="bo-panel-title">{s.title}</div><FieldRows fields={s.fields} form={form} set={set} /></div>
  ) : null);
  return (
    <div className="bo-page" data-page="applyments">
      <div style={{ color: 'red' }}>温馨提示：平台已开通服务商，特约商户可在此处提交相应资料，审核完成后，即可实现自动分账</div>
      {before.map(section)}
      {enterprise ? (
        <div className="bo-apply-section">
          <div className="bo-panel-title">最终受益人信息列表</div>
          {UBO_TIPS.map((t) => <div className="bo-note" key={t}>{t}</div>)}
          {ubos.map((_, i) => (
            <div className="bo-apply-box" key={i}>
              <div>受益人 {i + 1} <button type="button" className="bo-link danger" onClick={() => setForm((s) => setPath(s, 'subject_info.ubo_info_list', ubos.filter((__, k) => k !== i)))}>移除</button></div>
              <FieldRows fields={uboFields(i)} form={form} set={set} />
            </div>
          ))}
          {ubos.length < 4 ? <button type="button" className="bo-btn" onClick={() => { const next = addUbo(ubos); if (next) setForm((s) => setPath(s, 'subject_info.ubo_info_list', next)); }}>＋ 新增</button> : null}
        </div>
      ) : null}
      {after.map(section)}
      <div className="bo-apply-section"><div className="bo-panel-title">结算银行账户</div><BankSection form={form} set={set} replace={setForm} /></div>
      {section(ADDITION)}
      <div className="bo-apply-foot">
        <button type="button" className="bo-btn primary" disabled={submitting} onClick={() => void submit()}>{submitting ? '提交中…' : '提交'}</button>
        {status !== undefined && status !== null && status !== '' ? (
          <span>审核状态：{Number(status) === 1 ? '已通过' : Number(status) === -1 ? '审核失败' : '待审核'}</span>
        ) : null}
        {appId ? <span className="bo-note">已有申请记录，提交将更新申请</span> : null}
      </div>
    </div>
  );
}

