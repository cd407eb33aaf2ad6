// The service-provider authorisation of a channel: pick a platform, scan the
// QR code (polled every 2 s until authorised, ended or expired), bind the
// authorisation to the merchant's own shops. One polling timer at most; every
// way out of the QR step stops it.
import { Modal } from 'antd';
import { QRCodeSVG } from 'qrcode.react';
import { useEffect, useMemo, useState } from 'react';
import { listOf } from '../../../core/stores/workApi';
import { webUrl } from '../safeUrl';
import { createAuthPoller } from './authPoller';
import { ChannelAuthApi, type OwnShop, type SpPlatform } from './channelApi';
import { PlatformBadges, badgeOf } from './display';
import { reportFailure, type ToastKind } from '../../../core/toast';

type Step = 'pick' | 'qr' | 'bind' | 'done';

export interface ChannelAuthDialogProps { open: boolean; onClose(): void; onDone(): void; toast(text: string, kind?: ToastKind): void }

export function ChannelAuthDialog({ open, onClose, onDone, toast }: ChannelAuthDialogProps) {
  return (
    <Modal open={open} onCancel={onClose} footer={null} destroyOnHidden title="渠道授权" width={520}>
      {open && <AuthSteps onClose={onClose} onDone={onDone} toast={toast} />}
    </Modal>
  );
}

function AuthSteps({ onClose, onDone, toast }: Omit<ChannelAuthDialogProps, 'open'>) {
  const [step, setStep] = useState<Step>('pick');
  const [platforms, setPlatforms] = useState<SpPlatform[]>([]);
  const [shops, setShops] = useState<OwnShop[]>([]);
  const [chosen, setChosen] = useState('');
  const [authUrl, setAuthUrl] = useState('');
  const [authId, setAuthId] = useState<string | number>('');
  const [picked, setPicked] = useState<Array<string | number>>([]);
  const [status, setStatus] = useState('等待扫码…');
  const [busy, setBusy] = useState(false);

  const poller = useMemo(() => createAuthPoller((id) => ChannelAuthApi.session(id), (o) => {
    if (o.kind === 'authorised') {
      setAuthId(o.authId);
      setStep('bind');
      toast('授权成功，请绑定我方店铺', 'success');
    } else setStatus(o.text);
  }), [toast]);
  useEffect(() => () => poller.stop(), [poller]);

  useEffect(() => {
    ChannelAuthApi.platforms().then((r) => setPlatforms(listOf<SpPlatform>(r)), (e) => reportFailure(toast, e, '平台列表加载失败'));
    ChannelAuthApi.myShops().then((r) => setShops(listOf<OwnShop>(r)), () => undefined);
  }, [toast]);

  const finish = () => { poller.stop(); onDone(); onClose(); };

  const start = async (p: SpPlatform) => {
    if (!p.configured) {
      toast(p.platform === 'kuaishou' ? '请先在网页版 ERP 后台「渠道服务商配置」中填写快手小店的服务商凭证' : '请先在「经营助手渠道配置」配置该平台服务商凭证', 'warning');
      return;
    }
    setBusy(true);
    try {
      const r = await ChannelAuthApi.start(p.platform);
      if (r?.configured === false) { toast(r.message || '服务商凭证未配置', 'warning'); return; }
      setChosen(p.platform);
      setAuthUrl(r?.auth_url ?? '');
      setStep('qr');
      setStatus('请用店铺管理员账号扫码授权…');
      poller.start(String(r?.session_id ?? ''));
    } catch (e) {
      reportFailure(toast, e, '发起授权失败');
    } finally {
      setBusy(false);
    }
  };

  const bind = async () => {
    if (picked.length === 0) { toast('请至少选择一家我方店铺', 'warning'); return; }
    setBusy(true);
    try {
      await ChannelAuthApi.bindShops(authId, picked);
      setStep('done');
      toast('绑定完成', 'success');
    } catch (e) {
      reportFailure(toast, e, '绑定失败');
    } finally {
      setBusy(false);
    }
  };

  if (step === 'pick') {
    return (
      <div className="cn-sp-list">
        {platforms.map((p) => (
          <button key={p.platform} type="button" className="cn-sp" disabled={busy} onClick={() => void start(p)}>
            <PlatformBadges platform={p.platform} />
            <span className="cn-sp-name">{p.name || p.platform}<small>{p.configured ? '点击授权 ›' : '服务商凭证待配置'}</small></span>
            <span className={`cn-chip${p.configured ? ' on' : ''}`}>{p.configured ? '可授权' : '待配置'}</span>
          </button>
        ))}
      </div>
    );
  }
  if (step === 'qr') {
    const safe = webUrl(authUrl);
    return (
      <div className="cn-sp-qr">
        {safe && <QRCodeSVG value={safe} size={208} fgColor="#1f2329" bgColor="#ffffff" level="M" />}
        <div className="cn-sp-status">{status}</div>
        <div>授权平台：{platforms.find((p) => p.platform === chosen)?.name || badgeOf(chosen).name || chosen}</div>
        {safe && <a href={safe} target="_blank" rel="noreferrer noopener">若无法扫码，点此在新窗口打开授权页</a>}
        <button type="button" onClick={() => { poller.stop(); setStep('pick'); }}>取消</button>
      </div>
    );
  }
  if (step === 'bind') {
    return (
      <div className="cn-sp-bind">
        <div>授权成功（授权ID <b>{authId}</b>）。选择此渠道要绑定到我方的店铺（连锁店可多选）：</div>
        {shops.length === 0 ? <div className="cn-muted">暂无可选店铺。请先在「我的店」开通店铺并同步后重试。</div> : shops.map((s) => (
          <label key={s.open_shop_id} className="cn-shop">
            <input type="checkbox" checked={picked.includes(s.open_shop_id)}
              onChange={(e) => setPicked((l) => (e.target.checked ? [...l, s.open_shop_id] : l.filter((x) => x !== s.open_shop_id)))} />
            {webUrl(s.shop_avatar) && <img src={webUrl(s.shop_avatar)} alt="" width={22} height={22} />}
            {s.shop_name || s.open_shop_id}
          </label>
        ))}
        <div className="cn-actions">
          <button type="button" disabled={busy || shops.length === 0} onClick={() => void bind()}>{busy ? '绑定中…' : '确认绑定'}</button>
          <button type="button" onClick={finish}>稍后绑定</button>
        </div>
      </div>
    );
  }
  return (
    <div className="cn-sp-done">
      <div className="cn-sp-tick">✓</div>
      <div>授权并绑定完成</div>
      <div className="cn-muted">授权ID {authId} · 已绑定 {picked.length} 家店</div>
      <button type="button" onClick={finish}>完成</button>
    </div>
  );
}
