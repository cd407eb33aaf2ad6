// The rail's notice box: the shown notice with its dots, a close mark and
// "立即下载", which starts the upgrade download and opens the update page.
import './upgrade.css';
import { useShallow } from 'zustand/react/shallow';
import { useLocation } from 'react-router-dom';
import type { FrameSlotProps } from '../../core/workbench/views';
import { WorkbenchStore } from '../../core/workbench/workbenchStore';
import { NoticeStore, useNoticePolling } from './noticeStore';
import { isUpgradeDownloading, startUpgradeDownload } from './upgradeService';
import type { Notice } from './upgradeCheck';

function openAccount(key: string): void {
  WorkbenchStore.getState().setView({ type: 'account', key });
}

export async function noticeAction(n: Notice): Promise<void> {
  if (!n.downloadUrl) return openAccount(n.route);
  if (!isUpgradeDownloading()) await startUpgradeDownload(n.downloadUrl);
  openAccount('update');
}

export function NoticeBox({ loggedIn }: FrameSlotProps) {
  const { raw, closed, cur, setCur, dismiss } = NoticeStore(useShallow((s) => ({
    raw: s.raw, closed: s.closed, cur: s.cur, setCur: s.setCur, dismiss: s.dismiss,
  })));
  const onLogin = useLocation().pathname === '/login';
  useNoticePolling(loggedIn && !onLogin);
  if (closed || raw.length === 0) return null;
  const shown = Math.min(Math.max(cur, 0), raw.length - 1);
  const n = raw[shown];
  return (
    <div className="notice-box" data-notice={n.id}>
      <div className="notice-box-h">
        <span className="notice-box-title">{n.title}</span>
        <button type="button" className="notice-box-close" title="关闭" onClick={dismiss}>×</button>
      </div>
      <div className="notice-box-desc">{n.desc}</div>
      <div className="notice-box-foot">
        <span className="notice-box-dots">
          {raw.map((x, i) => (
            <button key={x.id} type="button" className={`notice-dot${i === shown ? ' on' : ''}`} title={x.title} onClick={() => setCur(i)} />
          ))}
        </span>
        <button type="button" className="notice-box-btn" onClick={() => void noticeAction(n)}>立即下载</button>
      </div>
    </div>
  );
}
