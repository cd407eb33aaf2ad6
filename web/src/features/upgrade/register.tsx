// Plugs the upgrade into the workbench: the rail's notice box, the title bar's
// update pill and the account page "update". A login opens a dismissed box
// again; a logout stops the notice poll.
import { AuthStore, onLogin } from '../login/authStore';
import { registerAccountPage, registerFrameSlot } from '../../app/registry';
import { NoticeBox } from './NoticeBox';
import { NoticeStore, stopNoticePolling } from './noticeStore';
import { UpdatePage } from './UpdatePage';
import { UpdatePill } from './UpdatePill';
import './upgrade.css';

let registered = false;

export function registerUpgradePages(): void {
  if (registered) return;
  registered = true;
  registerFrameSlot('railNotice', NoticeBox);
  registerFrameSlot('titleBarPills', UpdatePill);
  registerAccountPage('update', UpdatePage);
  onLogin(() => NoticeStore.getState().resetForLogin());
  AuthStore.subscribe((s, was) => {
    if (was.token && !s.token) stopNoticePolling();
  });
}

registerUpgradePages();
