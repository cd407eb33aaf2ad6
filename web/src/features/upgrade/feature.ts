// The upgrade: the rail's notice box, the title bar's update pill and the
// account page "update". A login opens a dismissed box again; a logout stops
// the notice poll.
import type { Feature } from '../../core/feature';
import { AuthStore, onLogin } from '../../core/authStore';
import { NoticeStore, stopNoticePolling } from './noticeStore';
import './upgrade.css';

export const upgradeFeature: Feature = {
  name: 'upgrade',
  slots: [
    { key: 'railNotice', load: () => import('./NoticeBox').then((m) => m.NoticeBox) },
    { key: 'titleBarPills', load: () => import('./UpdatePill').then((m) => m.UpdatePill) },
  ],
  accountPages: [{ key: 'update', load: () => import('./UpdatePage').then((m) => m.UpdatePage) }],
  setup() {
    onLogin(() => NoticeStore.getState().resetForLogin());
    AuthStore.subscribe((s, was) => {
      if (was.token && !s.token) stopNoticePolling();
    });
  },
};
