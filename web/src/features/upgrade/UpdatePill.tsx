// The title bar's "更新" pill, shown while an upgrade notice is held.
import './upgrade.css';
import { useLocation } from 'react-router-dom';
import type { FrameSlotProps } from '../../core/workbench/views';
import { workbenchGlobal } from '../../core/workbench/globalW';
import { NoticeStore, useNoticePolling } from './noticeStore';

export function UpdatePill({ loggedIn }: FrameSlotProps) {
  const has = NoticeStore((s) => s.raw.some((n) => n.kind === 'upgrade'));
  const onLogin = useLocation().pathname === '/login';
  useNoticePolling(loggedIn && !onLogin);
  if (!has) return null;
  return (
    <button type="button" className="tb-pill tb-update" title="检测到新版本，点击查看更新" onClick={() => workbenchGlobal()?.openTool('更新')}>
      更新
    </button>
  );
}
