// QR scan mode of the login page: a code from the server, checked every 1500 ms
// until it is confirmed on the phone or its deadline passes. The poll stops when
// the mode or the page is left; a check still in flight is never doubled.
import './login.css';
import { useCallback, useEffect, useRef, useState } from 'react';
import { message } from 'antd';
import { QRCodeSVG } from 'qrcode.react';
import { useNavigate } from 'react-router-dom';
import { AuthStore, userRecord } from '../../core/authStore';
import { AuthApi, type QrCheckReply } from '../../core/authApi';

export type QrState = 'loading' | 'waiting' | 'scanned' | 'confirmed' | 'expired' | 'error';

export const QR_POLL_MS = 1500;
const ENTER_DELAY_MS = 300;

const TIPS: Record<Exclude<QrState, 'error'>, string> = {
  loading: '二维码加载中…',
  waiting: '请用「衡岫 APP」扫一扫登录',
  scanned: '已扫码，请在手机上确认登录',
  expired: '二维码已失效，请重新刷新',
  confirmed: '登录成功',
};

/** The error text of a failed QR create. */
export function qrErrorText(error: unknown): string {
  const e = (typeof error === 'object' && error !== null ? error : {}) as { code?: unknown; message?: unknown };
  const m = typeof e.message === 'string' ? e.message : '';
  if (e.code === 'ECONNABORTED' || /timeout|network error/i.test(m)) return '网络连接超时，请点击刷新重试';
  return '二维码获取失败，请点击刷新重试';
}

/** An image source is shown as is; any other text is drawn as a QR code of that text. */
function isImageSource(v: string): boolean {
  return /^(?:data:image\/|https?:\/\/|blob:|\/)/i.test(v);
}

export function QrLogin() {
  const navigate = useNavigate();
  const [state, setState] = useState<QrState>('loading');
  const [code, setCode] = useState('');
  const [error, setError] = useState('');
  const generation = useRef(0);
  const invalidate = () => {
    generation.current += 1;
  };
  const poll = useRef<number | null>(null);

  const stop = () => {
    if (poll.current !== null) window.clearInterval(poll.current);
    poll.current = null;
  };

  const confirmed = useCallback(
    (reply: QrCheckReply) => {
      if (reply.token) {
        // The store's token as well as the page-memory one, so the workbench does not wait for a reload.
        AuthStore.getState().setToken(reply.token);
        AuthStore.getState().setInfo(userRecord(reply.user));
      }
      void message.success('扫码登录成功');
      window.setTimeout(() => navigate('/'), ENTER_DELAY_MS);
    },
    [navigate],
  );

  const create = useCallback(async () => {
    stop();
    const gen = ++generation.current;
    setState('loading');
    setError('');
    try {
      const qr = await AuthApi.qrCreate();
      if (gen !== generation.current) return;
      setCode(qr.qrcode);
      setState('waiting');
      const deadline = Date.now() + qr.timeout * 1000;
      let inFlight = false;
      poll.current = window.setInterval(async () => {
        if (gen !== generation.current) return;
        if (Date.now() > deadline) {
          stop();
          setState('expired');
          return;
        }
        if (inFlight) return;
        inFlight = true;
        try {
          const reply = await AuthApi.qrCheck(qr.key);
          if (gen !== generation.current) return;
          if (reply.status === 'confirmed') {
            stop();
            generation.current++;
            setState('confirmed');
            confirmed(reply);
          } else if (reply.status === 'scanned') {
            setState('scanned');
          }
        } catch {
          /* a failed check is tried again on the next tick */
        } finally {
          inFlight = false;
        }
      }, QR_POLL_MS);
    } catch (e) {
      if (gen !== generation.current) return;
      setState('error');
      setError(qrErrorText(e));
    }
  }, [confirmed]);

  useEffect(() => {
    void create();
    return () => {
      invalidate();
      stop();
    };
  }, [create]);

  const tip = state === 'error' ? error || '二维码获取失败' : TIPS[state];
  const refreshable = state === 'expired' || state === 'error';
  return (
    <div className="login-qr" data-state={state}>
      <h2 className="login-title">衡岫APP扫码登录</h2>
      <div className="login-qr-box">
        {code && (isImageSource(code) ? <img className="login-qr-code" alt="登录二维码" src={code} /> : <QRCodeSVG className="login-qr-code" value={code} size={180} />)}
        {state === 'scanned' && (
          <div className="login-qr-mask">
            <strong>已扫码</strong>
            <span>请在手机上确认登录</span>
          </div>
        )}
        {state === 'confirmed' && (
          <div className="login-qr-mask">
            <strong>登录成功</strong>
          </div>
        )}
        {refreshable && (
          <div className="login-qr-mask">
            <span>{state === 'expired' ? '请重新刷新二维码' : error}</span>
            <button type="button" className="login-qr-refresh" onClick={() => void create()}>
              点击刷新
            </button>
          </div>
        )}
      </div>
      <p className="login-qr-tip">{tip}</p>
      <div className="login-qr-links">
        <button type="button" className="login-link" onClick={() => void message.info('请在应用商店搜索「衡岫」下载 APP')}>
          APP下载<sup>?</sup>
        </button>
        <button type="button" className="login-link" onClick={() => void message.info('打开衡岫 APP › 扫一扫，对准二维码即可登录')}>
          扫码帮助<sup>?</sup>
        </button>
      </div>
    </div>
  );
}
