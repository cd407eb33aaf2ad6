// What the upgrade offers the other features: stopping the notice poll (on logout).
export { stopNoticePolling } from './noticeStore';
