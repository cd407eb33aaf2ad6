// Beside an unpaid margin: "去支付保证金" reads the payment code and shows it as a
// QR code; while it shows, the store is read every 3 s until the margin is paid.
import './store.css';
import '../../../list/backoffice/backoffice.css';
import { QRCodeSVG } from 'qrcode.react';
import { useEffect, useRef, useState } from 'react';
import { isRecord } from '../../../core/json';
import { failureToast } from '../../../core/toast';
import { call } from '../../../list/backoffice/api';
import { loadStoreInfo } from './api';
import { notice } from './notice';

const POLL_MS = 3000;
const RELOAD_MS = 800;
const CODE_FAILED = '获取支付码失败';

interface Code { url: string; price: string; endtime: string }

function readCode(reply: unknown): Code | null {
  const cfg = isRecord(reply) && isRecord(reply.config) ? reply.config : null;
  const url = cfg && typeof cfg.code_url === 'string' ? cfg.code_url : '';
  if (!url) return null;
  const r = reply as Record<string, unknown>;
  return { url, price: String(r.price ?? ''), endtime: r.endtime ? String(r.endtime) : '' };
}

export function MarginPayPanel({ onPaid }: { onPaid(): void }) {
  const [code, setCode] = useState<Code | null>(null);
  const [error, setError] = useState('');
  const asking = useRef(false);

  const ask = async () => {
    if (asking.current || code) return;
    asking.current = true;
    try {
      const c = readCode(await call('workbench', { method: 'get', path: 'margin/code' }));
      if (c) setCode(c);
      setError(c ? '' : CODE_FAILED);
    } catch (e) {
      // Shown beside the button in place of the request's own toast, so the reason reads once.
      setError(failureToast(e, CODE_FAILED) ?? '');
    } finally {
      asking.current = false;
    }
  };

  useEffect(() => {
    if (!code) return;
    let stopped = false;
    let reload: ReturnType<typeof setTimeout> | undefined;
    const timer = setInterval(() => {
      loadStoreInfo().then((info) => {
        if (stopped || !isRecord(info) || Number(info.is_margin) === 1) return;
        stopped = true;
        clearInterval(timer);
        notice.success('保证金支付成功，页面状态将刷新');
        reload = setTimeout(onPaid, RELOAD_MS);
      }, () => undefined);
    }, POLL_MS);
    return () => {
      stopped = true;
      clearInterval(timer);
      if (reload) clearTimeout(reload);
    };
  }, [code, onPaid]);

  return (
    <span className="st-margin-pay">
      <button type="button" className="bo-btn" onMouseEnter={() => void ask()} onClick={() => void ask()}>去支付保证金</button>
      {error ? <span className="st-error">{error}</span> : null}
      {code ? (
        <span className="st-card">
          <b>支付保证金</b>
          <QRCodeSVG value={code.url} size={280} marginSize={1} />
          <span>请使用微信扫码支付</span>
          <span>￥{code.price}元</span>
          {code.endtime ? <span>支付码过期时间：{code.endtime}</span> : null}
        </span>
      ) : null}
    </span>
  );
}
