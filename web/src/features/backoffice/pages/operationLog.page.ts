// 操作日志: what the store's administrators did, read only.
import { listPage } from '../../../list/definePage';
import { definePage } from '../page';

export const operationLogList = listPage({
  key: 'operationLog',
  title: '操作日志',
  list: { resource: { base: 'admin', paths: { list: 'admin/log', detail: null, create: null, update: null, remove: null, status: null } } },
  idKeys: ['log_id'],
  pageSize: 20,
  loose: true,
  onLoadFailure: 'empty',
  fields: [
    { key: 'log_id', label: 'ID' },
    { key: 'admin_id', label: '管理员ID', inTable: false, search: true },
    { key: 'admin_name', label: '管理员名称' },
    { key: 'menu.menu_name', label: '权限名称' },
    { key: 'route', label: '请求' },
    { key: 'method', label: '请求方式', search: { type: 'select', options: [{ label: '全部', value: '' }, { label: 'POST', value: 'POST' }, { label: 'DELETE', value: 'DELETE' }] } },
    { key: 'url', label: '链接' },
    { key: 'ip', label: 'IP' },
    { key: 'create_time', label: '创建时间', type: 'time', search: { type: 'dateRange', key: 'date', encode: 'slash' }, detail: { render: (row) => String(row.create_time ?? '') } },
  ],
  rowActions: [{ label: '查看', run: 'detail' }],
  detail: { title: '日志详情', width: 520, empty: '--' },
  empty: '暂无日志',
});

export const operationLogPage = definePage({
  key: 'operationLog', label: '操作日志', routes: ['/setting/systemLog'], titles: ['操作日志'], list: operationLogList,
});
