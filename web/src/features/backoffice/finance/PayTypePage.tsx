// 收款方式: the account transfers are paid to, as the server's form describes it.
import { useEffect, useRef, useState } from 'react';
import { call } from '../../../list/backoffice/api';
import { RadioDot } from '../../../list/backoffice/basic';
import { rulesOf } from '../../../list/rules';
import { uploadPicture } from '../../../list/upload';
import type { PageProps } from '../types';
import { FormRow } from './parts';
import { payBody, payFormOf, type PayForm } from './payAccount';
import { reportFailure, type ToastKind } from '../../../core/toast';

const EMPTY: PayForm = { options: [], byType: {}, values: {} };

function QrSlot({ value, set, toast }: { value: unknown; set(v: string): void; toast(t: string, kind?: ToastKind): void }) {
  const input = useRef<HTMLInputElement>(null);
  const choose = async () => {
    const file = input.current?.files?.[0];
    if (input.current) input.current.value = '';
    if (!file) return;
    try {
      set(await uploadPicture(file));
    } catch (e) {
      reportFailure(toast, e, '上传失败');
    }
  };
  const src = typeof value === 'string' ? value : '';
  return (
    <span className="bo-upload-tile" style={{ width: 78, height: 78 }} onClick={() => input.current?.click()}>
      {src ? <img src={src} alt="" width={78} height={78} /> : <span>＋<br />点击上传收款二维码</span>}
      <input ref={input} type="file" accept="image/*" hidden onChange={() => void choose()} />
    </span>
  );
}

export function PayTypePage({ toast = () => undefined }: PageProps) {
  const [form, setForm] = useState<PayForm>(EMPTY);
  const [values, setValues] = useState<Record<string, unknown>>({});
  const [loading, setLoading] = useState(true);
  const [saving, setSaving] = useState(false);
  useEffect(() => {
    let live = true;
    call('workbench', { method: 'get', path: 'financial/account/form' }).then((r) => {
      if (!live) return;
      const f = payFormOf(rulesOf(r));
      setForm(f);
      setValues(f.values);
    }, () => undefined).finally(() => live && setLoading(false));
    return () => { live = false; };
  }, []);
  const set = (k: string, v: unknown) => setValues((s) => ({ ...s, [k]: v }));
  const save = async () => {
    setSaving(true);
    try {
      await call('workbench', { method: 'post', path: 'financial/account', encoding: 'flat', body: payBody(form, values) });
      toast('保存成功', 'success');
    } catch (e) {
      reportFailure(toast, e, '保存失败');
    } finally {
      setSaving(false);
    }
  };
  const fields = form.byType[String(values.financial_type ?? '')] ?? [];
  return (
    <div className="bo-page" data-page="payType">
      <div className="bo-panel-title">转账信息</div>
      <div className="bo-form">
        <FormRow label="收款类型：">
          <span className="bo-radios">
            {form.options.map((o) => <RadioDot key={o.value} checked={String(o.value) === String(values.financial_type)} onChange={() => set('financial_type', o.value)}>{o.label}</RadioDot>)}
          </span>
        </FormRow>
        {fields.map((f) => (
          <FormRow key={f.field} label={`${f.title}：`}>
            {f.input
              ? <input name={f.field} value={String(values[f.field] ?? '')} placeholder={f.placeholder} onChange={(e) => set(f.field, e.target.value)} />
              : <QrSlot value={values[f.field]} set={(v) => set(f.field, v)} toast={toast} />}
          </FormRow>
        ))}
      </div>
      <button type="button" className="bo-btn primary" disabled={loading || saving} onClick={() => void save()}>{saving ? '保存中…' : '提 交'}</button>
    </div>
  );
}
