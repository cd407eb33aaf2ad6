// 转账记录: the store's transfer (withdrawal) requests, their detail and remark,
// and "申请转账".
import { defineListPage } from '../../../list/definePage';
import { TransferApplyDialog, TransferInfoDialog, TransferMarkDialog } from '../finance/TransferDialogs';
import { arrivalStatus, TRANSFER_WAYS, transferStatus } from '../finance/rules';
import { runningNo } from '../finance/runningNo';
import { definePage } from '../page';

export const transfersList = defineListPage({
  key: 'transferRecord',
  list: { path: 'financial/lst' },
  idKeys: ['financial_id', 'id'],
  pageSize: 15,
  onLoadFailure: 'empty',
  filterTitle: '筛选条件',
  filters: [
    { kind: 'dateRange', key: 'date', label: '时间选择', encode: 'slash' },
    { kind: 'select', key: 'status', label: '审核状态', options: [{ label: '全部', value: '' }, { label: '待审核', value: 0 }, { label: '已审核', value: 1 }, { label: '审核失败', value: -1 }] },
    { kind: 'select', key: 'financial_status', label: '到账状态', options: [{ label: '请选择', value: '' }, { label: '已到账', value: 1 }, { label: '未到账', value: 0 }] },
    { kind: 'select', key: 'financial_type', label: '收款方式', options: [{ label: '全部', value: '' }, { label: '银行卡', value: 1 }, { label: '支付宝', value: 3 }, { label: '微信', value: 2 }] },
    { kind: 'text', key: 'keyword', label: '管理员搜索', placeholder: '请输入管理员ID/姓名' },
  ],
  tools: [
    { label: '申请转账', primary: true, run: { open: 'apply' } },
    { label: '导出列表', run: (page) => page.toast('请在资金流水页使用「列表导出」', 'info') },
  ],
  columns: [
    { title: '序号', render: runningNo },
    { title: '申请时间', key: 'create_time' },
    { title: '转账金额（元）', key: 'extract_money' },
    { title: '管理员姓名', key: 'mer_admin_id' },
    { title: '收款方式', render: (r) => TRANSFER_WAYS[String(r.financial_type)] ?? '--' },
    {
      title: '审核状态',
      render: (r) => <>{transferStatus(r.status)}{Number(r.status) !== 0 && Number(r.status) !== 1 ? <div className="bo-note">原因：{String(r.refusal ?? '')}</div> : null}</>,
    },
    { title: '到账状态', render: (r) => arrivalStatus(r.financial_status) },
    { title: '余额（元）', key: 'mer_money' },
  ],
  rowActions: [
    { label: '转账信息', run: { open: 'info' } },
    { label: '备注', run: { open: 'mark' } },
  ],
  dialogs: {
    info: ({ row, page, close }) => (row ? <TransferInfoDialog row={row} toast={page.toast} onClose={close} /> : null),
    mark: ({ row, page, close }) => (row ? <TransferMarkDialog row={row} toast={page.toast} onClose={close} onDone={() => { close(); void page.reload(); }} /> : null),
    apply: ({ page, close }) => <TransferApplyDialog toast={page.toast} onClose={close} onDone={() => { close(); void page.reload(); }} />,
  },
});

export const transfersPage = definePage({
  key: 'transferRecord', label: '转账记录', routes: ['/accounts/transferRecord', '/accounts/transManagement'], titles: ['转账记录'], list: transfersList,
});
