// 管理员管理: the store's administrator accounts; the form comes from the
// server, the password is set in its own dialog.
import '../../../list/backoffice/backoffice.css';
import { listPage } from '../../../list/definePage';
import { restResource, type ResourceDef } from '../../../list/rest';
import { findRule, ruleOptions } from '../../../list/rules';
import { definePage } from '../page';
import { PasswordDialog } from './PasswordDialog';

const RESOURCE: ResourceDef = { base: 'admin', encoding: 'form' };
const NORMAL = { on: 1, off: 0, labels: ['正常', '停用'] as [string, string] };
const ids = (v: unknown) => (Array.isArray(v) ? v : v === undefined || v === null || v === '' ? [] : [v]).map(Number).filter(Number.isFinite);
const nameOf = (row: Record<string, unknown> | null) => String(row?.real_name || row?.account || '');

export const adminsList = listPage({
  key: 'admins',
  list: { resource: RESOURCE },
  idKeys: ['merchant_admin_id'],
  pageSize: 20,
  loose: true,
  onLoadFailure: 'empty',
  fields: [
    { key: 'merchant_admin_id', label: 'ID' },
    { key: 'real_name', label: '管理员姓名' },
    { key: 'rule_name', label: '身份' },
    { key: 'account', label: '账号' },
    { key: 'status', label: '账号状态', type: 'switch', switch: { ...NORMAL, look: 'toggle' } },
    { key: 'create_time', label: '创建时间', type: 'time' },
  ],
  tools: [{ label: '添加管理员', primary: true, run: 'add' }],
  rowActions: [
    { label: '修改密码', run: { open: 'password' } },
    { label: '编辑', run: 'edit' },
    { label: '删除', danger: true, run: 'delete' },
  ],
  ruleForm: {
    titles: { add: '添加管理员', edit: '编辑管理员' },
    width: 460,
    loadFailed: '获取表单数据失败',
    fields: [
      {
        field: 'roles', label: '身份：',
        render: ({ value, set, rule }) => {
          const options = rule ? ruleOptions(rule) : [];
          if (options.length === 0) return <span className="bo-empty-note">暂无可选身份</span>;
          const chosen = ids(value);
          return (
            <span className="bo-chips">
              {options.map((o) => {
                const on = chosen.includes(Number(o.value));
                return (
                  <button type="button" key={o.value} className={`bo-chip${on ? ' on' : ''}`} aria-pressed={on}
                    onClick={() => set(on ? chosen.filter((c) => c !== Number(o.value)) : [...chosen, Number(o.value)])}>
                    {o.label}
                  </button>
                );
              })}
            </span>
          );
        },
      },
      { field: 'real_name', label: '管理员姓名：', kind: 'text' },
      { field: 'account', label: '账号：', kind: 'text', required: '请输入账号' },
      { field: 'phone', label: '联系电话：', kind: 'text' },
      { field: 'status', label: '账号状态：', kind: 'switch' },
    ],
    fromRules: (rules, values) => ({ ...values, roles: ids(findRule(rules, 'roles')?.value), status: findRule(rules, 'status')?.value ?? 1 }),
    toBody: (v) => ({
      roles: ids(v.roles),
      real_name: String(v.real_name ?? '').trim(),
      account: String(v.account ?? '').trim(),
      phone: String(v.phone ?? '').trim(),
      status: Number(v.status) === 1 || v.status === true ? 1 : 0,
    }),
  },
  dialogs: {
    password: ({ row, page, close }) => (
      <PasswordDialog name={nameOf(row)} toast={page.toast} onClose={close}
        send={(body) => restResource({ ...RESOURCE, paths: { update: 'admin/password/:id' } }).update(row!.merchant_admin_id as number, body)} />
    ),
  },
  texts: {
    deleteQuestion: (row) => `删除该管理员「${nameOf(row)}」？`,
    deleted: '删除成功',
    switched: '修改成功',
    switchFailed: '修改失败',
  },
});

export const adminsPage = definePage({
  key: 'admins', label: '管理员管理', routes: ['/setting/systemAdmin'], titles: ['管理员管理'], list: adminsList,
});
