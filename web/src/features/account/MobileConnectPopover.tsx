// The popover behind the rail's "连接移动端" button: a QR code of this computer's
// address for the mobile applications. The local IPv4 address is found once per
// page with a WebRTC offer (no ICE servers, so only host candidates appear).
import '../../app/workbench/workbench.css';
import { useEffect, useRef, useState } from 'react';
import { Segmented, Switch } from 'antd';
import { RiCloseLine } from '@remixicon/react';
import { QRCodeSVG } from 'qrcode.react';

export const PROBE_TIMEOUT_MS = 1200;

type PeerFactory = () => RTCPeerConnection;

/** The first non-loopback dotted IPv4 of the host candidates, or "" after the timeout or on an error. */
export function findLocalIPv4(
  timeoutMs = PROBE_TIMEOUT_MS,
  makePeer: PeerFactory = () => new RTCPeerConnection({ iceServers: [] }),
): Promise<string> {
  return new Promise((resolve) => {
    let pc: RTCPeerConnection | null = null;
    let timer: ReturnType<typeof setTimeout> | undefined;
    let settled = false;
    const finish = (ip: string) => {
      if (settled) return;
      settled = true;
      clearTimeout(timer);
      try {
        pc?.close();
      } catch {
        /* already closed */
      }
      pc = null;
      resolve(ip);
    };
    try {
      pc = makePeer();
      timer = setTimeout(() => finish(''), timeoutMs);
      pc.createDataChannel('probe');
      pc.onicecandidate = (e) => {
        const cand = e.candidate?.candidate ?? '';
        const m = /(?:^|\s)((?:\d{1,3}\.){3}\d{1,3})(?:\s|$)/.exec(cand);
        if (m && !m[1].startsWith('127.')) finish(m[1]);
      };
      pc.createOffer()
        .then((offer) => pc?.setLocalDescription(offer))
        .catch(() => finish(''));
    } catch {
      finish('');
    }
  });
}

/** The address the QR code carries. */
export function connectUrl(ip: string, loc: Pick<Location, 'hostname' | 'port'> = window.location): string {
  return `http://${ip || loc.hostname}${loc.port ? `:${loc.port}` : ''}/`;
}

let foundIp: string | null = null;

export function MobileConnectPopover({ open, onClose }: { open: boolean; onClose: () => void }) {
  const [ip, setIp] = useState<string | null>(foundIp);
  const [seg, setSeg] = useState<'mini' | 'app'>('mini');
  const [allow, setAllow] = useState(true);
  const box = useRef<HTMLDivElement>(null);

  useEffect(() => {
    if (!open || ip !== null) return;
    let live = true;
    void findLocalIPv4().then((v) => {
      foundIp = v;
      if (live) setIp(v);
    });
    return () => {
      live = false;
    };
  }, [open, ip]);

  useEffect(() => {
    if (!open) return;
    const onDown = (e: MouseEvent) => {
      const t = e.target as Element | null;
      if (box.current && t && box.current.contains(t)) return;
      if (t && t.closest?.('.conn-btn')) return;
      onClose();
    };
    const onKey = (e: KeyboardEvent) => {
      if (e.key === 'Escape') onClose();
    };
    document.addEventListener('mousedown', onDown);
    document.addEventListener('keydown', onKey);
    return () => {
      document.removeEventListener('mousedown', onDown);
      document.removeEventListener('keydown', onKey);
    };
  }, [open, onClose]);

  if (!open) return null;
  const value = connectUrl(ip ?? '');
  return (
    <div className="conn-pop" ref={box} role="dialog" aria-label="连接移动端">
      <div className="conn-pop-h">
        <span>连接移动端</span>
        <button type="button" className="conn-pop-x" title="关闭" aria-label="关闭" onClick={onClose}>
          <RiCloseLine size={16} />
        </button>
      </div>
      <Segmented block value={seg} onChange={(v) => setSeg(v as 'mini' | 'app')}
        options={[{ label: '小程序', value: 'mini' }, { label: 'App', value: 'app' }]} />
      <div className="conn-pop-qr" data-value={value}>
        <QRCodeSVG value={value} size={190} level="M" marginSize={1} bgColor="#ffffff" fgColor="#0f1a17" />
      </div>
      <div className="conn-pop-cap">{seg === 'mini' ? '使用小程序连接电脑' : '使用 App 连接电脑'}</div>
      <div className="conn-pop-div" />
      <div className="conn-pop-row">
        <span>允许移动端连接此设备</span>
        <Switch size="small" checked={allow} onChange={setAllow} />
      </div>
    </div>
  );
}
