// The payment service-provider authorisation of one payment method: pick the
// platform, (WeChat Pay) the merchant's application form, the QR code with its
// polling, done. The form's numbers live only in this dialog's state, which is
// dropped when it closes, and are never logged.
import { QRCodeSVG } from 'qrcode.react';
import { useEffect, useRef, useState } from 'react';
import { openWindow } from '../../../desktop/browser';
import { ErpApi, listOf, str, unwrap } from '../../../list/erp/api';
import { ErpDialog, Field, FieldRow } from '../../../list/erp/kit';
import { notice } from '../../../list/erp/notice';
import type { ArchiveEntry } from '../../../list/erp/settings';
import { failWith, useBusy } from '../../../list/erp/useLoad';
import { openableUrl, startPolling, type Platform } from './payAuth';

type Rec = Record<string, unknown>;
type Stage = 'pick' | 'biz' | 'qr' | 'done';

const BIZ: Array<[string, string]> = [
  ['merchant_name', '商户名称(营业执照)'], ['credit_code', '统一社会信用代码'], ['legal_person', '法人姓名'], ['contact_phone', '超管手机号'],
  ['account_name', '开户名称'], ['settlement_account', '结算银行账户'], ['bank_name', '开户银行'],
];

export function PayAuthDialog({ method, onClose, onDone }: { method: ArchiveEntry; onClose(): void; onDone(): void }) {
  const [stage, setStage] = useState<Stage>('pick');
  const [platforms, setPlatforms] = useState<Rec[]>([]);
  const [platform, setPlatform] = useState<Platform>('alipay');
  const [biz, setBiz] = useState<Record<string, string>>({});
  const [session, setSession] = useState<Rec>({});
  const [text, setText] = useState('');
  const stop = useRef<(() => void) | null>(null);
  const { busy, run } = useBusy();

  useEffect(() => {
    ErpApi.get('pay-auth/platforms').then((r) => setPlatforms(listOf(r)), (e) => failWith(e, '平台列表加载失败'));
    return () => stop.current?.();
  }, []);
  const halt = () => { stop.current?.(); stop.current = null; };

  const start = (p: Platform, form?: Record<string, string>) => run(async () => {
    try {
      const r = unwrap(await ErpApi.post('pay-auth/qr', { pay_method_id: method.id, platform: p, ...(p === 'wechat_pay' ? { biz: form ?? {} } : {}) }));
      if (!Number(r.configured)) return notice.warn(str(r.message) || '服务商凭证未配置');
      setSession(r);
      setText(p === 'alipay' ? '请用支付宝管理员账号扫码授权…' : '请用微信支付超级管理员扫码签约…');
      setStage('qr');
      if (!str(r.session_id)) return notice.error('授权会话创建失败');
      halt();
      stop.current = startPolling(() => ErpApi.get('pay-auth/session', { session_id: r.session_id }).then(unwrap), p, {
        text: setText,
        done: () => { notice.ok('授权成功'); setStage('done'); },
        stopped: (t) => { setText(t); notice.warn(t); },
      });
    } catch (e) {
      failWith(e, '发起授权失败');
    }
  });
  const choose = (p: Rec) => {
    const id = str(p.platform) as Platform;
    if (!Number(p.configured)) return notice.warn(`请先在「${str(p.name)}」的支付服务商配置中填写凭证`);
    setPlatform(id);
    if (id === 'wechat_pay') setStage('biz');
    else void start(id);
  };
  const submitBiz = () => {
    if (!biz.merchant_name?.trim() || !biz.credit_code?.trim() || !biz.legal_person?.trim()) return notice.warn('请填写商户名称、统一社会信用代码、法人姓名');
    if (!biz.contact_phone?.trim()) return notice.warn('请填写超级管理员手机号');
    void start('wechat_pay', biz);
  };
  const back = () => { halt(); setStage('pick'); };
  const url = openableUrl(session.auth_url);
  const applyment = str(session.applyment_id);

  return (
    <ErpDialog open title="支付方式服务商授权" width={560} onClose={() => { halt(); onClose(); }} footer={null}>
      <p>{`支付方式：${method.name} · 授权结果将绑定到这条支付方式`}</p>
      {stage === 'pick' && platforms.map((p) => (
        <button type="button" key={str(p.platform)} className="erp-tile erp-click" style={{ width: '100%', marginBottom: 8 }} onClick={() => choose(p)}>
          <span className="erp-avatar" style={{ background: str(p.platform) === 'alipay' ? '#1677ff' : '#07c160' }}>{str(p.platform) === 'alipay' ? '支' : '微'}</span>
          <span style={{ flex: 1, textAlign: 'left' }}>
            <b>{str(p.name)}</b>
            <div className="erp-card-sub">{str(p.platform) === 'alipay' ? '扫码授权 · 获取 app_auth_token' : '服务商进件 · 签约后授权'}</div>
          </span>
          <span className={`erp-chip erp-chip-${Number(p.configured) ? 'info' : 'off'}`}>{Number(p.configured) ? '去授权' : '待配置凭证'}</span>
        </button>
      ))}
      {stage === 'biz' && (
        <div>
          <p>填写微信支付服务商进件资料（商户主体信息，将提交给微信支付审核）：</p>
          <FieldRow>
            {BIZ.map(([k, label]) => (
              <Field key={k} label={label}><input value={biz[k] ?? ''} placeholder={label} autoComplete="off" onChange={(e) => setBiz((x) => ({ ...x, [k]: e.target.value }))} /></Field>
            ))}
          </FieldRow>
          <button type="button" className="erp-btn" onClick={() => setStage('pick')}>上一步</button>{' '}
          <button type="button" className="erp-btn erp-primary" disabled={busy} onClick={submitBiz}>{busy ? '提交中…' : '提交并获取签约二维码'}</button>
        </div>
      )}
      {stage === 'qr' && (url ? (
        <div style={{ textAlign: 'center' }}>
          <QRCodeSVG value={url} size={200} fgColor="#1f2329" bgColor="#ffffff" level="M" />
          <p>{text}</p>
          <p className="erp-card-sub">{`${platform === 'alipay' ? '支付宝服务商授权' : '微信支付服务商进件签约'}${applyment ? ` · 申请单 ${applyment}` : ''}`}</p>
          <button type="button" className="erp-link" onClick={() => openWindow(url)}>若无法扫码，点此在新窗口打开</button>
          <div><button type="button" className="erp-btn" onClick={back}>取消</button></div>
        </div>
      ) : (
        <div style={{ textAlign: 'center' }}>
          <p>{text || '进件申请已提交，等待微信支付生成签约链接…'}</p>
          <p className="erp-card-sub">{`申请单 ${applyment || '-'} · 系统每 2 秒自动查询一次状态`}</p>
          <button type="button" className="erp-btn" onClick={back}>后台处理</button>
        </div>
      ))}
      {stage === 'done' && (
        <div style={{ textAlign: 'center' }}>
          <div style={{ fontSize: 36, color: '#12934a' }}>✓</div>
          <b>授权完成</b>
          <p>{`「${method.name}」已绑定服务商授权`}</p>
          <button type="button" className="erp-btn erp-primary" onClick={onDone}>完成</button>
        </div>
      )}
    </ErpDialog>
  );
}
