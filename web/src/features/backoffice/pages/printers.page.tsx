// 打印配置: the store's cloud receipt printers and their receipt templates.
import { call } from '../../../list/backoffice/api';
import { listPage } from '../../../list/definePage';
import { definePage } from '../page';
import { PrinterDialog, ReceiptDialog } from './PrinterDialogs';

const ON = { on: 1, off: 0, labels: ['开启', '关闭'] as [string, string], look: 'toggle' as const, tooltip: '点击切换状态' };
const contentPath = (id: unknown) => `printer/content/${encodeURIComponent(String(id))}`;

export const printersList = listPage({
  key: 'printerList',
  title: '打印配置',
  list: { resource: { base: 'printer', encoding: 'form' } },
  idKeys: ['printer_id'],
  pageSize: 15,
  loose: true,
  onLoadFailure: 'empty',
  fields: [
    { key: 'printer_id', label: 'ID' },
    { key: 'printer_name', label: '打印机名称', search: { key: 'keyword' } },
    { key: 'type', label: '打印机类型', inTable: false, type: 'select', options: [{ label: '易联云', value: 0 }, { label: '飞鹅云', value: 1 }], search: true },
    { key: 'printer_terminal', label: '应用账号' },
    { key: 'times', label: '打印联数' },
    { key: 'status', label: '是否开启', type: 'switch', switch: ON },
    { key: 'create_time', label: '创建时间', type: 'time' },
  ],
  tools: [{ label: '添加打印机', primary: true, run: 'add' }],
  rowActions: [
    { label: '小票内容', run: { open: 'content' } },
    { label: '编辑', run: 'edit' },
    { label: '删除', danger: true, run: 'delete' },
  ],
  dialogs: {
    form: ({ row, busy, save, close }) => <PrinterDialog row={row} busy={busy} save={save} close={close} />,
    content: ({ row, close }) => (
      <ReceiptDialog name={String(row?.printer_name ?? '')} close={close}
        load={() => call('workbench', { method: 'get', path: contentPath(row?.printer_id) })}
        send={(text) => call('workbench', { method: 'post', path: contentPath(row?.printer_id), body: { print_content: text }, encoding: 'form' })} />
    ),
  },
  reloadAfterDelete: true,
  texts: {
    deleteQuestion: '确认删除该打印机？',
    added: '添加成功',
    saved: '修改成功',
    switched: (next) => (Number(next) === 1 ? '已开启' : '已关闭'),
  },
});

export const printersPage = definePage({
  key: 'printerList', label: '打印配置', routes: ['/setting/printer', '/setting/printer/list'], titles: ['打印配置', '小票打印'], list: printersList,
});
