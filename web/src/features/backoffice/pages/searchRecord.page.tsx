// 搜索记录: what customers searched for in the store, with clearing and export.
import { call } from '../../../list/backoffice/api';
import { CSV_PRESETS, exportCsv, exportReply } from '../../../list/csv';
import { defineListPage, filterQuery, type PageApi, type Row } from '../../../list/definePage';
import { searcher } from '../customers/rules';
import { definePage } from '../page';
import type { ToastKind } from '../../../core/toast';

const FAMILY = { admin: 'user_search' };
const HEADER = ['用户ID', '昵称', '用户类型', '搜索词', '搜索时间'];
const quiet = (toast: (t: string, kind?: ToastKind) => void) => (t: string, kind?: ToastKind) => t && toast(t, kind);

/** "导出搜索记录": every matching record in one request; failures show only the request's own toast. */
export function exportSearchRecords(page: PageApi) {
  const { applied, tab } = page.store.getState();
  const params = { ...filterQuery(page.def, applied), ...(tab !== undefined && tab !== '' ? { user_type: tab } : {}), page: 1, limit: 9999 };
  return exportCsv({
    preset: CSV_PRESETS.searchRecords,
    header: HEADER,
    name: '搜索记录',
    texts: { empty: '暂无可导出的数据', done: '', failed: '' },
    toast: quiet(page.toast),
    fetchPage: async () => exportReply(await call(FAMILY, { method: 'get', path: '/log/export', params })),
  });
}

export const searchRecordList = defineListPage({
  key: 'searchRecord',
  list: { family: FAMILY, path: '/log' },
  idKeys: ['id'],
  pageSize: 20,
  onLoadFailure: 'empty',
  tabs: {
    key: 'user_type',
    items: [
      { label: '全部用户', value: '' }, { label: '微信用户', value: 'wechat' }, { label: '小程序用户', value: 'routine' },
      { label: 'H5用户', value: 'h5' }, { label: 'APP用户', value: 'app' }, { label: 'PC用户', value: 'pc' },
    ],
  },
  filters: [
    { kind: 'dateRange', key: 'date', label: '搜索时间', encode: 'spaced' },
    { kind: 'text', key: 'keyword', label: '搜索词' },
    { kind: 'userSearch', key: 'user', label: '用户搜索', placeholder: '请输入内容', choices: [{ label: '昵称', value: 'nickname' }, { label: '用户ID', value: 'uid' }] },
  ],
  tools: [
    {
      label: '一键清空',
      run: async (page) => {
        if (!(await page.confirm('您确定要清空商品的搜索记录吗？'))) return;
        await call(FAMILY, { method: 'get', path: '/clear' });
        page.toast('清除成功', 'success');
      },
    },
    { label: '导出搜索记录', run: (page) => exportSearchRecords(page) },
  ],
  columns: [
    { title: '用户ID', render: (r) => searcher(r).uid },
    { title: '头像', key: 'user.avatar', type: 'image' },
    { title: '昵称', render: (r) => searcher(r).nickname },
    { title: '用户类型', render: (r) => searcher(r).type },
    { title: '搜索词', key: 'content' },
    { title: '搜索时间', key: 'create_time' },
  ],
  rowClick: 'detail',
  detail: {
    title: '搜索记录 · 详情',
    width: 480,
    items: [
      { label: '用户ID', render: (r: Row) => searcher(r).uid },
      { label: '昵称', render: (r: Row) => searcher(r).nickname },
      { label: '用户类型', render: (r: Row) => searcher(r).type },
      { label: '搜索词', key: 'content' },
      { label: '搜索时间', key: 'create_time' },
    ],
  },
});

export const searchRecordPage = definePage({ key: 'searchRecord', label: '搜索记录', routes: ['/user/searchRecord'], titles: ['搜索记录'], list: searchRecordList });
