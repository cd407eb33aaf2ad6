// 店员列表: the shop assistants, a configured list page.
import { createElement } from 'react';
import { configListDef } from '../../../list/adapters';
import { call } from '../../../list/backoffice/api';
import type { Row } from '../../../list/definePage';
import { definePage } from '../page';

const STAFF = { admin: 'staff' };
/** "开启" in green, "关闭" in grey. */
const statusCell = (r: Row) => {
  const on = Number(r.status) === 1;
  return createElement('span', { className: 'bo-staff-status', style: { color: on ? '#11884c' : '#909399' } }, on ? '开启' : '关闭');
};
const id = (r: Row) => encodeURIComponent(String(r.staffs_id ?? ''));

export const staffList = configListDef({
  key: 'staffList',
  title: '店员列表',
  fetch: (params) => call(STAFF, { method: 'get', path: '/lst', params }),
  filters: [
    { key: 'keyword', label: '搜索', type: 'input', placeholder: '昵称 / 电话 / ID' },
    { key: 'status', label: '状态', type: 'select', options: [{ label: '开启', value: 1 }, { label: '关闭', value: 0 }] },
  ],
  columns: [
    { key: 'staffs_id', title: 'ID' },
    { key: 'nickname', title: '店员昵称' },
    { key: 'phone', title: '联系电话' },
    { key: 'role_name', title: '角色', render: (r) => String(r.role_name || r.role || '-') },
    { key: 'status', title: '状态', render: statusCell },
    { key: 'create_time', title: '创建时间' },
  ],
  actions: [
    {
      label: '启/禁',
      handler: async (r, toast) => {
        await call(STAFF, { method: 'post', path: `/status/${id(r)}`, body: { status: Number(r.status) === 1 ? 0 : 1 }, encoding: 'flat' });
        toast('已更新状态', 'success');
      },
    },
    {
      label: '删除', style: 'danger',
      handler: async (r, toast) => {
        await call(STAFF, { method: 'delete', path: `/delete/${id(r)}` });
        toast('已删除', 'success');
      },
    },
  ],
});

export const staffListPage = definePage({ key: 'staffList', label: '店员列表', titles: ['店员列表'], list: staffList });
