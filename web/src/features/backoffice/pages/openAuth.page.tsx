// 开放账户: access keys for outside systems; the secret key is read or reset in a dialog of its own.
import '../../../list/backoffice/backoffice.css';
import { CheckBox } from '../../../list/backoffice/basic';
import { listPage } from '../../../list/definePage';
import { SecretDialog } from '../openapi/SecretDialog';
import { definePage } from '../page';

const AUTHS = [{ value: '1', label: '商品' }, { value: '2', label: '订单' }];
const asList = (v: unknown) => (Array.isArray(v) ? v.map(String) : v === undefined || v === null || v === '' ? [] : [String(v)]);

function AuthChips({ value, set }: { value: unknown; set(v: unknown): void }) {
  const chosen = asList(value);
  return (
    <span className="bo-chips">
      {AUTHS.map((a) => (
        <CheckBox key={a.value} checked={chosen.includes(a.value)}
          onChange={() => set(chosen.includes(a.value) ? chosen.filter((x) => x !== a.value) : [...chosen, a.value])}>{a.label}</CheckBox>
      ))}
    </span>
  );
}

export const openAuthList = listPage({
  key: 'openAuth',
  list: { resource: { base: 'openapi', encoding: 'form' } },
  idKeys: ['id'],
  pageSize: 20,
  onLoadFailure: 'empty',
  filters: [
    { kind: 'select', key: 'status', label: '状态', options: [{ label: '全部状态', value: '' }, { label: '开启', value: 1 }, { label: '关闭', value: 0 }] },
    { kind: 'text', key: 'keyword', label: '搜索', placeholder: '请输入账号或者密钥' },
  ],
  fields: [
    { key: 'id', label: 'ID' },
    { key: 'title', label: '秘钥' },
    { key: 'access_key', label: 'KEY' },
    { key: 'mark', label: '备注' },
    { key: 'create_time', label: '添加时间' },
    { key: 'last_time', label: '最后咨询时间' },
    { key: 'status', label: '状态', type: 'switch', switch: { on: 1, off: 0, labels: ['开启', '关闭'], look: 'toggle' } },
  ],
  tools: [{ label: '添加账号', primary: true, run: 'add' }],
  rowActions: [
    { label: '编辑', run: 'edit' },
    { label: '查看', run: { open: 'secret' } },
    { label: '重置', run: { open: 'reset' } },
    { label: '删除', danger: true, run: 'delete' },
  ],
  ruleForm: {
    titles: { add: '添加授权账户', edit: '编辑授权账户' },
    width: 460,
    loadFailed: '获取表单数据失败',
    fields: [
      { field: 'title', label: '标题：', required: '请输入标题', kind: 'text' },
      { field: 'auth', label: '权限：', render: ({ value, set }) => <AuthChips value={value} set={set} /> },
      { field: 'mark', label: '备注：', kind: 'text' },
      { field: 'status', label: '是否开启：', kind: 'switch' },
      { field: 'sort', label: '排序：', kind: 'number' },
    ],
    toBody: (v) => ({
      title: String(v.title ?? '').trim(), auth: asList(v.auth), mark: String(v.mark ?? ''),
      status: Number(v.status) === 1 || v.status === true ? 1 : 0, sort: Number.isFinite(Number(v.sort)) && v.sort !== '' ? Number(v.sort) : 0,
    }),
  },
  dialogs: {
    secret: ({ row, page, close }) => (row ? <SecretDialog row={row} mode="view" toast={page.toast} confirm={page.confirm} onClose={close} /> : null),
    reset: ({ row, page, close }) => (row ? <SecretDialog row={row} mode="reset" toast={page.toast} confirm={page.confirm} onClose={close} /> : null),
  },
  texts: {
    saved: '保存成功', added: '保存成功', saveFailed: '保存失败', switched: '修改成功', switchFailed: '修改失败',
    deleteQuestion: (row) => `确定删除该账户「${String(row.title || row.id)}」？`,
  },
});

export const openAuthPage = definePage({ key: 'openAuth', label: '开放账户', routes: ['/systemForm/openAuth/list'], titles: ['开放账户'], list: openAuthList });
