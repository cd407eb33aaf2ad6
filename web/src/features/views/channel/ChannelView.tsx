// The channel view: one page per channel module of the current store, with the
// account authorisation (QR link or typed credentials), the data overview and
// the top posts. Typed secrets live in this view's state only until posted.
import { QRCodeSVG } from 'qrcode.react';
import { useCallback, useEffect, useState } from 'react';
import { currentStoreId } from '../../../core/stores';
import { openWindow } from '../../../desktop/browser';
import { AppPanel } from '../../../ui/AppPanel';
import type { ViewProps } from '../../../core/workbench/views';
import { webUrl } from '../safeUrl';
import { ChannelApi, type ChannelCredentials, type ChannelMetric, type TopNote } from './channelApi';
import { formatCount, platformLabel } from './display';
import './channel.css';
import { failureToast, reportFailure, type ToastKind } from '../../../core/toast';

const EMPTY_FORM = { app_id: '', app_secret: '', open_id: '', access_token: '', refresh_token: '', expire_at: '' };
type Form = typeof EMPTY_FORM;

/** The credentials check before a bind: the error text, or null when they may be sent. */
export function credentialsProblem(platform: string, f: Form): string | null {
  if (platform === 'wechat') return f.app_id.trim() && f.app_secret.trim() ? null : '公众号需填写 AppID 与 AppSecret';
  return f.access_token.trim() ? null : '请填写 OAuth 授权回写的 AccessToken';
}

export interface ChannelViewProps {
  platform: string; code: string; title: string; icon: string; merId: number; onClose(): void; toast(text: string, kind?: ToastKind): void;
}

