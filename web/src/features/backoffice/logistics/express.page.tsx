// 物流公司: the express companies the store offers, shown or hidden, and the
// monthly-account credentials of those that need any.
import { defineListPage } from '../../../list/definePage';
import { definePage } from '../page';
import { ExpressAccountDialog } from './ExpressAccountDialog';
import { needsAccount } from './expressAccount';

export const expressListDef = defineListPage({
  key: 'express',
  list: { path: 'expr/lst', status: 'expr/changeMerStatus/', statusKey: 'mer_status', encoding: 'form' },
  idKeys: ['id'],
  pageSize: 15,
  filters: [{ kind: 'text', key: 'keyword', label: '搜索', placeholder: '请输入物流公司名称或者编码' }],
  columns: [
    { title: 'ID', key: 'id' },
    { title: '物流公司名称', key: 'name' },
    { title: '编码', key: 'code' },
    { title: '是否显示', key: 'mer_status', type: 'switch', switch: { on: 1, off: 0, labels: ['显示', '隐藏'] } },
  ],
  rowActions: [{ label: '月结账号编辑', show: needsAccount, run: { open: 'account' } }],
  dialogs: { account: (p) => <ExpressAccountDialog {...p} /> },
  texts: { switched: '修改成功', switchFailed: '修改失败' },
});

export const expressPage = definePage({ key: 'express', label: '物流公司', routes: ['/config/freight/express', '/freight/express'], titles: ['物流公司'], list: expressListDef });
