// 积分配置: the store's own points rules, each a − / ＋ stepper kept within its
// range (points.ts), the master switch and the explanation text.
import { useEffect, useState } from 'react';
import { call } from '../../../list/backoffice/api';
import { OnOffSwitch } from '../../../list/backoffice/basic';
import type { PageProps } from '../types';
import { INTEGRAL_DEFAULTS, INTEGRAL_RULES, clampRule, integralConfigOf, stepRule } from './points';
import { reportFailure } from '../../../core/toast';

type Rec = Record<string, unknown>;

export function IntegralConfigPage({ toast = () => undefined }: PageProps) {
  const [v, setV] = useState<Rec>({ ...INTEGRAL_DEFAULTS });
  const [typed, setTyped] = useState<Record<string, string>>({});
  const [busy, setBusy] = useState(false);
  useEffect(() => {
    call('workbench', { method: 'get', path: 'user/integral_config' }).then(
      (r) => setV(integralConfigOf(r)),
      (e) => reportFailure(toast, e, '获取配置失败'),
    );
  }, [toast]);
  const set = (k: string, x: unknown) => setV((s) => ({ ...s, [k]: x }));
  const save = async () => {
    setBusy(true);
    try {
      await call('workbench', { method: 'post', path: 'user/integral_config', body: v, encoding: 'flat' });
      toast('保存成功', 'success');
    } catch (e) {
      reportFailure(toast, e, '保存失败');
    } finally {
      setBusy(false);
    }
  };
  return (
    <div className="bo-page" data-page="integralConfig">
      <div className="bo-page-title">商户积分配置（本店独立，与平台积分隔离）</div>
      <div className="bo-form">
        <div className="bo-form-row" data-field="status">
          <span className="bo-form-label">积分总开关：</span>
          <span className="bo-form-field">
            <OnOffSwitch checked={Number(v.status) === 1} onChange={(on) => set('status', on ? 1 : 0)} />
            <div className="bo-hint">关闭后本店消费不再赠送积分</div>
          </span>
        </div>
        {INTEGRAL_RULES.map((r) => (
          <div className="bo-form-row" key={r.key} data-field={r.key}>
            <span className="bo-form-label">{r.label}</span>
            <span className="bo-form-field">
              <button type="button" className="bo-btn" onClick={() => (set(r.key, stepRule(r, v[r.key], -1)), setTyped((t) => ({ ...t, [r.key]: '' })))}>−</button>
              <input name={r.key} value={typed[r.key] || String(v[r.key] ?? 0)}
                onChange={(e) => setTyped((t) => ({ ...t, [r.key]: e.target.value }))}
                onBlur={(e) => (set(r.key, clampRule(r, e.target.value)), setTyped((t) => ({ ...t, [r.key]: '' })))} />
              <button type="button" className="bo-btn" onClick={() => (set(r.key, stepRule(r, v[r.key], 1)), setTyped((t) => ({ ...t, [r.key]: '' })))}>＋</button>
              {r.tip ? <div className="bo-hint">{r.tip}</div> : null}
            </span>
          </div>
        ))}
        <div className="bo-form-row" data-field="rule">
          <span className="bo-form-label">积分说明文案：</span>
          <span className="bo-form-field"><textarea name="rule" placeholder="展示在用户「我的积分」页的说明" value={String(v.rule ?? '')} onChange={(e) => set('rule', e.target.value)} /></span>
        </div>
      </div>
      <button type="button" className="bo-btn primary" disabled={busy} onClick={() => void save()}>{busy ? '保存中…' : '保存配置'}</button>
    </div>
  );
}
