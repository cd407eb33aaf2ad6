// The channel calls of AgentConsoleApi (under /api/agent/<mer_id>/channel/,
// JSON bodies) and the service-provider authorisation calls of the ERP
// (form-encoded, lists as JSON text).
import { apiRequest } from '../../../core/http';
import { formEncodeFlat } from '../../../list/backoffice/encode';

export interface ChannelMetric {
  connected?: boolean;
  message?: string;
  platforms?: Array<{ platform?: string; rows?: number; last_date?: string }>;
}
export interface TopNote { note_id: string | number; platform?: string; title?: string; cover?: string; like_cnt?: number; comment_cnt?: number; hot_score?: number }
export interface AuthLink { configured?: boolean; auth_url?: string; message?: string }
export interface ChannelCredentials {
  platform: string; app_id: string; app_secret: string; open_id: string; access_token: string; refresh_token: string; expire_at: string;
}
export interface SpPlatform { platform: string; name?: string; configured?: boolean }
export interface OwnShop { open_shop_id: string | number; shop_name?: string; shop_avatar?: string }
export interface AuthAttempt { session_id?: string; auth_url?: string; configured?: boolean; message?: string }
export interface AttemptState { status?: number; message?: string; auth_id?: string | number }

const QR_PLATFORMS = new Set(['douyin', 'xhs', 'wecom']);
/** Any platform other than douyin, xhs and wecom takes the wechat path. */
export const qrPath = (platform: string) => (QR_PLATFORMS.has(platform) ? platform : 'wechat');

const base = (merId: number) => `/api/agent/${merId}/channel`;

export const ChannelApi = {
  metric: (merId: number) => apiRequest<ChannelMetric | null>({ url: `${base(merId)}/metric`, method: 'get' }),
  topNotes: (merId: number) => apiRequest<{ list?: TopNote[] } | null>({ url: `${base(merId)}/top_note`, method: 'get' }),
  pull: (merId: number, platform: string) => apiRequest<{ message?: string } | null>({ url: `${base(merId)}/pull`, method: 'post', data: { platform } }),
  authLink: (merId: number, platform: string) => apiRequest<AuthLink | null>({ url: `${base(merId)}/${qrPath(platform)}/qr`, method: 'get' }),
  bind: (merId: number, c: ChannelCredentials) => apiRequest({ url: `${base(merId)}/bind`, method: 'post', data: c }),
  accounts: (merId: number) => apiRequest<{ list?: unknown[] } | null>({ url: `${base(merId)}/accounts`, method: 'get' }),
};

const ERP = '/api/work/erp/channel/auth';
export const ChannelAuthApi = {
  platforms: () => apiRequest<unknown>({ url: `${ERP}/platforms`, method: 'get' }),
  myShops: () => apiRequest<unknown>({ url: `${ERP}/my_shops`, method: 'get' }),
  start: (platform: string) => apiRequest<AuthAttempt | null>({ url: `${ERP}/qr`, method: 'post', data: formEncodeFlat({ platform }) }),
  session: (session_id: string) => apiRequest<AttemptState | null>({ url: `${ERP}/session`, method: 'get', params: { session_id } }),
  bindShops: (auth_id: string | number, open_shop_ids: Array<string | number>) =>
    apiRequest({ url: `${ERP}/bind_shops`, method: 'post', data: formEncodeFlat({ auth_id, open_shop_ids }) }),
};
