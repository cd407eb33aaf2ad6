// 操作日志: what the store's administrators did, read only.
import { defineListPage } from '../../../list/definePage';

const FACTS = [
  { label: 'ID', key: 'log_id' },
  { label: '管理员名称', key: 'admin_name' },
  { label: '权限名称', key: 'menu.menu_name' },
  { label: '请求', key: 'route' },
  { label: '请求方式', key: 'method' },
  { label: '链接', key: 'url' },
  { label: 'IP', key: 'ip' },
  { label: '创建时间', key: 'create_time' },
];

export const operationLogPage = defineListPage({
  key: 'operationLog',
  api: { list: 'admin/log' },
  idKeys: ['log_id'],
  pageSize: 20,
  loose: true,
  onLoadFailure: 'empty',
  filters: [
    { kind: 'text', key: 'admin_id', label: '管理员ID' },
    { kind: 'select', key: 'method', label: '请求方式', options: [{ label: '全部', value: '' }, { label: 'POST', value: 'POST' }, { label: 'DELETE', value: 'DELETE' }] },
    { kind: 'dateRange', key: 'date', label: '创建时间', encode: 'slash' },
  ],
  columns: FACTS.map((f) => ({ title: f.label, key: f.key, kind: f.key === 'create_time' ? 'time' : 'text' })),
  rowActions: [{ label: '查看', run: 'detail' }],
  detail: { title: '日志详情', width: 520, items: FACTS, empty: '--' },
  empty: '暂无日志',
});
