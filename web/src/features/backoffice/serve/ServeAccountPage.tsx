// 一号通 account: the store's own APPID and AppSecret of the service. The
// secret is typed into a masked field and kept only in this page's state.
import { useEffect, useState } from 'react';
import { call, callWithMessage } from '../../../list/backoffice/api';
import { findRule, rulesOf } from '../../../list/rules';
import type { PageProps } from '../types';
import { FormRow } from '../finance/parts';
import { reportFailure } from '../../../core/toast';

const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));

/** A configuration value: a rule's value, else the reply's own key. */
export function configValue(reply: unknown, key: string): string {
  const rule = findRule(rulesOf(reply), key);
  if (rule) return text(rule.value);
  return reply && typeof reply === 'object' ? text((reply as Record<string, unknown>)[key]) : '';
}

export function ServeAccountPage({ toast = () => undefined }: PageProps) {
  const [account, setAccount] = useState('');
  const [token, setToken] = useState('');
  const [busy, setBusy] = useState(false);
  useEffect(() => {
    call('workbench', { method: 'get', path: 'serve/config' }).then((r) => {
      setAccount(configValue(r, 'serve_account'));
      setToken(configValue(r, 'serve_token'));
    }, () => undefined);
  }, []);
  const submit = async () => {
    setBusy(true);
    try {
      const { message } = await callWithMessage('workbench', { method: 'post', path: 'serve/config', body: { serve_account: account.trim(), serve_token: token.trim() }, encoding: 'form' });
      toast(message || '保存成功', 'success');
    } catch (e) {
      reportFailure(toast, e, '保存失败');
    } finally {
      setBusy(false);
    }
  };
  return (
    <div className="bo-page" data-page="smsDumpConfig">
      <div className="bo-panel-title">一号通</div>
      <div className="bo-form">
        <FormRow label="APPID："><input name="serve_account" placeholder="请输入APPID" value={account} onChange={(e) => setAccount(e.target.value)} /></FormRow>
        <FormRow label="AppSecret："><input name="serve_token" type="password" autoComplete="new-password" placeholder="请输入serve_token" value={token} onChange={(e) => setToken(e.target.value)} /></FormRow>
      </div>
      <button type="button" className="bo-btn primary" disabled={busy} onClick={() => void submit()}>{busy ? '提交中…' : '提交'}</button>
    </div>
  );
}