export function ChannelView({ platform, title, merId, onClose, toast }: ChannelViewProps) {
  const label = platformLabel(platform);
  const wechat = platform === 'wechat';
  const [loading, setLoading] = useState(true);
  const [metric, setMetric] = useState<ChannelMetric | null>(null);
  const [notes, setNotes] = useState<TopNote[]>([]);
  const [form, setForm] = useState<Form>(EMPTY_FORM);
  const [saving, setSaving] = useState(false);
  const [syncing, setSyncing] = useState(false);
  const [qrBusy, setQrBusy] = useState(false);
  const [link, setLink] = useState('');
  const [hint, setHint] = useState('');
  const [hintFailed, setHintFailed] = useState(false);
  const [tab, setTab] = useState('');

  const load = useCallback(async () => {
    setLoading(true);
    try {
      const [m, t] = await Promise.all([ChannelApi.metric(merId), ChannelApi.topNotes(merId)]);
      setMetric(m ?? null);
      setNotes(Array.isArray(t?.list) ? t.list : []);
    } catch {
      setMetric({ connected: false, message: '加载失败' });
      setNotes([]);
    } finally {
      setLoading(false);
    }
  }, [merId]);
  useEffect(() => void load(), [load]);

  const set = (k: keyof Form) => (e: { target: { value: string } }) => setForm((f) => ({ ...f, [k]: e.target.value }));

  const save = async () => {
    const problem = credentialsProblem(platform, form);
    if (problem) { toast(problem, 'warning'); return; }
    setSaving(true);
    try {
      const body: ChannelCredentials = { platform, ...form };
      await ChannelApi.bind(merId, body);
      toast('凭证已保存，点击「立即同步」拉取数据', 'success');
    } catch (e) {
      reportFailure(toast, e, '保存失败');
    } finally {
      setSaving(false);
    }
  };

  const sync = async () => {
    setSyncing(true);
    try {
      const r = await ChannelApi.pull(merId, platform || '');
      toast(r?.message || '已触发渠道数据拉取', 'success');
      void load();
    } catch (e) {
      reportFailure(toast, e, '同步失败');
    } finally {
      setSyncing(false);
    }
  };

  const makeQr = async () => {
    setQrBusy(true);
    try {
      const r = await ChannelApi.authLink(merId, platform);
      const url = r?.configured ? webUrl(r.auth_url) : '';
      setHintFailed(false);
      if (url) { setLink(url); setHint(''); } else { setLink(''); setHint(r?.message || '暂无法生成授权二维码'); }
    } catch (e) {
      // The hint under the button is the one message: it takes over the request's own toast.
      setHint(failureToast(e, '生成授权链接失败') ?? '');
      setHintFailed(true);
    } finally {
      setQrBusy(false);
    }
  };

  const connected = Boolean(metric?.connected);
  const platforms = metric?.platforms ?? [];
  // The overview opens on this view's own platform; the head's tabs pick another.
  const chosen = tab || platform;
  const cards = platforms.filter((p) => (p.platform ?? '') === chosen);
  const steps = wechat
    ? ['平台已接入微信开放平台第三方平台（服务商模式）：', '1. 点击「生成授权二维码」；', '2. 公众号管理员用微信扫码并确认授权；', '3. 授权成功回到本页，点「立即同步」拉取数据。']
    : [`平台已接入 ${label} 开放平台第三方应用（服务商模式）：`, '1. 点击「生成授权二维码」；', `2. 用 ${label} App 扫码，或点击下方「打开授权链接」完成授权；`, '3. 授权成功回到本页，点「立即同步」拉取数据。'];

  return (
    <AppPanel title={title} sub={`${label} · 账号授权与数据看板`} onClose={onClose} wide>
      <div className="cn">
        <section className="cn-panel">
          <div className="cn-panel-head">账号授权<span className={`cn-chip${connected ? ' on' : ''}`}>{connected ? '已接入' : '未接入'}</span></div>
          <div className="cn-auth">
            <div className="cn-qr">
              {qrBusy ? '生成中…' : link ? <QRCodeSVG value={link} size={160} marginSize={1} data-testid="cn-qr" /> : (
                <div className="cn-qr-empty"><div>{wechat ? '公众号管理员' : label}</div><div>请用对应 App 扫码授权</div></div>
              )}
            </div>
            <div className="cn-steps">
              {steps.map((s) => <div key={s}>{s}</div>)}
              <div className="cn-qr-actions">
                <button type="button" disabled={qrBusy} onClick={() => void makeQr()}>{qrBusy ? '生成中…' : link ? '刷新二维码' : '生成授权二维码'}</button>
                {link && <button type="button" onClick={() => openWindow(link)}>打开授权链接</button>}
              </div>
              {hint && <div className={hintFailed ? 'cn-hint cn-failed' : 'cn-hint'}>{hint}</div>}
            </div>
          </div>
          <details className="cn-manual">
            <summary>备用：手动填写凭证（服务商未配置时）</summary>
            {wechat ? (
              <>
                <label>AppID（公众号）<input value={form.app_id} onChange={set('app_id')} placeholder="wx 开头的 AppID" /></label>
                <label>AppSecret<input type="password" autoComplete="off" value={form.app_secret} onChange={set('app_secret')} placeholder="公众号 AppSecret" /></label>
              </>
            ) : (
              <>
                <div>{label}</div>
                <label>AccessToken（OAuth 授权后回写）<input type="password" autoComplete="off" value={form.access_token} onChange={set('access_token')} placeholder="OAuth access_token" /></label>
                <label>OpenID（可选）<input value={form.open_id} onChange={set('open_id')} /></label>
                <label>RefreshToken（可选）<input type="password" autoComplete="off" value={form.refresh_token} onChange={set('refresh_token')} /></label>
                <label>过期时间（可选）<input value={form.expire_at} onChange={set('expire_at')} placeholder="如 2026-12-31 23:59:59" /></label>
              </>
            )}
          </details>
          <div className="cn-actions">
            <button type="button" disabled={saving} onClick={() => void save()}>{saving ? '保存中…' : '保存凭证'}</button>
            <button type="button" disabled={syncing} onClick={() => void sync()}>{syncing ? '同步中…' : '立即同步'}</button>
          </div>
          {!connected && <div className="cn-note">{metric?.message || '尚未配置凭证或未拉取到数据：保存凭证后点「立即同步」即可接入。'}</div>}
        </section>

        <section className="cn-panel">
          <div className="cn-panel-head">数据概览
            <span className="cn-tabs">{platforms.map((p, i) => (
              <button key={p.platform ?? i} type="button" className={chosen === p.platform ? 'on' : ''} onClick={() => setTab(p.platform ?? '')}>{platformLabel(p.platform ?? '')}</button>
            ))}</span>
          </div>
          {loading ? <div className="cn-muted">加载中…</div> : connected && cards.length > 0 ? (
            <div className="cn-cards">
              {cards.map((p, i) => (
                <div key={p.platform ?? i} className="cn-card">
                  <div>{platformLabel(p.platform ?? '')}</div>
                  <div className="cn-card-value">{formatCount(p.rows)}</div>
                  <div className="cn-muted">累计数据天数</div>
                  <div className="cn-card-foot">最近更新 {p.last_date || '—'}</div>
                </div>
              ))}
            </div>
          ) : <div className="cn-muted">暂无数据，请先完成账号授权并同步</div>}
        </section>

        <section className="cn-panel">
          <div className="cn-panel-head">爆文榜单（按热度）<span className="cn-muted">共 {notes.length} 条</span></div>
          {loading ? <div className="cn-muted">加载中…</div> : notes.length === 0 ? <div className="cn-muted">暂无爆文，同步后将展示各平台高互动内容</div> : (
            <div className="cn-rank">
              <div className="cn-rank-row head"><span>#</span><span>标题</span><span>热度</span></div>
              {notes.map((n, i) => {
                const cover = webUrl(n.cover);
                return (
                  <div key={n.note_id} className="cn-rank-row">
                    <span className={`cn-rank-no${i < 3 ? ' top' : ''}`}>{i + 1}</span>
                    <span className="cn-rank-main">
                      {cover ? <img src={cover} alt="" /> : <i className="cn-cover-empty" />}
                      <span><b>{n.title || '（无标题）'}</b>
                        <small>{platformLabel(n.platform ?? '')} · 赞 {formatCount(n.like_cnt)} · 评论 {formatCount(n.comment_cnt)}</small></span>
                    </span>
                    <span>{formatCount(n.hot_score)}</span>
                  </div>
                );
              })}
            </div>
          )}
        </section>
      </div>
    </AppPanel>
  );
}

/** The workbench's centre view `channel`. */
export function ChannelCentreView({ view, close, toast }: ViewProps<'channel'>) {
  return <ChannelView platform={view.platform} code={view.code} title={view.title} icon={view.icon} merId={currentStoreId() || 0} onClose={close} toast={toast} />;
}
