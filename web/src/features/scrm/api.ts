// The SCRM console's calls (member part, authorisation, tags); the operation
// pages name their own in their definitions.
import { ScrmApi } from '../../list/scrm/api';
import { SCRM_PAGE_SIZE } from '../../list/scrm/format';

export const MEMBER = '/api/admin/scrm_member/';

export const scrmMemberApi = {
  overview: () => ScrmApi.get(`${MEMBER}overview_stats`),
  members: (q: { page: number; keyword: string }) => ScrmApi.get(`${MEMBER}cross_lst`, { ...q, limit: SCRM_PAGE_SIZE }),
  contacts: (q: { page: number; keyword: string; merged?: string }) => ScrmApi.get(`${MEMBER}wecom_lst`, { ...q, limit: SCRM_PAGE_SIZE }),
  detail: (merId: number, uid: number) => ScrmApi.get(`${MEMBER}${merId}/detail/${uid}`),
  merge: (body: { mer_id: number; id: number; from_uid: number; to_uid: number }) => ScrmApi.post(`${MEMBER}confirm_merge`, body),
};

export const channelApi = {
  accounts: (merId: number) => ScrmApi.get(`/api/agent/${merId}/channel/accounts`),
  wecomQr: (merId: number) => ScrmApi.get(`/api/agent/${merId}/channel/wecom/qr`),
  bind: (merId: number, body: Record<string, unknown>) => ScrmApi.post(`/api/agent/${merId}/channel/bind`, body),
};

export type TagMode = 'manual' | 'auto';
const tagBase = (mode: TagMode, merId: number) => `/api/admin/${mode === 'auto' ? 'auto_label' : 'label'}/${merId}/`;

export const tagApi = {
  list: (mode: TagMode, merId: number, q: { page: number; keyword: string }) => ScrmApi.get(`${tagBase(mode, merId)}lst`, { ...q, limit: SCRM_PAGE_SIZE }),
  save: (mode: TagMode, merId: number, id: number | null, body: Record<string, unknown>) =>
    ScrmApi.postForm(`${tagBase(mode, merId)}${id ? `update/${id}` : 'create'}`, body),
  remove: (mode: TagMode, merId: number, id: number) => ScrmApi.del(`${tagBase(mode, merId)}delete/${id}`),
};
