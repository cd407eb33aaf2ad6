// 企业微信授权: the WeCom account of the current store, its state, and the
// authorise and cancel actions. The compact form floats under the console body.
import { useCallback, useEffect, useRef, useState } from 'react';
import { openWindow } from '../../desktop/browser';
import { failureOf } from '../../list/scrm/api';
import { listReply, str, unwrap, webAddress } from '../../list/scrm/format';
import { Button, Chip, Panel } from '../../list/scrm/kit';
import { channelApi } from './api';
import type { ToastKind } from '../../core/toast';

type Rec = Record<string, unknown>;

export function authState(loading: boolean, account: Rec | null): string {
  if (loading) return '加载中…';
  if (!account) return '待授权';
  return Number(account.auth_status) ? '已授权' : '已取消';
}

export function AuthPanel({ storeId, toast, compact }: { storeId(): number; toast(t: string, kind?: ToastKind): void; compact?: boolean }) {
  const [account, setAccount] = useState<Rec | null>(null);
  const [loading, setLoading] = useState(false);
  const [busy, setBusy] = useState(false);
  const timer = useRef<ReturnType<typeof setTimeout>>();
  useEffect(() => () => clearTimeout(timer.current), []);

  const load = useCallback(async () => {
    const id = storeId();
    if (id === 0) { setAccount(null); return; }
    setLoading(true);
    try {
      setAccount(listReply(await channelApi.accounts(id)).list.find((a) => a.platform === 'wecom') ?? null);
    } catch {
      setAccount(null);
    } finally {
      setLoading(false);
    }
  }, [storeId]);
  useEffect(() => { void load(); }, [load]);

  const authorise = async () => {
    const id = storeId();
    if (id === 0) return toast('请先选择一家店铺', 'warning');
    setBusy(true);
    try {
      const d = unwrap(await channelApi.wecomQr(id));
      const url = d.configured === true ? webAddress(d.auth_url) : null;
      if (url) {
        toast('已打开企业微信授权页，请使用企业管理员微信扫码确认', 'success');
        openWindow(url);
        clearTimeout(timer.current);
        timer.current = setTimeout(() => void load(), 1500);
      } else toast(str(d.message) || '服务商未配置，请联系平台在后台「设置→企微服务商」配置凭证', 'warning');
    } catch (e) {
      const t = failureOf(e, '获取授权链接失败，请稍后重试');
      if (t) toast(t, 'error');
    } finally {
      setBusy(false);
    }
  };
  const cancel = async () => {
    setBusy(true);
    try {
      await channelApi.bind(storeId(), {
        platform: 'wecom', app_id: str(account?.app_id), app_secret: '',
        ext_config: JSON.stringify({ auth_status: 0, auth_user: '', auth_time: '' }),
      });
      toast('已取消企业微信授权（历史数据保留）', 'success');
      void load();
    } catch (e) {
      const t = failureOf(e, '操作失败');
      if (t) toast(t, 'error');
    } finally {
      setBusy(false);
    }
  };

  const state = authState(loading, account);
  const authorised = state === '已授权';
  return (
    <Panel title={<>企业微信授权 <Chip on={authorised}>{state}</Chip></>} note={compact ? undefined : <>企业微信{' · 客户联系 / 会话存档 / 消息下发'}</>}>
      {account && (
        <div className="scrm-hint">
          {'corpid：'}{str(account.app_id_mask) || '—'}
          {str(account.agent_id) && ` · agent_id：${str(account.agent_id)}`}
          {str(account.auth_time) && ` · 授权时间：${str(account.auth_time)}`}
        </div>
      )}
      <div style={{ marginTop: 8 }}>
        {!authorised && <Button primary disabled={busy} onClick={() => void authorise()}>{busy ? '跳转中…' : '企业微信扫码授权'}</Button>}
        {authorised && <Button disabled={busy} onClick={() => void cancel()}>取消授权</Button>}
      </div>
    </Panel>
  );
}
