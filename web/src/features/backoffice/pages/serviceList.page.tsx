// 客服列表: the store's customer-service accounts, with the hand-over into the
// web desk, the chat history and the add/edit dialog with its customer picker.
import { phpBase } from '../../../core/serverBases';
import { openWindow } from '../../../desktop/browser';
import { call } from '../../../list/backoffice/api';
import { OnOffSwitch } from '../../../list/backoffice/basic';
import { defineListPage, type PageApi, type Row } from '../../../list/definePage';
import { ChatHistoryDialog, SERVICE, ServiceAccountDialog } from '../staff/ServiceDialogs';
import { canEnterDesk, DESK_FAILED, deskAddress, liveCustomer } from '../staff/service';
import { definePage } from '../page';
import { reportFailure } from '../../../core/toast';

const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));
type Rec = Record<string, unknown>;

/** "进入工作台": the desk login, then the desk in a browser window; a foreign `url` is refused. */
export async function enterDesk(row: Row, page: PageApi, open = openWindow, base = phpBase): Promise<void> {
  let reply: Rec;
  try {
    reply = ((await call(SERVICE, { method: 'post', path: `/login/${encodeURIComponent(text(row.service_id))}` })) ?? {}) as Rec;
  } catch (e) {
    reportFailure(page.toast, e, DESK_FAILED);
    return;
  }
  const address = deskAddress(base(), reply.url, reply.token);
  if (!address) return page.toast(DESK_FAILED, 'error');
  open(address);
}

const AccountSwitch = ({ row, page }: { row: Row; page: PageApi }) => {
  const on = Number(row.is_open) === 1;
  return <OnOffSwitch checked={on} disabled={!liveCustomer(row)} onChange={() => void page.store.getState().toggle(row, on ? 0 : 1)} />;
};

export const serviceList = defineListPage({
  key: 'serviceList',
  list: { resource: { base: '', family: SERVICE, encoding: 'flat', paths: { list: 'list' } } },
  idKeys: ['service_id', 'id'],
  pageSize: 20,
  onLoadFailure: 'empty',
  filters: [
    { kind: 'select', key: 'status', label: '状态', options: [{ label: '全部', value: '' }, { label: '显示', value: 1 }, { label: '隐藏', value: 0 }] },
    { kind: 'text', key: 'keyword', label: '关键字', placeholder: '请输入关键字' },
  ],
  tools: [{ label: '添加客服', primary: true, run: 'add' }],
  columns: [
    { title: 'ID', key: 'service_id' },
    { title: '微信用户名称', key: 'user.nickname' },
    { title: '客服头像', key: 'avatar', type: 'image' },
    { title: '客服名称', key: 'nickname' },
    { title: '账号状态', render: (row, page) => <AccountSwitch row={row} page={page} /> },
    { title: '添加时间', key: 'create_time' },
  ],
  rowActions: [
    { label: '进入工作台', show: canEnterDesk, run: (row, page) => enterDesk(row, page) },
    { label: '聊天记录', run: { open: 'chat' } },
    { label: '编辑', show: (row) => !!liveCustomer(row), run: 'edit' },
    { label: '删除', danger: true, run: 'delete' },
  ],
  dialogs: {
    form: (p) => <ServiceAccountDialog {...p} />,
    chat: ({ row, close }) => (row ? <ChatHistoryDialog row={row} close={close} /> : null),
  },
  texts: { added: '添加成功', saved: '修改成功', deleted: '删除成功', deleteQuestion: '删除该客服吗？' },
});

export const serviceListPage = definePage({
  key: 'serviceList', label: '客服列表', routes: ['/config/service'], titles: ['客服对话', '客服列表'], list: serviceList,
});
